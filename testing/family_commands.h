#pragma once
// The commands that the template family's printers know, as the most of them answer them, and a
// model's list as its differences from them: commands it answers otherwise, commands it lacks and
// commands of its own. The list stays in command order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "testing/model_record.h"

namespace korvel::testing::family {

// A sale without a unit of measure; a display sale with a quantity and without a unit.
constexpr DataForm kSaleWithoutUnit{.needs = "", .refuses = "#"};
constexpr DataForm kDisplaySale{.needs = "*", .refuses = "#"};

// Tax groups by their Latin letter, their Cyrillic letter in code page 1251 and in the printer's
// own code.
constexpr std::array<std::string_view, 8> kLatinOrCyrillicTaxLetters = {
    "A\xC0\x80", "B\xC1\x81", "C\xC2\x82", "D\xC3\x83", "E\xC4\x84", "F\xC5\x85", "G\xC6\x86", "H\xC7\x87"};

struct CommandChanges {
    std::initializer_list<CommandRow> changed{};  // each replaces the family's row of its command
    std::initializer_list<uint8_t> missing{};     // commands of the family the model lacks
    std::initializer_list<CommandRow> extra{};    // commands the family lacks
};

class CommandList {
public:
    constexpr explicit CommandList(const CommandChanges& changes = {}) {
        using A = Action;
        constexpr CommandRow kFamily[] = {
            {33}, {34}, {35}, {38, A::OpenNonFiscal}, {39, A::CloseNonFiscal}, {41}, {42}, {43}, {44}, {45},
            {47}, {48, A::OpenFiscal}, {49, A::Sale, kSaleWithoutUnit}, {50}, {51, A::Subtotal},
            {52, A::Sale, kDisplaySale}, {53, A::Payment}, {54}, {56, A::CloseFiscal}, {57}, {58},
            {60, A::CancelFiscal}, {61}, {62, A::DateTime}, {63}, {64, A::LastClosure}, {65, A::DayTotals},
            {66}, {68, A::FreeRecords}, {69, A::DailyReport}, {70, A::ServiceCash}, {71}, {73}, {74},
            {76, A::ReceiptState}, {79}, {80}, {83, A::FiscalSettings}, {84}, {85, A::PaymentName},
            {86, A::LastRecordTime}, {87}, {88}, {90, A::Diagnostic}, {92}, {94}, {95}, {97, A::TaxRates}, {99},
            {100}, {101}, {102}, {103, A::ReceiptGroups}, {105}, {106}, {107}, {108, A::DailyReport}, {109},
            {110, A::DayPayments}, {111, A::Fixed, {}, "P"}, {112}, {113, A::LastDocument}, {114, A::Closures},
            {115}, {117, A::DailyReport}, {118, A::DailyReport}, {119, A::Journal},
            {122, A::Fixed, {}, "0"}, {123}, {124, A::Fixed, {}, "0"},
        };
        size_t touched = 0;
        for (const CommandRow& row : kFamily) {
            const bool missing =
                std::find(changes.missing.begin(), changes.missing.end(), row.cmd) != changes.missing.end();
            const auto changed = std::find_if(changes.changed.begin(), changes.changed.end(),
                                              [&](const CommandRow& c) { return c.cmd == row.cmd; });
            if (missing || changed != changes.changed.end()) ++touched;
            if (!missing) add(changed != changes.changed.end() ? *changed : row);
        }
        // A change of a command that the family lacks is a fault of the model's record: the
        // build stops here.
        if (touched != changes.missing.size() + changes.changed.size())
            throw "a changed or missing command that the family lacks";
        for (const CommandRow& row : changes.extra) add(row);
        std::sort(rows_.begin(), rows_.begin() + count_,
                  [](const CommandRow& a, const CommandRow& b) { return a.cmd < b.cmd; });
    }

    constexpr std::span<const CommandRow> rows() const { return {rows_.data(), count_}; }

private:
    constexpr void add(const CommandRow& row) { rows_[count_++] = row; }

    std::array<CommandRow, 96> rows_{};
    size_t count_ = 0;
};

}  // namespace korvel::testing::family
