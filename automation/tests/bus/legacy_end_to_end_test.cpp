// The legacy classes served by sorvik: a client in this process drives Sorvik.CSSorvik and
// Sorvik.CSFP_KENYA through D-Bus to the simulated printers of the legacy line: members before
// any INIT, a receipt with its subtotal or change, and a journal download whose file and digests
// are the printer's lines.
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/rtl/codepage.h"
#include "sorvik_world.h"
#include "testing/com_port_map.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr int kLegacyPort = 7;
constexpr int kKenyaPort = 8;

// The journals of the two simulated printers as files: their lines in their code pages, each
// followed by CR LF, and the digests of those bytes (sha1sum and zlib's crc32).
const std::string kLegacyJournal =
    "   \xCA\xC0\xD1\xCE\xC2\xC0 \xC1\xC5\xCB\xC5\xC6\xCA\xC0\r\n"
    "\xD1\xC8\xD0\xC5\xCD\xC5          6.90 \xC0\r\n"
    "\xCE\xC1\xD9\xCE             6.90\r\n";
constexpr char16_t kLegacySha1[] = u"5EDBE70E401C0055AB6BC46C2C9E0442587BD3BD";
constexpr char16_t kLegacyCrc32[] = u"65D08387";
const std::string kKenyaJournal =
    "        OMBREL SUPERMARKET\r\n"
    "MILK              12.50 A\r\n"
    "TOTAL             12.50\r\n";
constexpr char16_t kKenyaSha1[] = u"D1870759B4EBF40684A4A3D5B8565CE615389A6B";
constexpr char16_t kKenyaCrc32[] = u"EC48DD13";

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

VARIANT byte(int v) { return VARIANT::integer(com::VT_UI1, v); }
VARIANT flag(bool v) { return VARIANT::boolean(v); }
VARIANT text(const char16_t* v) { return VARIANT(BSTR(v)); }

class LegacyEndToEnd : public SorvikWorld {
protected:
    // Calls a member and hands back its HRESULT; the result lands in `result`.
    com::HRESULT call(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> args) {
        result = VARIANT();
        error = com::ErrorInfo();
        return com::invoke_by_name(object, name, args, &result, &error);
    }
    // A member that must succeed with the Boolean result true.
    void ok(com::IDispatch& object, std::u16string_view name, std::vector<VARIANT> args) {
        ASSERT_EQ(call(object, name, std::move(args)), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        EXPECT_TRUE(result.boolean()) << rtl::utf16_to_utf8(name);
    }
    void map(testing::PrinterSimulator& printer, int port) {
        testing::map_com_port(port, printer.start_pty());
    }
    static bool sent(const testing::PrinterSimulator& printer, uint8_t cmd, const std::string& data) {
        for (const auto& r : printer.requests())
            if (r.cmd == cmd && r.data == data) return true;
        return false;
    }

    VARIANT result;
    com::ErrorInfo error;
    testing::PrinterSimulator legacy{"sorvik_legacy"};
    testing::PrinterSimulator kenya{"kenya_legacy"};
};

TEST_F(LegacyEndToEnd, CSSorvikPrintsAReceiptAndDownloadsTheJournal) {
    register_with_printer();
    map(legacy, kLegacyPort);
    const fs::path journal = dir / "journal.txt";
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object("Sorvik.CSSorvik", printer), com::S_OK);
        // Before any INIT: the driver's members fail, PaperFeed reports false.
        EXPECT_EQ(call(*printer, u"GetLastErrorCode", {}), com::DISP_E_EXCEPTION);
        EXPECT_EQ(error.scode, com::E_UNEXPECTED);
        ASSERT_EQ(call(*printer, u"PaperFeed", {VARIANT(3)}), com::S_OK);
        EXPECT_FALSE(result.boolean());

        // Type 0 with model 5 (Ombrel_v150_KEN), one of the journal models.
        ASSERT_EQ(call(*printer, u"INIT_Ex1",
                       {VARIANT(kLegacyPort), VARIANT(115200), byte(0), byte(0), byte(8), VARIANT(0), VARIANT(5)}),
                  com::S_OK);
        ok(*printer, u"OpenFiscalCheck", {VARIANT(1), text(u"0000"), byte(1)});
        ok(*printer, u"SellQ", {text(u"Сирене"), text(u""), byte('A'), VARIANT(6.9), VARIANT(1.0), VARIANT(0.0)});
        // A percentage that no field can carry fails the member; the server and the receipt go on.
        double eight[9] = {};
        std::vector<VARIANT> subtotal_8{flag(true), flag(false), VARIANT(std::numeric_limits<double>::quiet_NaN())};
        for (double& v : eight) subtotal_8.push_back(VARIANT::by_ref(com::VT_R8, &v));
        ASSERT_EQ(call(*printer, u"SubTotal_8", subtotal_8), com::S_OK);
        EXPECT_FALSE(result.boolean());
        ASSERT_EQ(call(*printer, u"GetLastErrorMessage", {}), com::S_OK);
        EXPECT_EQ(result.bstr(), u"The Perc nan cannot be written as a number.");
        double sums[5] = {};
        ok(*printer, u"SubTotal",
           {flag(true), flag(false), VARIANT(0.0), VARIANT::by_ref(com::VT_R8, &sums[0]), VARIANT::by_ref(com::VT_R8, &sums[1]),
            VARIANT::by_ref(com::VT_R8, &sums[2]), VARIANT::by_ref(com::VT_R8, &sums[3]), VARIANT::by_ref(com::VT_R8, &sums[4])});
        EXPECT_DOUBLE_EQ(sums[0], 6.9);   // the printer's hundredths
        EXPECT_DOUBLE_EQ(sums[1], 6.9);
        ok(*printer, u"Total", {text(u""), text(u""), byte('P'), VARIANT(10.0)});
        ok(*printer, u"CloseFiscalCheck", {});

        BSTR crc, sha;
        ok(*printer, u"GET_JOURNAL",
           {flag(true), VARIANT(BSTR(rtl::utf8_to_utf16(journal.string()))), VARIANT::by_ref(&crc), VARIANT::by_ref(&sha)});
        EXPECT_EQ(crc, kLegacyCrc32);
        EXPECT_EQ(sha, kLegacySha1);
    }
    // The sale in code page 1251 with the Cyrillic tax letter; the journal as the printer sent it,
    // then erased.
    EXPECT_TRUE(sent(legacy, 49, rtl::wide_to_ansi(u"Сирене\tА+6.90*1.000", 1251)));
    EXPECT_EQ(file_bytes(journal), kLegacyJournal);
    EXPECT_TRUE(sent(legacy, 120, "PS"));
    EXPECT_TRUE(sent(legacy, 120, "E"));
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

TEST_F(LegacyEndToEnd, CSFP_KENYAPrintsAReceiptAndErasesTheJournalWithItsDigest) {
    register_with_printer();
    map(kenya, kKenyaPort);
    const fs::path journal = dir / "kenya_journal.txt";
    {
        com::ComPtr<com::IDispatch> printer;
        ASSERT_EQ(com::create_object("Sorvik.CSFP_KENYA", printer), com::S_OK);
        ASSERT_EQ(call(*printer, u"OPEN_CONNECTION", {}), com::S_OK);
        EXPECT_FALSE(result.boolean());
        EXPECT_EQ(call(*printer, u"GET_LAST_ERRMSG", {}), com::DISP_E_EXCEPTION);
        EXPECT_EQ(error.scode, com::E_UNEXPECTED);

        ASSERT_EQ(call(*printer, u"INIT_Ex1", {VARIANT(kKenyaPort), VARIANT(115200), text(u"ombrel_v150_ken")}),
                  com::S_OK);
        int32_t all = 0, fiscal = 0;
        ok(*printer, u"OPEN_FISCALCHECK",
           {VARIANT(1), text(u"0000"), VARIANT(1), VARIANT::by_ref(&all), VARIANT::by_ref(&fiscal)});
        EXPECT_EQ(all, 89);
        ok(*printer, u"SellQ", {text(u"MILK"), text(u""), byte('A'), VARIANT(12.5), VARIANT(1.0), VARIANT(0.0)});
        uint8_t paid_code = 0;
        double change = 0;
        ok(*printer, u"Total",
           {text(u""), text(u""), byte('P'), VARIANT(20.0), VARIANT::by_ref(com::VT_UI1, &paid_code),
            VARIANT::by_ref(com::VT_R8, &change)});
        EXPECT_EQ(paid_code, 'R');   // the change is due
        EXPECT_DOUBLE_EQ(change, 7.5);
        ok(*printer, u"CLOSE_FISCALCHECK", {VARIANT::by_ref(&all), VARIANT::by_ref(&fiscal)});

        BSTR crc, sha;
        ok(*printer, u"GET_JOURNAL",
           {flag(true), VARIANT(BSTR(rtl::utf8_to_utf16(journal.string()))), VARIANT::by_ref(&crc), VARIANT::by_ref(&sha)});
        EXPECT_EQ(crc, kKenyaCrc32);
        EXPECT_EQ(sha, kKenyaSha1);
        ASSERT_EQ(call(*printer, u"GET_SHA1", {VARIANT(BSTR(rtl::utf8_to_utf16(journal.string())))}), com::S_OK);
        EXPECT_EQ(result.bstr(), kKenyaSha1);
    }
    EXPECT_TRUE(sent(kenya, 49, "MILK\tA+12.50*1.000"));
    EXPECT_TRUE(sent(kenya, 53, "\tP+20.00"));
    EXPECT_EQ(file_bytes(journal), kKenyaJournal);
    // The Ombrel models confirm the erase with the SHA-1 of the file.
    EXPECT_TRUE(sent(kenya, 120, "E," + rtl::utf16_to_utf8(kKenyaSha1)));
    EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
}

}  // namespace
}  // namespace korvel::automation::test
