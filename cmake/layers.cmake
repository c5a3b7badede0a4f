# qw_layer(NAME FOLDER [USES layer...] [EXCLUDE regex]): one layer of the game or its engine, built as a library from
# every source under src/FOLDER (in the browser build *_web.cpp stands in for *_desktop.cpp).
#
# Its headers are seen through a folder of its own in the build tree, which holds only src/FOLDER,
# and a layer sees the folders of the layers it uses and of theirs, no others. So an include of a
# layer it does not use, or of one declared after it (above it), does not build. A layer may use
# only layers declared before it: the order of the qw_layer calls is the order of the layers.
set(QW_LAYERS "")

function(qw_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "USES")
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
    message(FATAL_ERROR "layer ${name}: no folder src/${folder}")
  endif()
  foreach(used IN LISTS arg_USES)
    if(NOT used IN_LIST QW_LAYERS)
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not a layer below it")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX ".*_desktop\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX ".*_web\\.cpp$")
  endif()
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()

  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endif()

  add_library(qw_${name} STATIC ${sources})
  target_include_directories(qw_${name} PUBLIC ${view})
  target_link_libraries(qw_${name} PRIVATE qw_warnings PUBLIC qw_flags)
  # Whole archives: each component registers itself from its own object file, which the linker
  # would otherwise drop as unreferenced.
  foreach(used IN LISTS arg_USES)
    target_link_libraries(qw_${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,qw_${used}>")
  endforeach()

  set(QW_LAYERS ${QW_LAYERS} ${name} PARENT_SCOPE)
endfunction()
