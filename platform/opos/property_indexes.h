/*
 * Gives each property the number by which the control object and the service objects name it to
 * each other, so a changed value breaks calls between separately built components without any
 * compile error. The numbers fall into separate blocks: common ones from 1, common capabilities
 * from 501, fiscal-printer ones from 16001 and their capabilities from 16501. Text properties lie
 * 1,000,000 higher, from 1000001 and 1016001, so that a number alone tells text from numeric. The
 * constants hold no state and need no order of calls.
 */
#pragma once
// OPOS property indexes (PIDX) of the common and the fiscal-printer properties, as the
// published OPOS headers number them. Shared by both service objects and the control object.
#include <cstdint>

namespace korvel::opos {
// Being inline, the namespace lets code in korvel::opos use the names directly, while other code
// can still take in just these constants with a using-directive on property_indexes.
inline namespace property_indexes {

// Common numeric properties.
inline constexpr int32_t PIDX_Claimed = 1;
// These are plain int32_t values, so the compiler cannot tell one index from another, or an index
// from a property's value.
inline constexpr int32_t PIDX_DataEventEnabled = 2;
inline constexpr int32_t PIDX_DeviceEnabled = 3;
inline constexpr int32_t PIDX_FreezeEvents = 4;
inline constexpr int32_t PIDX_OutputID = 5;
inline constexpr int32_t PIDX_ResultCode = 6;
// A separate property from PIDX_ResultCode: the extended code has to be read with a call of its
// own.
inline constexpr int32_t PIDX_ResultCodeExtended = 7;
inline constexpr int32_t PIDX_ServiceObjectVersion = 8;
// The common state of the control, not the fiscal printer's own state, which is
// PIDXFptr_PrinterState (16020).
inline constexpr int32_t PIDX_State = 9;
inline constexpr int32_t PIDX_AutoDisable = 10;
inline constexpr int32_t PIDX_BinaryConversion = 11;
inline constexpr int32_t PIDX_DataCount = 12;
inline constexpr int32_t PIDX_PowerNotify = 13;
inline constexpr int32_t PIDX_PowerState = 14;

// Common capabilities.
inline constexpr int32_t PIDX_CapPowerReporting = 501;
// The common capabilities continue from 501, well clear of the common numeric properties that end
// at 14.
inline constexpr int32_t PIDX_CapStatisticsReporting = 502;
inline constexpr int32_t PIDX_CapUpdateStatistics = 503;
inline constexpr int32_t PIDX_CapCompareFirmwareVersion = 504;
inline constexpr int32_t PIDX_CapUpdateFirmware = 505;

// Common string properties.
inline constexpr int32_t PIDX_CheckHealthText = 1000001;
// Text indexes count from 1,000,000: this second common text is 1000000 + 2. They belong to the
// text calls, not the numeric ones.
inline constexpr int32_t PIDX_DeviceDescription = 1000002;
inline constexpr int32_t PIDX_DeviceName = 1000003;
inline constexpr int32_t PIDX_ServiceObjectDescription = 1000004;

// Fiscal-printer numeric properties.
inline constexpr int32_t PIDXFptr_AmountDecimalPlaces = 16001;
// Fiscal-printer indexes carry the PIDXFptr prefix and count from 16000, so AsyncMode, the second,
// is 16002.
inline constexpr int32_t PIDXFptr_AsyncMode = 16002;
inline constexpr int32_t PIDXFptr_CheckTotal = 16003;
inline constexpr int32_t PIDXFptr_CountryCode = 16004;
inline constexpr int32_t PIDXFptr_CoverOpen = 16005;
inline constexpr int32_t PIDXFptr_DayOpened = 16006;
inline constexpr int32_t PIDXFptr_DescriptionLength = 16007;
inline constexpr int32_t PIDXFptr_DuplicateReceipt = 16008;
inline constexpr int32_t PIDXFptr_ErrorLevel = 16009;
inline constexpr int32_t PIDXFptr_ErrorOutID = 16010;
inline constexpr int32_t PIDXFptr_ErrorState = 16011;
// One letter group and one number away from PIDXFptr_ErrorState (16011); a mix-up of the two
// compiles and reads a different property.
inline constexpr int32_t PIDXFptr_ErrorStation = 16012;
inline constexpr int32_t PIDXFptr_FlagWhenIdle = 16013;
inline constexpr int32_t PIDXFptr_JrnEmpty = 16014;
inline constexpr int32_t PIDXFptr_JrnNearEnd = 16015;
inline constexpr int32_t PIDXFptr_MessageLength = 16016;
inline constexpr int32_t PIDXFptr_NumHeaderLines = 16017;
inline constexpr int32_t PIDXFptr_NumTrailerLines = 16018;
inline constexpr int32_t PIDXFptr_NumVatRates = 16019;
// The property whose values Traits::legal_state speaks of in the member table.
inline constexpr int32_t PIDXFptr_PrinterState = 16020;
inline constexpr int32_t PIDXFptr_QuantityDecimalPlaces = 16021;
inline constexpr int32_t PIDXFptr_QuantityLength = 16022;
inline constexpr int32_t PIDXFptr_RecEmpty = 16023;
inline constexpr int32_t PIDXFptr_RecNearEnd = 16024;
inline constexpr int32_t PIDXFptr_RemainingFiscalMemory = 16025;
inline constexpr int32_t PIDXFptr_SlpEmpty = 16026;
inline constexpr int32_t PIDXFptr_SlpNearEnd = 16027;
inline constexpr int32_t PIDXFptr_SlipSelection = 16028;
inline constexpr int32_t PIDXFptr_TrainingModeActive = 16029;
// The alphabetical order starts again here: the list is kept in number order, so a further
// property takes the next number instead of being sorted in, which would shift the others.
inline constexpr int32_t PIDXFptr_ActualCurrency = 16030;
inline constexpr int32_t PIDXFptr_ContractorId = 16031;
inline constexpr int32_t PIDXFptr_DateType = 16032;
inline constexpr int32_t PIDXFptr_FiscalReceiptStation = 16033;
inline constexpr int32_t PIDXFptr_FiscalReceiptType = 16034;
inline constexpr int32_t PIDXFptr_MessageType = 16035;
inline constexpr int32_t PIDXFptr_TotalizerType = 16036;

// Fiscal-printer capabilities, 16501 to 16556.
inline constexpr int32_t PIDXFptr_CapAdditionalLines = 16501;
inline constexpr int32_t PIDXFptr_CapAmountAdjustment = 16502;
inline constexpr int32_t PIDXFptr_CapAmountNotPaid = 16503;
// A capability's number cannot be worked out from its property's. CheckTotal is 16003, but 16003 +
// 500 is 16503, which is CapAmountNotPaid; CapCheckTotal is 16504.
inline constexpr int32_t PIDXFptr_CapCheckTotal = 16504;
inline constexpr int32_t PIDXFptr_CapCoverSensor = 16505;
inline constexpr int32_t PIDXFptr_CapDoubleWidth = 16506;
inline constexpr int32_t PIDXFptr_CapDuplicateReceipt = 16507;
inline constexpr int32_t PIDXFptr_CapFixedOutput = 16508;
inline constexpr int32_t PIDXFptr_CapHasVatTable = 16509;
inline constexpr int32_t PIDXFptr_CapIndependentHeader = 16510;
inline constexpr int32_t PIDXFptr_CapItemList = 16511;
inline constexpr int32_t PIDXFptr_CapJrnEmptySensor = 16512;
inline constexpr int32_t PIDXFptr_CapJrnNearEndSensor = 16513;
inline constexpr int32_t PIDXFptr_CapJrnPresent = 16514;
inline constexpr int32_t PIDXFptr_CapNonFiscalMode = 16515;
inline constexpr int32_t PIDXFptr_CapOrderAdjustmentFirst = 16516;
inline constexpr int32_t PIDXFptr_CapPercentAdjustment = 16517;
inline constexpr int32_t PIDXFptr_CapPositiveAdjustment = 16518;
inline constexpr int32_t PIDXFptr_CapPowerLossReport = 16519;
inline constexpr int32_t PIDXFptr_CapPredefinedPaymentLines = 16520;
inline constexpr int32_t PIDXFptr_CapReceiptNotPaid = 16521;
inline constexpr int32_t PIDXFptr_CapRecEmptySensor = 16522;
inline constexpr int32_t PIDXFptr_CapRecNearEndSensor = 16523;
inline constexpr int32_t PIDXFptr_CapRecPresent = 16524;
inline constexpr int32_t PIDXFptr_CapRemainingFiscalMemory = 16525;
// The capability is numeric, while the word itself is the text property PIDXFptr_ReservedWord
// (1016003).
inline constexpr int32_t PIDXFptr_CapReservedWord = 16526;
inline constexpr int32_t PIDXFptr_CapSetHeader = 16527;
inline constexpr int32_t PIDXFptr_CapSetPOSID = 16528;
inline constexpr int32_t PIDXFptr_CapSetStoreFiscalID = 16529;
inline constexpr int32_t PIDXFptr_CapSetTrailer = 16530;
inline constexpr int32_t PIDXFptr_CapSetVatTable = 16531;
inline constexpr int32_t PIDXFptr_CapSlpEmptySensor = 16532;
inline constexpr int32_t PIDXFptr_CapSlpFiscalDocument = 16533;
inline constexpr int32_t PIDXFptr_CapSlpFullSlip = 16534;
inline constexpr int32_t PIDXFptr_CapSlpNearEndSensor = 16535;
inline constexpr int32_t PIDXFptr_CapSlpPresent = 16536;
inline constexpr int32_t PIDXFptr_CapSlpValidation = 16537;
inline constexpr int32_t PIDXFptr_CapSubAmountAdjustment = 16538;
inline constexpr int32_t PIDXFptr_CapSubPercentAdjustment = 16539;
inline constexpr int32_t PIDXFptr_CapSubtotal = 16540;
inline constexpr int32_t PIDXFptr_CapTrainingMode = 16541;
inline constexpr int32_t PIDXFptr_CapValidateJournal = 16542;
inline constexpr int32_t PIDXFptr_CapXReport = 16543;
// A second alphabetical run starts here, as it does at 16030 among the numeric properties.
inline constexpr int32_t PIDXFptr_CapAdditionalHeader = 16544;
inline constexpr int32_t PIDXFptr_CapAdditionalTrailer = 16545;
inline constexpr int32_t PIDXFptr_CapChangeDue = 16546;
inline constexpr int32_t PIDXFptr_CapEmptyReceiptIsVoidable = 16547;
inline constexpr int32_t PIDXFptr_CapFiscalReceiptStation = 16548;
inline constexpr int32_t PIDXFptr_CapFiscalReceiptType = 16549;
inline constexpr int32_t PIDXFptr_CapMultiContractor = 16550;
inline constexpr int32_t PIDXFptr_CapOnlyVoidLastItem = 16551;
inline constexpr int32_t PIDXFptr_CapPackageAdjustment = 16552;
inline constexpr int32_t PIDXFptr_CapPostPreLine = 16553;
inline constexpr int32_t PIDXFptr_CapSetCurrency = 16554;
inline constexpr int32_t PIDXFptr_CapTotalizerType = 16555;
// Stands apart from CapPositiveAdjustment (16518), which it resembles in name, because it takes
// the next number after 16555.
inline constexpr int32_t PIDXFptr_CapPositiveSubtotalAdjustment = 16556;

// Fiscal-printer string properties.
inline constexpr int32_t PIDXFptr_ErrorString = 1016001;
// Text numbers join both offsets: 1000000 + 16000 + 2 gives 1016002.
inline constexpr int32_t PIDXFptr_PredefinedPaymentLines = 1016002;
inline constexpr int32_t PIDXFptr_ReservedWord = 1016003;
// The alphabetical order starts again here too. Whether the printer has such a line is asked
// through the numeric PIDXFptr_CapAdditionalHeader (16544).
inline constexpr int32_t PIDXFptr_AdditionalHeader = 1016004;
inline constexpr int32_t PIDXFptr_AdditionalTrailer = 1016005;
inline constexpr int32_t PIDXFptr_ChangeDue = 1016006;
inline constexpr int32_t PIDXFptr_PostLine = 1016007;
inline constexpr int32_t PIDXFptr_PreLine = 1016008;

}  // namespace property_indexes
}  // namespace korvel::opos
