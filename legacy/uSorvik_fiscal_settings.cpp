// TSorvik: the fiscal settings (multiplier, decimals, currency, tax rates) and the test area of
// the fiscal memory.
#include "legacy/printer_text.h"
#include "legacy/uSorvik.h"
#include "link/KStrParser.h"

namespace korvel::legacy {

namespace {

// The answer of command 83: the multiplier at 0, the decimals at 2, the currency name from 4 up
// to a ",", then the number of tax rates in four digits.
constexpr int kMultiplierAt = 0;
constexpr int kDecimalsAt = 2;
constexpr size_t kCurrencyAt = 4;
constexpr int kRatesDigits = 4;
// The answer of command 89: "P", a separator, the free records in four digits.
constexpr int kFreeRecordsAt = 2;
constexpr int kFreeRecordsDigits = 4;

}  // namespace

void TSorvik::read_fiscal_settings(bool printer_letters, int32_t& Multiplier, int32_t& Decimals, int32_t& Rates_fewer,
                                   std::u16string& Currency_Name) {
    const int32_t multiplier = AnswerDigits(kMultiplierAt, 1);
    const int32_t decimals = AnswerDigits(kDecimalsAt, 1);
    const std::string data = answer_data();
    const size_t comma = data.find(',', kCurrencyAt);
    std::string name = kCurrencyAt < data.size() ? data.substr(kCurrencyAt, comma - kCurrencyAt) : std::string();
    if (printer_letters) name = link::KStrParser::PrinterCharsToCP1251(name);
    const std::optional<int32_t> rates =
        comma == std::string::npos ? std::nullopt : std::optional(AnswerDigits(static_cast<int>(comma) + 1, kRatesDigits));
    Multiplier = multiplier;
    Decimals = decimals;
    Currency_Name += from_code_page(name, kCodePage);
    if (rates) Rates_fewer = *rates;
}

bool TSorvik::MiscFiscalSettings(int32_t& Multiplier, int32_t& Decimals, int32_t& Rates_fewer,
                                 std::u16string& Currency_Name) {
    SetPrinterFormats();
    if (!send(83)) return false;
    read_fiscal_settings(true, Multiplier, Decimals, Rates_fewer, Currency_Name);
    return true;
}

bool TSorvik::MiscFiscalSettings(int32_t mult, int32_t dec, int32_t rates, const std::string& currency,
                                 int32_t& Multiplier, int32_t& Decimals, int32_t& Rates_fewer,
                                 std::u16string& Currency_Name) {
    SetPrinterFormats();
    std::string name = system_to_code_page(currency, kCodePage);
    if (variant().currency_shift) name = link::KStrParser::CP1251ToPrinterChars(name);
    if (!send(83, std::to_string(mult) + "," + std::to_string(dec) + "," + name + " " + std::to_string(rates)))
        return false;
    read_fiscal_settings(false, Multiplier, Decimals, Rates_fewer, Currency_Name);
    return true;
}

bool TSorvik::ProgramTestArea(bool Test, int32_t& FreeRecords) {
    SetPrinterFormats();
    if (!send(89, Test ? "T" : "F")) return false;
    FreeRecords = FAnswer[0] == 'P' ? AnswerDigits(kFreeRecordsAt, kFreeRecordsDigits) : -1;
    return true;
}

}  // namespace korvel::legacy
