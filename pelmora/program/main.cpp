// pelmora: the automation server of the Tanzania printer on the D-Bus session bus. The tray
// window (target korvel_pelmora_tray, pelmora/tray/) is linked in when it is built; without it
// the server runs headless.
#include "pelmora/server/server_program.h"
#if KORVEL_PELMORA_TRAY
#include "pelmora/tray/pelmora_front_end.h"
#endif

int main(int argc, char** argv) {
#if KORVEL_PELMORA_TRAY
    constexpr korvel::com::FrontEndMaker tray = &korvel::pelmora::make_pelmora_front_end;
#else
    constexpr korvel::com::FrontEndMaker tray = nullptr;
#endif
    return korvel::pelmora::run_pelmora(argc, argv, tray);
}
