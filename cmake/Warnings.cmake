# Strict warnings on our own targets only; IEEE floats stay exact (no fast-math).
function(ironfold_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -fno-fast-math)
  # GCC 12 at -O3 reports overlapping memcpy inside std::string concatenation that cannot
  # happen (a known false positive of that release); keep it a warning only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()

# A static library from the .cpp files under the given folders (globbed, so a new file needs
# no build edit).
#   ironfold_library(name DIRS dir... DEPS lib... PRIVATE_DEPS lib...)
function(ironfold_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(srcs)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    ironfold_warnings(${name})
    ironfold_precompiled(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Headers compiled once for a family of targets: the family's first target compiles them and
# every later one reuses that (all share one set of flags). `family` names the global property
# that remembers the first. Debug builds only (the tests' build): with optimisation, GCC 12
# reports false out-of-bounds copies inside std::string once its headers come precompiled.
set(IRONFOLD_COMMON_HEADERS <algorithm> <cmath> <cstdint> <functional> <memory> <string> <string_view> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
function(ironfold_shared_precompiled target family)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  get_property(host GLOBAL PROPERTY ${family})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${family} ${target})
  endif()
endfunction()

# The standard and math headers nearly every file reads, parsed once for all the libraries.
function(ironfold_precompiled target)
  ironfold_shared_precompiled(${target} IRONFOLD_PCH_HOST ${IRONFOLD_COMMON_HEADERS})
endfunction()
