# Cross-builds the Windows program (x86-64) on Linux with Debian's mingw-w64 GCC.
# The posix-thread variant of the compiler is the one with std::mutex and
# std::thread, which GoogleTest needs. Programs built here run on Linux under
# wine: CTest and try_run go through the emulator below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(COORDCALC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${COORDCALC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${COORDCALC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${COORDCALC_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${COORDCALC_MINGW_PREFIX}-objdump)

# Headers and libraries come from the mingw-w64 tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${COORDCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian: the `wine` package puts the loader on the PATH (wine64 alone keeps it
# in /usr/lib/wine).
find_program(COORDCALC_WINE NAMES wine REQUIRED
             DOC "wine loader that runs the Windows programs and tests on this machine")
set(CMAKE_CROSSCOMPILING_EMULATOR "${COORDCALC_WINE}")

# One self-contained .exe: the GCC and C++ runtimes and winpthreads linked in,
# so the program needs only DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
