/*
 * Returns the four version numbers the build defines as macros.
 */
#include "platform/rtl/version.h"

namespace korvel::rtl {

Version build_version() {
    return {KORVEL_VERSION_MAJOR, KORVEL_VERSION_MINOR, KORVEL_VERSION_RELEASE, KORVEL_VERSION_BUILD};
}

}  // namespace korvel::rtl
