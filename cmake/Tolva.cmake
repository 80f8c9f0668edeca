include(GoogleTest)

# tolva_library(NAME [DEPS libs...])
# A static library of every .cpp below the calling folder. Headers are included from the
# repository root ("engine/core/Object.h", "base/core/MyDebug.h").
function(tolva_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Tests and benchmarks name the checkout's resources, the build's generated content and the
# checkout itself as TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES and TOLVA_SOURCE_DIR:
# tests/TreeFolders.h, included in each of their units, reads them from the build tree at run
# time, so no unit holds a checkout's absolute folder and two checkouts share their compiler cache.
function(tolva_tree_folders target)
  target_compile_options(${target} PRIVATE -include tests/TreeFolders.h)
  target_link_libraries(${target} PRIVATE engine_core)
endfunction()

# tolva_tests(NAME DIR [LIBS libs...])
# One GoogleTest executable `test_NAME` of every .cpp in tests/DIR, registered with CTest. The
# game's folders also get tests/GameTestHost.cpp, which starts the engine facilities first.
function(tolva_tests name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # The game's test binaries start the engine facilities as the application host does.
  if(NOT dir MATCHES "^(engine/|tools/|server$)")
    list(APPEND sources "${CMAKE_SOURCE_DIR}/tests/GameTestHost.cpp")
    list(APPEND ARG_LIBS engine_app)
  endif()
  # The units are an object library of their own, linked into the executable: what the tests
  # need only when they run (the generated content, tools/CMakeLists.txt) is a dependency of
  # the executable, which then holds back the link alone. (Ninja gives an executable's own
  # compiles an order-only dependency on every target the executable depends on.)
  add_library(test_${name}_units OBJECT ${sources})
  target_link_libraries(test_${name}_units PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest Threads::Threads)
  tolva_tree_folders(test_${name}_units)
  add_executable(test_${name})
  target_link_libraries(test_${name} PRIVATE test_${name}_units ${ARG_LIBS} GTest::gmock GTest::gtest_main
                                             Threads::Threads engine_core)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TOLVA_HEADLESS=1;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# tolva_bench(NAME DIR [LIBS libs...])
# One Google Benchmark executable `bench_NAME` of every .cpp in bench/DIR.
function(tolva_bench name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # An object library of the units, as for the tests: a dependency of the executable (the
  # game a process benchmark starts, the generated content) waits for its link only.
  add_library(bench_${name}_units OBJECT ${sources})
  target_link_libraries(bench_${name}_units PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  tolva_tree_folders(bench_${name}_units)
  add_executable(bench_${name})
  target_link_libraries(bench_${name} PRIVATE bench_${name}_units ${ARG_LIBS} benchmark::benchmark_main
                                              Threads::Threads engine_core)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
