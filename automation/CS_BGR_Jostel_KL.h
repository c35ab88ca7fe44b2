#pragma once
// TCS_BGR_Jostel_KL: the automation class of one Jostel printer connection (coclass
// CS_BGR_Jostel_KL, interface ICS_BGR_Jostel_KL): the family's frame over the Jostel driver.
#include "automation/model_class.h"
#include "drivers/jostel/u_Jostel_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Jostel_KL_descriptor();
using TCS_BGR_Jostel_KL = ModelClassOf<jostel::TJostel_BGR_KL, &CS_BGR_Jostel_KL_descriptor>;

// The interface over the Jostel driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Jostel_KL_info();

}  // namespace korvel::automation
