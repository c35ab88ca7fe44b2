# korvel_library(<target> [DEPS <targets>...])
# Builds every *.cpp of the current folder into a static library whose headers are included
# from the repository root ("platform/serial/serial_port.h"), and every tests/*.cpp into one
# GoogleTest program registered with CTest.
function(korvel_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  korvel_tests(${target} DEPS ${target} ${ARG_TEST_DEPS})
endfunction()

# korvel_test_program(<target>): a test program's own sources compile at -Og whatever the build
# type: they are mostly long tables of cases, which -O2 takes two to three times longer to build
# than -Og for no gain in what they check; the code under test keeps the build's level. The
# standard headers and GoogleTest, a third of each test file's compile, are read once for all test
# programs: from the precompiled header of korvel_test_pch, or of korvel_test_pch_qt for the
# programs on Qt, whose position-independent code cannot use the other one. The choice waits for
# the end of the configuration, when every program's libraries are known. Their debug information
# is the line tables (-g1), enough for a backtrace, where RelWithDebInfo (CI's build) would write
# the full -g that is a fifth of a case table's compile; a Debug build keeps it.
function(korvel_test_options target)
  target_compile_options(${target} PRIVATE -Og $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

function(korvel_test_program target)
  korvel_test_options(${target})
  # A deferred call reads its arguments when it runs: the target's name is written into it now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL korvel_reuse_test_pch [[${target}]])")
endfunction()

# The two programs that hold the shared precompiled headers; they are never linked.
function(korvel_test_pch_host name)
  add_executable(${name} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
  korvel_test_options(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest ${ARGN})
  target_precompile_headers(${name} PRIVATE
    ${KORVEL_PCH_HEADERS} <filesystem> <fstream> <regex> <set> <sstream> <gtest/gtest.h>)
endfunction()
if(KORVEL_PCH)
  korvel_test_pch_host(korvel_test_pch)
  if(TARGET Qt6::Core)
    korvel_test_pch_host(korvel_test_pch_qt Qt6::Core)
  endif()
endif()

# Whether <target> links Qt, directly or through its libraries.
function(korvel_links_qt target out)
  set(todo ${target})
  set(seen "")
  set(${out} FALSE PARENT_SCOPE)
  while(todo)
    list(POP_FRONT todo current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libraries ${current} LINK_LIBRARIES)
      if(libraries)
        list(APPEND todo ${libraries})
      endif()
    endif()
    get_target_property(libraries ${current} INTERFACE_LINK_LIBRARIES)
    if(libraries)
      list(APPEND todo ${libraries})
    endif()
  endwhile()
endfunction()

function(korvel_reuse_test_pch target)
  if(NOT KORVEL_PCH)
    return()
  endif()
  korvel_links_qt(${target} on_qt)
  if(on_qt)
    target_precompile_headers(${target} REUSE_FROM korvel_test_pch_qt)
  else()
    target_precompile_headers(${target} REUSE_FROM korvel_test_pch)
  endif()
endfunction()

# korvel_tests(<name> DEPS <targets>...): tests/*.cpp of the current folder as <name>_tests.
function(korvel_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    korvel_test_program(${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "KORVEL_TEST_BUILD_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

include(GoogleTest)

# korvel_model_driver(<target> CLASS <class> UNIT <unit> [FAMILY_ROWS <topic>[:<option>]...] [DEPS ...]
#                     [TEST_DEPS ...]): a model driver of the template family in drivers/<model>/,
# namespace korvel::<model>.
# - <target>_rows: every rows/<topic>.cpp, which defines engine::RowList <topic>_rows(), and the
#   generated <model>_table.cpp that defines const engine::CommandTable& <model>_table() from all
#   of them, so a new topic file needs no other change. A FAMILY_ROWS topic is a family set the
#   model takes as it stands: the table calls engine::family::<topic>_rows() of
#   drivers/engine/family/<topic>.h, or with <topic>:<option> the set with the option record
#   engine::family::<topic>_options::<option>() that several models state alike. A topic is either
#   the model's own file or a family topic, never both. The table holds the topics' rows in the
#   order of their names. It needs only the engine's core.
# - <target>_method_generator: a program on that table (engine/method_generator.h) whose run
#   writes <unit>_methods.inc (declarations for the class body), <unit>_methods.cpp (their
#   one-line definitions) and <unit>_method_list.inc into the build folder.
# - family_model_driver.h in the build folder: the driver of the model's own case tables
#   (family/tests/family_driver.h), with SUITE_PREFIX (the folder's name with a capital by
#   default) as the prefix of their suites and fixtures.
# - tests/family_model.cpp, where the folder has one, is the model's record of the family's case
#   tables (family/tests/family_models.h): the model's test program links the tables, compiled
#   once for all models (korvel_family_tables, drivers/CMakeLists.txt), and runs those that the
#   record names, under SUITE_PREFIX.
# - <target>: the *.cpp of the folder (class, profile) and the generated definitions, on
#   TemplateDriver; tests/*.cpp with the driver test kit as <target>_tests.
function(korvel_model_driver target)
  cmake_parse_arguments(ARG "" "CLASS;UNIT;SUITE_PREFIX" "FAMILY_ROWS;DEPS;TEST_DEPS" ${ARGN})
  if(NOT ARG_CLASS OR NOT ARG_UNIT)
    message(FATAL_ERROR "korvel_model_driver(${target}) needs CLASS and UNIT")
  endif()
  get_filename_component(model ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)

  file(GLOB row_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rows/*.cpp)
  set(topics "")
  set(declarations "")
  foreach(file IN LISTS row_files)
    get_filename_component(topic ${file} NAME_WE)
    list(APPEND topics ${topic})
    string(APPEND declarations "engine::RowList ${topic}_rows();\n")
    set(call_${topic} "${topic}_rows()")
  endforeach()
  set(includes "")
  foreach(entry IN LISTS ARG_FAMILY_ROWS)
    if(NOT entry MATCHES "^([a-z0-9_]+)(:([a-z0-9_]+))?$")
      message(FATAL_ERROR "korvel_model_driver(${target}): FAMILY_ROWS ${entry} is not <topic> or <topic>:<option>")
    endif()
    set(topic ${CMAKE_MATCH_1})
    set(option ${CMAKE_MATCH_3})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/rows/${topic}.cpp)
      message(FATAL_ERROR "korvel_model_driver(${target}): the topic ${topic} is both in FAMILY_ROWS and "
                          "drivers/${model}/rows/${topic}.cpp; keep one of them")
    elseif(topic IN_LIST topics)
      message(FATAL_ERROR "korvel_model_driver(${target}): FAMILY_ROWS names the topic ${topic} twice")
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/drivers/engine/family/${topic}.h)
      message(FATAL_ERROR "korvel_model_driver(${target}): FAMILY_ROWS ${topic} has no drivers/engine/family/${topic}.h")
    endif()
    list(APPEND topics ${topic})
    string(APPEND includes "#include \"drivers/engine/family/${topic}.h\"\n")
    if(NOT "${option}" STREQUAL "")
      set(call_${topic} "engine::family::${topic}_rows(engine::family::${topic}_options::${option}())")
    else()
      set(call_${topic} "engine::family::${topic}_rows()")
    endif()
  endforeach()
  list(SORT topics)
  set(lists "")
  foreach(topic IN LISTS topics)
    string(APPEND lists "        ${call_${topic}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${generated}/${model}_table.cpp CONTENT
"// Written by the build from drivers/${model}/rows/ and the model's FAMILY_ROWS; do not edit.
#include \"drivers/engine/command_table.h\"
${includes}
namespace korvel::${model} {

${declarations}
const engine::CommandTable& ${model}_table() {
    static const engine::CommandTable table({
${lists}    });
    return table;
}

}  // namespace korvel::${model}
")
  add_library(${target}_rows STATIC ${row_files} ${generated}/${model}_table.cpp)
  target_include_directories(${target}_rows PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}_rows PUBLIC korvel_engine)

  file(CONFIGURE OUTPUT ${generated}/${model}_method_generator.cpp CONTENT
"// Written by the build; do not edit.
#include \"drivers/engine/method_generator.h\"

namespace korvel::${model} {
const engine::CommandTable& ${model}_table();
}

int main(int argc, char** argv) {
    return korvel::engine::method_generator_main(&korvel::${model}::${model}_table, argc, argv);
}
")
  add_executable(${target}_method_generator ${generated}/${model}_method_generator.cpp)
  target_link_libraries(${target}_method_generator PRIVATE ${target}_rows)
  set(methods ${generated}/${ARG_UNIT}_methods.inc ${generated}/${ARG_UNIT}_methods.cpp
              ${generated}/${ARG_UNIT}_method_list.inc)
  add_custom_command(OUTPUT ${methods}
    COMMAND ${target}_method_generator ${ARG_CLASS} drivers/${model}/${ARG_UNIT}.h korvel::${model} ${generated}
            ${ARG_UNIT}
    DEPENDS ${target}_method_generator
    COMMENT "Writing the public methods of ${ARG_CLASS}")

  if(NOT ARG_SUITE_PREFIX)
    string(SUBSTRING ${model} 0 1 initial)
    string(SUBSTRING ${model} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    set(ARG_SUITE_PREFIX ${initial}${rest})
  endif()
  file(CONFIGURE OUTPUT ${generated}/family_model_driver.h CONTENT
"// Written by the build; do not edit.
#pragma once
#include \"drivers/${model}/${ARG_UNIT}.h\"
#include \"drivers/engine/family/tests/family_driver.h\"

#define KORVEL_FAMILY_MODEL ${ARG_SUITE_PREFIX}
#define KORVEL_FAMILY_PREFIX \"${ARG_SUITE_PREFIX}\"
#define KORVEL_FAMILY_METHOD_LIST \"${ARG_UNIT}_method_list.inc\"
KORVEL_FAMILY_DRIVER(${model}, ${ARG_CLASS})
")

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources} ${methods})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${generated})
  target_link_libraries(${target} PUBLIC korvel_template_driver ${target}_rows ${ARG_DEPS})
  set(family_tables "")
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/family_model.cpp)
    set_property(GLOBAL APPEND PROPERTY KORVEL_FAMILY_PREFIXES ${ARG_SUITE_PREFIX})
    set(family_tables korvel_family_tables)
  endif()
  korvel_tests(${target} DEPS ${target} korvel_driver_testkit ${family_tables} ${ARG_TEST_DEPS})
endfunction()
