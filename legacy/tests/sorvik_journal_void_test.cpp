// TSorvik's journal download with its failure table, and the emergency void of an open receipt.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <future>

#include "legacy/file_digests.h"
#include "legacy/uSorvik.h"
#include "legacy_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::legacy::test {
namespace {

// Runs the driver against a simulated printer and checks both what the caller gets back and the
// requests that reached the line. The journal fixture plays the printer from a list of lines: a
// handler for command 120 keeps the read position and can fall silent, refuse or stop the
// simulator at a chosen line. The void fixture queues answers instead, so each test must queue
// them in the order in which the driver asks. Comparing the recorded requests shows where the
// driver stopped, which the returned Boolean alone cannot tell.
constexpr Status kRefused{0xA0, 0x82, 0x80, 0x80, 0x80, 0x80};   // S0.5 with S1.1: not allowed now

// Eight upper-case hex digits with leading zeros kept, plus the terminator, fill the nine
// characters. The inner crc32 call with Z_NULL gives zlib's starting value.
std::string crc_of(const std::string& bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08lX",
                  crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    return text;
}

// Keeps the data of command 120 alone, so other commands the driver may send do not disturb the
// comparisons.
std::vector<std::string> journal_requests(const std::vector<Request>& requests) {
    std::vector<std::string> out;
    for (const Request& r : requests)
        if (r.cmd == 120) out.push_back(r.data);
    return out;
}

// A printer whose journal holds `lines`: "F" and "N" walk it, "N" past the end answers "F".
class SorvikJournal : public SimulatorTest<TSorvik> {
protected:
    SorvikJournal() {
        driver->PrinterInfo = {0, 8};
        sim.on(120, [this](const Request& r) { return journal_answer(r); });
    }

    Reply journal_answer(const Request& r) {
        if (r.data == "F") next_ = 0;
        if (r.data == "F" || r.data == "N") {
            const size_t line = next_++;
            // The stop runs on a thread of its own, so this handler can return while it is under
            // way. The valid() check starts it once, although the driver may ask for the same line
            // again.
            if (line == dead_at_ && !stopping_.valid()) stopping_ = std::async(std::launch::async, [this] { sim.stop(); });
            if (line == silent_from_ || line == dead_at_) {
                // Takes back the step made above, so a repeated request meets the same line and
                // the same silence. With silent_from_ at 1, every further "N" finds index 1 again.
                --next_;
                silencing_this_request();
                return Reply::silence();
            }
            if (line == error_at_) return Reply::answer("", kRefused);
            // With three lines, "F" gives index 0, two "N" give 1 and 2, and the third "N" reaches
            // index 3 and gets the bare "F".
            return Reply::answer(line < lines.size() ? "P," + lines[line] : "F");
        }
        if (r.data == "PS") return Reply::answer("P", erase_refused_ ? kRefused : kGood);
        return Reply::answer("P");
    }

    std::string file() const { return (dir.path() / "journal.txt").string(); }
    std::u16string file_name() const { return rtl::utf8_to_utf16(file()); }
    bool download(bool erase) { return driver->GET_JOURNAL(erase, true, file_name(), crc, sha); }

    ~SorvikJournal() override {
        // The stop thread uses this fixture's simulator, so it has to finish before anything is
        // destroyed.
        if (stopping_.valid()) stopping_.wait();
    }

    // The bytes C0 and C1 are not valid UTF-8, so the second line would expose any text conversion
    // on the way to the file.
    std::vector<std::string> lines{"first line", "\xC0\xC1 second", "3"};
    // SIZE_MAX is an index the journal never reaches, which leaves each fault switched off.
    size_t silent_from_ = SIZE_MAX, error_at_ = SIZE_MAX, dead_at_ = SIZE_MAX;
    bool erase_refused_ = false;
    size_t next_ = 0;
    std::future<void> stopping_;
    TempDir dir;
    // A start value other than empty lets the tests tell digests left alone from digests cleared.
    std::string crc = "old", sha = "old";
};

TEST_F(SorvikJournal, ThreeLinesGiveAFileOfTheBytesAsReceivedAndItsDigests) {
    EXPECT_TRUE(download(false));
    const std::string bytes = read_file(file());
    EXPECT_EQ(bytes, "first line\r\n\xC0\xC1 second\r\n3\r\n");
    EXPECT_EQ(crc, crc_of(bytes));
    EXPECT_EQ(sha, GET_SHA1(file_name()));
    EXPECT_EQ(journal_requests(requests()), (std::vector<std::string>{"F", "N", "N", "N"}));
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    sim.clear_requests();
    EXPECT_TRUE(download(true));
    // Erasing takes two steps after the last line: "PS", then "E". The file of the first download
    // is already there and does not hinder the second.
    EXPECT_EQ(journal_requests(requests()), (std::vector<std::string>{"F", "N", "N", "N", "PS", "E"}));
}

TEST_F(SorvikJournal, NoJournalLine) {
    lines.clear();
    EXPECT_FALSE(download(true));
    EXPECT_EQ(driver->LastErrorMessage(), "No journal line found");
    // An empty journal leaves the digests as they were, while a download that breaks off clears
    // them (see FailureTable). No erase is sent, though one was asked for.
    EXPECT_EQ(crc, "old");
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(journal_requests(requests()), (std::vector<std::string>{"F"}));
}

struct JournalFailure {
    const char* name;
    // Line indexes counted from 0, with SIZE_MAX for a fault that does not occur.
    size_t silent_from, error_at, dead_at;
};

// The first failed portion ends the download: no file, no erase, and an existing file is kept.
TEST_F(SorvikJournal, FailureTable) {
    const JournalFailure failures[] = {
        {"silence in the middle", 1, SIZE_MAX, SIZE_MAX},
        {"an error answer in the middle", SIZE_MAX, 2, SIZE_MAX},
    };
    for (const JournalFailure& f : failures) {
        write_file(file(), "kept");
        silent_from_ = f.silent_from;
        error_at_ = f.error_at;
        sim.clear_requests();
        EXPECT_FALSE(download(true)) << f.name;
        EXPECT_EQ(read_file(file()), "kept") << f.name;
        EXPECT_EQ(crc, "") << f.name;
        EXPECT_EQ(sha, "") << f.name;
        const auto sent = journal_requests(requests());
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "PS"), 0) << f.name;
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "E"), 0) << f.name;
        EXPECT_EQ(fs::directory_iterator(dir.path())->path(), file()) << f.name << ": a temporary file is left";
        // Both faults are switched off again so that one row does not leak into the next.
        silent_from_ = error_at_ = SIZE_MAX;
    }
}

TEST_F(SorvikJournal, RefusedEraseSendsNoErase) {
    erase_refused_ = true;
    EXPECT_FALSE(download(true));
    EXPECT_EQ(journal_requests(requests()), (std::vector<std::string>{"F", "N", "N", "N", "PS"}));
    EXPECT_TRUE(fs::exists(file()));   // the journal was read whole
}

// The printer goes away in the middle: its line is gone for every further attempt.
TEST_F(SorvikJournal, DeadLink) {
    dead_at_ = 1;
    EXPECT_FALSE(download(true));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(crc, "");
}

TEST_F(SorvikJournal, FileNames) {
    EXPECT_FALSE(driver->GET_JOURNAL(false, true, u"journal.txt", crc, sha));
    EXPECT_EQ(driver->LastErrorMessage(), "The journal file name must be an absolute path.");
    // A relative name is refused before anything goes out on the line.
    EXPECT_TRUE(requests().empty());

    // A link at the name is replaced; what it pointed to is not written.
    write_file(dir.path() / "elsewhere", "untouched");
    fs::create_symlink(dir.path() / "elsewhere", file());
    EXPECT_TRUE(download(false));
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(read_file(dir.path() / "elsewhere"), "untouched");

    driver->PrinterInfo.PrnModel = 6;
    EXPECT_FALSE(download(false));
    EXPECT_EQ(driver->LastErrorMessage(), "Wrong printer model or unsupported command");
    EXPECT_FALSE(driver->JS_NEEDED());
    for (int model : {2, 4, 5, 7, 8}) {
        driver->PrinterInfo.PrnModel = model;
        EXPECT_TRUE(driver->JS_NEEDED()) << model;
    }
}

TEST_F(SorvikJournal, Counters) {
    // Removes the fixture's handler for command 120, so the queued answers are used.
    sim.clear_script();
    answer("5,1,12,340,560,780");
    int32_t c[6] = {};
    EXPECT_TRUE(driver->GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]));
    EXPECT_EQ(std::vector<int32_t>(c, c + 6), (std::vector<int32_t>{5, 1, 12, 340, 560, 780}));
    // The empty second field must come out as 0. The variable still holds 1 from the call before,
    // so the check proves it was written, and the short answer still counts as success.
    answer("5,,12");
    EXPECT_TRUE(driver->GET_JOURNAL_INFO(c[0], c[1], c[2], c[3], c[4], c[5]));
    EXPECT_EQ(c[1], 0);
}

class SorvikVoid : public SimulatorTest<TSorvik> {
protected:
    // Receipt state: the flags of command 74 (in a byte with bit 7 set, as status bytes are) and
    // the answer of command 76.
    void state(char flags, const std::string& receipt) {
        // The flags sit in the third byte of the answer: 0x08, a fiscal receipt open, goes out as
        // 0x88, and 0x20, a non-fiscal one, as 0xA0.
        answer(std::string("00") + static_cast<char>(0x80 | flags));
        answer(receipt);
    }
    std::vector<std::pair<int, std::string>> sent() const {
        std::vector<std::pair<int, std::string>> out;
        for (const Request& r : requests()) out.emplace_back(r.cmd, r.data);
        return out;
    }
};

TEST_F(SorvikVoid, NoReceiptOpenOnModel3) {
    driver->PrinterInfo = {0, 3};
    state(0, "0,0000,0,0");
    EXPECT_FALSE(driver->CANCEL_FRECEIPT());
    EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{74, "W"}, {76, "T"}}));
}

TEST_F(SorvikVoid, NonFiscalReceiptOnModel5) {
    driver->PrinterInfo = {0, 5};
    // On model 5 command 60 goes out before the state is read, so its answer is queued first.
    answer("");
    state(0x20, "1,0000,0,0");
    answer("0007");
    EXPECT_TRUE(driver->CANCEL_FRECEIPT());
    EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{60, ""}, {74, "W"}, {76, "T"}, {39, ""}}));
}

TEST_F(SorvikVoid, FiscalReceiptVoidedGroupByGroup) {
    driver->PrinterInfo = {0, 3};
    state(0x08, "1,0002,1550,0");
    // The fields after the first are sums by tax group in hundredths: 1250 is voided as A-12.50
    // and 300 as C-3.00, together the 1550 of the receipt state. The zero between them causes no
    // request.
    answer("1,1250,0,300,0,0,0,0,0,0,0000000000");
    // One answer each for the two voids, the zero payment (53) and the closing (56).
    for (int i = 0; i < 4; ++i) answer("P");
    EXPECT_TRUE(driver->CANCEL_FRECEIPT());
    EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{
                          {74, "W"},
                          {76, "T"},
                          {103, ""},
                          {49, "Emergency fiscal receipt\nvoiding.\tA-12.50*1.000"},
                          {49, "Emergency fiscal receipt\nvoiding.\tC-3.00*1.000"},
                          {53, "Emergency fiscal receipt\nclosing.\tP+0.00"},
                          {56, ""}}));
}

TEST_F(SorvikVoid, PaymentBegunOrInvoiceLeavesTheReceipt) {
    driver->PrinterInfo = {0, 3};
    // The last field, 100, is money already paid, so the driver stops after the two state reads.
    state(0x08, "1,0002,1550,100");
    EXPECT_FALSE(driver->CANCEL_FRECEIPT());
    EXPECT_EQ(requests().size(), 2u);

    sim.clear_requests();
    state(0x08, "1,0002,1550,0");
    // The 1 in the tenth field marks an invoice. The groups are voided and the zero payment is
    // made, but command 56 is not sent.
    answer("1,1250,0,300,0,0,0,0,0,1,0000000042");
    for (int i = 0; i < 3; ++i) answer("P");
    EXPECT_FALSE(driver->CANCEL_FRECEIPT());   // the invoice stays open: not cancelled
    EXPECT_EQ(driver->LastErrorMessage(), "Missing client information\r\nPlease print client information");
    EXPECT_EQ(requests().back().cmd, 53);

    sim.clear_requests();
    state(0x08, "1,0002,1550,0");
    answer("1,1250,0,0,0,0,0,0,0,0,0");
    // The first void is refused, and the message names the group it was for.
    answer("P", kRefused);
    EXPECT_FALSE(driver->CANCEL_FRECEIPT());
    EXPECT_EQ(driver->LastErrorMessage(), "Error voiding receipt - group \"A\".");
}

}  // namespace
}  // namespace korvel::legacy::test
