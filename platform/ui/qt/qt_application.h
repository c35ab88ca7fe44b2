#pragma once
// The Qt application of a server's front end. Without a choice of the user (QT_QPA_PLATFORM),
// the platforms of the desktop that is there, then "offscreen": a display that cannot be reached
// makes the server run headless instead of ending the process. The choice is for this process
// only, not for the programs that the shell requests start.
#include <stdlib.h>

#include <memory>
#include <string>

namespace korvel::ui {

template <class App>
std::unique_ptr<App> make_qt_application(int& argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM")) return std::make_unique<App>(argc, argv);
    std::string platforms;
    if (std::getenv("WAYLAND_DISPLAY")) platforms += "wayland;";
    if (std::getenv("DISPLAY")) platforms += "xcb;";
    platforms += "offscreen";
    ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
    auto app = std::make_unique<App>(argc, argv);
    ::unsetenv("QT_QPA_PLATFORM");
    return app;
}

}  // namespace korvel::ui
