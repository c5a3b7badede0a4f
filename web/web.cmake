# The browser build's page and package: quarnwick.js/.wasm/.data beside our own index.html, the
# app manifest with its icons, and the service worker that keeps them all for play offline.
set(QW_WEB_FONTS /usr/share/fonts/truetype/comfortaa)
set_target_properties(quarnwick PROPERTIES SUFFIX ".js")
target_link_options(quarnwick PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sMODULARIZE=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,callMain]
  -sEXPORTED_FUNCTIONS=[_main,_qw_page_motion,_qw_page_safe_area,_qw_page_hidden]
  -lidbfs.js
  -lopenal
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${QW_WEB_FONTS}@${QW_WEB_FONTS}")
# Assets go into the package at link time.
file(GLOB_RECURSE QW_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET quarnwick APPEND PROPERTY LINK_DEPENDS ${QW_WEB_ASSETS})

set(QW_WEB_FILES quarnwick.js quarnwick.wasm quarnwick.data)
file(GLOB QW_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
foreach(file ${QW_WEB_PAGE})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
  list(APPEND QW_WEB_FILES ${name})
endforeach()

# The home screen's icons, from the desktop's icon, by our renderer built for this machine
# (scripts/web passes it: this tree's compiler makes browser code only).
if(NOT QW_SVG_TO_PNG)
  message(FATAL_ERROR "the browser build needs QW_SVG_TO_PNG, the machine's svg_to_png (scripts/web builds it)")
endif()
set(QW_WEB_ICONS "")
foreach(size 192 512)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
    COMMAND ${QW_SVG_TO_PNG} ${CMAKE_SOURCE_DIR}/dist/org.quarnwick.Quarnwick.svg ${CMAKE_BINARY_DIR}/icon-${size}.png ${size}
    DEPENDS ${QW_SVG_TO_PNG} ${CMAKE_SOURCE_DIR}/dist/org.quarnwick.Quarnwick.svg
    COMMENT "Rendering the ${size} px icon")
  list(APPEND QW_WEB_ICONS ${CMAKE_BINARY_DIR}/icon-${size}.png)
  list(APPEND QW_WEB_FILES icon-${size}.png)
endforeach()

string(REPLACE ";" "," QW_WEB_FILE_LIST "${QW_WEB_FILES}")  # one argument through the shell
list(TRANSFORM QW_WEB_PAGE REPLACE "^.*/" "${CMAKE_BINARY_DIR}/" OUTPUT_VARIABLE QW_WEB_PAGE_COPIES)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/worker/sw.js.in
          -DFILES=${QW_WEB_FILE_LIST} -P ${CMAKE_SOURCE_DIR}/web/tools/stamp_worker.cmake
  DEPENDS quarnwick ${QW_WEB_ICONS} ${QW_WEB_PAGE_COPIES} ${CMAKE_SOURCE_DIR}/web/worker/sw.js.in
          ${CMAKE_SOURCE_DIR}/web/tools/stamp_worker.cmake
  COMMENT "Stamping the service worker")
add_custom_target(quarnwick_web ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
