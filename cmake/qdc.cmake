# Project functions: a folder's CMakeLists names only its sources and what it depends on.

# Every target of the tree is built with these warnings. QDC_WERROR (on in scripts/test and so
# in CI) makes them errors; a developer's own build only shows them.
option(QDC_WERROR "Treat compiler warnings as errors" OFF)
set(QDC_WARNINGS -Wall -Wextra)
if(QDC_WERROR)
  list(APPEND QDC_WARNINGS -Werror)
endif()

# A test's time limit. A build with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitize) runs the window tests two to three times slower, and more on a busy
# machine, so it gets three times the limit; the normal build keeps its own.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(QDC_TEST_TIMEOUT 900)
else()
  set(QDC_TEST_TIMEOUT 300)
endif()

# The folder the tests' scratch folders go in (their TMPDIR). A test makes and removes thousands
# of small table files; on a disk's journalled file system creating them costs more than the
# test's own work, so by default they go in the machine's RAM folder when it has room for a full
# parallel run. The programs under test call fsync and set modes there as anywhere; the tests of
# a failing write or flush inject it through the file-system seam, not the disk.
set(QDC_TEST_TMPDIR "" CACHE PATH "Folder of the tests' scratch folders (empty: /dev/shm when roomy)")
set(QDC_TEST_TMPDIR_USED "${QDC_TEST_TMPDIR}")
if(NOT QDC_TEST_TMPDIR_USED AND IS_DIRECTORY /dev/shm)
  execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE shm RESULT_VARIABLE failed
    ERROR_QUIET)
  if(NOT failed AND shm MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
    if(CMAKE_MATCH_1 GREATER 2097152) # KiB free: 2 GiB
      set(QDC_TEST_TMPDIR_USED /dev/shm)
    endif()
  endif()
endif()

# The include folder of a library in the build tree: it holds the library's own folder only,
# as a link at its path from the source root (build/include/catalog/catalog -> catalog), or,
# when HEADERS are named, links to just those files or subfolders. A target sees the include folders of the
# libraries it links and of theirs, and no others, so an include against the arrows ("pricing/app.h"
# from the catalog) fails to compile.
function(qdc_expose_headers name headers)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  if(headers)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS headers)
      get_filename_component(parent ${root}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(QDC_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# qdc_library(<target> [SOURCES ...] [HEADERS ...] [DEPS ...])
# A layer library of the current folder. Headers are included from the source root
# ("platform/db/table.h"); the library shows its folder's headers, or only HEADERS (files or
# subfolders) when the folder holds several libraries, to the targets that link it.
function(qdc_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  qdc_expose_headers(${name} "${ARG_HEADERS}")
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${QDC_INCLUDE_ROOT})
    target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${QDC_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test code (the tests, their fixtures and helper programs) is built without optimisation: it
# compiles in half the time, and what it measures is the product, which keeps its own flags.
# tests/ adds these to every target of its own. A table of cases names the leading fields of a
# row and leaves the rest to their defaults, which is not the slip that warning is for.
set(QDC_TEST_COMPILE_OPTIONS -O0 -g -Wno-missing-field-initializers)

# qdc_test(<name> LABEL <layer> SOURCES ... [DEPS ...] [GUI] [SCREEN <width>x<height> ...])
# The tests of the given sources, run by CTest as the test <name>, labelled with its layer so
# `ctest -L <layer>` runs that layer alone. The sources are an object library <name> (so
# target_compile_definitions and add_dependencies on <name> reach them) linked into the one test
# executable of the layer, <layer>_tests, so a change below relinks one program per layer; CTest
# runs it with --sources=<the sources' file names>, which selects the tests those files define
# (tests/fixtures/test_main.cpp). Every test source shares the precompiled headers of
# qdc_test_pch (tests/CMakeLists.txt).
# GUI tests run on Qt's offscreen platform, on a screen of the given size when SCREEN is set
# (windows without a frame, as on a display without a window manager); with several sizes the
# tests run once on each, the first as <name>, the others as <name>_<width>x<height>.
function(qdc_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;DEPS;SCREEN" ${ARGN})
  list(REMOVE_ITEM ARG_DEPS Qt6::Test) # qdc_test_base holds it
  set(group ${ARG_LABEL}_tests)
  if(NOT TARGET ${group})
    add_executable(${group} ${PROJECT_SOURCE_DIR}/tests/fixtures/test_main.cpp)
    target_compile_options(${group} PRIVATE ${QDC_WARNINGS})
    target_link_libraries(${group} PRIVATE qdc_test_base)
    target_precompile_headers(${group} REUSE_FROM qdc_test_pch)
  endif()
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} qdc_test_base)
  target_precompile_headers(${name} REUSE_FROM qdc_test_pch)
  target_link_libraries(${group} PRIVATE ${name})
  set(files "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(file ${source} NAME)
    list(APPEND files ${file})
  endforeach()
  list(JOIN files "," files)
  set(env "QDC_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QDC_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(QDC_TEST_TMPDIR_USED)
    list(APPEND env "TMPDIR=${QDC_TEST_TMPDIR_USED}")
  endif()
  if(NOT ARG_SCREEN)
    add_test(NAME ${name} COMMAND ${group} --sources=${files})
    if(ARG_GUI)
      list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}"
      TIMEOUT ${QDC_TEST_TIMEOUT})
    return()
  endif()
  list(GET ARG_SCREEN 0 first)
  foreach(screen IN LISTS ARG_SCREEN)
    set(test ${name})
    if(NOT screen STREQUAL first)
      set(test ${name}_${screen})
    endif()
    string(REPLACE "x" ";" size ${screen})
    list(GET size 0 width)
    list(GET size 1 height)
    set(config ${CMAKE_CURRENT_BINARY_DIR}/${name}.${screen}.json)
    file(WRITE ${config} "{ \"windowFrameMargins\": false, \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96 } ] }\n")
    add_test(NAME ${test} COMMAND ${group} --sources=${files})
    set_tests_properties(${test} PROPERTIES LABELS ${ARG_LABEL}
      ENVIRONMENT "${env};QT_QPA_PLATFORM=offscreen:configfile=${config}"
      TIMEOUT ${QDC_TEST_TIMEOUT})
  endforeach()
endfunction()

# qdc_bench(<name> SOURCES ... DEPS ...)
# A Google Benchmark executable in build/bench; scripts/bench runs every one.
function(qdc_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QDC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bench_reporter benchmark::benchmark)
endfunction()
