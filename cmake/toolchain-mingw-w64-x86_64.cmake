# Cross-builds for 64-bit Windows with Debian's mingw-w64 (POSIX threads), and runs what it builds
# under Wine. Use: cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELZUNY_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELZUNY_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELZUNY_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PELZUNY_MINGW_TRIPLET}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Only the cross compiler's own tree holds target libraries and headers; programs come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PELZUNY_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable carries its C and C++ runtime and the thread library inside, so it needs no
# DLL beside it: only the system's own DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under 64-bit Wine, in a Wine prefix of the build folder's own (see wine-run.sh).
# The prefix is named by the top build folder; try_compile's scratch projects never run anything.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
