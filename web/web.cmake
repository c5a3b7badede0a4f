# The browser build's page and package: quarnwick.js/.wasm/.data beside our own index.html.
set(QW_WEB_FONTS /usr/share/fonts/truetype/comfortaa)
set_target_properties(quarnwick PROPERTIES SUFFIX ".js")
target_link_options(quarnwick PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sMODULARIZE=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,callMain]
  -sEXPORTED_FUNCTIONS=[_main,_qw_page_motion]
  -lidbfs.js
  -lopenal
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${QW_WEB_FONTS}@${QW_WEB_FONTS}")
# Assets go into the package at link time.
file(GLOB_RECURSE QW_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET quarnwick APPEND PROPERTY LINK_DEPENDS ${QW_WEB_ASSETS})

file(GLOB QW_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
foreach(file ${QW_WEB_PAGE})
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
