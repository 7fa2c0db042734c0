# Writes the qzdl-cli manual page from its template and the program's own
# --help, so the synopsis and the list of actions cannot drift from the
# program. Run as a script:
#   cmake -DCLI=path/to/qzdl-cli -DTEMPLATE=qzdl-cli.1.in -DOUTPUT=qzdl-cli.1
#         -DPROJECT_VERSION=x.y -P QzdlManPage.cmake
# Stops with an error when an option of the usage line has no entry under
# OPTIONS in the template.

foreach(var CLI TEMPLATE OUTPUT PROJECT_VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "QzdlManPage.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND "${CLI}" --help
  OUTPUT_VARIABLE help RESULT_VARIABLE status ENCODING UTF-8)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed (${status})")
endif()

# Text for roff: backslashes written as \e and a line that would begin with
# a control character made plain with \&. Names of options and actions also
# get \- for their hyphens, so they print as the characters to type.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(roff_name out text)
  roff_text(text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(actions "")
set(usage_options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage: qzdl-cli (.*)$")
    set(usage "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "--[a-z-]+" usage_options "${usage}")
    roff_name(usage "${usage}")
    set(synopsis ".B qzdl\\-cli\n${usage}")
  elseif(line MATCHES "^  [^ ]")
    # "  NAME ARGS...   help": the name and its arguments end at the first
    # run of two blanks.
    string(SUBSTRING "${line}" 2 -1 rest)
    string(FIND "${rest}" "  " gap)
    if(gap LESS 0)
      message(FATAL_ERROR "qzdl-cli --help: no description in \"${line}\"")
    endif()
    string(SUBSTRING "${rest}" 0 ${gap} head)
    string(SUBSTRING "${rest}" ${gap} -1 text)
    string(STRIP "${text}" text)
    separate_arguments(words UNIX_COMMAND "${head}")
    list(POP_FRONT words name)
    roff_name(name "${name}")
    if(words)
      # Bold name, italic arguments.
      list(JOIN words " " arguments)
      set(entry ".TP\n.BI \"${name} \" \"${arguments}\"")
    else()
      set(entry ".TP\n.B ${name}")
    endif()
    roff_text(text "${text}")
    string(APPEND actions "${entry}\n${text}\n")
  endif()
endforeach()

if(synopsis STREQUAL "" OR actions STREQUAL "")
  message(FATAL_ERROR "qzdl-cli --help: no usage line or no actions:\n${help}")
endif()

file(READ "${TEMPLATE}" template)
string(FIND "${template}" ".SH OPTIONS\n" from)
string(FIND "${template}" ".SH ACTIONS\n" to)
if(from LESS 0 OR to LESS from)
  message(FATAL_ERROR "${TEMPLATE}: no OPTIONS section before ACTIONS")
endif()
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${template}" ${from} ${length} options_section)
foreach(option IN LISTS usage_options)
  roff_name(escaped "${option}")
  string(FIND "${options_section}" "${escaped} " at_blank)
  string(FIND "${options_section}" "${escaped}\n" at_end)
  if(at_blank LESS 0 AND at_end LESS 0)
    message(FATAL_ERROR "${TEMPLATE}: the option ${option} of qzdl-cli --help has no entry under OPTIONS")
  endif()
endforeach()

set(QZDL_MAN_SYNOPSIS "${synopsis}")
string(STRIP "${actions}" QZDL_MAN_ACTIONS)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
