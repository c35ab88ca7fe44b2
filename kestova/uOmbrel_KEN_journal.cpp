// The Kenya adapter: the journal download that precedes a Z report.
#include "kestova/amount_text.h"
#include "kestova/uErrLog.h"
#include "kestova/uOmbrel_KEN.h"
#include "kestova/uZReport.h"
#include "link/KStrParser.h"
#include "opos/device_key.h"
#include "opos/device_models.h"
#include "opos/device_settings.h"
#include "opos/journal_folder.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

namespace device_key = opos::device_key;
namespace key_value = opos::device_value;

// Copies the printer's journal to a file before a Z report and has the printer erase it only after
// that. Settings under the device key say whether this is wanted and which folder takes the files.
// getAndEraseJournal checks the folder first, then asks the printer how much there is, and hands
// the transfer itself to a TfmZReport that borrows the adapter's driver. A false result leaves its
// cause in journalFailure_, which the next call clears.
std::string kenya_key() {
    return opos::device_key_path(rtl::utf16_to_utf8(opos::only_device_of(opos::ServiceObject::Kestova).device_name));
}

// "ZReportsFolder": only an absolute folder; a path from the settings is used as a path and
// nothing else.
bool ReadZReportsFolder(std::u16string& folder) {
    const std::optional<std::u16string> text = device_key::read_exact_text(kenya_key(), key_value::kZReportsFolder);
    // The order matters: a missing or empty value must be ruled out before its first character is
    // read. folder is written only on success.
    if (!text || text->empty() || (*text)[0] != u'/') return false;
    folder = *text;
    return true;
}

}  // namespace

bool TOmbrel_KEN::itIsInternalZRep() {
    const std::optional<uint32_t> value = device_key::read_exact_dword(kenya_key(), key_value::kInternalZReport);
    // Compared as a signed number, so 0xFFFFFFFF counts as -1 and gives false, as 0 and a missing
    // value do.
    return value && static_cast<int32_t>(*value) > 0;
}

bool TOmbrel_KEN::getJournalInformation(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines,
                                        int32_t& FreeBytes, int32_t& TotBytes) {
    int32_t* const outputs[] = {&Num, &Cnt, &Line, &TotLines, &FreeBytes, &TotBytes};
    // Zeroed first, so a call that fails leaves no number from an earlier one in the caller's
    // variables.
    for (int32_t* out : outputs) *out = 0;
    try {
        std::u16string request = u"I", answer;
        if (!myFP || !myFP->CUSTOM_CMD_1(120, request, answer)) return false;
        link::KStrParser::TStrings pieces;
        // Anything from the first NUL on is cut off; without a NUL, find gives npos and the whole
        // answer is kept. "5,2,1,40,900,600" then gives TotLines 40 and TotBytes 600, and pieces
        // after the sixth are ignored.
        link::KStrParser::WS2Strings(answer.substr(0, answer.find(u'\0')), pieces, {u","});
        for (size_t i = 0; i < pieces.size() && i < 6; ++i) {
            if (pieces[i].empty()) continue;
            const std::optional<int64_t> value = read_whole(pieces[i]);
            if (!value || *value < INT32_MIN || *value > INT32_MAX) return false;
            *outputs[i] = static_cast<int32_t>(*value);
        }
        return pieces.size() >= 6 && !pieces[5].empty();
    } catch (...) {
        return false;
    }
}

bool TOmbrel_KEN::getAndEraseJournal() {
    journalFailure_.clear();
    // A download that never began gets the line in the log a download gets when it ends.
    const auto fail = [this](const std::string& cause, const char* next) {
        journalFailure_ = zreport_failure(cause, kNothingDownloaded, next);
        WriteLogLineEx(LogFolder, "TfmZReport: " + journalFailure_);
        return false;
    };
    try {
        std::u16string folder;
        if (!ReadZReportsFolder(folder))
            return fail("the device key's \"ZReportsFolder\" names no absolute folder for the journal",
                        "Choose the journal folder in brisola, then print the Z report again.");
        const std::string path = rtl::utf16_to_utf8(folder);
        if (!opos::make_journal_folder(path))
            return fail("the journal folder " + path + " cannot be made or is no folder",
                        "Check the folder and that the service objects' group may write it, then print the Z "
                        "report again.");
        JournalInformation info;
        if (!getJournalInformation(info.Num, info.Cnt, info.Line, info.TotLines, info.FreeBytes, info.TotBytes)) {
            // getJournalInformation is false without a driver too, so myFP is tested before its
            // message is fetched.
            const std::string said = myFP ? rtl::utf16_to_utf8(myFP->LastErrorMessage()) : std::string();
            return fail("the printer gave no journal information (command 120 \"I\")" +
                            (said.empty() ? std::string() : ": " + said),
                        kCheckThePrinter);
        }
        // An empty journal has nothing to keep and nothing to erase.
        if (info.TotLines == 0) return true;
        TfmZReport fmZReport(make_zreport_view());
        fmZReport.info = info;
        fmZReport.tmpFolderName = folder;
        // Only lent: myFP stays the owner, so the driver must not be dropped or replaced while
        // ShowModal runs.
        fmZReport.tmpFP = myFP.get();
        if (fmZReport.ShowModal()) return true;
        // Copied because fmZReport and its text end with this block.
        journalFailure_ = fmZReport.failure();
        return false;
    } catch (const std::exception& e) {
        return fail(std::string("the journal download failed: ") + e.what(), kCheckThePrinter);
    } catch (...) {
        return fail("the journal download failed", kCheckThePrinter);
    }
}

}  // namespace korvel::kestova
