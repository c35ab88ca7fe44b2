#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Pyrrel
#define KORVEL_FAMILY_TEST PyrrelFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TFP_Pyrrel_BGR_KL";
using Model = pyrrel::TFP_Pyrrel_BGR_KL;
}
