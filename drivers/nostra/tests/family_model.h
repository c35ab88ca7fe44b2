#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Nostra
KORVEL_FAMILY_DRIVER(nostra, TQX_BGR_Nostra_KLL)
