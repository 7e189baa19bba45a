# The calls that declare what goes into build/mendwell/. docs/development.md describes them.

set(PYTHON /usr/bin/python3 -B)
set(TOOLS ${PROJECT_SOURCE_DIR}/tools)
set(SUITE_FOLDER ${PROJECT_BINARY_DIR}/mendwell)
set(PICTURE_FOLDER ${PROJECT_BINARY_DIR}/pictures)

# Everything in build/mendwell/.
add_custom_target(suite)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll OUTPUT_VARIABLE libgcc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(COPY ${libgcc} DESTINATION ${SUITE_FOLDER})

# Draws the icons and bitmaps of the current folder into PICTURE_FOLDER, where every resource script finds them.
function(mendwell_draw_pictures)
  file(GLOB drawings CONFIGURE_DEPENDS *.icon *.bitmap *.cursor)
  if(drawings)
    execute_process(COMMAND ${PYTHON} ${TOOLS}/pictures.py ${PICTURE_FOLDER} ${drawings} COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${drawings} ${TOOLS}/pictures.py)
  endif()
endfunction()

# Notes what `target` loads or starts at run time. Those targets may be declared later, and may in turn need it.
function(mendwell_needs target)
  set_property(TARGET ${target} APPEND PROPERTY MENDWELL_NEEDS ${ARGN})
endfunction()

# Makes every test depend on all that it links or needs, directly or through others.
function(mendwell_resolve_needs)
  get_property(runners GLOBAL PROPERTY MENDWELL_RUNNERS)
  foreach(runner IN LISTS runners)
    set(reached ${runner})
    set(pending ${runner})
    while(pending)
      list(POP_FRONT pending target)
      get_property(needs TARGET ${target} PROPERTY MENDWELL_NEEDS)
      foreach(need IN LISTS needs)
        if(TARGET ${need} AND NOT need IN_LIST reached)
          list(APPEND reached ${need})
          list(APPEND pending ${need})
          add_dependencies(${runner} ${need})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# A DLL or a program, with NAME.def and NAME.rc where the folder has them, and a version resource.
function(mendwell_binary name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "LIBRARY;CONSOLE;BY_ORDINAL" "DESCRIPTION;OUTPUT"
                        "SOURCES;INCLUDES;LINKS;NEEDS")
  foreach(library IN LISTS arg_INCLUDES)
    list(APPEND arg_SOURCES $<TARGET_OBJECTS:${library}>)
    list(APPEND arg_LINKS ${library})
  endforeach()
  if(arg_LIBRARY)
    add_library(${name} SHARED ${arg_SOURCES} $<TARGET_OBJECTS:library_unload>)
    set(output ${name}.dll)
    set(file_type VFT_DLL)
    add_custom_command(TARGET ${name} POST_BUILD COMMAND ${PYTHON} ${TOOLS}/import_library.py $<TARGET_FILE:${name}>
                       $<TARGET_LINKER_FILE:${name}> $<IF:$<BOOL:${arg_BY_ORDINAL}>,ordinal,name>)
  else()
    add_executable(${name} ${arg_SOURCES})
    set(output ${name}.exe)
    set(file_type VFT_APP)
    if(NOT arg_CONSOLE)
      set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
  endif()
  if(arg_OUTPUT)
    set(output ${arg_OUTPUT})
  endif()
  cmake_path(APPEND folder ${output} OUTPUT_VARIABLE path)
  cmake_path(GET path PARENT_PATH folder)
  cmake_path(GET path FILENAME file_name)
  cmake_path(GET path STEM LAST_ONLY stem)
  cmake_path(GET path EXTENSION LAST_ONLY extension)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension}
                        ARCHIVE_OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${folder} LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PRIVATE ${arg_LINKS} support)
  mendwell_needs(${name} ${arg_LINKS} ${arg_NEEDS})

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.def)
    target_sources(${name} PRIVATE ${name}.def)
  endif()

  mendwell_draw_pictures()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.rc)
    set(own_resources "#include \"${name}.rc\"")
  endif()
  string(REPLACE . , numeric_version ${PROJECT_VERSION})
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${resources} @ONLY)
  # The resource compiler reports no dependencies, so a change to anything that it may have read counts.
  file(GLOB_RECURSE inputs *.rc *.h *.icon *.bitmap *.cursor)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${inputs}"
                              INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR};${PICTURE_FOLDER}")
  target_sources(${name} PRIVATE ${resources})
endfunction()

# Declares the test NAME from NAME_test.cpp, if the folder has that file.
function(mendwell_own_test name)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_test.cpp)
    mendwell_test(${name} SOURCES ${name}_test.cpp ${ARGN})
  endif()
endfunction()

function(mendwell_shipped name)
  mendwell_binary(${name} ${SUITE_FOLDER} ${ARGN})
  add_dependencies(suite ${name})
  set_property(GLOBAL APPEND PROPERTY MENDWELL_BINARIES ${name})
endfunction()

# Splits a call's arguments into those before the word TEST and those after it.
macro(mendwell_split_arguments)
  set(own ${ARGN})
  set(test)
  list(FIND own TEST at)
  if(at GREATER_EQUAL 0)
    list(SUBLIST own ${at} -1 test)
    list(SUBLIST own 0 ${at} own)
    list(POP_FRONT test)
  endif()
endmacro()

function(mendwell_library name)
  mendwell_split_arguments(${ARGN})
  mendwell_shipped(${name} LIBRARY ${own})
  mendwell_own_test(${name} ${test} LINKS ${name})
endfunction()

function(mendwell_program name)
  mendwell_split_arguments(${ARGN})
  mendwell_shipped(${name} ${own})
  mendwell_own_test(${name} ${test} NEEDS ${name})
endfunction()

# Sources that are compiled once and linked into several binaries.
function(mendwell_static name)
  mendwell_split_arguments(${ARGN})
  cmake_parse_arguments(arg "" "" "SOURCES;LINKS;NEEDS" ${own})
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  if(NOT name STREQUAL support)
    target_link_libraries(${name} PUBLIC support)
  endif()
  mendwell_needs(${name} ${arg_LINKS} ${arg_NEEDS})
  mendwell_draw_pictures()
  mendwell_own_test(${name} ${test} LINKS ${name})
endfunction()

# Copies files into `folder` as part of the target `name`.
function(mendwell_copy name folder)
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file)
    cmake_path(GET file FILENAME file_name)
    add_custom_command(OUTPUT ${folder}/${file_name} DEPENDS ${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${file_name})
    list(APPEND copies ${folder}/${file_name})
  endforeach()
  add_custom_target(${name} DEPENDS ${copies})
endfunction()

function(mendwell_data name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "FILES")
  cmake_path(APPEND SUITE_FOLDER ${arg_FOLDER} OUTPUT_VARIABLE folder)
  mendwell_copy(${name} ${folder} ${arg_FILES})
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL OFF)
  add_dependencies(suite ${name})
endfunction()
