#pragma once

// The printer operations that the Harvin adapters carry out alike, each over its own server.
// An adapter hands its server's member names and differences over as a profile and keeps only
// the operations that work differently on its printer.

#include <span>
#include <string_view>
#include <vector>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_interface.h"
#include "marlune/adapters/shared_operations.h"

namespace korvel::marlune {

struct HarvinProfile {
    const ServerContract& (*contract)();
    int groups;                                // VAT groups, from A
    char16_t first_group_letter;               // the letter of group 1; the others follow it
    int line_width;                            // characters of a fiscal text line
    std::span<const StatusRule> status_rules;  // checkStatus: the first that holds gives the result
    std::span<const StatusRule> reset_rules;   // what stops a reset before it touches a receipt
    // A printer that sends nothing at all (no busy byte either) for this long is taken as
    // silent; 0: the server's own waits bound it already.
    uint32_t silent_after_ms;

    // Members (and outputs) that have other names on this server.
    std::string_view enabled_groups;   // settings output of the enabled groups
    std::string_view invoice_receipt;  // empty: the printer has no invoice receipts
    std::string_view client_number;    // empty: the printer takes no client tax number
    std::string_view payment;
    std::string_view duplicate;
    std::string_view sale;
    std::string_view sale_with_amount;      // with an amount discount or surcharge
    std::string_view sale_with_percentage;  // with a percentage discount or surcharge
    std::string_view refund;
    std::string_view day_info;
    std::string_view gross_totals;  // fiscal-memory totals between two closures
    std::string_view net_totals;
    std::string_view closure_number;  // the last closure's number output
    std::string_view closure_error;   // its error-code output; empty: there is none

    // Inputs that only this server's members take.
    std::u16string_view receipt_status_option;  // empty: the receipt status member has no Option
    std::u16string_view last_closure_option;    // empty: the last-closure member has no Option
    bool report_extension;                      // the report members take a leading Ext text, always empty
    bool daily_report_extra;                    // the X/Z report member takes a trailing A text, always empty
    bool refund_as_one_piece;                   // the refund is sent with quantity 1.000 and no unit
    bool custom_input_in_out;                   // the raw command's input travels in/out
    bool service_receipt;                       // bit 1.5 marks an open service receipt (receipt kind 3)
    bool reset_ends_at_non_fiscal;              // closing an open non-fiscal receipt ends a reset
    bool decimal_receipt_amounts;               // the receipt status answers amounts as decimals (5.90), not units
};

class HarvinAdapter : public FiscalPrintersWrapper {
public:
    int32_t checkStatus(StatusFlags& flags) override;
    int32_t Open() override;
    int32_t initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                        int32_t tcpPort) override;
    int32_t openNonFiscalReceipt() override;
    int32_t printNonFiscalText(std::u16string_view text) override;
    int32_t closeNonFiscalReceipt() override;
    int32_t openFiscalReceipt(int32_t operatorNumber, std::u16string_view operatorPassword, int32_t tillNumber,
                              bool invoice) override;
    int32_t printFiscalText(std::u16string_view text) override;
    int32_t subtotal() override;
    int32_t total(std::u16string_view description, std::u16string_view paymentMode, int64_t amount,
                  int64_t& change) override;
    int32_t closeFiscalReceipt() override;
    int32_t getDateAndTime(std::u16string& oposDate, int32_t capacity) override;
    int32_t setDateAndTime(std::u16string_view oposDate) override;
    int32_t printDuplicate() override;
    int32_t sell(std::u16string_view text, int32_t group, int64_t unitPrice, int32_t quantity,
                 std::u16string_view unit) override;
    int32_t cancelFiscalReceipt() override;
    int32_t printFMReportNumber(int32_t first, int32_t last) override;
    int32_t printFMReportDate(std::u16string_view firstDate, std::u16string_view lastDate) override;
    int32_t printZrepNumber(int32_t first, int32_t last) override;
    int32_t xReport() override;
    int32_t zReport() override;
    int32_t setHeaderLine(int32_t lineIndex, std::u16string_view text) override;
    int32_t cashInOut(int64_t amount) override;
    int32_t printClientInfo(std::u16string_view clientTaxNumber) override;
    int32_t getDayOpened(bool& opened) override;
    int32_t getRecInfo(int32_t& receiptKind, int32_t& printerState) override;
    int32_t getFMFreeRecs(int32_t& freeRecords) override;
    int32_t getLastZrepDate(int32_t* number, std::u16string* oposDate) override;
    int32_t getCurRecTotal(std::u16string& buffer) override;
    int32_t getDayTotal(std::u16string& buffer) override;
    void Release() override;
    void renewServerObject() override;
    int32_t getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                 std::u16string* cheque, std::u16string* payment1, std::u16string* payment2,
                                 std::u16string* payment3, std::u16string* payment4, std::u16string* closureNumber,
                                 std::u16string* receiptNumber) override;
    void parseStringsForPrint(std::u16string_view first, std::u16string_view second,
                              std::u16string_view third) override;
    int32_t getTotalizerGrossReceipt(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerGrossDay(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerGrossGrand(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetReceipt(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetDay(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetGrand(int32_t group, std::u16string& buffer) override;
    int32_t getGrandTotal(std::u16string& buffer) override;
    int32_t customCMD(int32_t command, std::u16string& buffer, int32_t capacity) override;
    int32_t refund(std::u16string_view text, int32_t group, int64_t amount) override;
    int32_t checkHealth(int32_t level) override;
    int32_t getCoverStatus(bool& coverOpen) override;
    int32_t getRecPaperEmptyStatus(bool& paperEmpty) override;
    int32_t getRecPaperNearEndStatus(bool& paperNearEnd) override;
    bool getTrainingModeStatus() override;
    int32_t resetFiscPrinter() override;
    bool checkConnectionStatus() override;
    std::string lostServer() const override { return myFP.lost(); }
    std::string takeHungServer() override { return myFP.take_hung(); }
    std::string unansweredServer() const override { return myFP.unanswered_server(); }
    bool answerLost() override;
    bool answerHeard() override;
    int32_t readPrinterReceipt(opos::PrinterReceipt& receipt) override;
    int32_t readCount(opos::Effect effect, int64_t& count) override;
    std::optional<int64_t> lineAmount() override { return line_amount_; }
    void carriedOutAfterLoss(opos::Effect effect) override;

protected:
    explicit HarvinAdapter(const HarvinProfile& profile) : myFP(profile.contract()), profile_(profile) {}

    // Sets up the link to the printer: 0, or the result of initPrinter (-2).
    virtual int32_t connect(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                            int32_t tcpPort) = 0;
    // The last step of a reset, when the open fiscal receipt could be neither cancelled nor
    // closed: the reset's result.
    virtual int32_t settle_open_receipt() = 0;

    ServerInterface myFP;

private:
    // What the last sale or refund sent adds to the receipt's sum, when exactly known.
    std::optional<int64_t> line_amount_;

    // The sale or subtotal that sent a held adjustment, with this result, used it up.
    bool held_adjustment_used(int32_t result);
    // Group 1..groups as its letter; any other number as empty text.
    std::u16string tax_letter(int32_t group) const;
    // The Option input of a member that takes one on this server.
    static std::vector<com::VARIANT> option_input(std::u16string_view option);
    std::vector<com::VARIANT> report_range(com::VARIANT first, com::VARIANT last) const;
    int32_t daily_report(std::u16string_view option);
    // An amount of the receipt status answer: OPOS currency where the printer answers decimals,
    // the printer's units where it answers integers.
    int64_t receipt_amount(std::u16string_view text);

    // The amount of VAT group `group` in a successful answer whose group outputs start at
    // `first` (TaxA, TotA, NetA), as OPOS currency; false for a group the printer does not have.
    bool group_amount(const MemberAnswer& answer, std::string_view first, int32_t group, int64_t& amount);
    // That amount into the buffer as decimal text: the answer's Result, or 106 for a group the
    // printer does not have.
    int32_t write_group_amount(const MemberAnswer& answer, std::string_view first, int32_t group,
                               std::u16string& buffer);
    int64_t groups_sum(const MemberAnswer& answer, std::string_view first);
    // The fiscal-memory totals since the first closure: the last Z-report number, then `member`
    // with Closure1 "1" and Closure2 that number plus 1. A failing Result is the answer's Result.
    MemberAnswer totals_since_first_closure(std::string_view member);

    const HarvinProfile& profile_;
    int32_t chrPerRow = 0;
};

}  // namespace korvel::marlune
