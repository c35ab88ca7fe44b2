// sorvik: the automation server of the fiscal printers on the D-Bus session bus.
#include "automation/server_host.h"

int main(int argc, char** argv) {
#if KORVEL_SORVIK_TRAY
    constexpr korvel::automation::FrontEndMaker tray = &korvel::automation::make_tray_front_end;
#else
    constexpr korvel::automation::FrontEndMaker tray = nullptr;
#endif
    return korvel::automation::run_sorvik(argc, argv, tray);
}
