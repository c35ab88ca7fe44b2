#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/brenna/u_Brenna_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Brenna
#define KORVEL_FAMILY_TEST BrennaFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TBrenna_BGR_KL";
using Model = brenna::TBrenna_BGR_KL;
}
