# Where `cmake --install` puts the game, and the Debian package that `./package` makes of it.
# The game reads nothing of its own at run time (it draws and synthesises everything, and its
# fonts are the system's DejaVu), so no path of this build ends up inside it.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

# One name for the desktop entry, the metainfo and the icons, as desktop environments expect.
set(HALVES_APP_ID "org.halves.Halves" CACHE STRING "Reverse-DNS name of the desktop entry and icons")
# Debian keeps games in /usr/games with their manual in section 6.
set(HALVES_INSTALL_GAMESDIR "games" CACHE PATH "Where the game goes, relative to the prefix")
set(HALVES_MAINTAINER "The Halves developers <halves@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")
# The date of the release in the metainfo and the changelog: SOURCE_DATE_EPOCH keeps a rebuild
# byte for byte the same.
string(TIMESTAMP HALVES_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP HALVES_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(out ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${out}/gz)

install(TARGETS halves RUNTIME DESTINATION ${HALVES_INSTALL_GAMESDIR})

configure_file(${dist}/halves.desktop.in ${out}/${HALVES_APP_ID}.desktop @ONLY)
install(FILES ${out}/${HALVES_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${dist}/halves.metainfo.xml.in ${out}/${HALVES_APP_ID}.metainfo.xml @ONLY)
install(FILES ${out}/${HALVES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

configure_file(${dist}/changelog.in ${out}/changelog @ONLY)
# Debian ships manuals and changelogs compressed, with no time stamp in the gzip header.
add_custom_command(
  OUTPUT ${out}/gz/halves.6.gz ${out}/gz/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${dist}/halves.6 ${out}/changelog ${out}/gz
  COMMAND gzip -9nf ${out}/gz/halves.6 ${out}/gz/changelog
  DEPENDS ${dist}/halves.6 ${out}/changelog
  VERBATIM)
install(FILES ${out}/gz/halves.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${out}/gz/changelog.gz ${dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons are the home-screen icon of the browser version, drawn again at the theme's sizes.
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${out}/icons/hicolor/${size}x${size}/apps/${HALVES_APP_ID}.png)
endforeach()
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_custom_command(
    OUTPUT ${icon_files}
    COMMAND ${Python3_EXECUTABLE} ${dist}/icons.py ${out}/icons ${HALVES_APP_ID} ${icon_sizes}
    DEPENDS ${dist}/icons.py ${PROJECT_SOURCE_DIR}/browser/icons.py
    VERBATIM)
  install(DIRECTORY ${out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(STATUS "Python 3 not found: the icons are left out of the installation")
endif()
add_custom_target(halves_dist ALL DEPENDS ${out}/gz/halves.6.gz ${out}/gz/changelog.gz ${icon_files})

# The manual tells the same as the README and `halves --help` (the ThreadSanitizer build makes
# only its thread tests, not the game).
if(Python3_FOUND AND NOT HALVES_TSAN)
  add_test(NAME Manual.MatchesReadmeAndHelp
           COMMAND ${Python3_EXECUTABLE} ${dist}/check_manual.py $<TARGET_FILE:halves>
                   ${PROJECT_SOURCE_DIR}/README.md ${dist}/halves.6)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halves)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "party game for two players sharing one screen")
# CPack puts the summary above this as the first line of the Description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Halves gives each player one half of a touch screen (or a key): the left
half is blue, the right half red. Four short head-to-head games, paddle-ball,
starship, shoot-out and fruit-match, each end on a win menu with replay.
A computer opponent can take the right half. Everything is drawn and
synthesised by the game's own code; the menus speak English and French.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only libraries: the two faces that the game opens come by hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, fonts-sil-andika")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
