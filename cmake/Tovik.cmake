# Helpers shared by every folder of the tree.

set(TOVIK_DIST_DIR ${CMAKE_BINARY_DIR}/dist)

# tovik_add_tests(<target> SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable per folder, registered test by test.
function(tovik_add_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TOVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# tovik_add_program(<program-name> LIB <library> [FILES <folder>])
# Builds the program from its main.cpp and stages it with its shipped files
# into dist/<program-name>/ of the build folder.
function(tovik_add_program name)
  cmake_parse_arguments(ARG "" "LIB;FILES" "" ${ARGN})
  set(stage ${TOVIK_DIST_DIR}/${name})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIB})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${stage})
  if(ARG_FILES AND EXISTS ${ARG_FILES})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_FILES} ${stage}
      COMMENT "Staging the files of ${name}")
  endif()
endfunction()

# tovik_program_folder(<library> <program-name>)
# A program folder: its forms and logic as a library (so tests link it), the executable
# from main.cpp, the shipped files/ beside it, and tests/ when present.
function(tovik_program_folder library name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(REMOVE_ITEM sources ${dir}/main.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${dir})
  target_link_libraries(${library} PUBLIC tovik_shell)
  if(EXISTS ${dir}/main.cpp)
    tovik_add_program(${name} LIB ${library} FILES ${dir}/files)
  endif()
  if(EXISTS ${dir}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()
