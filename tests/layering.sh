#!/usr/bin/env bash
# The layers include one way only: the rules know no platform, only platform/sdl sees SDL,
# SDL_ttf, fontconfig or Xlib, and only the JPEG picture's source sees libjpeg (test fixtures
# and whole-program helpers aside). Prints each offending include and fails if there is one.
cd "$(dirname "$0")/.." || exit 2
status=0
offend() { echo "$1"; status=1; }

while IFS= read -r line; do offend "colony includes more than the standard library: $line"; done \
    < <(grep -n '#include "' colony/*.cpp colony/*.h | grep -v '"ProckiRobale.h"')
while IFS= read -r line; do offend "SDL, fonts or X outside platform/sdl: $line"; done \
    < <(grep -rnE '#include <(SDL|X11/|fontconfig/|ft2build)' --include='*.cpp' --include='*.h' \
        colony board ui platform/graphics platform/controls platform/win32)
while IFS= read -r line; do offend "libjpeg outside the JPEG picture: $line"; done \
    < <(grep -rn '#include <jpeglib.h>' --include='*.cpp' --include='*.h' colony board ui platform \
        | grep -v '^platform/graphics/JPEGImage.cpp:')
while IFS= read -r line; do offend "the board reaches above itself: $line"; done \
    < <(grep -nE '#include "(ui|platform/(controls|sdl|win32))/' board/*.cpp board/*.h)
exit $status
