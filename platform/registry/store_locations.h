#pragma once
// Where the files of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER live (read from the environment
// at every call, so a test can point them at a folder of its own).
#include "platform/registry/store_file.h"

namespace korvel::reg {

StoreLocation machine_location();
StoreLocation user_location();

}  // namespace korvel::reg
