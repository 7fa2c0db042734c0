# Fails when the program PROGRAM loads a Qt library. The program must load
# libcurl (the core's transfer library), so an ldd that listed nothing cannot
# pass for a clean result.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
if(NOT libraries MATCHES "libcurl")
  message(FATAL_ERROR "ldd listed no libcurl for ${PROGRAM}:\n${libraries}")
endif()
if(libraries MATCHES "libQt")
  message(FATAL_ERROR "${PROGRAM} loads Qt:\n${libraries}")
endif()
message(STATUS "no Qt library among:\n${libraries}")
