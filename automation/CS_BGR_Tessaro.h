#pragma once
// TCS_BGR_Tessaro: the automation class of one Tessaro fiscal unit connection (coclass
// CS_BGR_Tessaro, interface ICS_BGR_Tessaro): the family's frame over the Tessaro driver.
#include "automation/model_class.h"
#include "drivers/tessaro/u_Tessaro.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Tessaro_descriptor();
using TCS_BGR_Tessaro = ModelClassOf<tessaro::TFP_Tessaro, &CS_BGR_Tessaro_descriptor>;

// The interface over the Tessaro driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Tessaro_info();

}  // namespace korvel::automation
