// The journal download before a Z report: the file, its digest, the erase, and every way a
// download can fail without losing the journal.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "adapter_fixture.h"
#include "journal_files.h"
#include "log_lines.h"
#include "kestova/uZReport.h"
#include "opos/device_settings.h"
#include "platform/registry/registry.h"
#include "testing/private_folders.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;

// Shared by the fixture and the tests that rewrite single values, so they all change the key the
// adapter reads its journal settings from.
const std::string kKey = opos::device_key_path("KorvelOmbrel_KEN");

// Each line is eight characters with its CR LF, so lines('a', 100) gives 800. A different letter
// per portion makes a lost, repeated or swapped portion show up when the file is compared.
std::u16string lines(char letter, int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) text += std::u16string(1, char16_t(letter)) + u" line\r\n";
    return text;
}

// A test scripts the fake driver with announce() and portions(), runs the adapter's download, then
// compares three traces of it: the files in the folder, the erase commands sent and the lines
// logged under dir.
class JournalTest : public AdapterTest {
protected:
    void SetUp() override {
        dir = testing::make_private_world("kestova_journal");
        // Only named here, not created: the download has to make the missing folder, and files()
        // copes with its absence.
        folder = dir / "journals" / "kenya";
        // The switch and the folder are stored before the base fixture sets up. Tests may still
        // rewrite them later, as the adapter is expected to follow the new value at its next call.
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kKey, "internalZReport", 1));
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, "ZReportsFolder", folder.string()));
        AdapterTest::SetUp();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Scripts the answer to the information request. The fourth of the six pieces is the line
    // total the download is checked against; the first two return in the log as "journal 7 (3
    // after the last Z report)". The answer stays in force until the next announce(), however
    // often it is asked for.
    void announce(int total_lines) {
        fp().answer(120, {true, "7,3,1201," + std::to_string(total_lines) + ",52000,65536"});
    }
    // Replaces what is left of the queue. Each read takes one portion, and a read from the empty
    // queue gets the bare end mark, so a list without a Last portion still ends properly.
    void portions(std::vector<Portion> p) { fp().journal.assign(p.begin(), p.end()); }

    // The order is whatever the directory iterator gives, so tests with more than one file must
    // not rely on positions.
    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path());
        return found;
    }
    // Command 120 also carries the information request and the portion reads, so the erases are
    // picked out by their "E," prefix. A refused or unanswered erase counts too, because the fake
    // records it before it decides the result.
    std::vector<std::string> erases() const {
        std::vector<std::string> found;
        for (const std::string& d : fake.driver->data_of(120))
            if (d.rfind("E,", 0) == 0) found.push_back(d);
        return found;
    }

    fs::path dir, folder;
    BesideTheProgram beside;
};

TEST_F(JournalTest, ACompleteDownloadLandsInANewFileAndIsErasedWithItsDigest) {
    announce(257);
    // The Last portion brings its 57 lines in a read that returns false. An adapter that dropped
    // the text of a false read would end at 200 of the 257 lines.
    portions({{Portion::Text, lines('a', 100), 100}, {Portion::Text, lines('b', 100), 100},
              {Portion::Last, lines('c', 57), 57}});
    ASSERT_TRUE(adapter->getAndEraseJournal());

    const auto found = files();
    ASSERT_EQ(found.size(), 1u);
    const fs::path file = found[0];
    EXPECT_EQ(file.extension(), ".txt");
    EXPECT_EQ(contents(file), to_printer(lines('a', 100) + lines('b', 100) + lines('c', 57)));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The set-group-ID bit lies outside perms::all, so the mask has to name it or the comparison
    // could never see it.
    EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::all | fs::perms::set_gid),
              fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid)
        << "the missing folder was made for the group of the service objects to write";

    // The digest comes from the system's own tool, independent of the adapter's calculation. The
    // length check keeps an empty result from being compared as a digest.
    const std::string digest = sha1sum(file);
    ASSERT_EQ(digest.size(), 40u);
    EXPECT_EQ(erases(), std::vector<std::string>{"E," + digest});
    EXPECT_EQ(fp().data_of(120).front(), "I");
}

// A download of many portions gets one line: the journal, when it began, the file and the
// erase; and none beside the program.
TEST_F(JournalTest, ADownloadOfManyPortionsWritesOneLineNamingItsFile) {
    announce(300);
    // Thirty portions of ten lines make the 300 announced; the last of them carries text and end
    // mark together.
    std::vector<Portion> journal(30, {Portion::Text, lines('a', 10), 10});
    journal.back().kind = Portion::Last;
    portions(journal);
    ASSERT_TRUE(adapter->getAndEraseJournal());
    const auto found = files();
    ASSERT_EQ(found.size(), 1u);
    const std::vector<std::string> log = log_lines(dir);
    ASSERT_EQ(log.size(), 1u);
    // The brackets around the journal counts are escaped as literal text, which leaves the file
    // path as the only capture group.
    const std::regex line(R"(TfmZReport: journal 7 \(3 after the last Z report\), 300 lines, downloaded from )"
                          R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d into (.*) and erased on the printer)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(log[0], m, line)) << log[0];
    EXPECT_EQ(fs::path(m[1].str()), found[0]);
    EXPECT_TRUE(beside.untouched());
}

// One row of the failure table. erase_sent also stands for "the download was complete": it decides
// whether the file must end in .txt or .part and which wording the failure text must use.
struct Failure {
    const char* name;
    int announced;
    std::vector<Portion> journal;
    bool erase_accepted;
    bool erase_sent;
    const char* journal_is;  // what the failure says of where the journal is

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }
};

// JournalTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class DownloadFailure : public JournalTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(DownloadFailure, NothingIsErasedUnlessTheDownloadCompleted) {
    const Failure& f = GetParam();
    announce(f.announced);
    portions(f.journal);
    // The refusal code stays at -1, so a false result here means an erase without an answer, not
    // one the printer turned down.
    fp().erase_accepted = f.erase_accepted;
    EXPECT_FALSE(adapter->getAndEraseJournal());
    EXPECT_EQ(erases().size(), f.erase_sent ? 1u : 0u);
    const auto found = files();
    ASSERT_EQ(found.size(), 1u) << "what was read stays";
    EXPECT_EQ(found[0].extension(), f.erase_sent ? ".txt" : ".part")
        << "only a complete download is named as the journal";
    // The cashier learns that no Z report was made, where the journal is, and what to do.
    const std::string& why = adapter->journalFailure();
    // After a sent erase the text must go on with the file's path, as in "The whole journal is in
    // /...". Otherwise the journal is on the printer and the partial file is checked separately
    // below.
    const std::string where = std::string(f.journal_is) + (f.erase_sent ? found[0].string() : "");
    for (const std::string& fact : {std::string("The Z report was not made"), where,
                                    std::string("then print the Z report again.")})
        EXPECT_NE(why.find(fact), std::string::npos) << fact << " in: " << why;
    if (!f.erase_sent) {
        EXPECT_NE(why.find(found[0].string() + " is incomplete"), std::string::npos) << why;
    }
    for (const fs::path& file : claimed_files(why)) EXPECT_TRUE(fs::exists(file)) << file << " in: " << why;
    // The log gets it once, with the journal and when the download began.
    const std::vector<std::string> log = log_lines(dir);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("TfmZReport: " + why + " Journal 7 (3 after the last Z report), " +
                                   std::to_string(f.announced) + " lines announced, download begun "))
        << log[0];
}

constexpr char kNotErased[] = "the journal is still on the printer: nothing was erased";

// WrongTotal reads 100 + 100 + 57 = 257 lines of 300. In FailedReadAfterAPortion the fake leaves
// the caller's line count at 100 when the read fails; adding it again would give 200, match the
// announcement and let the erase through. UnansweredErase has no Last portion: the empty queue
// supplies the end mark after 100 of 100 lines, so the erase is sent.
const Failure kFailures[] = {
    {"SilenceInTheThirdPortion", 300,
     {{Portion::Text, lines('a', 100), 100}, {Portion::Text, lines('b', 100), 100}, {Portion::Failed}},
     true, false, kNotErased},
    {"FirstPortionMissing", 100, {{Portion::Failed}}, true, false, kNotErased},
    {"WrongTotal", 300,
     {{Portion::Text, lines('a', 100), 100}, {Portion::Text, lines('b', 100), 100}, {Portion::Last, lines('c', 57), 57}},
     true, false, kNotErased},
    // A failed read after a portion must not count that portion twice.
    {"FailedReadAfterAPortion", 200, {{Portion::Text, lines('a', 100), 100}, {Portion::Failed}}, true, false,
     kNotErased},
    {"EndMarkAloneBeforeTheAnnouncedLines", 257, {{Portion::Text, lines('a', 100), 100}}, true, false, kNotErased},
    // The erase got no answer: the printer may have erased it; the file holds it whole.
    {"UnansweredErase", 100, {{Portion::Text, lines('a', 100), 100}}, false, true, "The whole journal is in "},
};

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Journal, DownloadFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The printer answered the erase with a refusal: it keeps the journal, and the complete copy is
// kept under a name of its own, told apart from the next download's file.
TEST_F(JournalTest, AnEraseThePrinterRefusedKeepsTheCopyApartAndSaysWhere) {
    announce(100);
    portions({{Portion::Text, lines('a', 100), 100}});
    fp().erase_accepted = false;
    // Any code from 0 up makes the fake report an answered refusal with its message; -1 would be
    // silence, the UnansweredErase case.
    fp().erase_refusal_code = 0;
    fp().erase_refusal_message = u"Syntax error in data";
    EXPECT_FALSE(adapter->getAndEraseJournal());
    EXPECT_EQ(erases().size(), 1u);
    const auto found = files();
    ASSERT_EQ(found.size(), 1u) << "the downloaded copy stays";
    const fs::path kept = found[0];
    // The whole ending is compared because extension() would return only ".not-erased".
    EXPECT_TRUE(kept.string().ends_with(".txt.not-erased")) << kept;
    EXPECT_EQ(contents(kept), to_printer(lines('a', 100)));
    EXPECT_EQ(adapter->journalFailure(),
              "The printer refused to erase the journal: Syntax error in data. The Z report was not made and the "
              "journal is still on the printer. The copy of this download is in " +
                  kept.string() +
                  "; the next Z report downloads the whole journal again into a file of its own. Print the Z "
                  "report again; if the printer refuses the erase once more, call its service.");

    // The next download, erased, is the journal file; the kept copy stays beside it untouched.
    announce(100);
    // The first download emptied the queue, so the same journal is queued again, as a printer that
    // kept it would send it.
    portions({{Portion::Text, lines('a', 100), 100}});
    fp().erase_accepted = true;
    // Without this, erases() would still hold the refused erase of the first download.
    fp().sent.clear();
    ASSERT_TRUE(adapter->getAndEraseJournal());
    // Stays empty if no second file appeared; its extension is then empty as well and the check
    // below fails.
    fs::path next;
    for (const fs::path& file : files())
        if (file != kept) next = file;
    ASSERT_EQ(next.extension(), ".txt");
    EXPECT_EQ(contents(kept), contents(next));
    EXPECT_EQ(erases(), std::vector<std::string>{"E," + sha1sum(next)});
    EXPECT_EQ(files().size(), 2u);
}

// A total of zero counts as success after the information request alone, with no portion read and
// no file written.
TEST_F(JournalTest, AnEmptyJournalNeedsNeitherDownloadNorErase) {
    announce(0);
    EXPECT_TRUE(adapter->getAndEraseJournal());
    EXPECT_EQ(fp().data_of(120), std::vector<std::string>{"I"});
    EXPECT_TRUE(files().empty());
}

TEST_F(JournalTest, NoDownloadWithoutTheInformationOrAnAbsoluteFolder) {
    const auto says = [&](const char* cause) {
        const std::string& why = adapter->journalFailure();
        for (const char* fact : {cause, "The Z report was not made and the journal is still on the printer: nothing "
                                        "was downloaded or erased.", "then print the Z report again."})
            EXPECT_NE(why.find(fact), std::string::npos) << fact << " in: " << why;
    };
    // The line total is present, but one of the six pieces is missing, and that alone must stop
    // the download before any portion is read.
    fp().answer(120, {true, "7,3,1201,257,52000"});
    EXPECT_FALSE(adapter->getAndEraseJournal()) << "five pieces";
    EXPECT_EQ(fp().data_of(120), std::vector<std::string>{"I"});
    says("The printer gave no journal information");

    announce(10);
    // A relative and an empty folder are both turned down before anything is sent, not even the
    // information request.
    for (const char* bad : {"journals", ""}) {
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, "ZReportsFolder", bad));
        fp().sent.clear();
        EXPECT_FALSE(adapter->getAndEraseJournal()) << bad;
        EXPECT_TRUE(fp().sent.empty());
        says("\"ZReportsFolder\"");
    }
    // An absolute path that passes as a name but is a regular file, so it cannot serve as the
    // folder.
    std::ofstream(dir / "file") << "not a folder";
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, "ZReportsFolder", (dir / "file").string()));
    EXPECT_FALSE(adapter->getAndEraseJournal());
    says(("The journal folder " + (dir / "file").string()).c_str());

    announce(0);
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, "ZReportsFolder", folder.string()));
    EXPECT_TRUE(adapter->getAndEraseJournal());
    EXPECT_EQ(adapter->journalFailure(), "") << "no failure left from before";
    const std::vector<std::string> log = log_lines(dir);
    // One line for the five pieces, two for the bad folder names and one for the regular file, in
    // that order.
    ASSERT_EQ(log.size(), 4u) << "a line for each download that could not begin, none for an empty journal";
    EXPECT_TRUE(log[0].starts_with("TfmZReport: The printer gave no journal information")) << log[0];
    EXPECT_TRUE(log[3].starts_with("TfmZReport: The journal folder ")) << log[3];
}

TEST_F(JournalTest, TheSwitchIsReadWithoutTheRightToWrite) {
    EXPECT_TRUE(adapter->itIsInternalZRep());
    fs::permissions(reg::store_file(reg::Root::LocalMachine), fs::perms::owner_read | fs::perms::group_read);
    // Confirms the store really is read-only; otherwise the next check would prove nothing.
    ASSERT_FALSE(reg::writable(reg::Root::LocalMachine));
    EXPECT_TRUE(adapter->itIsInternalZRep()) << "a read-only store must not skip the download";
    // Write permission has to return before the writes below, which are asserted.
    fs::permissions(reg::store_file(reg::Root::LocalMachine), fs::perms::owner_read | fs::perms::owner_write);

    // Being nonzero is not enough: 0xFFFFFFFF counts as off, while the 1 from SetUp counts as on.
    for (uint32_t off : {0u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, kKey, "internalZReport", off));
        EXPECT_FALSE(adapter->itIsInternalZRep()) << off;
    }
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, kKey, "internalZReport", "1"));
    EXPECT_FALSE(adapter->itIsInternalZRep()) << "a text is no number";
    ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, kKey, "internalZReport"));
    EXPECT_FALSE(adapter->itIsInternalZRep());
}

TEST(JournalTimeStamp, LocalDateWithoutLeadingZerosAndTimeWithThem) {
    const std::u16string stamp = JournalTimeStamp();
    // Starts at one because n separators divide n + 1 parts: seven parts mean six underscores.
    size_t parts = 1;
    for (char16_t c : stamp) parts += c == u'_';
    EXPECT_EQ(parts, 7u);
    // The distance from the last underscore to the end includes the underscore itself, so "_045"
    // gives 4.
    EXPECT_EQ(stamp.size() - stamp.rfind(u'_'), 4u) << "three digits of milliseconds";
}

}  // namespace
}  // namespace korvel::kestova::test
