#include "automation/server_host.h"

#include "automation/class_factories.h"
#include "automation/server_settings.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::automation {

namespace {

// What the tray window makes at its creation, when there is no window.
void headless_settings() {
    InitServerSettings();
    force_format_settings();
}

}  // namespace

void force_format_settings() {
    link::SET_LOCAL_SHITS('.', ':', '.', u"dd.mm.yyyy", u"hh:mm:ss",
                          rtl::utf8_to_utf16(rtl::format_settings().LongTimeFormat));
}

int run_sorvik(int argc, const char* const* argv, FrontEndMaker tray) {
    return com::run_server_program({"sorvik", &create_class_factories, &headless_settings, tray}, argc, argv);
}

}  // namespace korvel::automation
