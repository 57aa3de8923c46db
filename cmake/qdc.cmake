# Project functions: a folder's CMakeLists names only its sources and what it depends on.

set(QDC_WARNINGS -Wall -Wextra)

# qdc_library(<target> SOURCES ... [DEPS ...])
# A layer library. Headers are included from the source root ("platform/db/table.h").
function(qdc_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qdc_test(<name> LABEL <layer> SOURCES ... [DEPS ...] [GUI])
# One test executable, labelled with its layer so `ctest -L <layer>` runs that layer alone.
# GUI tests run on Qt's offscreen platform.
function(qdc_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(env "QDC_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QDC_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# qdc_bench(<name> SOURCES ... DEPS ...)
# A Google Benchmark executable in build/bench; scripts/bench runs every one.
function(qdc_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
