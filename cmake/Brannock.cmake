# Project helpers: every library and test program gets the same flags.

set(BRANNOCK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# Unity builds: each library and each test program is compiled a few .cpp
# files at a time, one translation unit per batch, which saves parsing the
# same headers again for every file. The files of a batch share one scope, so
# two files of one folder must not define file-local helpers (anonymous
# namespace or static) of the same name: a test's fixture, constants and row
# inserters get names of their own, or move to the folder's fixture header. A
# folder whose files cannot follow that opts out with NO_UNITY, one file with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# A file with defines of its own (the checkout's paths) is compiled alone.
# Configure with -DBRANNOCK_UNITY=OFF to compile every file on its own.
option(BRANNOCK_UNITY "Compile the libraries and test programs in batches of files" ON)
set(BRANNOCK_UNITY_BATCH 6 CACHE STRING "Files per unity batch")

# One precompiled header for all libraries and one for all test programs,
# each compiled once. Named through the include path, so that the generated
# wrapper is the same in every checkout and the compiler cache hits.
add_library(brannock_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_include_directories(brannock_pch PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(brannock_pch PRIVATE ${BRANNOCK_WARNINGS})
target_link_libraries(brannock_pch PRIVATE Qt6::Core)
target_precompile_headers(brannock_pch PRIVATE [["pch.h"]])

function(_brannock_unity target no_unity)
  if(BRANNOCK_UNITY AND NOT no_unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRANNOCK_UNITY_BATCH})
    # GCC takes a .cpp included by the batch for a header and warns of file
    # types in classes it declares; in a .cpp of its own that is sound.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# brannock_add_library(<folder> [NO_UNITY] [EXCLUDE <files...>] DEPENDS <targets...>)
# One static library per folder under src/, made of every .cpp in it.
# The target is named brannock_<folder>.
function(brannock_add_library folder)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPENDS;EXCLUDE" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brannock_add_library: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${x})
  endforeach()
  set(target brannock_${folder})
  set(has_cpp FALSE)
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${BRANNOCK_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_precompile_headers(${target} REUSE_FROM brannock_pch)
    _brannock_unity(${target} "${ARG_NO_UNITY}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# brannock_use_built_modules(<target>)
# A program that is not beside the program's modules (brannock_add_module,
# opened only from the running program's folder), a test or a benchmark,
# opens the ones this build made: tests/support/builtmodules.cpp, compiled
# once, names their folder before main.
function(brannock_use_built_modules target)
  if(NOT TARGET brannock_built_modules)
    add_library(brannock_built_modules OBJECT ${PROJECT_SOURCE_DIR}/tests/support/builtmodules.cpp)
    target_compile_options(brannock_built_modules PRIVATE ${BRANNOCK_WARNINGS})
    target_compile_definitions(brannock_built_modules PRIVATE BRANNOCK_MODULE_DIR="$<TARGET_FILE_DIR:brannock_sound>")
    target_link_libraries(brannock_built_modules PUBLIC brannock_platform)
  endif()
  target_link_libraries(${target} PRIVATE brannock_built_modules)
endfunction()

# brannock_add_test(<folder> DEPENDS <targets...>)
# One GoogleTest program per folder under tests/, run by ctest as one test so
# that each program gets one database of its own on the test server.
function(brannock_add_test folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  # A folder's fuzz/ programs are built apart, with the sanitizers.
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${BRANNOCK_WARNINGS})
  target_link_libraries(${target} PRIVATE brannock_testsupport ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  brannock_use_built_modules(${target})
  target_precompile_headers(${target} REUSE_FROM brannock_test_pch)
  _brannock_unity(${target} FALSE)
  brannock_checkout_paths(${target} ${BRANNOCK_CHECKOUT_PATHS})
  add_test(NAME ${folder} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRANNOCK_TEST_PROGRAM=${folder}")
endfunction()

# brannock_checkout_paths(<target> <NAME=VALUE...>)
# Gives defines that hold paths of this checkout (the test programs get
# BRANNOCK_CHECKOUT_PATHS: BRANNOCK_SCHEMA_DIR and BRANNOCK_SOURCE_DIR) only
# to the .cpp files of <target> that name them: a define on the whole target would key
# every file's cache entry on the checkout's folder. The files are read at
# configure time, which scripts/test and the usual build command run first.
function(brannock_checkout_paths target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(s ${sources})
    if(NOT s MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${s}")
      set(s "${dir}/${s}")
    endif()
    file(READ "${s}" text)
    foreach(def ${ARGN})
      string(REGEX REPLACE "=.*" "" name "${def}")
      string(FIND "${text}" "${name}" at)
      if(at GREATER -1)
        set_property(SOURCE "${s}" APPEND PROPERTY COMPILE_DEFINITIONS "${def}")
      endif()
    endforeach()
  endforeach()
endfunction()

# brannock_link_check(<library>)
# The layers kept by the linker: a program of nothing, layercheck_<folder>,
# linked with every object of <library> (whole archive) and, as usual, with
# only what the library itself links, the layers below it. A call into a
# folder above the library is then a symbol no library on the line defines,
# and the link fails ("undefined symbol", with its name and the object that
# calls it); the program, which links the whole chain, would not show it
# (the test programs have a check of their own, brannock_test_link_check).
# Built with everything (so by scripts/test), into build/layercheck/; cheap
# links, without debug information.
# tests/layers/linkcheck_test.py runs the members' one again with a call
# added up the list.
function(brannock_link_check library)
  get_target_property(type ${library} TYPE)
  if(NOT type STREQUAL "STATIC_LIBRARY")
    return()
  endif()
  string(REGEX REPLACE "^brannock_" "" folder "${library}")
  set(target layercheck_${folder})
  if(NOT TARGET brannock_layercheck_main)
    add_library(brannock_layercheck_main OBJECT ${PROJECT_SOURCE_DIR}/cmake/layercheck.cpp)
    target_compile_options(brannock_layercheck_main PRIVATE ${BRANNOCK_WARNINGS})
  endif()
  add_executable(${target} $<TARGET_OBJECTS:brannock_layercheck_main>)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  target_link_options(${target} PRIVATE -Wl,--strip-debug)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/layercheck)
endfunction()

# brannock_test_link_check(<folder> [LIBRARY <library>] [WINDOW])
# The same check for the test program of a folder of cmake/layers.txt,
# layercheck_test_<folder>: every object of test_<folder> linked with only
# the folder's library (or the one LIBRARY names; through it, those below),
# the test support (brannock_testsupport, which links platform, data and
# ui) and, for a program that makes the window (WINDOW), the window fixture
# with the composition root alone (brannock_test_window_check,
# tests/CMakeLists.txt). A call of a function compiled in a folder above is
# a symbol nothing on the line defines, and the link fails, as a library's
# does. Not run; cheap links without debug information, into
# build/layercheck/.
function(brannock_test_link_check folder)
  cmake_parse_arguments(ARG "WINDOW" "LIBRARY" "" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY brannock_${folder})
  endif()
  if(NOT TARGET test_${folder} OR NOT TARGET ${ARG_LIBRARY})
    return()
  endif()
  set(target layercheck_test_${folder})
  add_executable(${target} $<TARGET_OBJECTS:test_${folder}>)
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARY} brannock_testsupport GTest::gtest GTest::gmock)
  target_link_options(${target} PRIVATE -Wl,--strip-debug)
  if(ARG_WINDOW)
    target_link_libraries(${target} PRIVATE brannock_test_window_check)
    # What the window library leaves to the program it is linked with (the
    # subsystems) is not this check's: only the test's own objects count.
    target_link_options(${target} PRIVATE -Wl,--allow-shlib-undefined)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/layercheck)
endfunction()

