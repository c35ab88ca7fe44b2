#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Kalmet
#define KORVEL_FAMILY_TEST KalmetFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TKalmet_BGR_KL";
using Model = kalmet::TKalmet_BGR_KL;
}
