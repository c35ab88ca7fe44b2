// TFP_KENYA: the electronic journal: plain and compressed line reads, portions, the download
// into a file with its digests, the erase and the file digests.
#include "legacy/answer_items.h"
#include "legacy/amount_text.h"
#include "legacy/file_digests.h"
#include "legacy/printer_text.h"
#include "legacy/uFP_Kenya.h"

namespace korvel::legacy {

namespace {

// Journal commands in these methods go out under this one number; the first letter of the data
// picks the operation.
constexpr uint8_t kJournal = 120;
constexpr size_t kShaDigits = 40;
// A byte after the escape 0x7F is either another 0x7F, meaning that byte itself, or 0x80 plus a
// count of blanks, so 0x7F 0x85 stands for five blanks.
constexpr uint8_t kEscape = 0x7F;
constexpr uint8_t kBlanksBase = 0x80;
constexpr const char* kNoLine = "No journal line found";

// Drops the two leading characters of an answer, so "P,text" gives "text". The size check makes an
// answer of two characters or fewer give an empty string.
std::string from_third(const std::string& answer) { return answer.size() > 2 ? answer.substr(2) : std::string(); }

}  // namespace

bool TFP_KENYA::GET_JOURNAL_INFO(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines, int32_t& FreeBytes,
                                 int32_t& TotBytes) {
    if (!type_gate(true) || !model_gate(kReportModels)) return false;
    int32_t* counters[] = {&Num, &Cnt, &Line, &TotLines, &FreeBytes, &TotBytes};
    // Zeroed after the gates and before the command: a refused gate leaves the caller's values,
    // while a failed send leaves zeros.
    for (int32_t* c : counters) *c = 0;
    if (!send_bytes(kJournal, "I")) return false;
    const TStringList items = answer_items();
    for (size_t i = 0; i < std::size(counters); ++i) take_item(items, i, *counters[i], read_integer);
    return true;
}

// The plain line reads share this exchange and differ only in the data they send. RespData is
// cleared first, so it stays empty on failure.
bool TFP_KENYA::journal_line(const std::u16string& data, std::u16string& RespData) {
    RespData.clear();
    if (!send(kJournal, data)) return false;
    const std::string answer = GetFAnswer2String();
    // An empty answer is refused here too, because index 0 of an empty string reads as a zero
    // character.
    if (answer[0] != 'P') return refuse(kNoLine);
    RespData = from_code_page(from_third(answer), kCodePage);
    return true;
}

bool TFP_KENYA::GET_JOURNAL_LINE(int32_t LineNumber, std::u16string& RespData) {
    return journal_line(u"F," + decimal(LineNumber), RespData);
}

bool TFP_KENYA::GET_FIRST_JOURNAL_LINE(std::u16string& RespData) { return journal_line(u"F", RespData); }

bool TFP_KENYA::GET_NEXT_JOURNAL_LINE(std::u16string& RespData) { return journal_line(u"N", RespData); }

// Expands one portion byte by byte and counts its lines: "A", 0x7F, 0x83, "B" becomes "A   B". A
// break is added after the last byte as well, so empty input gives one line and input that ends in
// a line feed counts one more, empty line.
std::u16string TFP_KENYA::GET_COMPRESSED(const std::string& trgt, int32_t& LineCount) {
    LineCount = 0;
    std::string out;
    bool escaped = false;
    for (const char c : trgt) {
        const auto b = static_cast<uint8_t>(c);
        if (escaped) {
            escaped = false;
            // After an escape, 0x80 or any lower byte except 0x7F adds nothing to the text.
            if (b == kEscape) out += static_cast<char>(kEscape);
            else if (b > kBlanksBase) out.append(b - kBlanksBase, ' ');
        } else if (b == kEscape) {
            escaped = true;
        } else if (b == '\n') {
            out += "\r\n";
            ++LineCount;
        } else {
            out += c;
        }
    }
    out += "\r\n";
    ++LineCount;
    // Conversion comes last because the escape and the blank counts are raw byte values, to be
    // handled before they are read as characters.
    return from_code_page(out, kCodePage);
}

bool TFP_KENYA::GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount) {
    RespData.clear();
    if (!send_bytes(kJournal, "f")) return false;
    const std::string answer = GetFAnswer2String();
    // A journal that fits one portion comes whole with the first answer.
    if (answer[0] == 'F') return last_portion(answer, RespData, LineCount);
    RespData = GET_COMPRESSED(from_third(answer), LineCount);
    return true;
}

// Fills the text and the count before it refuses, so a caller can still find the final lines in
// RespData although the call ends in refuse. A lone "F" leaves the count at 0.
bool TFP_KENYA::last_portion(const std::string& answer, std::u16string& RespData, int32_t& LineCount) {
    LineCount = 0;
    if (answer.size() > 1) RespData = GET_COMPRESSED(from_third(answer), LineCount);
    return refuse(kNoLine);
}

bool TFP_KENYA::GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) {
    RespData.clear();
    if (!send_bytes(kJournal, "n")) return false;
    const std::string answer = GetFAnswer2String();
    if (answer[0] == 'F') return last_portion(answer, RespData, LineCount);
    // Only an answer that starts with "P" has a two-character prefix to drop; any other is
    // expanded from its first byte.
    RespData = GET_COMPRESSED(answer[0] == 'P' ? from_third(answer) : answer, LineCount);
    return true;
}

// All or nothing: RespData is set only after LineCount reads have succeeded, and a failure on the
// way discards the lines gathered by this call.
bool TFP_KENYA::GET_NEXT_JPORTION(int32_t LineCount, std::u16string& RespData) {
    RespData.clear();
    if (LineCount <= 0) return false;
    std::string portion;
    for (int32_t i = 0; i < LineCount; ++i) {
        if (!send_bytes(kJournal, "N")) return false;
        const std::string answer = GetFAnswer2String();
        if (answer[0] != 'P') return refuse(kNoLine);
        portion += from_third(answer) + "\r\n";
    }
    RespData = from_code_page(portion, kCodePage);
    return true;
}

bool TFP_KENYA::GET_JOURNAL(bool ReadAndErase, const std::u16string& FileName, std::u16string& CRC32,
                            std::u16string& SHA1) {
    if (!type_gate(true) || !model_gate(kReportModels)) return false;
    std::string crc, sha;
    switch (download_journal(FileName, crc, sha)) {
        // CRC32 and SHA1 keep the caller's values in this case, while the other failures clear
        // them.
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
    CRC32 = from_code_page(crc, kCodePage);
    SHA1 = from_code_page(sha, kCodePage);
    // The erase is reached only after a finished download, and the digest just computed goes with
    // it. Both digests are already stored, so the caller has them even if the erase fails.
    if (!ReadAndErase) return true;
    return send_bytes(kJournal, "E," + (PrinterInfo.PrnModel == 2 ? crc : sha));
}

bool TFP_KENYA::ERASE_JOURNAL(const std::u16string& SIGN) {
    if (!type_gate(true) || !model_gate(kReportModels)) return false;
    // The same data as the erase in GET_JOURNAL: model 2 gets the sign whole, other models at most
    // 40 characters of it, the length of a SHA-1 digest in hex.
    return send(kJournal, u"E," + (PrinterInfo.PrnModel == 2 ? SIGN : cut(SIGN, kShaDigits)));
}

std::u16string TFP_KENYA::GET_CRC32(const std::u16string& trgtFile) {
    return from_code_page(crc32_digits(FileCrc32(trgtFile)), kCodePage);
}

std::u16string TFP_KENYA::GET_SHA1(const std::u16string& trgtFile) {
    // The qualifier is needed: inside the class the bare name finds this method before the free
    // function.
    return from_code_page(legacy::GET_SHA1(trgtFile), kCodePage);
}

}  // namespace korvel::legacy
