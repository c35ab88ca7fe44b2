#pragma once
// TCS_BGR_Dovrel_KL: the automation class of one Dovrel printer connection (coclass
// CS_BGR_Dovrel_KL, interface ICS_BGR_Dovrel_KL): the family's frame over the Dovrel driver.
#include "automation/model_class.h"
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Dovrel_KL_descriptor();
using TCS_BGR_Dovrel_KL = ModelClassOf<dovrel::TDovrel_BGR_KL, &CS_BGR_Dovrel_KL_descriptor>;

// The interface over the Dovrel driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Dovrel_KL_info();

}  // namespace korvel::automation
