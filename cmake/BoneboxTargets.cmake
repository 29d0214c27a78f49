# Helpers that keep each module's CMakeLists.txt to a line or two.

# A library linked whole must appear once on a link line, or its symbols are defined twice. CMake
# repeats a library whenever one listed early must also come after another listed later (a target
# naming both a library and something built on it). So third-party libraries are linked at once,
# and our own at the end of configuration (bonebox_link_all), when every target is known: each
# target then names only those of its own libraries that none of its others already brings.
function(bonebox_link target scope)
  set(ours "")
  set(others "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(engine|game|app)_")
      list(APPEND ours ${dep})
    else()
      list(APPEND others ${dep})
    endif()
  endforeach()
  if(others)
    target_link_libraries(${target} ${scope} ${others})
  endif()
  set_property(GLOBAL PROPERTY BONEBOX_OURS_${target} "${ours}")
  set_property(GLOBAL PROPERTY BONEBOX_SCOPE_${target} ${scope})
  set_property(GLOBAL APPEND PROPERTY BONEBOX_LINKED_TARGETS ${target})
endfunction()

# Every library of ours that `target` brings, directly or through others.
function(bonebox_closure target out)
  get_property(known GLOBAL PROPERTY BONEBOX_CLOSURE_${target} SET)
  if(NOT known)
    get_property(direct GLOBAL PROPERTY BONEBOX_OURS_${target})
    set(closure "")
    foreach(dep ${direct})
      bonebox_closure(${dep} below)
      list(APPEND closure ${dep} ${below})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY BONEBOX_CLOSURE_${target} "${closure}")
  endif()
  get_property(closure GLOBAL PROPERTY BONEBOX_CLOSURE_${target})
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

function(bonebox_link_all)
  get_property(targets GLOBAL PROPERTY BONEBOX_LINKED_TARGETS)
  foreach(target ${targets})
    get_property(direct GLOBAL PROPERTY BONEBOX_OURS_${target})
    get_property(scope GLOBAL PROPERTY BONEBOX_SCOPE_${target})
    set(kept "")
    foreach(dep ${direct})
      set(brought FALSE)
      foreach(other ${direct})
        if(NOT other STREQUAL dep)
          bonebox_closure(${other} closure)
          if(dep IN_LIST closure)
            set(brought TRUE)
          endif()
        endif()
      endforeach()
      if(NOT brought)
        list(APPEND kept ${dep})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES kept)
    # Our own libraries register types from static initialisers, so they are linked whole:
    # otherwise the linker drops object files nobody names and their types vanish from the registry.
    list(TRANSFORM kept REPLACE "^(.+)$" "$<LINK_LIBRARY:WHOLE_ARCHIVE,\\1>")
    if(kept)
      target_link_libraries(${target} ${scope} ${kept})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL bonebox_link_all)

set(BONEBOX_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# bonebox_module(<target> [DEPS <libs...>])
# A static library of every .cpp below the calling folder, except in sub-folders that are modules
# of their own (those with a CMakeLists.txt); its headers are included from the repository root
# ("engine/core/GameObject.h").
function(bonebox_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(lists ${nested})
    get_filename_component(folder ${lists} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
    bonebox_link(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    bonebox_link(${target} INTERFACE ${ARG_DEPS})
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
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Each test program gets a private home (data, config and state folders) of its own.
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/PrivateHome.cpp)
  target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
  bonebox_link(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE BONEBOX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Parameterised cases keep their index or generated name: most parameters are structs, which
  # gtest would print as raw bytes.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    TEST_PREFIX "${target}."
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()

# bonebox_session_script(<script> FOLDER <name> [SCENE <scene>] [OFFSCREEN]): plays
# content/Scripts/<script>.json headless as the test app.<script>Script, in data, config and state
# folders of its own under app-test (named after FOLDER) that a fixture empties first, so every run
# starts like a first start of the game (the consent window shows). SCENE opens that scene instead
# of the boot; OFFSCREEN renders on the offscreen video driver.
function(bonebox_session_script script)
  cmake_parse_arguments(ARG "OFFSCREEN" "FOLDER;SCENE" "" ${ARGN})
  set(test app.${script}Script)
  set(dirs ${CMAKE_BINARY_DIR}/app-test)
  set(scene "")
  if(ARG_SCENE)
    set(scene --scene ${ARG_SCENE})
  endif()
  add_test(NAME ${test}
    COMMAND bonebox --headless ${scene} --script ${PROJECT_SOURCE_DIR}/content/Scripts/${script}.json
            --data-dir ${dirs}/data-${ARG_FOLDER} --config-dir ${dirs}/config-${ARG_FOLDER}
            --state-dir ${dirs}/state-${ARG_FOLDER} --content-dir ${PROJECT_SOURCE_DIR}/content)
  add_test(NAME ${test}.FreshSettings
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dirs}/data-${ARG_FOLDER} ${dirs}/config-${ARG_FOLDER})
  set(environment "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
  if(ARG_OFFSCREEN)
    set(environment "${environment};SDL_VIDEODRIVER=offscreen")
  endif()
  set_tests_properties(${test}.FreshSettings PROPERTIES FIXTURES_SETUP ${ARG_FOLDER}_settings)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${ARG_FOLDER}_settings ENVIRONMENT "${environment}")
endfunction()

# bonebox_bench(<target> [DEPS <libs...>]): a Google Benchmark program.
function(bonebox_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${BONEBOX_WARNINGS})
  bonebox_link(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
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
