#pragma once
// What GetData answers on each device, as rows: the data item, the OptArgs it takes, and where
// the answer comes from (a value the service object reads from its printer, or a fixed text).
// An item or OptArgs without a row is refused, with a reason built from the same rows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvel::opos {

// Where a GetData answer comes from.
enum class DataSource : uint8_t {
    Fixed,          // the row's text
    CurrentTotal,   // what the open receipt still asks to be paid
    DayTotal,       // the day's sales
    NextZReport,    // the number of the last Z report plus one
    GrandTotal,     // the totals of every closure
    SerialNumber,
    Firmware,
    ReceiptCount,   // the day's last text of command 110: the receipt number
    // The day's takings by payment form, as command 110 answers them.
    Cash,
    Credit,
    Debit,
    Cheque,
    Pay1,
    Pay2,
    Pay3,
    Pay4,
};

struct DataRow {
    int32_t item;
    // OptArgs from `first` to `last`; an item that reads no OptArgs has neither.
    std::optional<int32_t> first;
    std::optional<int32_t> last;
    DataSource source;
    std::u16string_view text = {};   // of a Fixed row
};

// The rows of the Harvin devices (KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelHarvin_ZWE).
std::span<const DataRow> harvin_data_rows();
// The rows of the Kenya device: no next Z-report number and no grand total.
std::span<const DataRow> kenya_data_rows();

// The row that answers the item with these OptArgs; null when none does.
const DataRow* find_data_row(std::span<const DataRow> rows, int32_t item, int32_t opt_args);

// Why the item with these OptArgs is refused and what the device answers instead, for an item
// and OptArgs that find_data_row does not find: "GetData item 7 is not answered by
// KorvelOmbrel_KEN; it answers items 1, 2, 9, 10, 20, 26, 27 and 28", or "GetData item 27 takes
// OptArgs 1 to 6 and 9 to 15 on KorvelHarvinKL_BGR, not 7".
std::string data_refusal(std::span<const DataRow> rows, std::string_view device, int32_t item, int32_t opt_args);

}  // namespace korvel::opos
