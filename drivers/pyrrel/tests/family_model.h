#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Pyrrel
KORVEL_FAMILY_DRIVER(pyrrel, TFP_Pyrrel_BGR_KL)
