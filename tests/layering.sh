#!/usr/bin/env bash
# The layers include one way only, and every include of our own names its file from the project
# root. Each folder of the program may include the folders its row below allows and nothing else
# of ours (docs/HACKING.md has the same table); besides: the global Application is used only by
# the program and platform/winapi; ui/ asks no preprocessor which system it is built for; only
# platform/win32/WindowsApi.h includes <windows.h>, and only the sources that call the system
# include it; only platform/sdl sees SDL or Xlib, only platform/web sees emscripten and the page,
# no code sees FreeType or SDL_ttf, and only the JPEG picture's source sees libjpeg (test fixtures
# and whole-program helpers aside); nothing outside the tests and benchmarks includes a test's file;
# no library below the control tree, a backend's included, links one above it; and the web link's
# ASYNCIFY_IMPORTS names exactly the page's calls that suspend. Prints each offence and fails if
# there is one.
#
# tests/layering.sh --self-test plants offences in copies of the page's library and of the link's
# list, and fails unless the check of the suspending calls reports exactly those.
cd "$(dirname "$0")/.." || exit 2
status=0
offend() { echo "$1"; status=1; }

# asyncify_offences <PageLibrary.js> <web.cmake> prints an offence for each function of the page's
# library that suspends (Asyncify.handleSleep or handleAsync, or marked __async) and is not listed
# in the link's asyncify_imports, which never comes back when called (the program silently stops);
# for each one listed that does not suspend; and for a suspension in a helper of $PelzunyPage,
# which no list can name. The library's functions are its top-level entries, two spaces in.
asyncify_offences() {
    local library=$1 cmake=$2
    local suspending listed
    suspending=$(awk '
        /^  [A-Za-z_$][A-Za-z0-9_$]*:/ { name = $1; sub(/:.*/, "", name) }
        /Asyncify\.handle(Sleep|Async)\(/ { print name }
        /^  [A-Za-z_][A-Za-z0-9_]*__async: *true/ { sub(/__async:.*/, "", name); print name }' "$library" | sort -u)
    listed=$(sed -nE 's/^[[:space:]]*set\(asyncify_imports[[:space:]]+([^)]*)\).*$/\1/p' "$cmake" | tr -s ' \t' '\n' |
        sed '/^$/d' | sort -u)
    [[ -n $listed ]] || echo "no asyncify_imports list found in $cmake"
    while IFS= read -r name; do
        if [[ $name == '$'* ]]; then
            echo "a helper of $name suspends: only a page call of its own can suspend, listed in $cmake"
        else
            echo "$name suspends but is not in the asyncify_imports of $cmake: a call of it never comes back"
        fi
    done < <(comm -23 <(echo "$suspending" | sed '/^$/d') <(echo "$listed"))
    while IFS= read -r name; do
        echo "$name is in the asyncify_imports of $cmake but does not suspend in $library"
    done < <(comm -13 <(echo "$suspending" | sed '/^$/d') <(echo "$listed" | sed '/^$/d'))
}

if [[ ${1-} == --self-test ]]; then
    planted=$(mktemp -d) || exit 2
    trap 'rm -rf "$planted"' EXIT
    # A new page call that suspends, unlisted; the list naming one that does not suspend.
    sed '$d' platform/web/PageLibrary.js >"$planted/PageLibrary.js"
    printf '%s\n' '  pelzuny_page_planted: function() {' \
        '    return Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, 0); });' '  },' '});' \
        >>"$planted/PageLibrary.js"
    sed -E 's/^([[:space:]]*set\(asyncify_imports .*)\)/\1 pelzuny_page_beep)/' ui/web.cmake >"$planted/web.cmake"
    expected="pelzuny_page_planted suspends but is not in the asyncify_imports of $planted/web.cmake: a call of it never comes back
pelzuny_page_beep is in the asyncify_imports of $planted/web.cmake but does not suspend in $planted/PageLibrary.js"
    seen=$(asyncify_offences "$planted/PageLibrary.js" "$planted/web.cmake")
    echo "$seen"
    [[ $seen == "$expected" ]] || { echo "the check of the suspending calls missed what was planted"; exit 1; }
    echo "the planted offences were found"
    exit 0
fi

# Every C++ source and header the project keeps, tests and benchmarks included, from the source
# folders only (a build folder in the tree holds generated sources). Git's list when this tree is
# a checkout of its own; otherwise (a copy, as the package build makes) the folders as they stand.
folders=(colony board ui platform assets tests bench)
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E '\.(cpp|h|c)$')
else
    mapfile -t sources < <(find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
fi
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources found"; exit 2; }

# includes <files...> prints file:line:include for each quoted include in the given files.
includes() { grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$@" /dev/null; }
# files_in <folder> prints the sources directly in the folder.
files_in() { printf '%s\n' "${sources[@]}" | grep -E "^$1/[^/]+$"; }

# Rooted includes only: no "../" or "./", and the named file exists under the project root.
while IFS= read -r line; do
    path=${line#*\"}; path=${path%%\"*}
    if [[ $path == ../* || $path == ./* || $path == */../* ]]; then
        offend "relative include: $line"
    elif [[ ! -f $path ]]; then
        offend "include not named from the project root: $line"
    fi
done < <(includes "${sources[@]}")

# allow <folder> <what> <folders it may include...>: every quoted include of the folder's own files
# names a file in one of the given folders (or in the folder itself). A folder entry may name one
# file, as platform/win32/WindowsApi.h.
allow() {
    local folder=$1 what=$2; shift 2
    local pattern="$folder/[^/]+"
    for allowed in "$@"; do
        if [[ $allowed == *.h ]]; then pattern+="|${allowed//./\\.}"; else pattern+="|$allowed/[^/]+"; fi
    done
    mapfile -t files < <(files_in "$folder")
    [[ ${#files[@]} -gt 0 ]] || return 0
    while IFS= read -r line; do
        path=${line#*\"}; path=${path%%\"*}
        [[ $path =~ ^($pattern)$ ]] || offend "$what: $line"
    done < <(includes "${files[@]}")
}

# clang-format off
allow colony             "colony includes more than the standard library and itself"
allow platform/graphics  "graphics reaches above itself"
allow platform/text      "the code page reaches above itself"
allow assets             "the resources reach above graphics"                 platform/graphics
allow board              "the board reaches above itself"                     colony platform/graphics
allow platform/backend   "the backend contract reaches above graphics"        platform/graphics
allow platform/controls  "the controls reach a backend or above"              platform/backend platform/graphics platform/text
allow platform/font      "the font engine reaches the control tree or above"  platform/backend platform/graphics platform/text
allow platform/winapi    "the Win32 calls reach a backend or above"           platform/backend platform/controls platform/graphics platform/win32/WindowsApi.h
allow platform/sdl       "the SDL backend reaches the control tree or beyond" platform/backend platform/font platform/graphics
allow platform/win32     "the Win32 backend reaches the control tree or beyond" platform/backend platform/font platform/graphics
allow platform/null      "the null backend reaches the control tree or beyond" platform/backend platform/font platform/graphics
allow platform/web       "the web backend reaches the control tree or beyond" platform/backend platform/font platform/graphics
allow ui                 "the program reaches a backend or the tests"         assets board colony platform/backend platform/controls platform/font platform/graphics platform/text platform/winapi
# clang-format on

# The libraries below the control tree and the backends' link only libraries below the control
# tree (and the system's), so that no backend takes the control tree with it, not even through the
# font engine: every pelzuny_ library named in a target_link_libraries of their folders'
# CMakeLists.txt is one of these.
below_tree_libraries=(pelzuny_graphics pelzuny_libjpeg pelzuny_text pelzuny_backend_common pelzuny_font)
below_tree_folders=(platform/graphics platform/text platform/backend platform/font platform/sdl platform/win32
    platform/web platform/null)
# linked <CMakeLists.txt> prints file: library for each pelzuny_ library its target_link_libraries
# calls name (a call may span lines; the target itself, the call's first word, is left out).
linked() {
    awk -v file="$1" '
        /^[[:space:]]*#/ { next }
        /target_link_libraries[[:space:]]*\(/ { call = ""; open = 1; sub(/.*target_link_libraries[[:space:]]*\(/, "") }
        open { call = call " " $0; if ($0 ~ /\)/) { sub(/\).*/, "", call); n = split(call, word, /[[:space:]]+/); first = 1
            for (i = 1; i <= n; ++i) { if (word[i] == "") continue; if (first) { first = 0; continue }
                if (word[i] ~ /^pelzuny_/) print file ": " word[i] }
            open = 0 } }' "$1"
}
allowed_below=" ${below_tree_libraries[*]} "
for folder in "${below_tree_folders[@]}"; do
    [[ -f $folder/CMakeLists.txt ]] || continue
    while IFS= read -r line; do
        [[ $allowed_below == *" ${line##* } "* ]] || offend "a library below the control tree links above it: $line"
    done < <(linked "$folder/CMakeLists.txt")
done

# Only its own files, the tests and the benchmarks may include the null backend.
mapfile -t outside_null < <(printf '%s\n' "${sources[@]}" | grep -vE '^(platform/null|tests|bench)/')
while IFS= read -r line; do offend "the null backend included outside its own files, tests and benchmarks: $line"; done \
    < <(includes "${outside_null[@]}" | grep '"platform/null/')
# Nothing but the tests and the benchmarks includes a test's file.
mapfile -t outside_tests < <(printf '%s\n' "${sources[@]}" | grep -vE '^(tests|bench)/')
while IFS= read -r line; do offend "a test's file included outside the tests: $line"; done \
    < <(includes "${outside_tests[@]}" | grep '"tests/')

# The global Application: the program's, and the Win32 calls' over the backend; the control layer
# defines it and reaches it only through the windows' own chain of owners.
mapfile -t below_program < <(for folder in platform/graphics platform/text platform/backend platform/font platform/sdl \
    platform/win32 platform/null; do files_in "$folder"; done)
while IFS= read -r line; do offend "the global Application outside ui/ and platform/winapi/: $line"; done \
    < <(grep -HnE '(^|[^A-Za-z_>.:T])Application([^A-Za-z_(]|$)|::Application\b' "${below_program[@]}" /dev/null \
        | grep -vE ':[0-9]+:[[:space:]]*//')
# The build chooses the system; the program's code is the same on every one.
while IFS= read -r line; do offend "the program asks which system it is built for: $line"; done \
    < <(files_in ui | xargs grep -HnE \
        '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__)' /dev/null)

# <windows.h>: one header includes it, configured once; only the sources that call the system
# include that header (the Win32 backend's, the system's Win32 calls, the bare window among the
# benchmarks, the Win32 backend's tests), never a header of theirs.
while IFS= read -r line; do offend "windows.h outside platform/win32/WindowsApi.h: $line"; done \
    < <(grep -rnE '#[[:space:]]*include[[:space:]]*<(windows|windowsx)\.h>' --include='*.cpp' --include='*.h' --include='*.c' \
        "${folders[@]}" | grep -v '^platform/win32/WindowsApi.h:')
while IFS= read -r line; do offend "WindowsApi.h in a header or outside the code that calls the system: $line"; done \
    < <(includes "${sources[@]}" | grep '"platform/win32/WindowsApi.h"' \
        | grep -vE '^(platform/win32/[^/]+\.cpp|platform/winapi/SystemCalls\.cpp|bench/Win32FloorWindow\.cpp|tests/platform/win32/[^/]+\.cpp):')

while IFS= read -r line; do offend "SDL, fonts or X outside platform/sdl: $line"; done \
    < <(grep -rnE '#include <(SDL|X11/|ft2build)' --include='*.cpp' --include='*.h' \
        colony board ui platform/graphics platform/text platform/backend platform/controls platform/font platform/null \
        platform/win32 platform/winapi)
# Emscripten and the page: only the web backend sees emscripten's headers, writes JavaScript into
# C++ (EM_JS, EM_ASM, EM_ASYNC_JS) or calls the page's side of the backend (PageCalls.h), whose
# suspending calls the link must list.
while IFS= read -r line; do offend "emscripten or the page outside platform/web: $line"; done \
    < <(grep -rnE '#[[:space:]]*include[[:space:]]*<emscripten|\bEM_(JS|ASM|ASM_INT|ASYNC_JS)\b|\bpelzuny_page_[a-z_]+\(' \
        --include='*.cpp' --include='*.h' --include='*.c' "${folders[@]}" | grep -vE '^(platform/web|tests/platform/web)/')
while IFS= read -r line; do offend "a font library (the face is drawn from its own table): $line"; done \
    < <(grep -rnE '#include <(SDL_ttf\.h|ft2build\.h|freetype/)' --include='*.cpp' --include='*.h' \
        colony board ui platform assets)
while IFS= read -r line; do offend "libjpeg outside the JPEG picture: $line"; done \
    < <(grep -rn '#include <jpeglib.h>' --include='*.cpp' --include='*.h' colony board ui platform \
        | grep -v '^platform/graphics/JPEGImage.cpp:')
# The web link suspends exactly where the page's library does.
while IFS= read -r line; do offend "$line"; done < <(asyncify_offences platform/web/PageLibrary.js ui/web.cmake)
exit $status
