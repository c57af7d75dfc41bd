#!/usr/bin/env bash
# Runs a program built with emscripten under Node: node-run.sh PROGRAM.js [ARGS...]. The program's
# output and exit status come through unchanged.
#
# Node's fetch is turned off: with it, the program's loader would fetch its .wasm beside it by a
# path, which Node's fetch does not take, instead of reading it from disk.
set -euo pipefail
exec node --no-experimental-fetch "$@"
