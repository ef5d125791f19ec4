# What keeps the build quick: a compiler cache whose entries do not depend on
# the checkout's folder, the fastest linker installed, and debug information
# that is cheap to write and link. Included before any target is made, since
# the launcher and the flags are taken when a target is created. The figures
# are in docs/build.md.

# The folder both the sources and the build lie under: the compiler cache
# makes every path below it relative, and the objects name files relative to
# it, so that a clone in another folder hits the entries of this one.
set(_base "${CMAKE_SOURCE_DIR}")
string(FIND "${CMAKE_BINARY_DIR}/" "${_base}/" _at)
while(NOT _at EQUAL 0 AND NOT _base STREQUAL "/")
  get_filename_component(_base "${_base}" DIRECTORY)
  string(FIND "${CMAKE_BINARY_DIR}/" "${_base}/" _at)
endwhile()
set(BRANNOCK_BASE_DIR "${_base}")

option(BRANNOCK_CCACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(BRANNOCK_CCACHE AND CCACHE_PROGRAM)
  # Set here, not left to the user's ccache settings, so that every checkout
  # and CI's fresh clone share entries: paths relative to the base folder, the
  # working folder hashed after the prefix maps below, and the precompiled
  # headers' own needs (their defines and build times are not in the key).
  set(_launcher env CCACHE_BASEDIR=${BRANNOCK_BASE_DIR} CCACHE_HASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
# Debug information, __FILE__ and assertion texts name files relative to the
# base folder: the same bytes in every checkout.
if(NOT BRANNOCK_BASE_DIR STREQUAL "/")
  add_compile_options(-ffile-prefix-map=${BRANNOCK_BASE_DIR}/=)
endif()

# The fastest linker that is installed; the default one otherwise.
set(BRANNOCK_LINKER "auto" CACHE STRING "Linker: auto (mold, then lld, then the default), mold, lld or default")
set_property(CACHE BRANNOCK_LINKER PROPERTY STRINGS auto mold lld default)
include(CheckLinkerFlag)
if(BRANNOCK_LINKER STREQUAL "auto")
  set(_linkers mold lld)
elseif(BRANNOCK_LINKER STREQUAL "default")
  set(_linkers)
else()
  set(_linkers ${BRANNOCK_LINKER})
endif()
foreach(_ld ${_linkers})
  check_linker_flag(CXX "-fuse-ld=${_ld}" BRANNOCK_HAVE_LD_${_ld})
  if(BRANNOCK_HAVE_LD_${_ld})
    add_link_options(-fuse-ld=${_ld})
    message(STATUS "Linker: ${_ld}")
    break()
  endif()
endforeach()

# Debug information: "lines" (file, line and function of every address, so
# backtraces and profilers name the source, at a fraction of the size),
# "split" (full information in .dwo files beside the objects, so the linker
# does not copy it) or "full".
set(BRANNOCK_DEBUG_INFO "lines" CACHE STRING "Debug information: lines, split or full")
set_property(CACHE BRANNOCK_DEBUG_INFO PROPERTY STRINGS lines split full)
# The level is given after the build type's own -g, and the last one holds.
if(BRANNOCK_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
elseif(BRANNOCK_DEBUG_INFO STREQUAL "split")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
endif()

# The address and undefined-behaviour sanitizers over every library, program
# and test (scripts/test builds so into build-sanitize with
# BRANNOCK_SANITIZE=1). A fault stops the program where it happens.
option(BRANNOCK_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BRANNOCK_SANITIZE)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_sanitize})
  add_link_options(${_sanitize})
endif()
