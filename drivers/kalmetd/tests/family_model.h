#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

#define KORVEL_FAMILY_MODEL KalmetD
#define KORVEL_FAMILY_TEST KalmetDFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TKalmetD_BGR_KL";
using Model = kalmetd::TKalmetD_BGR_KL;
}
