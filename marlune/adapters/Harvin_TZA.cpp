#include "marlune/adapters/Harvin_TZA.h"

#include <array>

#include "opos/device_models.h"

namespace korvel::marlune {

namespace {

using com::VARIANT;

// The model code Pelmora accepts for this printer.
constexpr int32_t kModelIndex = 7300;
// customCMD command that reads the cash drawer.
constexpr int32_t kDrawerCommand = 500;

constexpr std::array<StatusRule, 18> kStatusRules{{
    {5, 5, true, 208},   // error reading the fiscal memory
    {5, 4, false, 208},  // tax rates never entered
    {5, 2, true, 208},   // last fiscal closure not OK
    {5, 1, false, 208},  // fiscal memory not formatted
    {5, 0, true, 208},   // fiscal memory read-only
    {0, 6, true, 201},   // cover open
    {0, 4, true, 208},   // printing mechanism failure
    {0, 2, true, 209},   // clock needs setting
    {0, 1, true, 106},   // invalid command code
    {0, 0, true, 106},   // syntax error in the data
    {1, 4, true, 208},   // RAM failure after power on
    {1, 3, true, 209},   // battery low
    {1, 1, true, 207},   // command not allowed in the current fiscal mode
    {2, 0, true, 203},   // no paper
    {4, 4, true, 208},   // fiscal memory full
    {4, 2, false, 208},  // serial number not set
    {4, 1, false, 208},  // TIN and VRN not set
    {4, 0, true, 208},   // error writing the fiscal memory
}};

// What stops a reset before it touches an open receipt.
constexpr std::array<StatusRule, 17> kResetRules{{
    {5, 5, true, 208},
    {5, 4, false, 208},
    {5, 2, true, 208},
    {5, 1, false, 208},
    {5, 0, true, 208},
    {0, 4, true, 208},
    {0, 1, true, 208},
    {0, 0, true, 208},
    {1, 4, true, 208},
    {4, 4, true, 208},
    {4, 2, false, 208},
    {4, 1, false, 208},
    {4, 0, true, 208},
    {2, 0, true, 203},
    {0, 6, true, 201},
    {0, 2, true, 209},
    {1, 3, true, 209},
}};

constexpr HarvinProfile kProfile{
    .contract = &pelmora_contract,
    .groups = opos::kHarvinTanzaniaTaxGroups,
    .first_group_letter = u'A',
    .line_width = 42,
    .status_rules = kStatusRules,
    .reset_rules = kResetRules,
    // Pelmora's port ends a read after its read time-out already (in tests of a damaged line
    // KORVEL_PELMORA_SILENT_AFTER_MS shortens it, in the server's environment).
    .silent_after_ms = 0,
    .enabled_groups = "OUTPUT_EnabledSwitches",
    .invoice_receipt = "",
    .client_number = "",
    .payment = "CMD_53_0_0",
    .duplicate = "CMD_109_0",
    .sale = "CMD_49_0_11",
    .sale_with_amount = "CMD_49_0_3",
    .sale_with_percentage = "CMD_49_0_6",
    .refund = "CMD_49_0_11",
    .day_info = "CMD_110_0",
    .gross_totals = "CMD_114_2",
    .net_totals = "CMD_114_4",
    .closure_number = "Closure",
    .closure_error = "",
    .receipt_status_option = u"T",
    .last_closure_option = u"0",
    .report_extension = true,
    .daily_report_extra = true,
    .refund_as_one_piece = true,
    .custom_input_in_out = true,
    .service_receipt = false,
    .reset_ends_at_non_fiscal = true,
    .decimal_receipt_amounts = true,
};

}  // namespace

Harvin_TZA::Harvin_TZA() : HarvinAdapter(kProfile) {}

int32_t Harvin_TZA::connect(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                            int32_t tcpPort) {
    if (kind == 1) {
        int32_t result = myFP.call("INIT_MY_FP", {VARIANT(port), VARIANT(baudRate), VARIANT::boolean(false),
                                                  VARIANT::boolean(false), VARIANT(kModelIndex)})
                             .Result;
        if (result < 0) return kAdapterNoConnection;
        if (result == 0 && myFP.call("CONNECT_TO_PRINTER").Result == kExchangeFailed) return kAdapterNoConnection;
        return 0;
    }
    if (kind == 2) {
        if (myFP.call("INIT_MY_FP2", {text_arg(ipAddress), number_arg(tcpPort)}).Result != 0)
            return kAdapterNoConnection;
        if (myFP.call("CONNECT_TO_PRINTER").Result == kExchangeFailed) return kAdapterNoConnection;
        return 0;
    }
    return kAdapterNoConnection;
}

int32_t Harvin_TZA::settle_open_receipt() {
    if (myFP.call("CMD_53_0_1").Result != 0) return myFP.answer_lost() ? kExchangeFailed : 208;
    myFP.call("CMD_56_0_0");
    return 0;
}

void Harvin_TZA::Release() {
    if (!myFP) return;
    // The link belongs to the server object: close it before letting go.
    try {
        myFP.call("CLOSE_CONNECTION");
    } catch (const ServerCallFailed&) {
    }
    HarvinAdapter::Release();
}

int32_t Harvin_TZA::getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                                      std::u16string* firmwareDate, std::u16string* firmwareTime,
                                      std::u16string* checksum, std::u16string* switches, std::u16string* serialNumber,
                                      std::u16string* fiscalMemoryNumber) {
    return offline_on_failure([&] {
        MemberAnswer info = myFP.call("CMD_90_0_0");
        if (info.Result != 0) return info.Result;
        const std::u16string& firmware = info.output("FwRev_FwDate");
        copy_if_wanted(info.output("PrinterName"), printerName);
        copy_if_wanted(substring(firmware, 0, 4), firmwareRevision);
        copy_if_wanted(substring(firmware, 5), firmwareDate);
        copy_if_wanted(u"", firmwareTime);
        copy_if_wanted(info.output("Chk"), checksum);
        copy_if_wanted(info.output("ConfigSwitches"), switches);
        copy_if_wanted(info.output("Serial"), serialNumber);
        copy_if_wanted(u"", fiscalMemoryNumber);
        return 0;
    });
}

int32_t Harvin_TZA::customCMD(int32_t command, std::u16string& buffer, int32_t capacity) {
    if (command != kDrawerCommand) return HarvinAdapter::customCMD(command, buffer, capacity);
    return offline_on_failure([&] {
        bool drawerOpen = false;
        int32_t result = fresh_status_bit(myFP, 1, 5, drawerOpen);
        if (result == 0) copy_bounded(drawerOpen ? u"1" : u"0", buffer, capacity);
        return result;
    });
}

}  // namespace korvel::marlune
