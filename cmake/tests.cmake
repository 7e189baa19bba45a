# The calls that declare tests, fixtures, fuzzers and benchmarks. docs/development.md describes them.

set(TEST_FOLDER ${PROJECT_BINARY_DIR}/tests)
set(DEFAULT_TIME_LIMIT 400)
file(MAKE_DIRECTORY ${TEST_FOLDER} ${PROJECT_BINARY_DIR}/fuzzers)

add_custom_target(tests)
add_custom_target(benchmarks)
add_custom_target(demo)

# tests.txt and benchmarks.txt tell ./mendwell which target builds what a test or a benchmark needs.
file(WRITE ${PROJECT_BINARY_DIR}/tests.txt "")
file(WRITE ${PROJECT_BINARY_DIR}/benchmarks.txt "")

function(mendwell_register kind name target)
  file(APPEND ${PROJECT_BINARY_DIR}/${kind}.txt "${name} ${target} ${ARGN}\n")
  add_dependencies(${kind} ${target})
  set_property(GLOBAL APPEND PROPERTY MENDWELL_RUNNERS ${target})
endfunction()

# A program, or with LIBRARY a DLL, that only tests use; with FILES, their data.
function(mendwell_fixture name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "FILES")
  cmake_path(APPEND TEST_FOLDER ${arg_FOLDER} OUTPUT_VARIABLE folder)
  if(arg_FILES)
    mendwell_copy(${name} ${folder} ${arg_FILES})
  else()
    mendwell_binary(${name} ${folder} ${arg_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  add_dependencies(tests ${name})
endfunction()

# Declares `target` from the caller's arg_SCRIPT or arg_SOURCES, and sets `program` to the file that is run.
macro(mendwell_runnable target)
  if(arg_SCRIPT)
    add_custom_target(${target})
    set(program ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SCRIPT})
  else()
    add_executable(${target} EXCLUDE_FROM_ALL ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} testkit)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_FOLDER})
    set(program ${TEST_FOLDER}/${target}.exe)
  endif()
  mendwell_needs(${target} ${arg_LINKS} ${arg_NEEDS})
  if(NOT arg_WINDOWS)
    set(arg_WINDOWS nt40)
  endif()
endmacro()

function(mendwell_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT;TIMEOUT" "SOURCES;LINKS;NEEDS;WINDOWS")
  mendwell_runnable(${name}_test)
  if(NOT arg_SCRIPT)
    # Assertions are slow to optimise and gain nothing by it.
    target_compile_options(${name}_test PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${DEFAULT_TIME_LIMIT})
  endif()
  foreach(windows IN LISTS arg_WINDOWS)
    add_test(NAME ${name}.${windows} COMMAND ${PYTHON} ${TOOLS}/run_test.py ${windows} ${program})
    set_tests_properties(${name}.${windows} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    mendwell_register(tests ${name}.${windows} ${name}_test)
  endforeach()
endfunction()

# A test that runs on the build machine itself, without Wine.
function(mendwell_host_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;NEEDS")
  add_custom_target(${name}_test)
  mendwell_needs(${name}_test ${arg_NEEDS})
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${DEFAULT_TIME_LIMIT})
  mendwell_register(tests ${name} ${name}_test)
endfunction()

function(mendwell_bench name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT" "SOURCES;LINKS;NEEDS;WINDOWS")
  mendwell_runnable(${name}_bench)
  mendwell_register(benchmarks ${name} ${name}_bench "${arg_WINDOWS} ${program}")
  # The tests build it too, so that it cannot rot.
  add_dependencies(tests ${name}_bench)
endfunction()

# A libFuzzer program for the build machine, under ASan and UBSan. Its test runs the CORPUS and then fuzzes briefly,
# also with the byte strings of the DICTIONARY, which random changes would hardly ever make.
function(mendwell_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CORPUS;DICTIONARY" "SOURCES")
  set(clang ccache clang++ -std=c++20 -O1 -g1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  set(fuzzer ${PROJECT_BINARY_DIR}/fuzzers/${name})
  foreach(source IN LISTS arg_SOURCES ITEMS ${PROJECT_SOURCE_DIR}/support/text.cpp)
    cmake_path(ABSOLUTE_PATH source NORMALIZE)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}_${stem}.o)
    add_custom_command(OUTPUT ${object} DEPENDS ${source} DEPFILE ${object}.d WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                       COMMAND ${clang} -I${PROJECT_SOURCE_DIR} -MD -MF ${object}.d -c ${source} -o ${object})
    list(APPEND objects ${object})
  endforeach()
  list(REMOVE_DUPLICATES objects)
  add_custom_command(OUTPUT ${fuzzer} DEPENDS ${objects} COMMAND ${clang} ${objects} -o ${fuzzer})
  add_custom_target(${name}_fuzzer DEPENDS ${fuzzer})

  file(MAKE_DIRECTORY ${fuzzer}.corpus)
  if(arg_CORPUS)
    cmake_path(ABSOLUTE_PATH arg_CORPUS)
  endif()
  if(arg_DICTIONARY)
    cmake_path(ABSOLUTE_PATH arg_DICTIONARY)
    set(dictionary -dict=${arg_DICTIONARY})
  endif()
  mendwell_host_test(fuzz_${name} NEEDS ${name}_fuzzer
                     COMMAND ${fuzzer} -seed=1 -max_total_time=5 -timeout=60 -artifact_prefix=${fuzzer}. ${dictionary}
                             ${fuzzer}.corpus ${arg_CORPUS})
endfunction()
