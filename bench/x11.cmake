# The Linux build's benchmarks (bench/CMakeLists.txt includes this on x11): Google Benchmark, and
# the bare SDL and Xlib windows the whole-program measurements compare the program with.
find_package(benchmark REQUIRED)

add_executable(bench_colony ColonyBench.cpp)
target_link_libraries(bench_colony PRIVATE pelzuny_colony benchmark::benchmark_main)
pelzuny_warnings(bench_colony)

add_executable(bench_board BoardBench.cpp)
target_link_libraries(bench_board PRIVATE pelzuny_board pelzuny_assets benchmark::benchmark_main)
pelzuny_warnings(bench_board)

# The floor of the start-up measurement (measure_startup.sh): a bare SDL window and one frame.
pkg_check_modules(BENCH_SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_executable(bench_floor FloorWindow.cpp)
target_link_libraries(bench_floor PRIVATE PkgConfig::BENCH_SDL2)
target_include_directories(bench_floor PRIVATE ${PROJECT_SOURCE_DIR})
pelzuny_warnings(bench_floor)

# The limit of the same measurement: the floor that first decodes the program's eight pictures.
add_executable(bench_limit FloorWindow.cpp)
target_compile_definitions(bench_limit PRIVATE PELZUNY_LIMIT_DECODES)
target_link_libraries(bench_limit PRIVATE PkgConfig::BENCH_SDL2 pelzuny_graphics pelzuny_assets)
pelzuny_warnings(bench_limit)

add_executable(bench_ui UiBench.cpp)
target_link_libraries(bench_ui PRIVATE pelzuny_ui pelzuny_winapi_backend pelzuny_null_backend pelzuny_assets benchmark::benchmark_main)
pelzuny_warnings(bench_ui)

# Preloaded by measure_drag.sh: how long the program's window-moving calls take.
add_library(move_call_time MODULE MoveCallTime.c)
target_link_libraries(move_call_time PRIVATE ${CMAKE_DL_LIBS})

# The X library's floor of the click measurement (measure_click_floor.sh): a bare Xlib window.
pkg_check_modules(BENCH_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(bench_xfloor XlibFloor.c)
target_link_libraries(bench_xfloor PRIVATE PkgConfig::BENCH_X11)
pelzuny_warnings(bench_xfloor)
