# The program's code is built in layers, one folder of src/ each, one static
# library each (qzdl_FOLDER). A layer may use only itself and the layers it
# declares below it, and it must be declared after them, so the declarations
# read bottom to top and no dependency can point up:
#
#   qzdl_layer(NAME [DEPENDS layer...] [LIBRARIES lib...] [PROGRAM_FILES regex])
#
# DEPENDS names lower layers (linked PUBLIC, so a layer's users get them
# too); LIBRARIES names outside libraries. PROGRAM_FILES matches the sources
# of the folder that belong to a program built on top of everything (its
# main, say) rather than to the layer's library: they are left out of it and
# may include any layer.
#
# The build alone would not stop an upward #include of a header (the
# libraries share one include root); the test layer_includes
# (tests/link/layer_includes.cmake) reads every source of src/ and fails on an
# include of a folder its layer does not depend on, and on a folder of src/
# that no layer declares.

set_property(GLOBAL PROPERTY QZDL_LAYERS "")

# Registers a layer's dependencies for the include check without making its
# library (the Qt front end makes its own, with the Qt build's settings).
function(qzdl_declare_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM_FILES" "DEPENDS")
  get_property(layers GLOBAL PROPERTY QZDL_LAYERS)
  if("${name}" IN_LIST layers)
    message(FATAL_ERROR "layer ${name} is declared twice")
  endif()
  foreach(dep IN LISTS arg_DEPENDS)
    if(NOT "${dep}" IN_LIST layers)
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not declared below it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QZDL_LAYERS ${name})
  # Kept as one text per layer for the check: "name:dep,dep:regex".
  string(REPLACE ";" "," deps "${arg_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY QZDL_LAYER_TABLE "${name}:${deps}:${arg_PROGRAM_FILES}")
endfunction()

function(qzdl_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM_FILES" "DEPENDS;LIBRARIES")
  qzdl_declare_layer(${name} DEPENDS ${arg_DEPENDS} PROGRAM_FILES "${arg_PROGRAM_FILES}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(arg_PROGRAM_FILES)
    list(FILTER sources EXCLUDE REGEX "${arg_PROGRAM_FILES}")
  endif()
  qzdl_pick_platform_twins(sources)
  add_library(qzdl_${name} STATIC ${sources})
  target_include_directories(qzdl_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  list(TRANSFORM arg_DEPENDS PREPEND qzdl_)
  target_link_libraries(qzdl_${name} PUBLIC ${arg_DEPENDS} ${arg_LIBRARIES})
  qzdl_warnings(qzdl_${name})
endfunction()

# The table of declared layers, for the include check.
function(qzdl_layer_table out_var)
  get_property(table GLOBAL PROPERTY QZDL_LAYER_TABLE)
  set(${out_var} "${table}" PARENT_SCOPE)
endfunction()
