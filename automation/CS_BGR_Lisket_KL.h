#pragma once
// TCS_BGR_Lisket_KL: the automation class of one Lisket printer connection (coclass
// CS_BGR_Lisket_KL, interface ICS_BGR_Lisket_KL): the family's frame over the Lisket driver.
#include "automation/model_class.h"
#include "drivers/lisket/u_Lisket_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Lisket_KL_descriptor();
using TCS_BGR_Lisket_KL = ModelClassOf<lisket::TLisket_BGR_KL, &CS_BGR_Lisket_KL_descriptor>;

// The interface over the Lisket driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Lisket_KL_info();

}  // namespace korvel::automation
