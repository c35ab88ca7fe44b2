#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/lisket/u_Lisket_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Lisket
KORVEL_FAMILY_DRIVER(lisket, TLisket_BGR_KL)
