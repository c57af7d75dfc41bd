# The WebAssembly build's benchmarks (bench/CMakeLists.txt includes this on web): none yet.
