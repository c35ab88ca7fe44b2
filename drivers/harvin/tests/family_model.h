#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/engine/family/tests/family_driver.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

#define KORVEL_FAMILY_MODEL Harvin
KORVEL_FAMILY_DRIVER(harvin, THarvin_BGR_KL)
