# Cross-builds for WebAssembly with Debian's emscripten, and runs what it builds under Node.
# Use: cmake --preset web, or cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake
#
# Emscripten's own toolchain file does the rest; this one only fills in what Debian's emscripten
# and the Node on the project's machines need besides. Its ports (-sUSE_SDL, -sUSE_LIBJPEG and the
# like) download at build time and are never used: libjpeg-turbo is built from Debian's source
# (cmake/DebianLibjpegTurbo.cmake).

# The compiler runs its JavaScript optimiser under Node, which needs Debian's acorn from
# /usr/share/nodejs. Debian's own Node looks there by itself; the Node.js of these machines looks
# only where NODE_PATH says. The configure steps (compiler checks, libjpeg-turbo's build) inherit
# this process's environment; the links of a build get it through a launcher.
set(PELZUNY_EMSCRIPTEN_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${PELZUNY_EMSCRIPTEN_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELZUNY_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELZUNY_EMSCRIPTEN_NODE_PATH})

# Test programs run under Node through node-run.sh. Set before Emscripten's file, which otherwise
# puts the bare node there (emcmake adds a flag that newer Node rejects).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/node-run.sh)

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# C++ exceptions are JavaScript exceptions: WebAssembly's own (-fwasm-exceptions) crash this
# binaryen's ASYNCIFY pass, which a program that waits for the page needs. Without -pthread (a
# page would have to be cross-origin isolated for threads), making a std::thread throws, and the
# code that would start one does without it. The heap grows as the pictures need.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
