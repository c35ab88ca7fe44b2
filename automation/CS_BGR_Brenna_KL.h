#pragma once
// TCS_BGR_Brenna_KL: the automation class of one Brenna printer connection (coclass
// CS_BGR_Brenna_KL, interface ICS_BGR_Brenna_KL): the family's frame over the Brenna driver.
#include "automation/model_class.h"
#include "drivers/brenna/u_Brenna_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Brenna_KL_descriptor();
using TCS_BGR_Brenna_KL = ModelClassOf<brenna::TBrenna_BGR_KL, &CS_BGR_Brenna_KL_descriptor>;

// The interface over the Brenna driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Brenna_KL_info();

}  // namespace korvel::automation
