#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/jostel/u_Jostel_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Jostel
#define KORVEL_FAMILY_TEST JostelFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TJostel_BGR_KL";
using Model = jostel::TJostel_BGR_KL;
}
