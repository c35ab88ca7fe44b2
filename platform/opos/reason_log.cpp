#include "platform/opos/reason_log.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace korvel::opos {

namespace {

std::mutex handler_mutex;
ReasonHandler installed = nullptr;
void* installed_data = nullptr;

// The control object's library exports the reading of its handler: each library that carries
// this code (the control object's, each service object's) has a slot of its own, and the
// program sets the one of the library it links.
using HandlerReader = int (*)(ReasonHandler*, void**);
constexpr char kProgramHandlerReader[] = "korvel_fp_get_log_handler";

bool stderr_asked() {
    const char* value = std::getenv("KORVEL_OPOS_STDERR");
    return value && std::string_view(value) == "1";
}

}  // namespace

void set_reason_handler(ReasonHandler handler, void* user_data) {
    {
        const std::lock_guard lock(handler_mutex);
        installed = handler;
        installed_data = user_data;
    }
    // A library loaded with RTLD_LOCAL (Python's ctypes loads so) is not searched by the service
    // objects' lookup: the library that holds the handler puts itself in the global scope.
    Dl_info self{};
    if (!handler || !dladdr(reinterpret_cast<void*>(&set_reason_handler), &self) || !self.dli_fname) return;
    if (void* promoted = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL)) dlclose(promoted);
}

void reason_handler(ReasonHandler& handler, void*& user_data) {
    const std::lock_guard lock(handler_mutex);
    handler = installed;
    user_data = installed_data;
}

void write_reason(std::string_view source, std::string_view text) {
    ReasonHandler handler = nullptr;
    void* user_data = nullptr;
    // Looked up at each reason: a program (a Python one, say) may load the control object after
    // the service object, and reasons are few.
    if (auto reader = reinterpret_cast<HandlerReader>(dlsym(RTLD_DEFAULT, kProgramHandlerReader)))
        reader(&handler, &user_data);
    if (!handler) reason_handler(handler, user_data);
    const std::string source_text(source), reason(text);
    if (handler) handler(source_text.c_str(), reason.c_str(), user_data);
    if (stderr_asked()) std::fprintf(stderr, "%s: %s\n", source_text.c_str(), reason.c_str());
}

}  // namespace korvel::opos
