#pragma once
// A printer model of the template family as data: what the simulator answers in its place.
// The records live in testing/models/, one file per model, and are written from the printers'
// own answer formats, never from the driver tables, so that the simulator stays an independent
// check of the drivers. Texts are 8-bit as the printer sends them: Cyrillic letters in the
// printer's own code (0x80..0xBF).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvel::testing {

// What the printer does with a command it knows.
enum class Action : uint8_t {
    StatusOnly,        // its status bytes and no data
    OpenNonFiscal,     // all receipts "," 0
    CloseNonFiscal,    // all receipts
    OpenFiscal,        // all receipts "," fiscal receipts; refused while a receipt is open
    Sale,              // "P"; books the sale to the open receipt
    Subtotal,          // the receipt's sum "," its sums by tax group; "," percent or ";" amount
                       // behind the two flags adjusts the receipt first
    Payment,           // "D" and the amount due, or "R" and the change
    CloseFiscal,       // all receipts "," fiscal receipts
    CancelFiscal,      // drops the open fiscal receipt: nothing of it reaches the day's sums
    Correction,        // text TAB tax group and amount: takes the amount off the receipt's group
    ReceiptGroups,     // can void "," the open receipt's sums by tax group [, invoice mark, number]
    Closures,          // first closure "," kind ["," last]: result letter, closure, receipts, the
                       // closures' totals (kind 1), net sums (2) or tax (3) by tax group
    DateTime,          // DD-MM-YY HH:MM:SS
    LastClosure,       // "P" record number "," its sums by tax group "," its date
    DayTotals,         // the day's sums ("0") or the tax they contain ("1") by tax group
    FreeRecords,       // free fiscal-memory records
    DailyReport,       // closure "," total "," sums by tax group; option "0" closes the day
    ReceiptState,      // open "," sales "," amount "," paid
    FiscalSettings,    // settings "," tax rates
    TaxRates,          // the tax rates of groups A to H, as FiscalSettings gives them
    Diagnostic,        // the model's diagnostic answer
    DayPayments,       // the day's sums by payment type "," closure "," fiscal receipts
    LastDocument,      // number of the last document
    Journal,           // the journal operations C, I, R, N and P
    LineJournal,       // the journal of the legacy line, line by line: I, F, N, "F," number, the
                       // compressed reads f and n, PS and E
    DayTotalsInCents,  // without an option: the day's sums of groups A to F in cents
    PortionJournal,    // the journal read in compressed portions ("I", "f", "n", "F", "N") and
                       // erased against the SHA-1 of its text ("E,")
    Fixed,             // the row's answer, the same every time: a read of something the
                       // simulator does not change
    LastRecordTime,    // DD-MM-YYYY HH:MM:SS of the last fiscal-memory record: the record's at
                       // the start, then that of the last daily closure
    ServiceCash,       // an amount paid in (or, negative, out) of the drawer, none for a read:
                       // "P", the cash in the drawer, the day's sums paid in and paid out; more
                       // out than the drawer holds is "F", the sums unchanged
    DocumentCounters,  // fiscal receipts, non-fiscal receipts, all receipts, invoices
    PaymentName,       // the name of payment type I, J, K or L: "I," and a name sets it ("P"), "I"
                       // alone reads it; a type never named has the row's answer
};

// A data form that a command refuses with a syntax error: the text behind the data field's last
// tab lacks one of the bytes of `needs` or holds one of the bytes of `refuses`.
struct DataForm {
    std::string_view needs;
    std::string_view refuses;

    bool accepts(std::string_view data) const;
};

// One command that the model knows. Commands without a row are refused as invalid.
struct CommandRow {
    uint8_t cmd;
    Action action = Action::StatusOnly;
    DataForm form{};
    std::string_view answer{};   // of a Fixed row
};

// How the printer knows a frame as a repeat of the last one it answered, which it answers again
// with that same answer and does not carry out.
enum class RepeatBy : uint8_t {
    Frame,   // the same sequence number and bytes
    Seq,     // the same sequence number, whatever its command and data
};

// The numbers of a fresh printer.
struct Counters {
    int all_receipts;
    int fiscal_receipts;
    int closures;          // number of the last daily closure
    int free_records;      // free fiscal-memory records
};

// What the ReceiptGroups answer ends with: nothing, the invoice mark ("1" for an invoice, else
// "0") and its number, or the number alone; the number is 0 while the receipt is no invoice.
enum class ReceiptInvoice : uint8_t { None, MarkAndNumber, NumberAlone };

// How the printer writes its numbers where the models differ.
struct NumberForms {
    int record_digits;     // fiscal-memory record and closure numbers of LastClosure and
                           // DayPayments, zero-padded to this width (0: as they are)
    bool state_in_cents;   // ReceiptState amounts in cents, else as amounts with two decimals
    bool sums_in_cents = false;   // the other sums (subtotal, payment, reports, closures) likewise
    int receipt_digits = 0;       // the receipt counters of the non-fiscal receipts and the closure
                                  // number of the daily report, zero-padded to this width (0: as
                                  // they are)
    bool close_non_fiscal_twice = false;  // CloseNonFiscal answers its receipt counter and the global
                                          // one, both all receipts
    int tax_groups = 8;                   // tax groups in the answers that list sums by group
                                          // (Subtotal, LastClosure, DayTotals, DailyReport,
                                          // ReceiptGroups, Closures), from A on
    // The payment types of the DayPayments answer, in its order.
    std::string_view day_payment_order = "PNDCIJKL";
    bool closure_letter = true;           // LastClosure puts the result letter "P" before the number
    bool closure_letter_apart = false;    // ... as an item of its own, followed by ","
    int closure_unused_sums = 0;          // LastClosure puts this many zero sums before the last tax
                                          // group (the Kenya printer's special tax)
    bool report_total = true;             // DailyReport gives the day's total behind the closure
    bool next_receipt_number = false;     // DayPayments ends with the number the next fiscal
                                          // receipt gets, else with the fiscal receipts so far
    ReceiptInvoice receipt_invoice = ReceiptInvoice::None;   // how ReceiptGroups ends
    int receipt_counter_limit = 0;        // the receipt counter (first of the opening and closing
                                          // answers) starts at 1 again after this (0: no limit)
};

// The answers of the journal command that do not follow the receipts.
struct JournalAnswers {
    std::string_view info;      // "I": result, total and used size, first and last closure, dates
    std::string_view closure;   // "C,R.." and "C,Z..": result, documents, date and time, digest
    std::string_view text;      // "R": the journal lines of a printer that has printed no fiscal
                                // receipt yet, behind "P,"; LineJournal: each line of the text is
                                // one journal line
    std::string_view printed;   // "P": documents printed
    // The words of the receipts the printer prints into its journal: the title line and the
    // label of the total. Bulgarian in the printer's own letters unless the record says otherwise.
    std::string_view receipt_title = "\x8A\x80\x91\x8E\x82 \x81\x8E\x8D";   // КАСОВ БОН
    std::string_view total_label = "\x8E\x81\x99\x80 \x91\x93\x8C\x80";     // ОБЩА СУМА
};

// A journal read in portions: its lines as the printer holds them at the start.
struct PortionJournalForm {
    int journal_number = 0;
    int lines = 0;               // lines written since the last erase
    int lines_per_portion = 0;   // few enough for one answer frame
    int size = 0;                // bytes the journal can hold
};

struct ModelRecord {
    std::string_view name;                          // as --model takes it
    std::string_view diagnostic;                    // answer to command 90
    std::array<std::string_view, 8> tax_letters;    // the bytes that name tax groups A..H in a sale
    std::string_view settings;                      // multiplier, decimals, currency, enabled groups
    std::array<int64_t, 8> tax_rates;               // of groups A..H, in hundredths of a percent
    Counters counters;
    std::string_view last_closure_date;             // DDMMYY of the closure before the first one played
    NumberForms numbers;
    JournalAnswers journal;
    std::span<const CommandRow> commands;
    PortionJournalForm portion_journal{};
    std::string_view last_record_time{};   // DD-MM-YYYY HH:MM:SS of the last fiscal-memory record
                                           // at the start (LastRecordTime)
    // The six status bytes of an idle printer: a fresh record answers as an unfiscalised printer
    // (nothing but the always-set bit 7).
    std::array<uint8_t, 6> status = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    // How it knows a repeat: by the whole frame unless the record says otherwise.
    RepeatBy repeat_by = RepeatBy::Frame;
};

// Every model record, in the order of their names.
std::span<const ModelRecord* const> model_records();
// The record of that name; nullptr when there is none.
const ModelRecord* find_model(std::string_view name);
// The record of that name; throws std::invalid_argument naming the known models when there is none.
const ModelRecord& model_record(std::string_view name);
// "harvin, jostel": the names of every record, for messages.
std::string model_names();

}  // namespace korvel::testing
