# `cmake --install` (and `make install PREFIX=...`): the program, its content under the data prefix,
# a desktop entry, icons rendered from the game's art by the game's rasteriser, AppStream metainfo.
# The installed program finds its content relative to itself (Paths::ContentFolder), so the whole
# prefix may be moved.

include(GNUInstallDirs)

set(MOO_APP_ID "net.moobarrage.MooBarrage" CACHE STRING "The desktop and AppStream id of the game")
set(MOO_HOMEPAGE "https://moobarrage.net" CACHE STRING "The game's web page; the metainfo's screenshots sit below it")
set(MOO_RELEASE_DATE "2027-01-02")
set(MOO_ICON_SIZES 16 24 32 48 64 128 256 512)
set(MOO_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/moo-barrage")

# Where the content lies seen from the installed program.
file(RELATIVE_PATH MOO_CONTENT_FROM_BINARY "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${MOO_DATA_SUBDIR}")
target_compile_definitions(moo_platform_core PRIVATE MOO_INSTALLED_CONTENT="${MOO_CONTENT_FROM_BINARY}")

add_executable(moo-icon-render tools/icon-render/IconRender.cpp)
target_link_libraries(moo-icon-render PRIVATE moo_platform_render)
moo_warnings(moo-icon-render)
moo_program(moo-icon-render)

set(MOO_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(MOO_ICON_FILES "")
foreach(size ${MOO_ICON_SIZES})
    list(APPEND MOO_ICON_FILES "${MOO_ICON_DIR}/${size}x${size}/apps/${MOO_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${MOO_ICON_FILES}
    COMMAND moo-icon-render "${CMAKE_SOURCE_DIR}/content/art" icon/app "${MOO_ICON_DIR}" "${MOO_APP_ID}" ${MOO_ICON_SIZES}
    DEPENDS moo-icon-render "${CMAKE_SOURCE_DIR}/content/art/icon/app.svg"
    COMMENT "Rendering the icons from content/art/icon/app.svg")
add_custom_target(moo_icons ALL DEPENDS ${MOO_ICON_FILES})

configure_file(dist/moo-barrage.desktop.in "${CMAKE_BINARY_DIR}/dist/${MOO_APP_ID}.desktop" @ONLY)
configure_file(dist/moo-barrage.metainfo.xml.in "${CMAKE_BINARY_DIR}/dist/${MOO_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS moo-barrage RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY content/ DESTINATION "${MOO_DATA_SUBDIR}" PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_BINARY_DIR}/dist/${MOO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${MOO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${MOO_ICON_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES content/art/icon/app.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${MOO_APP_ID}.svg")
