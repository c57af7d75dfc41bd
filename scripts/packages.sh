# The Debian packages the project needs, by use. Sourced by ./run and ./test.
# shellcheck shell=bash disable=SC2034  # the lists are read by the scripts that source this file
BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libjpeg62-turbo-dev libx11-dev)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb openbox xdotool x11-utils x11-xserver-utils xauth python3-pil
               libxtst-dev libxi-dev libxext-dev imagemagick clang libclang-rt-14-dev clang-format shellcheck)
# The picture generator's fonts, for its check that it still draws the committed pictures.
TEST_PACKAGES+=(fonts-urw-base35)
# Building the Debian package and checking it (./test's last step); libjpeg-dev is the name
# debian/control's Build-Depends give the JPEG library.
TEST_PACKAGES+=(debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils man-db file
                libjpeg-dev)
# The Windows build (./test's last step): the cross compiler, Wine to run its unit tests,
# GoogleTest's sources to build for it, and what building Debian's libjpeg-turbo source needs
# (nasm for its SIMD code, the keyring that checks the source index; dpkg-source is in dpkg-dev),
# and unzip for the check of its archive.
TEST_PACKAGES+=(g++-mingw-w64-x86-64-posix wine wine64 googletest nasm debian-archive-keyring unzip)
# The WebAssembly build (cmake --preset web, ./test's last step): Debian's emscripten, which brings its clang, lld,
# binaryen and the acorn its optimiser runs under Node, and GoogleTest's sources to build for it.
# Its unit tests run under the machine's Node.js (nodejs, which emscripten depends on). Building
# Debian's libjpeg-turbo source needs what the Windows build's list above has for it (dpkg-dev,
# debian-archive-keyring), nasm aside. Its browser checks drive Debian's Chromium (with the npm
# packages of tests/web/, npm ci there, which npm comes with).
WEB_PACKAGES=(emscripten nodejs googletest dpkg-dev debian-archive-keyring chromium)
# The site's compressed copies at their smallest: zopfli for gzip, brotli for brotli (without them the
# build compresses with Node's own zlib, a little larger).
WEB_PACKAGES+=(zopfli brotli)
