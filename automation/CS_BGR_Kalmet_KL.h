#pragma once
// TCS_BGR_Kalmet_KL: the automation class of one Kalmet printer connection (coclass
// CS_BGR_Kalmet_KL, interface ICS_BGR_Kalmet_KL): the family's frame over the Kalmet driver.
#include "automation/model_class.h"
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Kalmet_KL_descriptor();
using TCS_BGR_Kalmet_KL = ModelClassOf<kalmet::TKalmet_BGR_KL, &CS_BGR_Kalmet_KL_descriptor>;

// The interface over the Kalmet driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Kalmet_KL_info();

}  // namespace korvel::automation
