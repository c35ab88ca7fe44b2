#pragma once
// Where the reasons behind a refusal or a failure go, for the control object and the service
// objects alike. They run inside other people's programs, so they write nothing to the
// program's standard error unless asked: a reason goes to the log handler the program set (the
// C function korvel_fp_set_log_handler or FiscalPrinterControl::set_log_handler), and to
// standard error only when the environment variable KORVEL_OPOS_STDERR is 1.
#include <string_view>

namespace korvel::opos {

// `source` names the library ("libmarlune", "libkestova"), `text` the reason; both are
// UTF-8 and end with a zero.
using ReasonHandler = void (*)(const char* source, const char* text, void* user_data);

// The handler of this library (null: none); it is called on the thread whose call failed.
void set_reason_handler(ReasonHandler handler, void* user_data);
void reason_handler(ReasonHandler& handler, void*& user_data);

// Gives a reason to the program's handler and, when asked, to standard error. A service object
// loaded into a program that uses libkorvel-opos.so reaches the handler set there.
void write_reason(std::string_view source, std::string_view text);

}  // namespace korvel::opos
