# Runs the window program with QZDL_QUIT_AFTER=0 and checks that it showed
# its main window with the expected title and quit by itself with status 0.
#   cmake -DPROGRAM=path/to/qzdl -DTITLE=text -DICON=name -P check_window.cmake
# ICON is the icon's theme name the program must report (empty: the drawn one).
set(ENV{QZDL_QUIT_AFTER} 0)
execute_process(COMMAND "${PROGRAM}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
  TIMEOUT 180 ENCODING UTF-8)
set(expected "qzdl: shown \"${TITLE}\", icon \"${ICON}\"")
string(FIND "${out}" "${expected}\n" at)
if(NOT status EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "${PROGRAM} (status ${status}) printed\n${out}\ninstead of\n${expected}\nstandard error:\n${err}")
endif()
message(STATUS "${expected}")
