#pragma once
// The legacy automation classes of sorvik: TCSSorvik (coclass CSSorvik, interface ICSSorvik) over
// the driver TSorvik, and TCSFP_KENIA (coclass CSFP_KENYA, interface ICSFP_KENYA) over the Kenya
// driver TFP_KENYA. Each object owns one driver, made by its Init or INIT_Ex1 member.
#include <span>

#include "automation/legacy_members.h"
#include "legacy/uFP_Kenya.h"
#include "legacy/uSorvik.h"

namespace korvel::automation {

std::span<const legacy_members::Member<legacy::TSorvik>> ICSSorvik_members();
std::span<const legacy_members::Member<legacy::TFP_KENYA>> ICSFP_KENYA_members();

using TCSSorvik = legacy_members::LegacyClass<legacy::TSorvik, &ICSSorvik_members>;
using TCSFP_KENIA = legacy_members::LegacyClass<legacy::TFP_KENYA, &ICSFP_KENYA_members>;

const com::InterfaceInfo& ICSSorvik_info();
const com::InterfaceInfo& ICSFP_KENYA_info();

// What the sale members of CSSorvik send as the tax group: the character the printer variant of
// the type and model expects for the byte of the group ("R" for one it does not accept).
char16_t TaxGroupToPrinterChar(const legacy::TPinterInfo& printer, uint8_t TaxCode);

}  // namespace korvel::automation
