// TSorvik: the electronic journal of the journal models (command 120).
#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/uSorvik.h"

namespace korvel::legacy {

namespace {

// Both journal calls refuse a model without a journal before command 120 goes out, then either
// read the counters or download the journal and, on request, finish with two more commands.
constexpr const char* kUnsupported = "Wrong printer model or unsupported command";

}  // namespace

bool TSorvik::JS_NEEDED() const { return variant().journal; }

bool TSorvik::GET_JOURNAL_INFO(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines, int32_t& FreeBytes,
                               int32_t& TotBytes) {
    SetPrinterFormats();
    if (!variant().journal) return refuse(kUnsupported);
    int32_t* counters[] = {&Num, &Cnt, &Line, &TotLines, &FreeBytes, &TotBytes};
    // Cleared before sending, so a failed command leaves zeros, while a refused model leaves the
    // caller's values untouched.
    for (int32_t* c : counters) *c = 0;
    if (!send(120, "I")) return false;
    const TStringList items = answer_items();
    for (size_t i = 0; i < std::size(counters); ++i) take_item(items, i, *counters[i], read_integer);
    return true;
}

bool TSorvik::GET_JOURNAL(bool ReadAndErase, bool, const std::u16string& FileName, std::string& CRC32,
                          std::string& SHA1) {
    SetPrinterFormats();
    if (!variant().journal) return refuse(kUnsupported);
    switch (download_journal(FileName, CRC32, SHA1)) {
        case Download::NoLine:
            return false;
        case Download::FirstReadFailed:
        case Download::Failed:
            CRC32.clear();
            SHA1.clear();
            return false;
        case Download::Done:
            break;
    }
    if (!ReadAndErase) return true;
    // "E" goes out only if "PS" succeeded. A failure here returns false although the download is
    // done.
    return send(120, "PS") && send(120, "E");
}

}  // namespace korvel::legacy
