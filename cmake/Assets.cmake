# The game's assets, gathered in the build tree's data folder (PAWHAVEN_DATA_DIR) at build time:
# DejaVu Sans, regular and bold, from Debian's fonts-dejavu-core, with its licence beside it (the
# licence lets the fonts ship with the game). The game opens them from there, never from the
# system's font folders, as it would from a phone's app bundle.
set(PAWHAVEN_DATA_DIR ${CMAKE_BINARY_DIR}/data)
find_file(DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
set(font_sources ${DEJAVU_SANS} ${DEJAVU_SANS_BOLD})
set(font_outputs ${PAWHAVEN_DATA_DIR}/fonts/DejaVuSans.ttf ${PAWHAVEN_DATA_DIR}/fonts/DejaVuSans-Bold.ttf)
set(font_licence /usr/share/doc/fonts-dejavu-core/copyright)
set(copy_licence "")
if(EXISTS ${font_licence})
    list(APPEND font_outputs ${PAWHAVEN_DATA_DIR}/fonts/DejaVu-LICENSE.txt)
    set(copy_licence COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_licence}
                             ${PAWHAVEN_DATA_DIR}/fonts/DejaVu-LICENSE.txt)
endif()
add_custom_command(OUTPUT ${font_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAWHAVEN_DATA_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_sources} ${PAWHAVEN_DATA_DIR}/fonts/
    ${copy_licence}
    DEPENDS ${font_sources}
    COMMENT "Copying the fonts into ${PAWHAVEN_DATA_DIR}/fonts")
add_custom_target(pawhaven_assets ALL DEPENDS ${font_outputs})
