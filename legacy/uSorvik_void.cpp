// TSorvik: the emergency void of an open receipt, barcodes, the raw commands and the status.
#include <stdexcept>

#include "legacy/printer_text.h"
#include "legacy/uSorvik.h"

namespace korvel::legacy {

namespace {

// Both limits are inclusive, and codes within them fit the uint8_t that send receives.
constexpr int kFirstRawCommand = 33;
constexpr int kLastRawCommand = 120;
constexpr size_t kBarcodeTextWidth = 42;
constexpr const char* kEmergency = "Emergency fiscal receipt";

// Runs body and turns a standard exception into a std::runtime_error that names the method. Nested
// uses add up: an error "x" in TryToVoid leaves FiscalBonOperation with both prefixes before "x".
template <class Body>
bool rethrow_as(const char* name, Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in \"") + name + "\" metod : " + e.what());
    }
}

}  // namespace

// Tries command 60 where the variant has it, then asks for the receipt status whatever the
// outcome. A receipt still open is closed in another way, and that result replaces the first. If
// the status cannot be read or shows neither -1 nor 1, the result of command 60 stands.
bool TSorvik::CANCEL_FRECEIPT() {
    SetPrinterFormats();
    const SorvikVariant& v = variant();
    if (!v.cancel_served) return refuse("Wrong printer model");
    bool result = v.cancel_command && send(60);
    int32_t open = 0, items = 0;
    double amount = 0, tender = 0;
    if (FiscalCloseStatus(true, open, items, amount, tender)) {
        int32_t all_receipts = 0;
        // A value of -1 is a non-fiscal receipt, which is simply closed; 1 is a fiscal one, which
        // has to be voided. Any tender above zero counts as paid.
        if (open == -1) result = CloseNonFiscalCheck(all_receipts);
        else if (open == 1) result = FiscalBonOperation(tender > 0);
    }
    return result;
}

bool TSorvik::FiscalBonOperation(bool Paid) {
    SetPrinterFormats();
    // A receipt with a payment on it is not voided: the result is false and TryToVoid is not
    // called.
    return rethrow_as("FiscalBonOperation", [&] { return !Paid && TryToVoid(); });
}

bool TSorvik::TryToVoid() {
    SetPrinterFormats();
    return rethrow_as("TryToVoid", [&] {
        bool can_void = false, invoice = false;
        // All eight sums start at zero. A variant with four groups fills only the first four, and
        // the loop below skips the rest.
        double sums[8] = {};
        if (variant().eight_groups) {
            std::string number;
            if (!GetCurrentCheckInfo(can_void, sums[0], sums[1], sums[2], sums[3], sums[4], sums[5], sums[6], sums[7],
                                     invoice, number))
                return false;
        } else {
            int32_t number = 0;
            if (!GetCurrentCheckInfo(can_void, invoice, sums[0], sums[1], sums[2], sums[3], number)) return false;
        }
        if (!can_void) return false;
        // Each group with a positive sum gets its own negative line; index 2 is group C. The first
        // failure stops the work, and lines already sent for earlier groups remain.
        for (int g = 0; g < 8; ++g)
            if (sums[g] > 0 && !VoidTaxGroup(static_cast<char16_t>(u'A' + g), sums[g])) return false;
        // The total comes after the void lines, because it has to close a receipt whose group sums
        // were already taken back.
        TTotalInfo closing{kEmergency, "closing.", u'P', u'+', u'P', 0};
        if (!Total(closing)) return false;
        // An invoice stays open until its client data is printed: the receipt is not cancelled.
        if (invoice) return refuse("Missing client information\r\nPlease print client information");
        if (!CloseFiscalCheck()) return refuse("Unsuccessful receipt closing - CloseFiscalCheck.");
        return true;
    });
}

bool TSorvik::VoidTaxGroup(char16_t Group, double Sum) {
    SetPrinterFormats();
    // Standard exceptions end here as false, so TryToVoid stops on its ordinary failure path and
    // adds no prefix.
    try {
        TSellInfo2 line{kEmergency, "voiding.", Group, u'-', Sum, 1, 0};
        if (SellQ(line)) return true;
        return refuse("Error voiding receipt - group \"" + std::string(1, static_cast<char>(Group)) + "\".");
    } catch (const std::exception&) {
        return false;
    }
}

bool TSorvik::PRINT_BARCODE(uint8_t bcdType, const std::u16string& bcdDATA) {
    SetPrinterFormats();
    if (!variant().barcode) return refuse("Wrong printer model");
    std::u16string data;
    switch (bcdType) {
        case 1:
        case 2:
            // Type 1 takes exactly 7 characters and type 2 exactly 12; other lengths fail without
            // a command. Whether they are digits is not checked.
            if (bcdDATA.size() != (bcdType == 1 ? 7u : 12u)) return false;
            data = bcdDATA;
            break;
        case 3: {
            // A character outside 32..127 sends the command without data: the printer refuses it.
            bool printable = true;
            for (char16_t c : bcdDATA) printable = printable && c >= 32 && c <= 127;
            if (!printable) return send(84);
            data = cut(bcdDATA, kBarcodeTextWidth);
            break;
        }
        case 4:
        case 5:
            data = bcdDATA;
            break;
        default:
            return false;
    }
    // Type 1 with "1234567" sends "1,1234567".
    return send(84, std::to_string(bcdType) + "," + to_code_page(data, kCodePage));
}

// Both raw commands hand back the answer the driver holds: after a refused code, or when no
// answer came, that of the exchange before.
bool TSorvik::CUSTOM_CMD_1(int32_t Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR) {
    bool result = false;
    if (Cmd >= kFirstRawCommand && Cmd <= kLastRawCommand) {
        // Standard exceptions from the conversion or the exchange become false, so the held answer
        // is still handed back. CUSTOM_CMD_2 lets them through to its caller.
        try {
            SetPrinterFormats();
            const std::string data = system_to_code_page(INPUT_STR, kCodePage);
            result = send(static_cast<uint8_t>(Cmd), data);
        } catch (const std::exception&) {
            result = false;
        }
    }
    OUTPUT_STR = held_answer();
    return result;
}

std::string TSorvik::CUSTOM_CMD_2(int32_t Cmd, std::u16string& INPUT_STR) {
    if (Cmd >= kFirstRawCommand && Cmd <= kLastRawCommand) {
        SetPrinterFormats();
        // The result of send is dropped, so the returned text alone does not show whether this
        // exchange succeeded.
        send(static_cast<uint8_t>(Cmd), to_code_page(INPUT_STR, kCodePage));
    }
    return held_answer();
}

}  // namespace korvel::legacy
