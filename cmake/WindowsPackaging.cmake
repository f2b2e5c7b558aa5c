# The Windows programs as they are handed out: coordcalc-<version>-win64.zip in
# the build folder, holding the stripped coordcalc.exe and coordcalc-files.exe
# (the layout-file window, started from the calculator's File menu), a readme
# (Russian, then English; UTF-8 with a byte-order mark and CR LF line ends, as
# Notepad reads it), the program's licence and the licence and note of the
# font built into them. Built with the program; the
# checks of what it holds run with the Windows tests.
#
# Included from cmake/Windows.cmake. Deferred to the end of the root directory
# so that it sees the `coordcalc` target wherever the root adds it.

function(coordcalc_add_windows_packaging)
  if(NOT TARGET coordcalc OR NOT TARGET coordcalc_files)
    message(WARNING "No `coordcalc` or `coordcalc_files` target: no Windows zip; the packaging test says so and fails")
    if(COORDCALC_BUILD_TESTS)
      add_test(NAME windows_package.program_built
               COMMAND bash -c "echo 'FAIL: the build defines no coordcalc program to pack' >&2; exit 1")
    endif()
    return()
  endif()

  set(stage "${PROJECT_BINARY_DIR}/windows-zip")
  set(zip "${PROJECT_BINARY_DIR}/coordcalc-${PROJECT_VERSION}-win64.zip")
  set(fonts "${PROJECT_SOURCE_DIR}/data/fonts")
  set(readme "${PROJECT_BINARY_DIR}/windows-readme.txt")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt.in" "${readme}" @ONLY NEWLINE_STYLE CRLF)
  # Names a Windows user can open: the licence gets the .txt extension.
  add_custom_command(
    OUTPUT "${zip}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${stage}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${stage}/fonts"
    COMMAND "${CMAKE_STRIP}" -o "${stage}/coordcalc.exe" "$<TARGET_FILE:coordcalc>"
    COMMAND "${CMAKE_STRIP}" -o "${stage}/coordcalc-files.exe" "$<TARGET_FILE:coordcalc_files>"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/LICENSE" "${stage}/LICENSE.txt"
    COMMAND "${CMAKE_COMMAND}" -E copy "${readme}" "${stage}/README.txt"
    COMMAND "${CMAKE_COMMAND}" -E copy "${fonts}/COPYING.LIB" "${fonts}/README.md" "${stage}/fonts/"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${zip}"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${stage}"
            "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip
            coordcalc.exe coordcalc-files.exe README.txt LICENSE.txt fonts/COPYING.LIB fonts/README.md
    DEPENDS coordcalc coordcalc_files "${readme}" "${PROJECT_SOURCE_DIR}/LICENSE" "${fonts}/COPYING.LIB"
            "${fonts}/README.md"
    COMMENT "Packing ${zip}"
    VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS "${zip}")

  if(COORDCALC_BUILD_TESTS)
    set(checks "${PROJECT_SOURCE_DIR}/tests/windows")
    # The calculator stays at most 400 KB. The layout-file program's file
    # handling (std::filesystem, file streams) links libstdc++'s locale
    # machinery, about 1.1 MB: its limit only catches a runaway growth.
    add_test(NAME windows_package.exe_size_and_imports
             COMMAND bash "${checks}/check_exe.sh" "${CMAKE_OBJDUMP}" "${stage}/coordcalc.exe" 409600
                     "${PROJECT_VERSION}" "Калькулятор координат и длин" "${PROJECT_DESCRIPTION}")
    add_test(NAME windows_package.files_exe_size_and_imports
             COMMAND bash "${checks}/check_exe.sh" "${CMAKE_OBJDUMP}" "${stage}/coordcalc-files.exe" 2097152
                     "${PROJECT_VERSION}" "Пересчёт файлов разметки" "${PROJECT_DESCRIPTION}")
    add_test(NAME windows_package.zip_contents
             COMMAND bash "${checks}/check_zip.sh" "${zip}" "${stage}" "${PROJECT_VERSION}")
    set_tests_properties(windows_package.exe_size_and_imports windows_package.files_exe_size_and_imports
                         windows_package.zip_contents PROPERTIES LABELS packaging)
  endif()
endfunction()

cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL coordcalc_add_windows_packaging)
