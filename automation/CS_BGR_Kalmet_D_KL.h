#pragma once
// TCS_BGR_Kalmet_D_KL: the automation class of one KalmetD printer connection (coclass
// CS_BGR_Kalmet_D_KL, interface ICS_BGR_Kalmet_D_KL): the family's frame over the KalmetD driver.
#include "automation/model_class.h"
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Kalmet_D_KL_descriptor();
using TCS_BGR_Kalmet_D_KL = ModelClassOf<kalmetd::TKalmetD_BGR_KL, &CS_BGR_Kalmet_D_KL_descriptor>;

// The interface over the KalmetD driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Kalmet_D_KL_info();

}  // namespace korvel::automation
