#pragma once
// TCS_BGR_Pyrrel_KL: the automation class of one Pyrrel printer connection (coclass
// CS_BGR_Pyrrel_KL, interface ICS_BGR_Pyrrel_KL): the family's frame over the Pyrrel driver, with
// the three link properties defaultTimeOut, repeatCount and codePage.
#include "automation/model_class.h"
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Pyrrel_KL_descriptor();
using TCS_BGR_Pyrrel_KL = ModelClassOf<pyrrel::TFP_Pyrrel_BGR_KL, &CS_BGR_Pyrrel_KL_descriptor>;

// The interface over the Pyrrel driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Pyrrel_KL_info();

}  // namespace korvel::automation
