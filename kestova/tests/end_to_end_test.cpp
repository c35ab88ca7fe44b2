// An OPOS application's road to the Kenya printer: the control object loads libkestova.so, whose
// driver talks to the printer simulator on a pseudo-terminal mapped to COM1. The library keeps
// its own copy of the platform layers, so it runs on the real clock; the printer's long silences
// are tested on the virtual clock in kenya_driver_test.cpp.
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include <filesystem>
#include <regex>

#include "journal_files.h"

#include "kenya_world.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/rtl/codepage.h"
#include "testing/claim_holder.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;
using com::VARIANT;
using opos::FiscalPrinter;
using testing::Reply;
using testing::Request;

constexpr uint8_t kJournal = 120;
constexpr int32_t OPOS_SUCCESS = 0, OPOS_E_FAILURE = 111, OPOS_E_TIMEOUT = 112;
// Fiscal mode, fiscal memory and serial number set, tax rates entered, no training mode.
constexpr testing::Status kGood{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
// Differs from kGood in the first byte alone, so a test that uses it changes nothing else about
// the printer's condition.
constexpr testing::Status kSyntaxError{0xA1, 0x80, 0x80, 0x80, 0x86, 0x9A};

// An empty optional is unequal to every number, so comparing with 0u also demands that the value
// has been written.
std::optional<uint32_t> registry_dword(const char* name) {
    return reg::read_dword(reg::Root::LocalMachine, kDeviceKey, name);
}

// Each test drives the control object and then looks at the other end: at the requests the
// simulator received, the registry values and the journal folder. The simulator answers from its
// own model of the printer unless a test installs a handler for a command.
class KestovaEndToEnd : public KenyaWorld {
protected:
    KestovaEndToEnd() : KenyaWorld("kestova_world") {}

    void SetUp() override {
        KenyaWorld::SetUp();
        // A failed ASSERT in the base class returns from its SetUp alone, so without this check
        // the settings below would be written into a world that was not built.
        if (HasFatalFailure()) return;
        // This text comes back as the second field of command 48 when operator 3 opens a receipt.
        key_text("Operator 3", "4719");
        key_dword("internalZReport", 1);
        // The folder is named but not created here; the Z report test relies on the driver to make
        // it.
        key_text("ZReportsFolder", journals().string());
    }

    fs::path journals() const { return dir / "journals" / "kenya"; }

    // Open, claim and enable, each answering 0, and operator 3 at till 12.
    void ready(FiscalPrinter& printer) {
        // A claim needs an opened device and enabling needs a claimed one, so each step is
        // asserted before the next. A failure leaves ready() but not the test that called it.
        ASSERT_EQ(printer.Open(kDeviceName), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(1000), OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
        // The till comes first and the operator second, while command 48 sends them the other way
        // round.
        VARIANT posid[] = {VARIANT(u"12"), VARIANT(u"3")};
        ASSERT_EQ(printer.call("SetPOSID", posid), OPOS_SUCCESS);
        // Drops what opening, claiming and enabling sent, so a test counts its own requests from
        // zero.
        simulator.clear_requests();
    }

    // Returns copies in order of arrival, so they stay valid when the simulator's list is cleared
    // later.
    std::vector<Request> requests_of(uint8_t cmd) const {
        std::vector<Request> found;
        for (const Request& r : simulator.requests())
            if (r.cmd == cmd) found.push_back(r);
        return found;
    }
    std::vector<std::string> journal_requests() const {
        std::vector<std::string> data;
        for (const Request& r : requests_of(kJournal)) data.push_back(r.data);
        return data;
    }
    // A missing folder gives an empty list. The order of directory entries is not defined, so
    // callers check the count before they rely on a particular file.
    std::vector<fs::path> files_in(const fs::path& folder) const {
        std::vector<fs::path> files;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }
};

TEST_F(KestovaEndToEnd, FiscalReceiptWithAnOrderAdjustmentFirst) {
    FiscalPrinter printer;
    ready(printer);
    // ready() has already called SetPOSID, and that alone stores both numbers; the printer hears
    // of them when the receipt begins.
    EXPECT_EQ(registry_dword("Last Operator"), 3u);
    EXPECT_EQ(registry_dword("Last OPOSID"), 12u);
    EXPECT_EQ(printer.number("PrinterState"), 1);
    EXPECT_EQ(printer.number("AmountDecimalPlaces"), 2) << "read from the printer's settings";

    VARIANT begin[] = {VARIANT::boolean(true)};
    EXPECT_EQ(printer.call("BeginFiscalReceipt", begin), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), 2);
    // 10 % off the next item, then two loaves at 12.50 given as the line's amount.
    VARIANT adjustment[] = {VARIANT(3), VARIANT(u"Promo"), money(100000), VARIANT(1)};
    // Nothing is sent yet: the adjustment is held until the next sale. It then travels as
    // ",-10.00" in the sale's own data, and its description follows as command 54.
    EXPECT_EQ(printer.call("PrintRecItemAdjustment", adjustment), OPOS_SUCCESS);
    // The unit price is 0, so it is derived from the amount: 25.00 for a quantity of 2.000 gives
    // 12.50.
    VARIANT bread[] = {VARIANT(u"Bread"), money(250000), VARIANT(2000), VARIANT(1), money(0), VARIANT(u"")};
    EXPECT_EQ(printer.call("PrintRecItem", bread), OPOS_SUCCESS);
    // Here the unit price of 0.80 is given. The tax number 2 becomes the letter B, as 1 became A
    // for the bread.
    VARIANT milk[] = {VARIANT(u"Milk"), money(8000), VARIANT(1000), VARIANT(2), money(8000), VARIANT(u"pc")};
    EXPECT_EQ(printer.call("PrintRecItem", milk), OPOS_SUCCESS);
    VARIANT subtotal[] = {money(0)};
    EXPECT_EQ(printer.call("PrintRecSubtotal", subtotal), OPOS_SUCCESS);
    // 25.00 less 10 percent is 22.50, and 0.80 for the milk makes 23.30. The 30.00 handed over
    // covers it, so a single payment moves the state to 4.
    VARIANT total[] = {money(233000), money(300000), VARIANT(u"1")};
    EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), 4) << "paid in full";
    EXPECT_EQ(printer.call("EndFiscalReceipt", begin), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), 1);
    EXPECT_EQ(registry_dword("DayOpened"), 1u);

    // The list is complete and in order; an extra request of any kind, even a status query, fails
    // the size check below.
    const std::pair<uint8_t, std::string> expected[] = {
        {48, "3,4719,12"},                  // operator, password and till of SetPOSID
        {49, "Bread\tA12.50*2.000,-10.00"},
        {54, "Promo"},                      // the adjustment's description after its sale
        {49, "Milk\tB0.80*1.000"},
        {51, "11"},
        {53, "\tP+30.00"},
        {56, ""},
    };
    const std::vector<Request> seen = simulator.requests();
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].valid) << i;
        EXPECT_EQ(seen[i].cmd, expected[i].first) << i;
        EXPECT_EQ(seen[i].data, expected[i].second) << i;
        // The frame is rebuilt from the number, command and data that were decoded and compared
        // byte for byte, so framing mistakes show even when the data is right.
        EXPECT_EQ(seen[i].raw, testing::request_frame(seen[i].seq, seen[i].cmd, seen[i].data)) << i;
    }
    EXPECT_EQ(seen[0].raw.front(), 0x01);
    // The data "3,4719,12" has nine characters, which are added to the fixed 0x24.
    EXPECT_EQ(seen[0].raw[1], 0x24 + 9) << "the length byte";

    EXPECT_EQ(printer.ReleaseDevice(), OPOS_SUCCESS);
    EXPECT_EQ(registry_dword("Claimed"), 0u);
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

// A receipt with a refund line is paid at what is left and closes; the day's takings read back
// by payment form; the items the printer does not give are refused with the reason, unsent.
TEST_F(KestovaEndToEnd, RefundLineTendersAndGetData) {
    constexpr int32_t FPTR_GD_Z_REPORT = 7, FPTR_GD_GRAND_TOTAL = 8, FPTR_GD_FISCAL_REC = 20, FPTR_GD_TENDER = 26;
    constexpr int32_t FPTR_PDL_CASH = 1, FPTR_PDL_CHEQUE = 2, FPTR_PDL_DEBIT = 23, FPTR_PDL_CREDIT = 24;
    // opt_args is the lambda's own copy, so the call may write to it without changing the caller's
    // value. The text is copied out even when the call fails, because the refused items are
    // checked for their text too.
    const auto get_data = [](FiscalPrinter& printer, int32_t item, int32_t opt_args, std::u16string& data) {
        com::BSTR text;
        VARIANT args[] = {VARIANT(item), VARIANT::by_ref(&opt_args), VARIANT::by_ref(&text)};
        const int32_t result = printer.call("GetData", args);
        data = text;
        return result;
    };
    FiscalPrinter printer;
    ready(printer);
    VARIANT begin[] = {VARIANT::boolean(true)};
    EXPECT_EQ(printer.call("BeginFiscalReceipt", begin), OPOS_SUCCESS);
    VARIANT bread[] = {VARIANT(u"Bread"), money(100000), VARIANT(1000), VARIANT(1), money(0), VARIANT(u"")};
    EXPECT_EQ(printer.call("PrintRecItem", bread), OPOS_SUCCESS);
    // 4.70 comes off the 10.00 of the bread and leaves the 5.30 that is paid below.
    VARIANT refund[] = {VARIANT(u"Return"), money(47000), VARIANT(1)};
    EXPECT_EQ(printer.call("PrintRecRefund", refund), OPOS_SUCCESS);
    // 5.30 left, paid with 1.00 cash, 1.00 credit, 2.00 debit and 5.00 by cheque.
    const std::pair<int64_t, const char16_t*> payments[] = {{10000, u"P"}, {10000, u"N"}, {20000, u"D"}, {50000, u"C"}};
    for (const auto& [amount, form] : payments) {
        // The total passed stays 5.30 in all four calls; what is still open after each payment is
        // kept by the service object.
        VARIANT total[] = {money(53000), money(amount), VARIANT(form)};
        EXPECT_EQ(printer.call("PrintRecTotal", total), OPOS_SUCCESS);
    }
    EXPECT_EQ(printer.number("PrinterState"), 4) << "paid in full after the refund";
    EXPECT_EQ(printer.call("EndFiscalReceipt", begin), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), 1);
    ASSERT_EQ(requests_of(55).size(), 1u);
    EXPECT_EQ(requests_of(55)[0].data, "Return\tA4.70");

    std::u16string data;
    // The cheque counts with what it had to cover, not with its 5.00: 1.00, 1.00 and 2.00 leave
    // 1.30 of the 5.30.
    const std::pair<int32_t, std::u16string> tenders[] = {
        {FPTR_PDL_CASH, u"1.00"}, {FPTR_PDL_CREDIT, u"1.00"}, {FPTR_PDL_DEBIT, u"2.00"}, {FPTR_PDL_CHEQUE, u"1.30"}};
    for (const auto& [form, sum] : tenders) {
        EXPECT_EQ(get_data(printer, FPTR_GD_TENDER, form, data), OPOS_SUCCESS) << form;
        EXPECT_EQ(data, sum) << "payment form " << form;
    }
    EXPECT_EQ(get_data(printer, FPTR_GD_FISCAL_REC, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"200") << "the simulated printer's 198 fiscal receipts and this one: the next is 200";

    // A blank in the printer's name moves no field: the serial number stays the serial number.
    constexpr int32_t FPTR_GD_PRINTER_ID = 9, FPTR_GD_FIRMWARE = 10;
    // The name holds two blanks. If blanks cut the whole answer, the later fields would shift and
    // the serial number would come out of the wrong one.
    simulator.on(90, [](const Request&) {
        return Reply::answer("OMBREL KE 150,1.50 12Mar24 10:30,8F3A,00000000,KE00012345,FM00054321", kGood);
    });
    EXPECT_EQ(get_data(printer, FPTR_GD_PRINTER_ID, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"KE00012345");
    EXPECT_EQ(get_data(printer, FPTR_GD_FIRMWARE, 0, data), OPOS_SUCCESS);
    EXPECT_EQ(data, u"1.50");

    // Cleared so that the loop over the requests below sees the refused items alone.
    simulator.clear_requests();
    for (int32_t item : {FPTR_GD_Z_REPORT, FPTR_GD_GRAND_TOTAL}) {
        EXPECT_EQ(get_data(printer, item, 0, data), 106) << item;
        // The output is overwritten with a fixed word, so an application cannot take the text of
        // an earlier call for the answer.
        EXPECT_EQ(data, u"Error");
        EXPECT_NE(printer.text("ErrorString").find(u"is not answered by KorvelOmbrel_KEN"), std::u16string::npos);
    }
    for (const Request& r : simulator.requests()) EXPECT_EQ(r.cmd, 74) << "nothing but the status is read";
    EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
}

// A receipt voided by one program leaves the printer idle for the next one.
TEST_F(KestovaEndToEnd, AVoidedReceiptLeavesThePrinterIdle) {
    VARIANT begin[] = {VARIANT::boolean(true)};
    {
        // The block ends this control object's life before the next one opens, as when one program
        // exits and another starts.
        FiscalPrinter first;
        ready(first);
        EXPECT_EQ(first.call("BeginFiscalReceipt", begin), OPOS_SUCCESS);
        VARIANT bread[] = {VARIANT(u"Bread"), money(12000), VARIANT(1000), VARIANT(1), money(0), VARIANT(u"")};
        EXPECT_EQ(first.call("PrintRecItem", bread), OPOS_SUCCESS);
        VARIANT description[] = {VARIANT(u"void")};
        EXPECT_EQ(first.call("PrintRecVoid", description), OPOS_SUCCESS);
        // The void is sent as command 60, and once.
        EXPECT_EQ(requests_of(60).size(), 1u);
        EXPECT_EQ(first.Close(), OPOS_SUCCESS);
    }
    FiscalPrinter next;
    ready(next);
    EXPECT_EQ(next.number("PrinterState"), 1);
    // A new receipt can begin only if none is left open, which confirms the state that was just
    // read.
    EXPECT_EQ(next.call("BeginFiscalReceipt", begin), OPOS_SUCCESS);
    EXPECT_EQ(next.Close(), OPOS_SUCCESS);
}

TEST_F(KestovaEndToEnd, ZReportAfterTheJournalIsDownloadedAndErased) {
    FiscalPrinter printer;
    ready(printer);
    // Makes sure that the folder found later was made during the report.
    ASSERT_FALSE(fs::exists(journals()));
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);

    // The information, the first portion, 32 more (the last with the end mark), the erase.
    const std::vector<std::string> journal = journal_requests();
    ASSERT_EQ(journal.size(), 35u);
    EXPECT_EQ(journal[0], "I");
    EXPECT_EQ(journal[1], "f");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "n"), 32);
    // The erase has to be the last journal request: sent earlier, it would delete portions that
    // had not been fetched.
    ASSERT_EQ(journal.back().substr(0, 2), "E,");
    const std::vector<fs::path> files = files_in(journals());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                 std::regex(R"(\d{4}_\d{1,2}_\d{1,2}_\d\d_\d\d_\d\d_\d\d\d\.txt)")))
        << files[0];
    EXPECT_EQ(journal.back().substr(2), sha1sum(files[0])) << "the erase carries the digest of the file";
    struct stat st {};
    ASSERT_EQ(::stat(files[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The folder lets the group of the service objects write, as the configurator makes it.
    ASSERT_EQ(::stat(journals().c_str(), &st), 0);
    // The mask keeps the set-group-ID bit. That bit gives new files the group of the folder, while
    // others have no access at all.
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    struct stat store {};
    ASSERT_EQ(::stat(reg::store_file(reg::Root::LocalMachine).c_str(), &store), 0);
    // The group is compared with that of the registry's store file, so both are open to the same
    // accounts.
    EXPECT_EQ(st.st_gid, store.st_gid);
    const std::string content = contents(files[0]);
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 257);
    // The 29 characters cover the first line, its carriage return and line feed, and the start of
    // the next, so a missing or doubled line end is noticed.
    EXPECT_EQ(content.substr(0, 29), "#0001      BREAD   A 12.50\r\n#");

    const std::vector<Request> reports = requests_of(69);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].data, "0");
    EXPECT_EQ(registry_dword("DayOpened"), 0u);

    // The journal is empty now: nothing to download or erase, and the Z report goes on.
    simulator.clear_requests();
    // The erase of the first report emptied the simulator's journal, so the information request is
    // the only one, and no second file appears.
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    EXPECT_EQ(journal_requests(), std::vector<std::string>{"I"});
    EXPECT_EQ(requests_of(69).size(), 1u);
    EXPECT_EQ(files_in(journals()).size(), 1u);
}

// A download that fails: the journal stays on the printer, no Z report, and no file claims to be
// the complete journal.
struct DownloadFailure {
    const char* name;
    // The count of portions is passed in by the test, because the rows are constant and shared and
    // can keep no state of their own.
    std::function<Reply(const Request&, int& portions)> journal;
    bool file_complete;   // the download itself completed (only the erase failed)

    // GoogleTest finds this function by argument-dependent lookup and prints the row's name in
    // place of its raw bytes.
    friend void PrintTo(const DownloadFailure& f, std::ostream* out) { *out << f.name; }
};

const DownloadFailure kFailures[] = {
    // The printer falls silent in the third portion and refuses the repeats of it.
    {"SilenceInTheThirdPortion",
     [](const Request& r, int& portions) {
         // Information and erase requests go to the model uncounted. The third portion request
         // meets silence, and those after it, the repeats, are refused.
         if (r.data != "f" && r.data != "n") return Reply::model();
         ++portions;
         return portions < 3 ? Reply::model() : portions == 3 ? Reply::silence() : Reply::nak();
     },
     false},
    {"AWrongTotal",
     [](const Request& r, int&) {
         // Only the information answer is replaced. The portions still come from the model, so
         // what arrives does not agree with the figures announced.
         return r.data == "I" ? Reply::answer("3,0,301,300,40000,65536", kGood) : Reply::model();
     },
     false},
    {"ARefusedErase",
     [](const Request& r, int&) {
         // The portions arrive complete here and the refusal comes at the very end, which is why
         // this row expects a finished file.
         return r.data.rfind("E,", 0) == 0 ? Reply::answer("", kSyntaxError) : Reply::model();
     },
     true},
};

class FailedDownload : public KestovaEndToEnd, public ::testing::WithParamInterface<DownloadFailure> {};

INSTANTIATE_TEST_SUITE_P(Failures, FailedDownload, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FailedDownload, NoEraseNoZReport) {
    FiscalPrinter printer;
    ready(printer);
    int portions = 0;
    // The handler refers to portions and stays installed until the script is cleared near the end,
    // so portions must live as long as the test body.
    simulator.on(kJournal, [&](const Request& r) { return GetParam().journal(r, portions); });
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_E_FAILURE);
    EXPECT_EQ(printer.number("ResultCode"), OPOS_E_FAILURE);
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_NE(why.find("The Z report was not made"), std::string::npos) << "the application can read why";
    // Each path that the message names is looked up on disk, so the text cannot send the operator
    // to a file that does not exist.
    for (const fs::path& file : claimed_files(why)) EXPECT_TRUE(fs::exists(file)) << file << " in: " << why;
    EXPECT_EQ(requests_of(69).size(), 0u) << "no Z report";
    size_t erases = 0;
    // Searching backwards from position 0 matches the beginning of the text alone; the bool adds 1
    // for each erase.
    for (const std::string& data : journal_requests()) erases += data.rfind("E,", 0) == 0;
    EXPECT_EQ(erases, GetParam().file_complete ? 1u : 0u) << "an erase goes out only after a complete download";
    const std::vector<fs::path> files = files_in(journals());
    ASSERT_EQ(files.size(), 1u) << "what came is kept";
    if (GetParam().file_complete) {
        EXPECT_TRUE(files[0].string().ends_with(".txt.not-erased")) << "the printer keeps the journal: " << files[0];
        EXPECT_NE(why.find("The copy of this download is in " + files[0].string() + ";"), std::string::npos) << why;
    } else {
        // Without a complete download the file keeps its working extension and cannot pass for a
        // finished journal.
        EXPECT_EQ(files[0].extension(), ".part") << files[0];
    }

    // The printer still holds the journal: once it answers again the download and the Z report go through.
    simulator.clear_script();
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS);
    EXPECT_EQ(requests_of(69).size(), 1u);
    // The second attempt starts a new file and leaves the earlier one alone, whether it ends in
    // .part or .txt.not-erased.
    EXPECT_EQ(files_in(journals()).size(), 2u) << "the journal file beside what the failed download left";
}

// What came of a download that falls short is named only while it is there.
TEST_F(KestovaEndToEnd, AShortDownloadWhoseFolderWentAwayNamesTheFolder) {
    FiscalPrinter printer;
    ready(printer);
    bool removed = false;
    simulator.on(kJournal, [&](const Request& r) {
        // These figures do not fit what the model sends, so the download falls short even apart
        // from the missing folder.
        if (r.data == "I") return Reply::answer("3,0,301,300,40000,65536", kGood);
        // The first request for a further portion comes when the file has already been started.
        // The flag limits the removal to one time, and remove_all counts what it deleted, so it
        // also proves that the folder was there.
        if (r.data == "n" && !removed) removed = fs::remove_all(journals()) > 0;
        return Reply::model();
    });
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_E_FAILURE);
    // Without this the test could pass for the wrong reason, with the folder never having been
    // removed.
    ASSERT_TRUE(removed);
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_NE(why.find("; the file that held what came is no longer in the journal folder " + journals().string()),
              std::string::npos)
        << why;
    EXPECT_TRUE(claimed_files(why).empty()) << why;
    for (const std::string& data : journal_requests()) EXPECT_NE(data.substr(0, 2), "E,") << "nothing is erased";
}

// A journal that fits one portion comes whole with the end mark in the first answer.
TEST_F(KestovaEndToEnd, AJournalOfOnePortionIsKeptAndTheDayCloses) {
    FiscalPrinter printer;
    ready(printer);
    simulator.on(kJournal, [](const Request& r) {
        if (r.data == "I") return Reply::answer("3,0,4,3,65000,65536", kGood);
        // The answer carries the end mark F together with the text, so no request for a further
        // portion may follow.
        if (r.data == "f") return Reply::answer("F,#0001 BREAD\n#0002 MILK\nTOTAL 2.00", kGood);
        if (r.data.rfind("E,", 0) == 0) return Reply::answer("P", kGood);
        // Would answer such a further request; the list of requests below shows that none is made.
        return Reply::answer("F", kGood);
    });
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    const std::vector<fs::path> files = files_in(journals());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".txt");
    // Line feeds are stored as carriage return and line feed, and the last line gets the line end
    // it lacked.
    EXPECT_EQ(contents(files[0]), "#0001 BREAD\r\n#0002 MILK\r\nTOTAL 2.00\r\n");
    // The digest is taken over the file as stored, with its converted line ends, and not over the
    // text as it came from the printer.
    EXPECT_EQ(journal_requests(), (std::vector<std::string>{"I", "f", "E," + sha1sum(files[0])}))
        << "nothing is asked after the last portion";
    EXPECT_EQ(requests_of(69).size(), 1u) << "the Z report";
}

// The journal file cannot be finished: the printer is not to blame, and the text says what is.
std::string gone_with(const fs::path& folder) {
    // Shared by the two rows in which the folder itself is lost; no file may be named there
    // because none is left.
    return "The whole journal is no longer in the journal folder " + folder.string() + ". Check the journal folder " +
           folder.string();
}

struct FileFailure {
    const char* name;
    std::function<void(const fs::path& part)> strike;  // once the first portion is in the file
    // The system's own text for the error, which the message has to pass on.
    const char* cause;
    // A function and not a text, because the folder and the file name are known only while the
    // test runs.
    std::function<std::string(const fs::path& folder, const fs::path& part)> advice;

    friend void PrintTo(const FileFailure& f, std::ostream* out) { *out << f.name; }
};

// In the first row replace_extension() takes off .part, so a foreign file sits under the name that
// the finished journal is to get. In the second, writing beyond the limit raises SIGXFSZ, which
// would end the process by default; ignoring it turns the signal into a failed write.
const FileFailure kFileFailures[] = {
    {"TheNameIsTaken",
     [](const fs::path& part) { std::ofstream(fs::path(part).replace_extension()) << "another file"; },
     "File exists",
     [](const fs::path& folder, const fs::path& part) {
         return "The whole journal is in " + part.string() + ". Check the journal folder " + folder.string();
     }},
    // The file may grow no further, as on a full disk.
    {"TheDiskIsFull",
     [](const fs::path& part) {
         ::signal(SIGXFSZ, SIG_IGN);
         // The limit applies to the whole process. It reaches the driver because the library is
         // loaded into this one, and it has to be lifted before anything else needs to write.
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered to the present size of the file; a process may raise it
         // again up to the hard limit without special rights.
         limit.rlim_cur = fs::file_size(part);
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     "File too large",
     [](const fs::path& folder, const fs::path&) { return "Make room on the disk of " + folder.string(); }},
    // The folder goes away while the file is written: the text names no file that is not there.
    {"TheFolderIsRemoved", [](const fs::path& part) { fs::remove_all(part.parent_path()); },
     "No such file or directory", [](const fs::path& folder, const fs::path&) { return gone_with(folder); }},
    {"TheFolderIsReplacedByAFile",
     [](const fs::path& part) {
         // The folder has to go before a file can take its name. Paths below it then fail with
         // another error than in the row before.
         fs::remove_all(part.parent_path());
         std::ofstream(part.parent_path()) << "not a folder";
     },
     "Not a directory", [](const fs::path& folder, const fs::path&) { return gone_with(folder); }},
};

class JournalFileFailure : public KestovaEndToEnd, public ::testing::WithParamInterface<FileFailure> {
protected:
    void TearDown() override {
        // Also runs when the test stops at a failed ASSERT, so the limit does not carry over into
        // the next test or the clean-up.
        let_files_grow();
        KestovaEndToEnd::TearDown();
    }
    static void let_files_grow() {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Goes up to the hard limit and not back to a remembered value, so calling it twice, or
        // without a strike before, does no harm.
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
    }
};

INSTANTIATE_TEST_SUITE_P(Journal, JournalFileFailure, ::testing::ValuesIn(kFileFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(JournalFileFailure, TheTextNamesTheFileNotThePrinter) {
    FiscalPrinter printer;
    ready(printer);
    fs::path part;  // the file being written when the strike came
    simulator.on(kJournal, [&](const Request& r) {
        // The strike comes with the first request for a further portion, when one portion is
        // already in the file. Once part is set, later requests pass straight to the model.
        if (r.data == "n" && part.empty()) {
            const std::vector<fs::path> files = files_in(journals());
            // The path is stored before the strike, which may remove the file. If there is not
            // exactly one file, part stays empty and the check of its extension fails the test.
            if (files.size() == 1) GetParam().strike(part = files[0]);
        }
        return Reply::model();
    });
    EXPECT_EQ(printer.call("PrintZReport"), OPOS_E_FAILURE);
    // Lifted before the checks, so that their own output is not held back by the limit.
    let_files_grow();
    ASSERT_EQ(part.extension(), ".part");
    EXPECT_EQ(requests_of(69).size(), 0u) << "no Z report";
    for (const std::string& data : journal_requests()) EXPECT_NE(data.substr(0, 2), "E,") << "nothing is erased";
    const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
    // What failed, the cause and what to do about it must all be in the one message.
    for (const std::string& fact : {std::string("The Z report was not made"), std::string(GetParam().cause),
                                    GetParam().advice(journals(), part)})
        EXPECT_NE(why.find(fact), std::string::npos) << fact << " in: " << why;
    // That advice belongs to a printer that does not answer and would mislead here, where the
    // printer did its part.
    EXPECT_EQ(why.find("printer is switched on"), std::string::npos) << why;
    for (const fs::path& file : claimed_files(why)) EXPECT_TRUE(fs::exists(file)) << file << " in: " << why;
}

// The simulator's printer is fiscalised by default: the reset's status check passes.
TEST_F(KestovaEndToEnd, ResetPrinterOnTheDefaultPrinter) {
    FiscalPrinter printer;
    ready(printer);
    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("ResultCodeExtended"), 0);
    EXPECT_EQ(printer.number("PrinterState"), 1) << "monitor";
}

TEST_F(KestovaEndToEnd, ReleaseThenClaimAgain) {
    FiscalPrinter printer;
    ready(printer);
    EXPECT_EQ(printer.ReleaseDevice(), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("Claimed"), 0);
    EXPECT_EQ(printer.ClaimDevice(1000), OPOS_SUCCESS);
    // The device is enabled again after the new claim. SetPOSID is not repeated, and the report
    // goes through without it.
    EXPECT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    const std::vector<Request> reports = requests_of(69);
    ASSERT_EQ(reports.size(), 1u);
    // The X report uses the same command as the Z report, with "2" in place of "0".
    EXPECT_EQ(reports[0].data, "2");
}

TEST_F(KestovaEndToEnd, AClaimHeldByAnotherProcessIsRefused) {
    testing::ClaimHolder holder(kDeviceName);
    ASSERT_TRUE(holder.held());
    FiscalPrinter printer;
    // Opening succeeds although the other process holds the claim; the refusal comes with the
    // claim itself, after the 200 given as its limit.
    ASSERT_EQ(printer.Open(kDeviceName), OPOS_SUCCESS);
    EXPECT_EQ(printer.ClaimDevice(200), OPOS_E_TIMEOUT);
    EXPECT_TRUE(simulator.requests().empty()) << "the printer is not touched";
    holder.let_go();
    // The same control object may try again: the earlier timeout leaves it open and able to claim.
    EXPECT_EQ(printer.ClaimDevice(500), OPOS_SUCCESS);
}

}  // namespace
}  // namespace korvel::kestova::test
