#pragma once
// TCS_BGR_Harvin_KL: the automation class of one Harvin printer connection (coclass
// CS_BGR_Harvin_KL, interface ICS_BGR_Harvin_KL): the family's frame over the Harvin driver.
#include "automation/model_class.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Harvin_KL_descriptor();
using TCS_BGR_Harvin_KL = ModelClassOf<harvin::THarvin_BGR_KL, &CS_BGR_Harvin_KL_descriptor>;

// The interface over the Harvin driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Harvin_KL_info();
// Its private status interface (opos/status_interface).
const com::InterfaceInfo& ICS_BGR_Harvin_KL_status_info();

}  // namespace korvel::automation
