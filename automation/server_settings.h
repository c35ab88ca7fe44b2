#pragma once
// The server's settings outside the automation calls: "RegF.txt" (printer type, printer model,
// start page), the shared-port marker "BB.txt", the Kenya-layout marker "KEN.txt" and the
// registry key HKLM\Software\KORVEL\Registrations\Sorvik. Read the same way with or without a
// desktop; the tray window writes them.
#include <string>

#include "legacy/legacy_link.h"

namespace korvel::automation {

// Set once when the server starts (the window's creation, or the headless start-up).
extern bool BBModeDefault;
extern bool SettingsLoading;

// The program's folder under the user's application-data folder ("…/Sorvik/"), created when
// missing; ExeDir of the error support for "KEN.txt".
std::string AppDataDir();

int ReadSetting(int N);          // 0 printer type, 1 printer model, 2 start page; -1 on any failure
// The printer type and model for CSSorvik.Init, from the same places. A "RegF.txt" that is there
// but cannot be read raises "Exception in GET_MODELS metod : " and why, with `info` holding what
// was read so far.
void GET_MODELS(legacy::TPinterInfo& info);
bool BBFileExists();
bool KENFileExists();
void CreateBBFile(void* owner);  // failures shown with the error support's warning box
void DeleteBBFile(void* owner);

struct WindowSettings {
    int printer_type = 0;        // Bulgarian type box
    int printer_model = 0;       // Bulgarian model box
    int printer_type_ke = 0;     // Kenya type box
    int printer_model_ke = 0;    // Kenya model box
    int active_page = 0;
    bool kenya_page_active = false;
};
void SaveSettings(const WindowSettings& s);
void WriteSettingsToRegistry(const WindowSettings& s);

// Headless start-up of the settings: the error support with the title "Sorvik" and the user's
// folders, then BBModeDefault := BBFileExists().
void InitServerSettings();

}  // namespace korvel::automation
