# Installs the calculator where a Linux desktop expects it (program, desktop
# entry, AppStream metainfo, hicolor icons, licences), packs it as a Debian
# package with CPack, and registers the CI checks of what gets packed.
#
# Included from the root. The rules are deferred to the end of the root
# directory so that they see the `coordcalc` target wherever the root adds it.

include(GNUInstallDirs)

# Where the Debian package puts the install tree.
set(COORDCALC_PACKAGE_PREFIX /usr)
# The date of the release that project(VERSION) names, for the metainfo.
set(COORDCALC_RELEASE_DATE 2026-12-15)

set(COORDCALC_HOMEPAGE_URL "https://github.com/coordcalc/coordcalc"
    CACHE STRING "Project home page, shown by software centres and in the package")
set(COORDCALC_SCREENSHOT_URL
    "https://raw.githubusercontent.com/coordcalc/coordcalc/v${PROJECT_VERSION}/docs/screenshot.png"
    CACHE STRING "Web address of docs/screenshot.png as published for this release")
set(COORDCALC_DEVELOPER_NAME "The coordcalc developers"
    CACHE STRING "Who makes the program, for the metainfo and the package")
set(COORDCALC_PACKAGE_MAINTAINER "coordcalc maintainers <maintainers@coordcalc.example>"
    CACHE STRING "Maintainer field of the Debian package: name <e-mail>")

function(coordcalc_add_packaging)
  if(NOT TARGET coordcalc)
    message(WARNING "No `coordcalc` target: nothing to install or package yet")
    return()
  endif()

  get_target_property(output_name coordcalc OUTPUT_NAME)
  if(output_name)
    set(COORDCALC_BINARY "${output_name}")
  else()
    set(COORDCALC_BINARY coordcalc)
  endif()

  set(src "${PROJECT_SOURCE_DIR}/packaging")
  set(gen "${PROJECT_BINARY_DIR}/packaging")
  configure_file("${src}/${COORDCALC_APP_ID}.desktop.in"
                 "${gen}/${COORDCALC_APP_ID}.desktop" @ONLY)
  configure_file("${src}/${COORDCALC_APP_ID}.metainfo.xml.in"
                 "${gen}/${COORDCALC_APP_ID}.metainfo.xml" @ONLY)

  install(TARGETS coordcalc RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  # The command line that adapts whole layout files comes with the calculator.
  install(TARGETS coordcalc-adapt RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  set(adapt_program "${COORDCALC_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}/coordcalc-adapt")
  install(FILES "${gen}/${COORDCALC_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${gen}/${COORDCALC_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/icons/hicolor"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
  coordcalc_install_licences("${gen}" font_licence)
  coordcalc_install_changelog("${gen}")

  coordcalc_configure_cpack()
  # A sanitizer build is never shipped; the dev and release builds check the package.
  if(COORDCALC_BUILD_TESTS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    coordcalc_add_packaging_tests("${gen}" "${font_licence};${adapt_program}")
  endif()
endfunction()

# Installs the program's licence as doc/<package>/copyright, Debian's place for
# it. The window's font is built into the program: the LGPL wants its licence
# text, the note on what was changed and where its source is, beside it.
# Returns in out_var the installed paths of the font's files, for the checks.
function(coordcalc_install_licences gen out_var)
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" copyright)
  set(fonts_dir "${PROJECT_SOURCE_DIR}/data/fonts")
  file(GLOB fonts "${fonts_dir}/*.ttf")
  set(installed "")
  if(fonts)
    set(dest "${CMAKE_INSTALL_DOCDIR}/fonts")
    install(FILES "${fonts_dir}/COPYING.LIB" "${fonts_dir}/README.md" DESTINATION "${dest}")
    set(installed "${COORDCALC_PACKAGE_PREFIX}/${dest}/COPYING.LIB"
                  "${COORDCALC_PACKAGE_PREFIX}/${dest}/README.md")
    string(APPEND copyright
      "\n"
      "The program embeds a font, a modified copy of Wine's Tahoma, which is\n"
      "under the GNU Lesser General Public License, version 2.1 or later. The\n"
      "folder fonts/ beside this file holds its licence (COPYING.LIB) and a note\n"
      "on its origin, its changes and its source (README.md). On Debian systems\n"
      "the licence is also in /usr/share/common-licenses/LGPL-2.1.\n")
  endif()
  file(WRITE "${gen}/copyright" "${copyright}")
  install(FILES "${gen}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  set(${out_var} "${installed}" PARENT_SCOPE)
endfunction()

# A Debian package made by its own upstream carries a Debian changelog that
# names the version; this one only records the release.
function(coordcalc_install_changelog gen)
  execute_process(COMMAND date --rfc-email --utc --date "${COORDCALC_RELEASE_DATE}"
                  OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE "${gen}/changelog"
    "coordcalc (${PROJECT_VERSION}) stable; urgency=medium\n\n"
    "  * Release ${PROJECT_VERSION}.\n\n"
    " -- ${COORDCALC_PACKAGE_MAINTAINER}  ${release_date}\n")
  # Debian's way: best compression, no name or time stamp in the header.
  execute_process(COMMAND gzip -9 --no-name --stdout "${gen}/changelog"
                  OUTPUT_FILE "${gen}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
  install(FILES "${gen}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endfunction()

function(coordcalc_configure_cpack)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME coordcalc)
  set(CPACK_PACKAGE_VENDOR "${COORDCALC_DEVELOPER_NAME}")
  set(CPACK_PACKAGE_CONTACT "${COORDCALC_PACKAGE_MAINTAINER}")
  set(CPACK_PACKAGE_HOMEPAGE_URL "${COORDCALC_HOMEPAGE_URL}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
      "calculator of coordinates and lengths for screen layouts")
  set(CPACK_PACKAGE_DESCRIPTION
      "Калькулятор координат и длин: a small desktop calculator for people who\n"
      "adapt the screen-layout files of the X-Ray game engine from one screen\n"
      "resolution to another without redrawing textures. It recalculates one\n"
      "pixel value as a coordinate and as a length for four kinds of adaptation\n"
      "and shows the aspect ratios and the width and height factors. The command\n"
      "coordcalc-adapt adapts whole layout files with the same arithmetic.")
  string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
  set(CPACK_STRIP_FILES ON)

  set(CPACK_PACKAGING_INSTALL_PREFIX "${COORDCALC_PACKAGE_PREFIX}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps works out the library packages from the program's ELF
  # dependencies (the xcb platform plugin comes with libqt6gui6). The window
  # font is built into the program, so no font package is needed. What it
  # cannot see: the support command opens the web page through xdg-open.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  include(CPack)
endfunction()

# must_ship: further installed paths (under /usr) that the package must hold.
function(coordcalc_add_packaging_tests gen must_ship)
  set(scripts "${PROJECT_SOURCE_DIR}/packaging")
  set(check "${PROJECT_BINARY_DIR}/package-check")

  add_test(NAME packaging.desktop_entry_valid
           COMMAND bash "${scripts}/validate.sh" desktop "${gen}/${COORDCALC_APP_ID}.desktop")
  add_test(NAME packaging.metainfo_valid
           COMMAND bash "${scripts}/validate.sh" metainfo "${gen}/${COORDCALC_APP_ID}.metainfo.xml")
  add_test(NAME packaging.scalable_icon_is_the_drawing
           COMMAND "${CMAKE_COMMAND}" -E compare_files
                   "${PROJECT_SOURCE_DIR}/data/icons/coordcalc.svg"
                   "${PROJECT_SOURCE_DIR}/data/icons/hicolor/scalable/apps/${COORDCALC_APP_ID}.svg")

  add_test(NAME packaging.deb_build
           COMMAND bash "${scripts}/build-deb.sh" "${PROJECT_BINARY_DIR}" "${check}")
  set_tests_properties(packaging.deb_build PROPERTIES FIXTURES_SETUP deb)

  add_test(NAME packaging.deb_layout
           COMMAND bash "${scripts}/check-deb.sh" "${check}" "${PROJECT_VERSION}"
                   ${must_ship})
  add_test(NAME packaging.deb_installable
           COMMAND bash "${scripts}/check-installable.sh" "${check}")
  add_test(NAME packaging.deb_program_starts
           COMMAND bash "${scripts}/check-start.sh" "${check}/root" "${PROJECT_DESCRIPTION}")
  # The packaged command line runs and answers --help.
  add_test(NAME packaging.deb_adapt_help
           COMMAND "${check}/root/usr/bin/coordcalc-adapt" --help)
  set_tests_properties(packaging.deb_adapt_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: coordcalc-adapt ")
  set_tests_properties(packaging.deb_layout packaging.deb_installable packaging.deb_program_starts
                       packaging.deb_adapt_help PROPERTIES FIXTURES_REQUIRED deb)
  set_tests_properties(packaging.deb_installable PROPERTIES SKIP_RETURN_CODE 77)

  set_tests_properties(
    packaging.desktop_entry_valid packaging.metainfo_valid packaging.scalable_icon_is_the_drawing
    packaging.deb_build packaging.deb_layout packaging.deb_installable packaging.deb_program_starts
    packaging.deb_adapt_help PROPERTIES LABELS packaging)
endfunction()

cmake_language(DEFER CALL coordcalc_add_packaging)
