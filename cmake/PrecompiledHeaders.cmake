# Precompiled library headers, for the presets (DEEPLINE_PCH): the standard library, GLM and
# JSON headers nearly every unity batch reads, and GoogleTest's for the unit tests, are parsed
# once and shared by every target that compiles with the same flags. A plain build leaves the
# option off, so each source still compiles with only its own includes.

set(deepline_pch_headers
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(deepline_unit_pch_headers ${deepline_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)

# The compile options and definitions that the libraries (and what they link, transitively)
# put on whoever links them, such as the feature macros of SDL's pkg-config flags: g++ refuses
# a precompiled header made under other macros. Targets that share these flags share a header.
function(_deepline_interface_flags out)
  set(flags)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    # pkg-config's targets are out of sight outside the folder that made them, but their
    # flags stay in the cache; a library file carries no flags.
    if(NOT TARGET ${lib})
      if(lib MATCHES "^PkgConfig::(.+)$")
        list(APPEND flags ${${CMAKE_MATCH_1}_CFLAGS_OTHER})
      elseif(lib MATCHES "::")
        list(APPEND flags ${lib})
      endif()
      continue()
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(values ${lib} ${property})
      if(values)
        list(APPEND flags ${values})
      endif()
    endforeach()
    get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES flags)
  list(SORT flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# Gives `target` the precompiled headers of its kind (CODE or UNIT); call it after the target's
# target_link_libraries, whose flags it matches. The headers are built once per kind, compile
# options and linked flags, by a target of their own that carries none of the per-target
# definitions (g++ refuses a header made under a macro that its user lacks), and every target
# with the same flags reuses that build.
function(deepline_precompile target kind)
  if(NOT DEEPLINE_PCH)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  _deepline_interface_flags(flags ${libs})
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options)
    set(options)
  endif()
  string(MD5 key "${kind};${options};${flags}")
  string(SUBSTRING ${key} 0 8 key)
  set(owner deepline_pch_${key})
  if(NOT TARGET ${owner})
    set(anchor ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
    file(CONFIGURE OUTPUT ${anchor} CONTENT "// Builds the precompiled headers that its kind of target reuses.\n")
    add_library(${owner} OBJECT ${anchor})
    target_link_libraries(${owner} PRIVATE ${libs})
    target_compile_options(${owner} PRIVATE ${options} -Wno-error=invalid-pch)
    if(kind STREQUAL "UNIT")
      target_precompile_headers(${owner} PRIVATE ${deepline_unit_pch_headers})
    else()
      target_precompile_headers(${owner} PRIVATE ${deepline_pch_headers})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  # Should flags come apart all the same, g++ says so and reads the headers themselves.
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
endfunction()
