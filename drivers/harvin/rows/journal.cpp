// Electronic journal, command 119. The first letter of the data field selects the operation:
// "C" (closure data), "I" (information), "R" (read text), "N" (next text portion), "P" (print).
// Its answer keeps the printer's own bytes (no Cyrillic shift): text answers pass whole.
#include "drivers/engine/row_helpers.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

namespace {

constexpr int kJournal = 119;

// How the journal text is chosen: the inputs that a data field of that kind carries.
enum class Selection { None, Dates, ClosureDates, Closure, FlagTimes };

std::vector<ParamRules> selection_inputs(Selection selection) {
    const Rules number = {present(-10500), integer(-10510)};
    switch (selection) {
        case Selection::None: return {};
        case Selection::Dates: return {{"D1", number}, {"D2", number}};
        case Selection::ClosureDates: return {{"Cl", number}, {"D1", number}, {"D2", number}};
        case Selection::Closure: return {{"Cl", number}};
        case Selection::FlagTimes:
            return {{"Flg", {present(-10500), one_of("A,F,N,R,S,X,Z", -10504)}},
                    {"DT1", {present(-10500)}},
                    {"DT2", {present(-10500)}}};
    }
    return {};
}

// Text answers: the result letter, one byte dropped, then the journal text as it stands.
Answer text_answer() {
    return {.separators = {},
            .split = Split::positions({{1, 1}, {3, Split::to_end}}),
            .checks = {{"F_RESULT", {present(-10524), one_of("P,F,*", -10515)}}}};
}

Answer printed_count_answer() { return {.checks = {{"PrintedCount", {present(-10524), integer(-10521)}}}}; }

enum class AnswerKind { Text, PrintedCount };

struct JournalRead {
    const char* name;
    Selection selection;
    const char* data;
    AnswerKind answer;
};

// The data fields differ in small ways: "R" puts "," between closure and first date, "P" does
// not, and only CMD_119_4_1 ends with ",".
constexpr JournalRead kJournalReads[] = {
    {"CMD_119_2_0", Selection::Dates, "R,{D1},{D2}", AnswerKind::Text},
    {"CMD_119_2_1", Selection::ClosureDates, "R,*{Cl},{D1},{D2}", AnswerKind::Text},
    {"CMD_119_2_2", Selection::Closure, "R,*{Cl}", AnswerKind::Text},
    {"CMD_119_2_3", Selection::FlagTimes, "R,{Flg},{DT1},{DT2}", AnswerKind::Text},
    {"CMD_119_3_0", Selection::None, "N", AnswerKind::Text},
    {"CMD_119_4_0", Selection::Dates, "P,{D1},{D2}", AnswerKind::PrintedCount},
    {"CMD_119_4_1", Selection::Dates, "P,<{D1},{D2},", AnswerKind::PrintedCount},
    {"CMD_119_4_2", Selection::ClosureDates, "P,*{Cl}{D1},{D2}", AnswerKind::PrintedCount},
    {"CMD_119_4_3", Selection::ClosureDates, "P,<*{Cl}{D1},{D2}", AnswerKind::PrintedCount},
    {"CMD_119_4_4", Selection::Closure, "P,*{Cl}", AnswerKind::PrintedCount},
    {"CMD_119_4_5", Selection::Closure, "P,<*{Cl}", AnswerKind::PrintedCount},
    {"CMD_119_4_6", Selection::FlagTimes, "P,{Flg},{DT1},{DT2}", AnswerKind::PrintedCount},
    {"CMD_119_4_7", Selection::FlagTimes, "P,<{Flg},{DT1},{DT2}", AnswerKind::PrintedCount},
};

Row journal_read_row(const JournalRead& read) {
    auto inputs = selection_inputs(read.selection);
    std::string head = std::string(read.name) + "(";
    for (const auto& input : inputs) head += input.name + ", ";
    head += read.answer == AnswerKind::Text ? "var F_RESULT, var THE_TEXT)" : "var PrintedCount)";
    return {head, kJournal, read.data, std::move(inputs),
            read.answer == AnswerKind::Text ? text_answer() : printed_count_answer()};
}

// "C,R" and "C,Z": the closure data of journal closure Z_NUM.
Row closure_data_row(std::string_view name, char letter, const std::string& count) {
    const Rules given = {present(-10524)};
    return {std::string(name) + "(Z_NUM, var F_RESULT, var " + count + ", var DT, var SK)", kJournal,
            std::string("C,") + letter + "{Z_NUM}", {{"Z_NUM", {present(-10500), integer(-10510)}}},
            {.checks = {{"F_RESULT", {present(-10524), length_at_most(28, -10513), one_of("P,F", -10515)}},
                        {count, {present(-10524), integer(-10521)}},
                        {"DT", given},
                        {"SK", given}}}};
}

}  // namespace

RowList journal_rows() {
    RowList rows = {
        {"CMD_119_0_0()", kJournal, "C,P"},
        closure_data_row("CMD_119_0_1", 'R', "FDocs"),
        closure_data_row("CMD_119_0_2", 'Z', "Doc_Num"),
        {"CMD_119_1_0(var F_RESULT, var Tot_Size, var Used_Size, var C1, var C2, var D1, var D2)", kJournal, "I", {},
         {.checks = chain({{{"F_RESULT", {present(-10524), one_of("P,F", -10515)}}},
                           each({"Tot_Size", "Used_Size", "C1", "C2", "D1", "D2"}, {present(-10524)})})}},
    };
    for (const auto& read : kJournalReads) rows.push_back(journal_read_row(read));
    return rows;
}

int THarvin_BGR_KL::CMD_119_0_0() { return run(__func__, {}, {}); }
int THarvin_BGR_KL::CMD_119_0_1(const std::string& Z_NUM, std::string& F_RESULT, std::string& FDocs,
                                std::string& DT, std::string& SK) {
    return run(__func__, {Z_NUM}, {F_RESULT, FDocs, DT, SK});
}
int THarvin_BGR_KL::CMD_119_0_2(const std::string& Z_NUM, std::string& F_RESULT, std::string& Doc_Num,
                                std::string& DT, std::string& SK) {
    return run(__func__, {Z_NUM}, {F_RESULT, Doc_Num, DT, SK});
}
int THarvin_BGR_KL::CMD_119_1_0(std::string& F_RESULT, std::string& Tot_Size, std::string& Used_Size,
                                std::string& C1, std::string& C2, std::string& D1, std::string& D2) {
    return run(__func__, {}, {F_RESULT, Tot_Size, Used_Size, C1, C2, D1, D2});
}
int THarvin_BGR_KL::CMD_119_2_0(const std::string& D1, const std::string& D2, std::string& F_RESULT,
                                std::string& THE_TEXT) {
    return run(__func__, {D1, D2}, {F_RESULT, THE_TEXT});
}
int THarvin_BGR_KL::CMD_119_2_1(const std::string& Cl, const std::string& D1, const std::string& D2,
                                std::string& F_RESULT, std::string& THE_TEXT) {
    return run(__func__, {Cl, D1, D2}, {F_RESULT, THE_TEXT});
}
int THarvin_BGR_KL::CMD_119_2_2(const std::string& Cl, std::string& F_RESULT, std::string& THE_TEXT) {
    return run(__func__, {Cl}, {F_RESULT, THE_TEXT});
}
int THarvin_BGR_KL::CMD_119_2_3(const std::string& Flg, const std::string& DT1, const std::string& DT2,
                                std::string& F_RESULT, std::string& THE_TEXT) {
    return run(__func__, {Flg, DT1, DT2}, {F_RESULT, THE_TEXT});
}
int THarvin_BGR_KL::CMD_119_3_0(std::string& F_RESULT, std::string& THE_TEXT) {
    return run(__func__, {}, {F_RESULT, THE_TEXT});
}
int THarvin_BGR_KL::CMD_119_4_0(const std::string& D1, const std::string& D2, std::string& PrintedCount) {
    return run(__func__, {D1, D2}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_1(const std::string& D1, const std::string& D2, std::string& PrintedCount) {
    return run(__func__, {D1, D2}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_2(const std::string& Cl, const std::string& D1, const std::string& D2,
                                std::string& PrintedCount) {
    return run(__func__, {Cl, D1, D2}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_3(const std::string& Cl, const std::string& D1, const std::string& D2,
                                std::string& PrintedCount) {
    return run(__func__, {Cl, D1, D2}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_4(const std::string& Cl, std::string& PrintedCount) {
    return run(__func__, {Cl}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_5(const std::string& Cl, std::string& PrintedCount) {
    return run(__func__, {Cl}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_6(const std::string& Flg, const std::string& DT1, const std::string& DT2,
                                std::string& PrintedCount) {
    return run(__func__, {Flg, DT1, DT2}, {PrintedCount});
}
int THarvin_BGR_KL::CMD_119_4_7(const std::string& Flg, const std::string& DT1, const std::string& DT2,
                                std::string& PrintedCount) {
    return run(__func__, {Flg, DT1, DT2}, {PrintedCount});
}

}  // namespace korvel::harvin
