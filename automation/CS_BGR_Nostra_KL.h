#pragma once
// TCS_BGR_Nostra_KL: the automation class of one Nostra cash-register connection (coclass
// CS_BGR_Nostra_KL, interface ICS_BGR_Nostra_KL): the family's frame over the Nostra driver, with
// the register's parameter check at connection.
#include "automation/model_class.h"
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::automation {

const ClassDescriptor& CS_BGR_Nostra_KL_descriptor();
using TCS_BGR_Nostra_KL = ModelClassOf<nostra::TQX_BGR_Nostra_KLL, &CS_BGR_Nostra_KL_descriptor>;

// The interface over the Nostra driver's table, built once.
const com::InterfaceInfo& ICS_BGR_Nostra_KL_info();

}  // namespace korvel::automation
