#pragma once
// The public command methods of a model's driver class, written from its command table at build
// time, so that each signature is written once, in its row's head. The build runs a small program
// per model (korvel_model_driver, cmake/korvel.cmake) that calls method_generator_main with the
// model's table; it writes three files:
//
//   <Unit>_methods.inc       declarations, included in the class body:
//                              int CMD_35_0_0(const std::string& TheText);
//   <Unit>_methods.cpp       one-line definitions that run the rows:
//                              int TJostel_BGR_KL::CMD_35_0_0(const std::string& TheText) {
//                                  return run("CMD_35_0_0", {TheText}, {}); }
//   <Unit>_method_list.inc   METHOD(CMD_35_0_0) per method, for tests that walk every method.
//
// Parameters keep the head's order; inputs are const references, outputs references.
#include <string>

#include "drivers/engine/command_table.h"

namespace korvel::engine {

std::string method_declarations(const CommandTable& table);
std::string method_definitions(const CommandTable& table, const std::string& class_name, const std::string& header,
                               const std::string& name_space);
std::string method_list(const CommandTable& table);

// argv: <class> <header> <namespace> <output folder> <unit>. Builds the table (a malformed row
// fails the build here) and writes the three files (a file whose text is unchanged is left
// alone); 0 on success, 1 with a message on stderr otherwise.
int method_generator_main(const CommandTable& (*table)(), int argc, char** argv);

}  // namespace korvel::engine
