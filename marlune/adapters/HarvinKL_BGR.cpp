#include "marlune/adapters/HarvinKL_BGR.h"

#include <array>

#include "opos/device_models.h"

namespace korvel::marlune {

namespace {

using com::VARIANT;

constexpr std::array<StatusRule, 20> kStatusRules{{
    {5, 5, true, 208},   // error reading the fiscal memory
    {5, 4, false, 208},  // tax rates never entered
    {5, 2, true, 208},   // last fiscal-memory record failed
    {5, 1, false, 208},  // fiscal memory not formatted
    {5, 0, true, 208},   // fiscal memory read-only
    {0, 6, true, 201},   // cover open
    {0, 4, true, 208},   // printing mechanism failure
    {0, 2, true, 209},   // clock not set
    {0, 1, true, 106},   // invalid command code
    {0, 0, true, 106},   // syntax error in the data
    {1, 6, true, 208},   // internal tax terminal not answering
    {1, 5, true, 208},   // service receipt with rotated text open
    {1, 4, true, 208},   // RAM destroyed after power on
    {1, 3, true, 209},   // battery low, clock reset
    {1, 1, true, 207},   // command not allowed in the current fiscal mode
    {2, 0, true, 203},   // no paper
    {4, 4, true, 208},   // fiscal memory full
    {4, 2, false, 208},  // serial and fiscal-memory numbers not programmed
    {4, 1, false, 208},  // tax number not set
    {4, 0, true, 208},   // error writing the fiscal memory
}};

// What stops a reset before it touches an open receipt.
constexpr std::array<StatusRule, 19> kResetRules{{
    {5, 5, true, 208}, {5, 4, false, 208}, {5, 2, true, 208},  {5, 1, false, 208}, {5, 0, true, 208},
    {0, 4, true, 208}, {0, 1, true, 208},  {0, 0, true, 208},  {1, 6, true, 208},  {1, 5, true, 208},
    {1, 4, true, 208}, {4, 4, true, 208},  {4, 2, false, 208}, {4, 1, false, 208}, {4, 0, true, 208},
    {0, 2, true, 209}, {1, 3, true, 209},  {0, 6, true, 201},  {2, 0, true, 203},
}};

constexpr HarvinProfile kProfile{
    .contract = &sorvik_contract,
    .groups = opos::kHarvinBulgariaTaxGroups,
    .first_group_letter = u'\u0410',  // Cyrillic А
    .line_width = 46,
    .status_rules = kStatusRules,
    .reset_rules = kResetRules,
    .silent_after_ms = 3200,  // Sorvik would wait 120 s; Pelmora's port gives up after 3.2 s
    .enabled_groups = "OUTPUT_EnabledT",
    .invoice_receipt = "CMD_48_0_1",
    .client_number = "CMD_57_0_1",
    .payment = "CMD_53_0_1",
    .duplicate = "CMD_109_0_0",
    .sale = "CMD_49_12_7",
    .sale_with_amount = "CMD_49_12_4",
    .sale_with_percentage = "CMD_49_12_1",
    .refund = "CMD_49_6_1",
    .day_info = "CMD_110_0_0",
    .gross_totals = "CMD_114_1_1",
    .net_totals = "CMD_114_2_1",
    .closure_number = "LastFiscNum",
    .closure_error = "ErrCode",
    .receipt_status_option = u"",
    .last_closure_option = u"",
    .report_extension = false,
    .daily_report_extra = false,
    .refund_as_one_piece = false,
    .custom_input_in_out = false,
    .service_receipt = true,
    .reset_ends_at_non_fiscal = false,
    .decimal_receipt_amounts = false,
};

// Any Bulstat closes an open invoice receipt.
constexpr char16_t kInvoiceClientNumber[] = u"111111111";

}  // namespace

HarvinKL_BGR::HarvinKL_BGR() : HarvinAdapter(kProfile) {}

int32_t HarvinKL_BGR::connect(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                              int32_t tcpPort) {
    if (kind == 1) {
        try {
            myFP.call("INIT_Ex1", {VARIANT(port), VARIANT(baudRate)});
        } catch (const ServerCallFailed&) {
            return kAdapterNoConnection;
        }
        return 0;
    }
    if (kind == 2) {
        myFP.call("INIT_EX2", {text_arg(ipAddress), number_arg(tcpPort)});
        return 0;
    }
    return kAdapterNoConnection;
}

int32_t HarvinKL_BGR::settle_open_receipt() {
    if (myFP.call("CMD_53_0_1", {text_arg(u"P"), text_arg(u"")}).Result == 0 && myFP.call("CMD_56_0_0").Result == 0)
        return 0;
    if (myFP.answer_lost()) return kExchangeFailed;
    // Still open: an invoice needs the client's number before it closes.
    MemberAnswer receipt = myFP.call("CMD_103_0_0");
    if (receipt.Result != 0 || !starts_with(receipt.output("Inv"), u'1')) return 208;
    if (myFP.call("CMD_57_0_1", {text_arg(kInvoiceClientNumber)}).Result != 0) return 208;
    myFP.call("CMD_56_0_0");
    return 0;
}

int32_t HarvinKL_BGR::getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                                        std::u16string* firmwareDate, std::u16string* firmwareTime,
                                        std::u16string* checksum, std::u16string* switches,
                                        std::u16string* serialNumber, std::u16string* fiscalMemoryNumber) {
    return offline_on_failure([&] {
        MemberAnswer info = myFP.call("CMD_90_0_0");
        if (info.Result != 0) return info.Result;
        std::array<std::u16string*, 8> buffers{printerName, firmwareRevision, firmwareDate, firmwareTime,
                                               checksum,    switches,         serialNumber, fiscalMemoryNumber};
        for (size_t i = 0; i < buffers.size(); ++i) copy_if_wanted(info.outputs[i], buffers[i]);
        return 0;
    });
}

}  // namespace korvel::marlune
