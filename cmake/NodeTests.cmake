# What the test programs of the WebAssembly build need around them under Node (the toolchain's
# emulator, scripts/node-run.sh): they read the tree's files where the host has them (NODERAWFS),
# and end as a native program does, their static objects destroyed and their output flushed
# (EXIT_RUNTIME). The program itself, for the page, links neither.
set(PELZUNY_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)
