# The offscreen environment of everything that opens a window or a browser
# box in a test: no display, and the web engine without its sandbox (the tests
# may run as root) and without a GPU.
set(QZDL_OFFSCREEN_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")

# Variables of the user's environment that change what the program does; a
# GUI test starts without them and sets what it needs itself.
set(QZDL_GUI_TEST_UNSET QZDL_AUTO_DISMISS QZDL_SERVICE QZDL_CACHE_DIR QZDL_CONNECTIONS
  QZDL_TRANSFER_SECONDS)

# qzdl_add_gui_test(NAME SOURCES file... [LIBRARIES lib...] [TIMEOUT seconds])
#
# One GUI test program: its sources and the GUI harness (gtest in one
# offscreen QApplication, tests/gui/gui_test_main.cpp), which brings the Qt
# front end, the test toolkit and Qt's event helpers. Every case is a ctest
# test of its own, labelled gui, in the offscreen environment.
function(qzdl_add_gui_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES;LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE qzdl_gui_test_main ${arg_LIBRARIES})
  qzdl_warnings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  # No ENVIRONMENT here: ctest would give the cases only the first variable
  # of the list. The harness's main sets the offscreen environment and
  # removes the variables of QZDL_GUI_TEST_UNSET itself.
  gtest_discover_tests(${name} PROPERTIES LABELS gui TIMEOUT ${arg_TIMEOUT} DISCOVERY_TIMEOUT 60)
endfunction()
