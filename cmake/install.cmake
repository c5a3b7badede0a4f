# What `cmake --install` lays out: the binary, its assets, and the desktop entry, icons and
# AppStream metadata in the freedesktop places.
set(QW_APP_ID org.quarnwick.Quarnwick)
set(QW_ICON_SVG ${CMAKE_SOURCE_DIR}/dist/${QW_APP_ID}.svg)
set(QW_ICON_PNG ${CMAKE_BINARY_DIR}/dist/${QW_APP_ID}.png)

add_executable(svg_to_png tools/svg_to_png.cpp)
target_link_libraries(svg_to_png PRIVATE qw_warnings)
target_link_libraries(svg_to_png PRIVATE PkgConfig::SDL2)
add_custom_command(OUTPUT ${QW_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
  COMMAND svg_to_png ${QW_ICON_SVG} ${QW_ICON_PNG} 256
  DEPENDS svg_to_png ${QW_ICON_SVG}
  COMMENT "Rendering the 256 px icon")
add_custom_target(quarnwick_icon ALL DEPENDS ${QW_ICON_PNG})

configure_file(dist/${QW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${QW_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quarnwick PATTERN README.md EXCLUDE)
install(FILES dist/${QW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QW_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QW_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/dist/${QW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
