#pragma once
// Version numbers of the build (set by CMake from the project version).
#include <string>

namespace korvel::rtl {

struct Version {
    int major = 0, minor = 0, release = 0, build = 0;
};

Version build_version();

}  // namespace korvel::rtl
