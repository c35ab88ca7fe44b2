#pragma once
// The capabilities of the fiscal-printer devices: each device's record (device_models.h) names
// its table; the devices served now share one.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvel::opos {

struct Capability {
    int32_t pidx;
    std::string_view name;
    int32_t value;  // a flag (0 / 1) but for CapPowerReporting
};

// The five common capabilities (501 to 505) and the 56 fiscal ones (16501 to 16556), by index,
// with the values of the Harvin and Kenya devices.
inline constexpr std::array<Capability, 61> kFiscalCapabilities{{
    {501, "CapPowerReporting", 1},
    {502, "CapStatisticsReporting", 0},
    {503, "CapUpdateStatistics", 0},
    {504, "CapCompareFirmwareVersion", 0},
    {505, "CapUpdateFirmware", 0},
    {16501, "CapAdditionalLines", 1},
    {16502, "CapAmountAdjustment", 1},
    {16503, "CapAmountNotPaid", 0},
    {16504, "CapCheckTotal", 0},
    {16505, "CapCoverSensor", 1},
    {16506, "CapDoubleWidth", 0},
    {16507, "CapDuplicateReceipt", 1},
    {16508, "CapFixedOutput", 0},
    {16509, "CapHasVatTable", 1},
    {16510, "CapIndependentHeader", 1},
    {16511, "CapItemList", 0},
    {16512, "CapJrnEmptySensor", 0},
    {16513, "CapJrnNearEndSensor", 0},
    {16514, "CapJrnPresent", 0},
    {16515, "CapNonFiscalMode", 1},
    {16516, "CapOrderAdjustmentFirst", 1},
    {16517, "CapPercentAdjustment", 1},
    {16518, "CapPositiveAdjustment", 1},
    {16519, "CapPowerLossReport", 0},
    {16520, "CapPredefinedPaymentLines", 1},
    {16521, "CapReceiptNotPaid", 0},
    {16522, "CapRecEmptySensor", 1},
    {16523, "CapRecNearEndSensor", 1},
    {16524, "CapRecPresent", 1},
    {16525, "CapRemainingFiscalMemory", 1},
    {16526, "CapReservedWord", 0},
    {16527, "CapSetHeader", 1},
    {16528, "CapSetPOSID", 1},
    {16529, "CapSetStoreFiscalID", 0},
    {16530, "CapSetTrailer", 1},
    {16531, "CapSetVatTable", 0},
    {16532, "CapSlpEmptySensor", 0},
    {16533, "CapSlpFiscalDocument", 0},
    {16534, "CapSlpFullSlip", 0},
    {16535, "CapSlpNearEndSensor", 0},
    {16536, "CapSlpPresent", 0},
    {16537, "CapSlpValidation", 0},
    {16538, "CapSubAmountAdjustment", 1},
    {16539, "CapSubPercentAdjustment", 1},
    {16540, "CapSubtotal", 1},
    {16541, "CapTrainingMode", 0},
    {16542, "CapValidateJournal", 0},
    {16543, "CapXReport", 1},
    {16544, "CapAdditionalHeader", 0},
    {16545, "CapAdditionalTrailer", 0},
    {16546, "CapChangeDue", 0},
    {16547, "CapEmptyReceiptIsVoidable", 1},
    {16548, "CapFiscalReceiptStation", 1},
    {16549, "CapFiscalReceiptType", 1},
    {16550, "CapMultiContractor", 0},
    {16551, "CapOnlyVoidLastItem", 0},
    {16552, "CapPackageAdjustment", 0},
    {16553, "CapPostPreLine", 0},
    {16554, "CapSetCurrency", 0},
    {16555, "CapTotalizerType", 1},
    {16556, "CapPositiveSubtotalAdjustment", 1},
}};

// The value of capability `pidx` in a table sorted by index; none for an index that is no capability.
std::optional<int32_t> capability_value(std::span<const Capability> table, int32_t pidx);
// A flag the methods consult as a switch; an index that is no capability is false.
bool capability(std::span<const Capability> table, int32_t pidx);

}  // namespace korvel::opos
