#!/usr/bin/env bash
# The layers include one way only, and every include of our own names its file from the project
# root. Held here: the rules know no platform; graphics knows none of the layers above it; the
# controls know no backend (neither SDL, Win32 nor the null backend) nor the font engine; the font
# engine knows nothing above the controls and no backend; the two backends, platform/sdl and
# platform/null, know neither each other nor anything above the controls but the font engine;
# win32 knows no backend; the null backend is included by its own files, tests and benchmarks only,
# never by the program; the embedded resources know only graphics and are seen only by
# platform/sdl and the program; nothing outside the tests and benchmarks includes a test's file;
# only platform/sdl sees SDL or Xlib, no code sees FreeType or SDL_ttf, and only the JPEG
# picture's source sees libjpeg (test fixtures and whole-program helpers aside). Prints each
# offending include and fails if there is one.
cd "$(dirname "$0")/.." || exit 2
status=0
offend() { echo "$1"; status=1; }

# Every C++ source and header the project keeps, tests and benchmarks included, from the source
# folders only (a build folder in the tree holds generated sources). Git's list when this tree is
# a checkout of its own; otherwise (a copy, as the package build makes) the folders as they stand.
folders=(colony board ui platform assets tests bench)
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E '\.(cpp|h)$')
else
    mapfile -t sources < <(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources found"; exit 2; }

# includes <files...> prints file:line:include for each quoted include in the given files.
includes() { grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$@" /dev/null; }

# Rooted includes only: no "../" or "./", and the named file exists under the project root.
while IFS= read -r line; do
    path=${line#*\"}; path=${path%%\"*}
    if [[ $path == ../* || $path == ./* || $path == */../* ]]; then
        offend "relative include: $line"
    elif [[ ! -f $path ]]; then
        offend "include not named from the project root: $line"
    fi
done < <(includes "${sources[@]}")

# forbid <what> <pattern> <files...>: a quoted include in the files that matches the pattern.
forbid() {
    local what=$1 pattern=$2; shift 2
    while IFS= read -r line; do offend "$what: $line"; done \
        < <(includes "$@" | grep -E "#[[:space:]]*include[[:space:]]+\"($pattern)")
}
shopt -s nullglob
forbid "colony includes more than the standard library and itself" '(ui|board|platform|assets|tests|bench)/' \
    colony/*.cpp colony/*.h
forbid "the board reaches above itself" 'ui/|assets/|tests/|platform/(controls|font|sdl|win32|null)/' \
    board/*.cpp board/*.h
forbid "graphics reaches above itself" 'ui/|board/|colony/|assets/|tests/|platform/(controls|font|sdl|win32|null)/' \
    platform/graphics/*.cpp platform/graphics/*.h
forbid "the resources reach above graphics" 'ui/|board/|colony/|tests/|platform/(controls|font|sdl|win32|null)/' \
    assets/*.cpp assets/*.h
forbid "the controls reach a backend or above" 'ui/|board/|colony/|assets/|tests/|platform/(font|sdl|win32|null)/' \
    platform/controls/*.cpp platform/controls/*.h
forbid "the font engine reaches a backend or above" 'ui/|board/|colony/|assets/|tests/|platform/(sdl|win32|null)/' \
    platform/font/*.cpp platform/font/*.h
forbid "win32 reaches a backend or above" 'ui/|board/|colony/|assets/|tests/|platform/(sdl|null)/' \
    platform/win32/*.cpp platform/win32/*.h
forbid "the SDL backend reaches the other backend or above" 'ui/|board/|colony/|tests/|platform/(null|win32)/' \
    platform/sdl/*.cpp platform/sdl/*.h
forbid "the null backend reaches the other backend or above" 'ui/|board/|colony/|assets/|tests/|platform/(sdl|win32)/' \
    platform/null/*.cpp platform/null/*.h
forbid "the program reaches into the tests" 'tests/' ui/*.cpp ui/*.h
# Only its own files, the tests and the benchmarks may include the null backend.
mapfile -t outside_null < <(printf '%s\n' "${sources[@]}" | grep -vE '^(platform/null|tests|bench)/')
forbid "the null backend included outside its own files, tests and benchmarks" 'platform/null/' "${outside_null[@]}"

while IFS= read -r line; do offend "SDL, fonts or X outside platform/sdl: $line"; done \
    < <(grep -rnE '#include <(SDL|X11/|ft2build)' --include='*.cpp' --include='*.h' \
        colony board ui platform/graphics platform/controls platform/font platform/null platform/win32)
while IFS= read -r line; do offend "a font library (the face is drawn from its own table): $line"; done \
    < <(grep -rnE '#include <(SDL_ttf\.h|ft2build\.h|freetype/)' --include='*.cpp' --include='*.h' \
        colony board ui platform assets)
while IFS= read -r line; do offend "libjpeg outside the JPEG picture: $line"; done \
    < <(grep -rn '#include <jpeglib.h>' --include='*.cpp' --include='*.h' colony board ui platform \
        | grep -v '^platform/graphics/JPEGImage.cpp:')
exit $status
