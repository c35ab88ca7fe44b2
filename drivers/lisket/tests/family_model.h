#pragma once
// The driver that runs the family case tables in this test program.
#include "drivers/lisket/u_Lisket_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Lisket
#define KORVEL_FAMILY_TEST LisketFamilyRows

namespace korvel::engine::family::test {
// The class name the traces give.
inline constexpr char kClassName[] = "TLisket_BGR_KL";
using Model = lisket::TLisket_BGR_KL;
}
