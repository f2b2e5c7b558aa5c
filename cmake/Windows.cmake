# What the Windows build needs beyond the Linux one, in one place: the tests'
# wine set-up when cross-building, and GoogleTest built for the target.
# Included from the root when building for Windows.

if(CMAKE_CROSSCOMPILING)
  # Every program run by the build or by CTest uses a wine prefix inside the
  # build tree, so test runs never touch ~/.wine, and wine keeps quiet.
  # COORDCALC_WINE_ENVIRONMENT is the same for tests that call wine themselves.
  set(COORDCALC_WINEPREFIX "${PROJECT_BINARY_DIR}/wineprefix")
  set(COORDCALC_WINE_ENVIRONMENT "WINEPREFIX=${COORDCALC_WINEPREFIX}" WINEDEBUG=-all)
  set(CMAKE_CROSSCOMPILING_EMULATOR env ${COORDCALC_WINE_ENVIRONMENT} "${COORDCALC_WINE}")
  # Test lists are read when CTest runs, not at build time: building needs no wine.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# One wine session for the whole test run: tests that run Windows programs
# name it with FIXTURES_REQUIRED ${COORDCALC_WINE_FIXTURE}. Without it each
# program waits for wine's services to start and stop (seconds, not tenths).
if(CMAKE_CROSSCOMPILING AND COORDCALC_BUILD_TESTS)
  enable_testing()
  set(COORDCALC_WINE_FIXTURE wine_session)
  set(session "${PROJECT_SOURCE_DIR}/tests/windows/wine_session.sh")
  add_test(NAME wine_session_start COMMAND bash "${session}" start)
  add_test(NAME wine_session_stop COMMAND bash "${session}" stop)
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP ${COORDCALC_WINE_FIXTURE})
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP ${COORDCALC_WINE_FIXTURE})
  set_tests_properties(wine_session_start wine_session_stop PROPERTIES
                       ENVIRONMENT "${COORDCALC_WINE_ENVIRONMENT}" TIMEOUT 120)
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
