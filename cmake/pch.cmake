# Precompiled standard headers. Each unit's front end would otherwise parse the same standard
# library headers, half of its compile: they are read once for every target of a kind, from the
# precompiled header of a target that holds it, built with the same flags as the targets that
# reuse it (a header built with other flags is skipped by gcc and refused by clang).
# KORVEL_PCH=OFF builds without them, which also shows a unit that leaves out an include it needs.
option(KORVEL_PCH "Precompile the standard headers the libraries and programs use most" ON)

# gcc 12 reports the copies inlined from std::string concatenations as out of bounds
# (-Warray-bounds, -Wstringop-overread and their kin) in units compiled with a precompiled header,
# though the same units compiled without one are clean: false reports that would fail CI's build,
# so those warnings are off where both meet.
if(KORVEL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow -Wno-restrict)
endif()

# The standard headers most of the tree's units include, directly or through the project's headers.
set(KORVEL_PCH_HEADERS
  <algorithm> <array> <atomic> <cerrno> <chrono> <cstddef> <cstdint> <cstdio> <cstring> <deque>
  <functional> <map> <memory> <mutex> <optional> <span> <stdexcept> <string> <string_view>
  <system_error> <thread> <utility> <vector>)

# ccache hashes a precompiled header it is handed, but only with these sloppiness settings does it
# cache units compiled with one (and the header itself, which is new when the units read it).
if(KORVEL_PCH)
  foreach(lang C CXX)
    set(launcher "")
    if(CMAKE_${lang}_COMPILER_LAUNCHER)
      list(GET CMAKE_${lang}_COMPILER_LAUNCHER -1 launcher)
    endif()
    if(launcher MATCHES "(^|/)ccache$")
      set(sloppiness "pch_defines,time_macros,include_file_mtime,include_file_ctime")
      if(DEFINED ENV{CCACHE_SLOPPINESS})
        string(PREPEND sloppiness "$ENV{CCACHE_SLOPPINESS},")
      endif()
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness}
          ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

# The targets that hold the shared headers, never linked: one for the libraries (position-independent
# code), one for the programs (position-independent executable code).
if(KORVEL_PCH)
  add_library(korvel_pch_library STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
  add_executable(korvel_pch_program EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
  foreach(host korvel_pch_library korvel_pch_program)
    target_precompile_headers(${host} PRIVATE ${KORVEL_PCH_HEADERS})
  endforeach()
endif()

# The targets of <directory> and its subdirectories, in <out>.
function(korvel_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    korvel_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every library and program of the tree that has no precompiled header yet (the test programs
# have theirs) the shared one of its kind. Called once every target is defined.
function(korvel_precompile_targets)
  if(NOT KORVEL_PCH)
    return()
  endif()
  get_target_property(shared_options korvel_pch_library COMPILE_OPTIONS)
  korvel_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused OR target MATCHES "^korvel_pch_" OR NOT type MATCHES "^(EXECUTABLE|(STATIC|SHARED|MODULE|OBJECT)_LIBRARY)$")
      continue()
    endif()
    # A target with compile options of its own (the fuzzer's instrumentation) gets a header of its
    # own, if it has the units to gain from one.
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT "${options}" STREQUAL "${shared_options}")
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources units)
      if(units GREATER 2)
        target_precompile_headers(${target} PRIVATE ${KORVEL_PCH_HEADERS})
      endif()
    elseif(type STREQUAL "EXECUTABLE")
      # A program on Qt compiles position-independent code, as the libraries do.
      korvel_links_qt(${target} on_qt)
      if(on_qt)
        target_precompile_headers(${target} REUSE_FROM korvel_pch_library)
      else()
        target_precompile_headers(${target} REUSE_FROM korvel_pch_program)
      endif()
    else()
      target_precompile_headers(${target} REUSE_FROM korvel_pch_library)
    endif()
  endforeach()
endfunction()
