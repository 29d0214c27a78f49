# Helpers that keep each module's CMakeLists.txt to a line or two.

# Our own libraries register types from static initialisers, so they are linked whole: otherwise
# the linker drops object files nobody names and their types vanish from the registry.
function(bonebox_wrap_deps out)
  set(result "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(engine|game|app)_")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(BONEBOX_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# bonebox_module(<target> [DEPS <libs...>])
# A static library of every .cpp below the calling folder; its headers are included from the
# repository root ("engine/core/GameObject.h").
function(bonebox_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  bonebox_wrap_deps(ARG_DEPS ${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  if(BONEBOX_RELEASE)
    target_compile_definitions(${target} PUBLIC BONEBOX_RELEASE=1)
  endif()
endfunction()

# bonebox_test(<target> [DEPS <libs...>])
# A GoogleTest program of every .cpp below the calling folder; each test is its own ctest entry,
# discovered when ctest runs so that building stays fast.
function(bonebox_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  bonebox_wrap_deps(ARG_DEPS ${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE BONEBOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${target}."
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()

# bonebox_bench(<target> [DEPS <libs...>]): a Google Benchmark program.
function(bonebox_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  bonebox_wrap_deps(ARG_DEPS ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${target} PRIVATE BONEBOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
function(bonebox_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
