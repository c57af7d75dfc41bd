# The Windows build's benchmarks (bench/CMakeLists.txt includes this on win32).
# One: the floor of the start-up measurement under Wine (measure_startup_wine.sh), a bare Win32
# window and one frame. A GUI program, as the program is.
add_executable(bench_floor_win32 WIN32 Win32FloorWindow.cpp)
target_link_libraries(bench_floor_win32 PRIVATE user32 gdi32)
target_include_directories(bench_floor_win32 PRIVATE ${PROJECT_SOURCE_DIR})
pelzuny_warnings(bench_floor_win32)
