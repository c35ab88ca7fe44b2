#pragma once
// The OPOS Fiscal Printer properties that a service object keeps, each named as the property it
// holds, and the values that opening and enabling a device give them. Both service objects hold
// this one record, so that a property is kept and defaulted the same way by either.
#include <cstdint>
#include <string>

namespace korvel::opos {

struct DeviceModel;

struct FiscalProperties {
    // ResultCode and State as they read before OpenService; every other property starts at 0,
    // false or empty.
    FiscalProperties(int32_t result_code_at_creation, int32_t state) :
        ResultCode(result_code_at_creation), State(state) {}

    // What OpenService gives: no claim and no enable, stored-only properties cleared, and the
    // lengths, counts, payment letters and description of the device's record.
    void give_open_defaults(const DeviceModel& model);
    // What enabling gives before anything is read from the printer.
    void give_enable_defaults(const DeviceModel& model);
    // The guard of the methods that need the device: 0 when the service is open and the device
    // claimed and enabled; otherwise 101, 103 or 105 (the first that holds), which ResultCode
    // then reads with ResultCodeExtended 0.
    int32_t refuse_unless_enabled(bool open);

    // Common properties.
    bool Claimed = false;
    bool DeviceEnabled = false;
    int32_t ResultCode;
    int32_t ResultCodeExtended = 0;
    int32_t State;
    bool FreezeEvents = false;
    int32_t OutputID = 0;
    int32_t PowerNotify = 0;
    int32_t PowerState = 0;
    std::u16string DeviceName;
    std::u16string DeviceDescription;
    std::u16string CheckHealthText;

    // Fiscal properties.
    int32_t AmountDecimalPlaces = 0;
    bool AsyncMode = false;
    bool CheckTotal = false;
    int32_t CountryCode = 0;
    bool DayOpened = false;
    int32_t DescriptionLength = 0;
    bool DuplicateReceipt = false;
    int32_t ErrorLevel = 0;
    int32_t ErrorOutID = 0;
    int32_t ErrorState = 0;
    int32_t ErrorStation = 0;
    bool FlagWhenIdle = false;
    int32_t MessageLength = 0;
    int32_t NumHeaderLines = 0;
    int32_t NumTrailerLines = 0;
    int32_t NumVatRates = 0;
    int32_t PrinterState = 0;
    int32_t QuantityDecimalPlaces = 0;
    int32_t QuantityLength = 0;
    int32_t RemainingFiscalMemory = 0;
    bool SlpEmpty = false;
    bool SlpNearEnd = false;
    int32_t SlipSelection = 0;
    bool TrainingModeActive = false;
    int32_t ActualCurrency = 0;
    int32_t ContractorId = 0;
    int32_t DateType = 0;
    int32_t FiscalReceiptStation = 0;
    int32_t FiscalReceiptType = 0;
    int32_t MessageType = 0;
    int32_t TotalizerType = 0;
    std::u16string ErrorString;
    std::u16string PredefinedPaymentLines;
    std::u16string ReservedWord;
    std::u16string AdditionalHeader;
    std::u16string AdditionalTrailer;
    std::u16string ChangeDue;
    std::u16string PostLine;
    std::u16string PreLine;

    // Status flags, refreshed from the printer.
    bool CoverOpen = false;
    bool JrnEmpty = false;
    bool JrnNearEnd = false;
    bool RecEmpty = false;
    bool RecNearEnd = false;
};

}  // namespace korvel::opos
