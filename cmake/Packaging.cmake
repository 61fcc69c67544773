# The Debian package: scripts/package builds the game and the `desktop_files` target, then runs
# CPack. Layout of a packaged game: the program in /usr/games, its assets in
# /usr/share/games/tamblor (found relative to the program, see engine/platform/Assets), a menu
# entry, hicolor icons, AppStream metainfo and a man page made from --help.

set(TAMBLOR_APP_ID "com.vexto.tamblor")
set(TAMBLOR_HOMEPAGE "https://vexto.games/tamblor" CACHE STRING "Home page named in the AppStream metainfo")
set(TAMBLOR_SCREENSHOT_URL "https://vexto.games/tamblor/screenshots" CACHE STRING
  "Where the screenshots named in the AppStream metainfo are published (copies of docs/screenshots)")
set(TAMBLOR_RELEASE_DATE "2027-01-04" CACHE STRING "Release date named in the AppStream metainfo")
set(TAMBLOR_ICON_SIZES 16 24 32 48 64 128 256 512)

set(linux_src ${CMAKE_SOURCE_DIR}/packaging/linux)
set(linux_out ${CMAKE_BINARY_DIR}/desktop)
configure_file(${linux_src}/${TAMBLOR_APP_ID}.metainfo.xml.in ${linux_out}/${TAMBLOR_APP_ID}.metainfo.xml @ONLY)

# Icons are rendered from the one SVG; the man page from the program's own --help, so both
# follow their sources. Neither tool is needed for a plain build: only this target uses them.
find_program(RSVG_CONVERT rsvg-convert)
find_program(HELP2MAN help2man)
set(icon_outputs)
foreach(size ${TAMBLOR_ICON_SIZES})
  set(png ${linux_out}/icons/${size}/${TAMBLOR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${linux_out}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${linux_src}/tamblor.svg -o ${png}
    DEPENDS ${linux_src}/tamblor.svg
    VERBATIM)
  list(APPEND icon_outputs ${png})
endforeach()
add_custom_command(OUTPUT ${linux_out}/tamblor.6.gz
  COMMAND ${HELP2MAN} --no-info --section=6 --no-discard-stderr
          "--name=aim a volley of balls at numbered blocks"
          "--version-string=${PROJECT_VERSION}"
          --include=${linux_src}/tamblor.h2m
          --output=${linux_out}/tamblor.6 $<TARGET_FILE:tamblor>
  COMMAND gzip -9nf ${linux_out}/tamblor.6
  DEPENDS tamblor ${linux_src}/tamblor.h2m
  VERBATIM)
add_custom_target(desktop_files DEPENDS ${icon_outputs} ${linux_out}/tamblor.6.gz)

include(GNUInstallDirs)
install(TARGETS tamblor RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/games/tamblor)
install(FILES ${linux_src}/${TAMBLOR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${linux_out}/${TAMBLOR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${linux_src}/tamblor.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${TAMBLOR_APP_ID}.svg)
foreach(size ${TAMBLOR_ICON_SIZES})
  install(FILES ${linux_out}/icons/${size}/${TAMBLOR_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps OPTIONAL)
endforeach()
install(FILES ${linux_out}/tamblor.6.gz DESTINATION share/man/man6 OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamblor)
set(CPACK_PACKAGE_VENDOR "Vexto")
set(CPACK_PACKAGE_CONTACT "Vexto <games@vexto.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual game: aim a volley of balls at numbered blocks")
set(CPACK_PACKAGE_DESCRIPTION
  "Aim the launcher, let go, and a volley of balls bounces among blocks that carry numbers;\n\
every hit takes a point off and a block at zero breaks. The board moves up a row after every\n\
volley. Upgrades, ball skins, saved games; mouse, keyboard or gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAMBLOR_HOMEPAGE})
# The libraries come from dpkg-shlibdeps, which reads what the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are looked up through fontconfig at run time, not linked: the game draws without them,
# so they are recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
