#!/usr/bin/env bash
# How much of the code under test a corpus reaches: builds the fuzz targets with clang's source
# coverage in build-fuzz-cov/, replays the committed seeds and reproducers (and the corpus grown by
# fuzz.sh, when there is one) and prints llvm-cov's report, function by function, for the
# target's own sources.
# Usage: tests/fuzz/coverage.sh jpeg|dib|icon|resources
set -euo pipefail
cd "$(dirname "$0")/../.."
name=${1:?target: jpeg, dib, icon or resources}
case $name in
    jpeg) sources=(platform/graphics/JPEGImage.cpp platform/graphics/Picture.cpp) ;;
    dib) sources=(platform/graphics/Bitmap.cpp platform/graphics/DibHeader.h) ;;
    icon) sources=(platform/graphics/Icon.cpp platform/graphics/DibHeader.h) ;;
    resources) sources=(platform/graphics/Resources.cpp platform/graphics/Stream.cpp) ;;
    *) echo "no fuzz target $name" >&2; exit 2 ;;
esac
build="build-fuzz-cov"
CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELZUNY_FUZZ=ON \
    -DPELZUNY_TESTS=OFF -DPELZUNY_BENCHMARKS=OFF -DPELZUNY_E2E=OFF \
    "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate" >/dev/null
cmake --build $build -j"$(nproc)" --target fuzz_"$name" >/dev/null
binary=$build/tests/fuzz/fuzz_$name
rm -f $build/"$name".profraw
LLVM_PROFILE_FILE=$build/$name.profraw tests/fuzz/replay.sh "$binary" tests/fuzz/corpus/"$name" \
    tests/fuzz/regressions/"$name" build-fuzz/corpus/"$name" 2>&1 | grep -E '^(replaying|==)' || true
llvm-profdata-14 merge -sparse $build/"$name".profraw -o $build/"$name".profdata
llvm-cov-14 report -show-functions -Xdemangler=c++filt "$binary" -instr-profile=$build/"$name".profdata "${sources[@]}"
