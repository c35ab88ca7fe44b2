/*
 * Answers a version request on standard output and otherwise hands the process to the shared
 * automation server program. That program receives the class factory, the tray front end and a
 * function that sets the decimal separator and error logging when there is no window.
 */
#include "pelmora/server/server_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/uErrLog.h"
#include "pelmora/server/class_factory.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/version.h"

namespace korvel::pelmora {

namespace {

// What the tray window makes at its creation, when there is no window.
void headless_settings() {
    rtl::format_settings().DecimalSeparator = '.';
    link::INIT_ERR_SUPPORT(nullptr, u"Pelmora", rtl::utf8_to_utf16(rtl::documents_dir()),
                           rtl::utf8_to_utf16(rtl::app_data_dir()));
}

}  // namespace

const char* version_text() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const std::string text = [] {
        const rtl::Version v = rtl::build_version();
        return "Version: " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) +
               "." + std::to_string(v.build);
    }();
    return text.c_str();
}

int run_pelmora(int argc, const char* const* argv, com::FrontEndMaker tray) {
    // Starts after the program name; the option counts at any position and wins over all others.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("Pelmora %s\n", version_text());
            return EXIT_SUCCESS;
        }
    }
    return com::run_server_program({"pelmora", &create_class_factory, &headless_settings, tray}, argc, argv);
}

}  // namespace korvel::pelmora
