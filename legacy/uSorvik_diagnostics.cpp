// TSorvik: diagnostic information with its three answer parsers, status bytes, the state and the
// sums of the receipt in progress, the last document and the diagnostic printout.
#include <cstdio>
#include <stdexcept>

#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/legacy_log.h"
#include "legacy/ResSorvik.h"
#include "legacy/uSorvik.h"

namespace korvel::legacy {

namespace {

// Masks for the third status byte in the answer to command 74, which callers read as FAnswer[2].
constexpr uint8_t kFiscalOpenBit = 0x08;
constexpr uint8_t kNonFiscalOpenBit = 0x20;

// Runs a parser; its failure is raised again with its name in front.
template <class Parse>
void parse_as(const char* name, Parse parse) {
    try {
        parse();
    } catch (const std::exception& e) {
        // The original exception type is lost here: callers see a runtime_error, whatever the
        // parser threw.
        throw std::runtime_error(std::string("Exception in \"") + name + "\" metod : " + e.what());
    }
}

// A lone zero byte counts as no answer. The parsers then return without touching the texts or
// Country.
bool empty_answer(const std::string& answer) { return answer.empty() || answer == std::string(1, '\0'); }

// Splits at the first blank, which stays with the front part: "1.00 01Jan20" puts "1.00 " into
// before and returns "01Jan20". Without a blank, before is emptied and the whole item is returned.
std::string after_blank(const std::string& item, std::string& before) {
    const size_t blank = item.find(' ');
    if (blank == std::string::npos) {
        before.clear();
        return item;
    }
    before = item.substr(0, blank + 1);
    return item.substr(blank + 1);
}

std::string two_decimals(double v) {
    char text[64];
    // The leading blank separates the number from the label that callers put in front. An amount
    // reported as -1 by AnswerAmount is printed as " -1.00".
    std::snprintf(text, sizeof text, " %.2f", v);
    return text;
}

}  // namespace

void TSorvik::GETD_BULGARIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country) {
    parse_as("GETD_BULGARIAN", [&] {
        // The answer parameter serves only for this test; the fields themselves come from
        // answer_items().
        if (empty_answer(answer)) return;
        const TStringList items = answer_items();
        // Country is the caller's variable, not part of out, so it keeps this value even when a
        // later step throws.
        Country = 6;
        // An empty item is treated like a missing one, so the text it would fill stays as it was.
        auto item = [&](size_t i) -> const std::string* { return i < items.size() && !items[i].empty() ? &items[i] : nullptr; };
        if (auto s = item(0)) out.fwrev = *s + ": ";
        // With "A" as item 0 and "1.00 01Jan20 1200" as item 1, fwrev becomes "A: 1.00 " and
        // fwDateTime "01Jan20 1200". If item 1 has no blank, its first 12 characters are the date
        // and fwrev gets nothing more.
        if (auto s = item(1)) {
            std::string revision;
            const std::string rest = after_blank(*s, revision);
            out.fwrev += revision;
            out.fwDateTime = revision.empty() ? s->substr(0, 12) : rest.substr(0, 12);
        }
        if (auto s = item(2)) out.CRC = *s;
        if (auto s = item(3)) out.switches = *s;
        if (auto s = item(4)) out.serial = *s;
        if (auto s = item(5)) out.fm = *s;
    });
}

void TSorvik::GETD_OLDBULGARIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country) {
    parse_as("GETD_OLDBULGARIAN", [&] {
        if (empty_answer(answer)) return;
        const TStringList items = answer_items();
        Country = 6;
        auto item = [&](size_t i) -> const std::string* { return i < items.size() && !items[i].empty() ? &items[i] : nullptr; };
        // Here one item holds both revision and date, so the checksum and switches come one place
        // earlier than in GETD_BULGARIAN. The country takes the place this frees, and serial and
        // fm keep theirs.
        if (auto s = item(0)) out.fwDateTime = after_blank(*s, out.fwrev);
        if (auto s = item(1)) out.CRC = *s;
        if (auto s = item(2)) out.switches = *s;
        // Replaces the default of 6. If the conversion throws, the texts read above survive but
        // serial and fm stay empty.
        if (auto s = item(3)) Country = read_integer(*s);
        if (auto s = item(4)) out.serial = *s;
        if (auto s = item(5)) out.fm = *s;
    });
}

void TSorvik::GetD_SERBIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country) {
    parse_as("GetD_SERBIAN", [&] {
        if (empty_answer(answer)) return;
        const TStringList items = answer_items();
        auto item = [&](size_t i) -> const std::string* { return i < items.size() && !items[i].empty() ? &items[i] : nullptr; };
        if (item(0)) {
            TStringList words;
            GetWordsFromRowZuno(0, items, words);
            // The first row must hold at least three words: at() throws for fewer, and the
            // remaining items are then not read.
            out.fwrev = words.at(0);
            out.fwDateTime = words.at(1) + " " + words.at(2);
        }
        if (auto s = item(1)) out.CRC = *s;
        if (auto s = item(2)) out.switches = *s;
        // Only the presence of item 3 matters; its content is not read. Without it Country keeps
        // the caller's value.
        if (item(3)) Country = 1000;
        if (auto s = item(4)) out.serial = *s;
        if (auto s = item(5)) out.fm = *s;
    });
}

bool TSorvik::GetDiagnosticInfo(bool CalcCRC, std::string& outfwrev, std::string& outCRC, int32_t& Country,
                                std::string& outfwDateTime, std::string& outSerialNum, std::string& outFMNum,
                                std::string& outSwitches) {
    SetPrinterFormats();
    // The printer type decides first; the model's row is consulted only when the type says
    // ByModel.
    const DiagnosticForm by_type = firmware().diagnostic;
    // This refusal leaves the output texts as the caller passed them, while an unknown form below
    // empties them through hand_out.
    if (by_type == DiagnosticForm::RefusedByType) return refuse("Wrong printer type");
    DiagnosticTexts texts;
    const auto hand_out = [&] {
        outfwrev = texts.fwrev;
        outCRC = texts.CRC;
        outfwDateTime = texts.fwDateTime;
        outSerialNum = texts.serial;
        outFMNum = texts.fm;
        outSwitches = texts.switches;
    };
    // A firmware without a parser cannot be read: refused before anything is sent.
    const DiagnosticForm form = by_type == DiagnosticForm::ByModel ? variant().diagnostic : by_type;
    if (form == DiagnosticForm::Unknown) {
        hand_out();
        return refuse(by_type == DiagnosticForm::ByModel ? "Wrong printer model" : "Wrong printer type");
    }
    bool result = false;
    try {
        if (send(90, CalcCRC ? "1" : "0")) {
            // Set before parsing, so the result tells whether the command succeeded. A parser
            // failure is logged, and the caller gets true with the texts read up to that point.
            result = true;
            const std::string answer = GetFAnswer2String();
            if (form == DiagnosticForm::Serbian) GetD_SERBIAN(answer, texts, Country);
            else if (form == DiagnosticForm::Old) GETD_OLDBULGARIAN(answer, texts, Country);
            else GETD_BULGARIAN(answer, texts, Country);
        }
    } catch (const std::exception& e) {
        WriteLegacyLogLine(std::string("Exception in \"GetDiagnosticInfo\" metod :") + e.what());
    }
    // Runs after a failure too, so the caller's old texts are replaced, by empty ones if nothing
    // was read.
    hand_out();
    return result;
}

bool TSorvik::GetStatus(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4,
                        uint8_t& S5) {
    SetPrinterFormats();
    return GET_STATUS(WaitForPrinter, S0, S1, S2, S3, S4, S5);
}

bool TSorvik::GET_STATUS(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4,
                         uint8_t& S5) {
    bool result = false;
    try {
        result = send(74, WaitForPrinter ? "W" : "X");
    } catch (const std::exception&) {
        result = false;
    }
    // The bytes are copied whether or not the command succeeded, so after a failure they are
    // whatever the link currently holds.
    S0 = FS0, S1 = FS1, S2 = FS2, S3 = FS3, S4 = FS4, S5 = FS5;
    return result;
}

bool TSorvik::FiscalCloseStatus(bool AskForCurrentAmount, int32_t& Open, int32_t& Items, double& Amount,
                                double& Tender) {
    SetPrinterFormats();
    send(74, "W");
    // The flags must be saved before command 76 is sent, because its answer takes the place of
    // this one in FAnswer.
    const uint8_t flags = FAnswer[2];
    if (!send(76, AskForCurrentAmount ? "T" : "")) return false;
    Open = AnswerDigits(0, 1);
    // A nonzero digit is refined by the flags: 1 for a fiscal receipt, -1 for a non-fiscal one.
    // With both bits set the later test wins and gives -1; with neither, the digit stands.
    if (Open != 0) {
        if (flags & kFiscalOpenBit) Open = 1;
        if (flags & kNonFiscalOpenBit) Open = -1;
    }
    // In "1,0012,1250,500" the digit at 0 is Open, the four from position 2 are Items, and fields
    // 3 and 4 are Amount and Tender. The fixed positions hold only while the first field is one
    // character wide.
    Items = AnswerDigits(2, 4);
    take(AnswerAmount(3), Amount);
    // Tender is touched only when the amount was asked for.
    if (AskForCurrentAmount) take(AnswerAmount(4), Tender);
    return true;
}

std::string TSorvik::CheckFCloseStat() {
    std::string report;
    try {
        SetPrinterFormats();
        send(74, "W");
        const uint8_t flags = FAnswer[2];
        if (send(76, "T")) {
            // With both bits set the fiscal line wins here, whereas FiscalCloseStatus gives -1 for
            // that case.
            if (flags & kFiscalOpenBit) report += std::string(ResSorvik::kFiscalCheck) + "\r\n";
            else if (flags & kNonFiscalOpenBit) report += std::string(ResSorvik::kNonFiscalCheck) + "\r\n";
            // Each line is built in full before it is appended, so a reader that throws leaves no
            // half line in the report.
            report += ResSorvik::kOpenChecks + (" " + std::to_string(AnswerDigits(0, 1))) + "\r\n";
            report += ResSorvik::kItems + (" " + std::to_string(AnswerDigits(2, 4))) + "\r\n";
            report += ResSorvik::kAmount + two_decimals(AnswerAmount(3)) + "\r\n";
            report += ResSorvik::kTender + two_decimals(AnswerAmount(4)) + "\r\n";
        }
    } catch (const std::exception&) {
        // the report ends where it stands
    }
    return report;
}

bool TSorvik::GetCurrentCheckInfo(bool& CanVoid, bool& Inv, double& A, double& B, double& C, double& D,
                                  int32_t& InvNumb) {
    SetPrinterFormats();
    // A failed command leaves every output untouched; the two longer overloads reset theirs first.
    if (!send(103)) return false;
    CanVoid = FAnswer[0] == '1';
    double* groups[] = {&A, &B, &C, &D};
    // Field 1 is the void flag, so field 2 goes to A and field 5 to D.
    for (int n = 2; n <= 5; ++n) take(AnswerAmount(n), *groups[n - 2]);
    if (const auto invoice = AnswerInteger(6)) Inv = *invoice == 1;
    take(AnswerInteger(7), InvNumb);
    return true;
}

namespace {

// Items from 1 on are whole numbers of hundredths, whatever output takes them.
TStringList checked_receipt_items(const TStringList& items) {
    for (size_t i = 1; i < items.size(); ++i)
        if (!items[i].empty()) read_hundredths(items[i]);
    return items;
}

}  // namespace

bool TSorvik::GetCurrentCheckInfo(bool& CanVoid, double& A, double& B, double& C, double& D, double& E, double& F,
                                  double& G, double& H, double& I) {
    SetPrinterFormats();
    double* groups[] = {&A, &B, &C, &D, &E, &F, &G, &H, &I};
    // Reset before sending, so after a failed command the caller sees false and zeros rather than
    // sums of an earlier receipt.
    CanVoid = false;
    for (double* g : groups) *g = 0;
    if (!send(103)) return false;
    const TStringList items = checked_receipt_items(answer_items());
    if (!items.empty() && !items[0].empty()) CanVoid = items[0] == "1";
    // Item 1 goes to A and item 9 to I.
    for (size_t i = 0; i < std::size(groups); ++i) take_item(items, i + 1, *groups[i], read_hundredths);
    return true;
}

bool TSorvik::GetCurrentCheckInfo(bool& CanVoid, double& A, double& B, double& C, double& D, double& E, double& F,
                                  double& G, double& H, bool& Inv, std::string& InvNumb) {
    SetPrinterFormats();
    double* groups[] = {&A, &B, &C, &D, &E, &F, &G, &H};
    CanVoid = Inv = false;
    for (double* g : groups) *g = 0;
    // Ten zeros stand for the number when the command fails.
    InvNumb = std::string(10, '0');
    if (!send(103)) return false;
    const TStringList items = checked_receipt_items(answer_items());
    if (!items.empty() && !items[0].empty()) CanVoid = items[0] == "1";
    for (size_t i = 0; i < std::size(groups); ++i) take_item(items, i + 1, *groups[i], read_hundredths);
    // Item 9 is a flag in this form, while the overload with nine sums reads it as the last sum.
    if (items.size() > 9 && !items[9].empty()) Inv = items[9] == "1";
    take_item(items, 10, InvNumb, take_text);
    return true;
}

bool TSorvik::GetLastDoc(int32_t& DocNum) {
    SetPrinterFormats();
    if (!send(113)) return false;
    // The whole answer is the number. Text that is no number raises out of the method, with DocNum
    // unchanged.
    DocNum = read_integer(GetFAnswer2String());
    return true;
}

int32_t TSorvik::GetLastDoc_2() {
    SetPrinterFormats();
    // The value -1 reports a failed command only; an unreadable answer still throws.
    return send(113) ? read_integer(GetFAnswer2String()) : -1;
}

bool TSorvik::PrintDiagnostic() {
    SetPrinterFormats();
    return send(71);
}

}  // namespace korvel::legacy
