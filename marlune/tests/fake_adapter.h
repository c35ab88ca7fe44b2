/*
 * Stands in for a fiscal printer: the adapter turns calls into text and hands back values put in a
 * FakePrinter beforehand. The common path is op, which logs the call, notes a running deadline,
 * may throw, and then looks up the result by operation name; read, fill and sensor build on it and
 * deliver a value when that result is 0. Test and adapter share the FakePrinter, so a setting
 * changed between two calls counts from the next one. A few queries, checkStatus and
 * checkConnectionStatus among them, bypass op: they leave no text in calls and take no result from
 * the map.
 */
#pragma once
// A printer adapter that records every call (one text per call, "sell(Soap,2,40000,3000,pcs)")
// and answers from settings the test makes: a result per operation (0 unless set), the status
// flags and code of checkStatus, and the values of the read operations.
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "platform/com/call_deadline.h"
#include "platform/rtl/codepage.h"

namespace korvel::testing {

// What a test sets and sees; shared, so it outlives the adapter the service object owns.
struct FakePrinter {
    std::vector<std::string> calls;
    // Keys are the bare method names, without brackets. readPrinterReceipt and readCount are
    // looked up here too, although they leave no text in calls.
    std::map<std::string, int32_t> results;  // by operation name
    marlune::StatusFlags flags{};
    int32_t status = 0;
    bool connected = true;
    bool throws = false;  // every printer operation throws (a server call that blew up)
    // With 2, the first two calls answer kAdapterNoConnection and the third answers what results
    // holds. Each failed call takes one off, so it reads 0 once used up.
    int initFailures = 0;  // initPrinter fails this many times first
    std::function<void()> afterInit;  // runs at the end of every initPrinter
    int renewed = 0;                  // server objects renewed after a failed attempt

    bool dayOpened = false;
    int32_t receiptKind = 0;
    int32_t printerState = 1;
    int32_t freeRecords = 1500;
    bool trainingMode = false;
    // total hands this out as its change value. In the tests 5000 keeps the receipt in
    // PrinterState 3, while 0 and -100 move it on to 4.
    int64_t amountDue = 0;
    int32_t lastZReport = 41;
    std::u16string text = u"123456";  // the answer of every text read
    std::u16string date = u"31012024153007";
    std::u16string customAnswer = u"answer";
    int32_t decimals = 2;
    // Index 0 is tax group 1, so GetVatEntry(2) is expected to answer 90000. A rate of 0 also
    // marks its group as disabled in getDecimalsAndTax.
    std::array<int32_t, marlune::kTaxGroups> rates{180000, 90000, 0, 0, 0, 0, 0, 0};
    int released = 0;
    // The operations run while the thread had a call deadline, with the time it left them.
    std::vector<std::pair<std::string, std::chrono::milliseconds>> underDeadline;

    int32_t result(const std::string& op) const {
        auto it = results.find(op);
        return it == results.end() ? 0 : it->second;
    }
    // Calls named op, in order.
    std::vector<std::string> calls_of(const std::string& op) const {
        std::vector<std::string> out;
        // The bracket ends the name and rfind at position 0 anchors it, so a search for "total"
        // finds total(,P,20000) but passes over subtotal().
        for (const auto& c : calls)
            if (c.rfind(op + "(", 0) == 0) out.push_back(c);
        return out;
    }
    size_t count(const std::string& op) const { return calls_of(op).size(); }
};

class FakeAdapter final : public marlune::FiscalPrintersWrapper {
public:
    explicit FakeAdapter(std::shared_ptr<FakePrinter> p) : p_(std::move(p)) {}

    // Answers without op, so throws and results have no hold on it; a test makes it fail through
    // status.
    int32_t checkStatus(marlune::StatusFlags& flags) override {
        flags = p_->flags;
        return p_->status;
    }
    int32_t Open() override { return op("Open"); }
    int32_t initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ip, int32_t tcpPort) override {
        int32_t r = op("initPrinter", kind, port, baudRate, ip, tcpPort);
        // A pending failure replaces the result from op. With throws set, op has already left the
        // method, so the count stays as it was.
        if (p_->initFailures > 0) {
            --p_->initFailures;
            r = marlune::kAdapterNoConnection;
        }
        // Runs after a failed attempt as well, so a test can change settings between one attempt
        // and the next.
        if (p_->afterInit) p_->afterInit();
        return r;
    }
    void renewServerObject() override {
        // Counted and noted for the deadline but not written to calls, so a comparison of the
        // whole log does not see a renewal.
        ++p_->renewed;
        note_deadline("renewServerObject");
    }
    int32_t openNonFiscalReceipt() override { return op("openNonFiscalReceipt"); }
    int32_t printNonFiscalText(std::u16string_view text) override { return op("printNonFiscalText", text); }
    int32_t closeNonFiscalReceipt() override { return op("closeNonFiscalReceipt"); }
    int32_t openFiscalReceipt(int32_t op_no, std::u16string_view password, int32_t till, bool invoice) override {
        return op("openFiscalReceipt", op_no, password, till, invoice);
    }
    int32_t printFiscalText(std::u16string_view text) override { return op("printFiscalText", text); }
    int32_t subtotal() override { return op("subtotal"); }
    int32_t total(std::u16string_view description, std::u16string_view mode, int64_t amount, int64_t& change) override {
        const int32_t r = op("total", description, mode, amount);
        // On failure change keeps what the caller had in it.
        if (r == 0) change = p_->amountDue;
        return r;
    }
    int32_t closeFiscalReceipt() override { return op("closeFiscalReceipt"); }
    int32_t getDateAndTime(std::u16string& date, int32_t capacity) override {
        // The capacity is only recorded; the date is handed over whole, whatever its length.
        const int32_t r = op("getDateAndTime", capacity);
        if (r == 0) date = p_->date;
        return r;
    }
    int32_t setDateAndTime(std::u16string_view date) override { return op("setDateAndTime", date); }
    int32_t printDuplicate() override { return op("printDuplicate"); }
    int32_t sell(std::u16string_view text, int32_t group, int64_t price, int32_t quantity,
                 std::u16string_view unit) override {
        return op("sell", text, group, price, quantity, unit);
    }
    int32_t cancelFiscalReceipt() override { return op("cancelFiscalReceipt"); }
    int32_t printFMReportNumber(int32_t first, int32_t last) override { return op("printFMReportNumber", first, last); }
    int32_t printFMReportDate(std::u16string_view first, std::u16string_view last) override {
        return op("printFMReportDate", first, last);
    }
    int32_t printZrepNumber(int32_t first, int32_t last) override { return op("printZrepNumber", first, last); }
    int32_t xReport() override { return op("xReport"); }
    int32_t zReport() override { return op("zReport"); }
    int32_t setHeaderLine(int32_t line, std::u16string_view text) override { return op("setHeaderLine", line, text); }
    int32_t cashInOut(int64_t amount) override { return op("cashInOut", amount); }
    int32_t printClientInfo(std::u16string_view taxNumber) override { return op("printClientInfo", taxNumber); }
    int32_t getDayOpened(bool& opened) override {
        // Written before the result is looked up, so a failing getDayOpened still delivers
        // dayOpened, whereas getRecInfo delivers nothing on failure.
        opened = p_->dayOpened;
        return op("getDayOpened");
    }
    int32_t getRecInfo(int32_t& kind, int32_t& state) override {
        const int32_t r = op("getRecInfo");
        if (r == 0) {
            kind = p_->receiptKind;
            state = p_->printerState;
        }
        return r;
    }
    int32_t getFMFreeRecs(int32_t& free) override {
        const int32_t r = op("getFMFreeRecs");
        if (r == 0) free = p_->freeRecords;
        return r;
    }
    int32_t getLastZrepDate(int32_t* number, std::u16string* date) override {
        const int32_t r = op("getLastZrepDate");
        if (r == 0 && number) *number = p_->lastZReport;
        if (r == 0 && date) *date = p_->date;
        return r;
    }
    int32_t getDiagnosticInfo(std::u16string* name, std::u16string* revision, std::u16string* fwDate,
                              std::u16string* fwTime, std::u16string* checksum, std::u16string* switches,
                              std::u16string* serial, std::u16string* fmNumber) override {
        const int32_t r = op("getDiagnosticInfo");
        // The order here gives each text its number in fill: revision reads as 123456#2 and serial
        // as 123456#7, which shows a test which field was used.
        std::u16string* texts[] = {name, revision, fwDate, fwTime, checksum, switches, serial, fmNumber};
        fill(r, texts);
        return r;
    }
    int32_t getCurRecTotal(std::u16string& buffer) override { return read("getCurRecTotal", buffer); }
    int32_t getDayTotal(std::u16string& buffer) override { return read("getDayTotal", buffer); }
    void Release() override {
        // Logged without op, so a release goes through even while throws is set.
        p_->calls.push_back("Release()");
        ++p_->released;
    }
    int32_t getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                 std::u16string* cheque, std::u16string* pay1, std::u16string* pay2,
                                 std::u16string* pay3, std::u16string* pay4, std::u16string* closure,
                                 std::u16string* receipt) override {
        const int32_t r = op("getAdditionalDayInfo");
        std::u16string* texts[] = {cash, credit, debit, cheque, pay1, pay2, pay3, pay4, closure, receipt};
        fill(r, texts);
        return r;
    }
    void parseStringsForPrint(std::u16string_view, std::u16string_view, std::u16string_view) override {}
    // In the six totalizer reads the group is what gets logged, not the buffer: group 2 here gives
    // getTotalizerGrossDay(2) for the day variant.
    int32_t getTotalizerGrossReceipt(int32_t g, std::u16string& b) override { return read("getTotalizerGrossReceipt", b, g); }
    int32_t getTotalizerGrossDay(int32_t g, std::u16string& b) override { return read("getTotalizerGrossDay", b, g); }
    int32_t getTotalizerGrossGrand(int32_t g, std::u16string& b) override { return read("getTotalizerGrossGrand", b, g); }
    int32_t getTotalizerNetReceipt(int32_t g, std::u16string& b) override { return read("getTotalizerNetReceipt", b, g); }
    int32_t getTotalizerNetDay(int32_t g, std::u16string& b) override { return read("getTotalizerNetDay", b, g); }
    int32_t getTotalizerNetGrand(int32_t g, std::u16string& b) override { return read("getTotalizerNetGrand", b, g); }
    int32_t getGrandTotal(std::u16string& buffer) override { return read("getGrandTotal", buffer); }
    int32_t customCMD(int32_t command, std::u16string& buffer, int32_t capacity) override {
        // The log takes the buffer before the answer overwrites it, so it shows the request: "W"
        // gives customCMD(74,W,200).
        const int32_t r = op("customCMD", command, buffer, capacity);
        if (r == 0) buffer = p_->customAnswer;
        return r;
    }
    int32_t refund(std::u16string_view text, int32_t group, int64_t amount) override {
        return op("refund", text, group, amount);
    }
    int32_t checkHealth(int32_t level) override { return op("checkHealth", level); }
    // The sensor reads draw on the same flags that checkStatus returns, so one setting drives both
    // ways of asking.
    int32_t getCoverStatus(bool& open) override { return sensor("getCoverStatus", open, p_->flags.coverOpen); }
    int32_t getRecPaperEmptyStatus(bool& empty) override {
        return sensor("getRecPaperEmptyStatus", empty, p_->flags.recEmpty);
    }
    int32_t getRecPaperNearEndStatus(bool& nearEnd) override {
        return sensor("getRecPaperNearEndStatus", nearEnd, p_->flags.recNearEnd);
    }
    bool getTrainingModeStatus() override { return p_->trainingMode; }
    int32_t resetFiscPrinter() override { return op("resetFiscPrinter"); }
    bool checkConnectionStatus() override { return p_->connected; }

    // The base's own operations, recorded on their way through.
    int32_t setAdjustmentOnNextSale(uint32_t type, int64_t amount) override {
        // Logged directly, then left to the base, whose answer is returned. An entry in results or
        // throws therefore changes nothing here, and a refused adjustment is in the log too.
        p_->calls.push_back(format("setAdjustmentOnNextSale", type, amount));
        return FiscalPrintersWrapper::setAdjustmentOnNextSale(type, amount);
    }
    int32_t setAdjustmentOnNextSubtotal(uint32_t type, int64_t amount) override {
        p_->calls.push_back(format("setAdjustmentOnNextSubtotal", type, amount));
        return FiscalPrintersWrapper::setAdjustmentOnNextSubtotal(type, amount);
    }
    // The printer's receipt reads as no receipt open; "readPrinterReceipt" in results fails it.
    int32_t readPrinterReceipt(opos::PrinterReceipt& receipt) override {
        receipt = {};
        return p_->result("readPrinterReceipt");
    }
    // The printer's counts read as 0; "readCount" in results fails them.
    int32_t readCount(opos::Effect, int64_t& count) override {
        count = 0;
        return p_->result("readCount");
    }
    void getDecimalsAndTax(int32_t& decimals, std::array<bool, marlune::kTaxGroups>& enabled,
                           std::array<int32_t, marlune::kTaxGroups>& rates) override {
        decimals = p_->decimals;
        rates = p_->rates;
        // With the default rates only the first two groups come out enabled.
        for (int i = 0; i < marlune::kTaxGroups; ++i) enabled[i] = rates[i] != 0;
    }

private:
    static void put(std::ostringstream& s, std::u16string_view v) { s << rtl::utf16_to_utf8(v); }
    // Needed beside the view overload: for a std::u16string the template would match better than
    // the conversion to a view, and a narrow stream cannot print UTF-16.
    static void put(std::ostringstream& s, const std::u16string& v) { s << rtl::utf16_to_utf8(v); }
    // Gives true and false as words. Integers still go to the template, since an exact match wins
    // over a conversion to bool.
    static void put(std::ostringstream& s, bool v) { s << (v ? "true" : "false"); }
    template <class T>
    static void put(std::ostringstream& s, const T& v) {
        s << v;
    }
    template <class... A>
    static std::string format(const std::string& name, const A&... args) {
        std::ostringstream s;
        s << name << "(";
        // Counts the arguments written, so the comma goes before the second and later ones:
        // "Back", 3 and 12000 give refund(Back,3,12000), and no arguments give subtotal().
        int n = 0;
        ((s << (n++ ? "," : ""), put(s, args)), ...);
        s << ")";
        return s.str();
    }
    void note_deadline(const std::string& name) {
        // Without a deadline nothing is noted. The time left is negative when the deadline has
        // already passed.
        if (const auto deadline = com::CallDeadline::current())
            p_->underDeadline.emplace_back(name, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     *deadline - com::CallDeadline::Clock::now()));
    }
    template <class... A>
    int32_t op(const std::string& name, const A&... args) {
        // Logging comes first, so a call that throws or fails afterwards still shows in calls.
        p_->calls.push_back(format(name, args...));
        note_deadline(name);
        // Open is let through, so a test can open the adapter and meet the exception at a later
        // operation.
        if (p_->throws && name != "Open") throw std::runtime_error("the server went away");
        return p_->result(name);
    }
    template <class... A>
    int32_t read(const std::string& name, std::u16string& buffer, const A&... args) {
        const int32_t r = op(name, args...);
        if (r == 0) buffer = p_->text;
        return r;
    }
    template <size_t N>
    void fill(int32_t r, std::u16string* (&texts)[N]) {
        if (r != 0) return;
        // A null pointer is skipped but keeps its number, so the later texts are numbered the same
        // whichever ones the caller asks for.
        for (size_t i = 0; i < N; ++i)
            if (texts[i]) *texts[i] = p_->text + u"#" + rtl::utf8_to_utf16(std::to_string(i + 1));
    }
    int32_t sensor(const std::string& name, bool& flag, int32_t value) {
        const int32_t r = op(name);
        // Only the value 1 reads as true; a failed call leaves the flag as the caller had it.
        if (r == 0) flag = value == 1;
        return r;
    }

    std::shared_ptr<FakePrinter> p_;
};

}  // namespace korvel::testing
