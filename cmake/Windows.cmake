# What the Windows build needs beyond the Linux one, in one place: the tests'
# wine set-up when cross-building, and GoogleTest built for the target.
# Included from the root when building for Windows.

if(CMAKE_CROSSCOMPILING)
  # Every program run by the build or by CTest goes through wine_run.sh, with a
  # wine prefix inside the build tree, so test runs never touch ~/.wine, wine
  # keeps quiet, and one wine session serves the whole test run.
  # COORDCALC_WINE_RUN is the same command for tests that start programs themselves.
  set(COORDCALC_WINEPREFIX "${PROJECT_BINARY_DIR}/wineprefix")
  set(COORDCALC_WINE_RUN env "WINEPREFIX=${COORDCALC_WINEPREFIX}" WINEDEBUG=-all
      bash "${PROJECT_SOURCE_DIR}/tests/windows/wine_run.sh")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${COORDCALC_WINE_RUN})
  # Test lists are read when CTest runs, not at build time: building needs no wine.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

if(COORDCALC_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  # No GoogleTest package exists for the target: build it from the source
  # that Debian's libgtest-dev ships, with the same compiler as the tests.
  set(COORDCALC_GTEST_SOURCE_DIR /usr/src/googletest
      CACHE PATH "GoogleTest source tree built for the cross-compiled tests")
  if(NOT EXISTS "${COORDCALC_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest source at ${COORDCALC_GTEST_SOURCE_DIR} "
                        "(Debian: libgtest-dev and libgmock-dev ship it); the Windows tests need it")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${COORDCALC_GTEST_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endif()

include(cmake/WindowsPackaging.cmake)
