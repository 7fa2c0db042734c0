# The offscreen environment of everything that opens a window or a browser
# box in a test: no display, and the web engine without its sandbox (the tests
# may run as root) and without a GPU.
set(QZDL_OFFSCREEN_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")

# Variables of the user's environment that change what the program does; a
# GUI test starts without them and sets what it needs itself.
set(QZDL_GUI_TEST_UNSET QZDL_AUTO_DISMISS QZDL_SERVICE QZDL_CACHE_DIR QZDL_CONNECTIONS)

# qzdl_add_gui_test(NAME SOURCES file... [LIBRARIES lib...] [TIMEOUT seconds] [QTEST])
#
# One GUI test program: its sources, the Qt front end, the test toolkit and
# the GUI harness (gtest in one offscreen QApplication, tests/gui/gui_test_main.cpp).
# Every case is a ctest test of its own, labelled gui, in the offscreen
# environment. QTEST marks a program still written with Qt Test (its own
# main): it runs as one ctest test.
function(qzdl_add_gui_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QTEST" "TIMEOUT" "SOURCES;LIBRARIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(unset)
  foreach(variable IN LISTS QZDL_GUI_TEST_UNSET)
    list(APPEND unset "${variable}=unset:")
  endforeach()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE qzdl_qt qzdl_test_support Qt6::Test ${arg_LIBRARIES})
  qzdl_warnings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(arg_QTEST)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT "${QZDL_OFFSCREEN_ENVIRONMENT}" ENVIRONMENT_MODIFICATION "${unset}")
  else()
    target_link_libraries(${name} PRIVATE qzdl_gui_test_main)
    # No ENVIRONMENT here: ctest would give the cases only the first
    # variable of the list. The harness's main sets the offscreen environment
    # and removes the variables of QZDL_GUI_TEST_UNSET itself.
    gtest_discover_tests(${name} PROPERTIES LABELS gui TIMEOUT ${arg_TIMEOUT} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
