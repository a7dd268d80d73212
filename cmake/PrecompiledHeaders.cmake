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
# a precompiled header made under other macros.
function(_deepline_interface_flags out)
  set(flags)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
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

# Gives `target` the precompiled headers of its kind (CODE or UNIT): the first target of a kind
# with a given set of linked flags builds them, and the later ones reuse that build.
function(deepline_precompile target kind)
  if(NOT DEEPLINE_PCH)
    return()
  endif()
  _deepline_interface_flags(flags ${ARGN})
  string(MD5 key "${kind};${flags}")
  get_property(owner GLOBAL PROPERTY deepline_pch_owner_${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  elseif(kind STREQUAL "UNIT")
    target_precompile_headers(${target} PRIVATE ${deepline_unit_pch_headers})
    set_property(GLOBAL PROPERTY deepline_pch_owner_${key} ${target})
  else()
    target_precompile_headers(${target} PRIVATE ${deepline_pch_headers})
    set_property(GLOBAL PROPERTY deepline_pch_owner_${key} ${target})
  endif()
endfunction()
