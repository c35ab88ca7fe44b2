/*
 * Holds, for each printer family, the table of GetData requests it answers and the source of each
 * answer. find_data_row() picks the row by item and OptArgs, and data_refusal() words the refusal
 * when no row fits. Both work from the same rows, so a row added to a table changes the lookup and
 * the message together.
 */
#include "opos/get_data_rows.h"

#include <algorithm>
#include <vector>

namespace korvel::opos {
namespace {

using S = DataSource;

// Items 27 (line counts) and 28 (description lengths) by OptArgs, the same on every device.
#define KORVEL_FIXED_DATA_ROWS                                                                             \
    {27, 1, 2, S::Fixed, u"2"}, {27, 3, 6, S::Fixed, u"1"}, {27, 9, 12, S::Fixed, u"2"},                 \
        {27, 13, 13, S::Fixed, u"0"}, {27, 14, 14, S::Fixed, u"1"}, {27, 15, 15, S::Fixed, u"3"},        \
        {28, 1, 1, S::Fixed, u"85"}, {28, 2, 11, S::Fixed, u"0"}, {28, 12, 12, S::Fixed, u"85"}

// Item 26, the day's takings of a payment form, by OptArgs.
#define KORVEL_TENDER_DATA_ROWS                                                                            \
    {26, 1, 1, S::Cash}, {26, 2, 2, S::Cheque}, {26, 23, 23, S::Debit}, {26, 24, 24, S::Credit},         \
        {26, 25, 25, S::Pay1}, {26, 26, 26, S::Pay2}, {26, 27, 27, S::Pay3}, {26, 28, 28, S::Pay4}

// Empty braces mean that the item takes any OptArgs.
constexpr DataRow kHarvinRows[] = {
    {1, {}, {}, S::CurrentTotal},
    {2, {}, {}, S::DayTotal},
    {7, {}, {}, S::NextZReport},
    {8, {}, {}, S::GrandTotal},
    {9, {}, {}, S::SerialNumber},
    {10, {}, {}, S::Firmware},
    {20, {}, {}, S::ReceiptCount},
    KORVEL_TENDER_DATA_ROWS,
    KORVEL_FIXED_DATA_ROWS,
};

// Has no rows for items 7 and 8, so asking for either finds nothing, and the refusal lists items
// 1, 2, 9, 10, 20, 26, 27 and 28.
constexpr DataRow kKenyaRows[] = {
    {1, {}, {}, S::CurrentTotal},
    {2, {}, {}, S::DayTotal},
    {9, {}, {}, S::SerialNumber},
    {10, {}, {}, S::Firmware},
    {20, {}, {}, S::ReceiptCount},
    KORVEL_TENDER_DATA_ROWS,
    KORVEL_FIXED_DATA_ROWS,
};

#undef KORVEL_FIXED_DATA_ROWS
#undef KORVEL_TENDER_DATA_ROWS

// Only the lower bound is tested for presence, so a row must set both bounds or neither. Both ends
// are included.
bool takes(const DataRow& row, int32_t opt_args) {
    return !row.first || (opt_args >= *row.first && opt_args <= *row.last);
}

// "1, 2 and 23 to 28": ranges of numbers, neighbouring ones joined.
std::string ranges_text(std::vector<std::pair<int32_t, int32_t>> ranges) {
    // Joining looks only at the last range kept, so the ranges must come in ascending order. Item
    // 27's rows 1-2, 3-6, 9-12, 13, 14 and 15 become 1-6 and 9-15, which reads "1 to 6 and 9 to
    // 15".
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int32_t, int32_t>> joined;
    for (const auto& range : ranges) {
        if (!joined.empty() && range.first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.push_back(range);
    }
    std::vector<std::string> parts;
    for (const auto& [first, last] : joined) {
        // Two neighbours stay separate parts, so that 1-2 reads "1, 2" within a longer list and
        // not "1 to 2".
        if (first == last) parts.push_back(std::to_string(first));
        else if (last == first + 1) parts.insert(parts.end(), {std::to_string(first), std::to_string(last)});
        else parts.push_back(std::to_string(first) + " to " + std::to_string(last));
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

}  // namespace

std::span<const DataRow> harvin_data_rows() { return kHarvinRows; }
std::span<const DataRow> kenya_data_rows() { return kKenyaRows; }

// The first matching row wins, so overlapping ranges of one item would be settled by table order.
// The pointer leads into the caller's rows and is null when none fits.
const DataRow* find_data_row(std::span<const DataRow> rows, int32_t item, int32_t opt_args) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const DataRow& r) { return r.item == item && takes(r, opt_args); });
    return row == rows.end() ? nullptr : &*row;
}

std::string data_refusal(std::span<const DataRow> rows, std::string_view device, int32_t item, int32_t opt_args) {
    std::vector<std::pair<int32_t, int32_t>> items;
    std::vector<std::pair<int32_t, int32_t>> opt_args_taken;
    for (const DataRow& row : rows) {
        items.emplace_back(row.item, row.item);
        if (row.item == item && row.first) opt_args_taken.emplace_back(*row.first, *row.last);
    }
    const std::string head = "GetData item " + std::to_string(item);
    // No range collected means that the item itself is unknown. Otherwise only OptArgs was wrong:
    // item 26 with 5 gives "takes OptArgs 1, 2 and 23 to 28", then the device and "not 5".
    if (opt_args_taken.empty()) {
        // Neighbouring item numbers are separate items: list each one.
        std::string list;
        std::sort(items.begin(), items.end());
        // An item has one entry per row, six for item 27, and std::unique drops only adjacent
        // repeats, hence the sort before it.
        items.erase(std::unique(items.begin(), items.end()), items.end());
        for (size_t i = 0; i < items.size(); ++i)
            list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + std::to_string(items[i].first);
        return head + " is not answered by " + std::string(device) + "; it answers items " + list;
    }
    return head + " takes OptArgs " + ranges_text(std::move(opt_args_taken)) + " on " + std::string(device) +
           ", not " + std::to_string(opt_args);
}

}  // namespace korvel::opos
