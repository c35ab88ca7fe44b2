// The Kenya adapter: the journal download that precedes a Z report.
#include "kestova/amount_text.h"
#include "kestova/uOmbrel_KEN.h"
#include "kestova/uZReport.h"
#include "link/KStrParser.h"
#include "platform/opos/device_key.h"
#include "platform/opos/device_settings.h"
#include "platform/opos/journal_folder.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

namespace device_key = opos::device_key;
namespace key_value = opos::device_value;

std::string kenya_key() { return opos::device_key_path(opos::device_name::kOmbrelKenya); }

// "ZReportsFolder": only an absolute folder; a path from the settings is used as a path and
// nothing else.
bool ReadZReportsFolder(std::u16string& folder) {
    const std::optional<std::u16string> text = device_key::read_exact_text(kenya_key(), key_value::kZReportsFolder);
    if (!text || text->empty() || (*text)[0] != u'/') return false;
    folder = *text;
    return true;
}

}  // namespace

bool TOmbrel_KEN::itIsInternalZRep() {
    const std::optional<uint32_t> value = device_key::read_exact_dword(kenya_key(), key_value::kInternalZReport);
    return value && static_cast<int32_t>(*value) > 0;
}

bool TOmbrel_KEN::getJournalInformation(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines,
                                        int32_t& FreeBytes, int32_t& TotBytes) {
    int32_t* const outputs[] = {&Num, &Cnt, &Line, &TotLines, &FreeBytes, &TotBytes};
    for (int32_t* out : outputs) *out = 0;
    try {
        std::u16string request = u"I", answer;
        if (!myFP || !myFP->CUSTOM_CMD_1(120, request, answer)) return false;
        link::KStrParser::TStrings pieces;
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
    const auto failed = [this](std::string why) {
        journalFailure_ = std::move(why);
        return false;
    };
    try {
        std::u16string folder;
        if (!ReadZReportsFolder(folder))
            return failed("the device key has no absolute folder in \"ZReportsFolder\" for the journal");
        if (!opos::make_journal_folder(rtl::utf16_to_utf8(folder)))
            return failed("the journal folder " + rtl::utf16_to_utf8(folder) + " cannot be made or written");
        JournalInformation info;
        if (!getJournalInformation(info.Num, info.Cnt, info.Line, info.TotLines, info.FreeBytes, info.TotBytes))
            return failed("the printer gave no journal information (it did not answer, or refused the request: check that it is on and its cable)");
        // An empty journal has nothing to keep and nothing to erase.
        if (info.TotLines == 0) return true;
        TfmZReport fmZReport(make_zreport_view());
        fmZReport.info = info;
        fmZReport.tmpFolderName = folder;
        fmZReport.tmpFP = myFP.get();
        if (!fmZReport.ShowModal())
            return failed("the journal did not come whole into " + rtl::utf16_to_utf8(folder) +
                          ", or the printer did not erase it");
        return true;
    } catch (const std::exception& e) {
        return failed(std::string("the journal download failed: ") + e.what());
    } catch (...) {
        return failed("the journal download failed");
    }
}

}  // namespace korvel::kestova
