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

# korvel_tests(<name> DEPS <targets>...): tests/*.cpp of the current folder as <name>_tests.
function(korvel_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "KORVEL_TEST_BUILD_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

include(GoogleTest)

# korvel_model_driver(<target>): a model driver of the template family. The *.cpp of the folder
# and every rows/<topic>.cpp, which defines engine::RowList <topic>_rows() in the model's
# namespace, form the library; row_sets.inc (generated) holds one ROW_SET(<topic>_rows) per row
# file, so the model's table picks up a new topic file without touching any other file.
function(korvel_model_driver target)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB row_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rows/*.cpp)
  add_library(${target} STATIC ${sources} ${row_files})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC korvel_engine ${ARG_DEPS})
  set(row_sets "")
  foreach(file IN LISTS row_files)
    get_filename_component(topic ${file} NAME_WE)
    string(APPEND row_sets "ROW_SET(${topic}_rows)\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/row_sets.inc CONTENT "${row_sets}")
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
  korvel_tests(${target} DEPS ${target} korvel_testing ${ARG_TEST_DEPS})
endfunction()
