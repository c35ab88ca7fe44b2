// The legacy classes CSSorvik and CSFP_KENYA in process, through their IDispatch, on the
// printer simulator: the members before an INIT member, the two INIT members and their settings,
// the sale and payment records, the tax-group characters and the class's own gates.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "automation/CSSorvik.h"
#include "link/KReg.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

// Holds one object of a legacy class and calls its members by name. The pointer owns a reference,
// so setting dispatch to null lets the object go, and with it the driver and the port.
struct Legacy {
    com::ComPtr<com::IDispatch> dispatch;
    Outcome call(std::u16string_view name, std::vector<VARIANT> args = {}) const {
        Outcome o;
        o.hr = com::invoke_by_name(*dispatch, name, args, &o.result, &o.error);
        return o;
    }
};

// Finds the class by its name and creates an object of it. An unknown name throws, which fails the
// test at once instead of handing back an empty object.
Legacy make_legacy(std::string_view coclass) {
    for (const com::ClassInfo& info : sorvik_class_infos()) {
        if (info.class_name() != coclass) continue;
        com::IUnknown* unknown = info.create(info, nullptr);
        Legacy object;
        com::query_interface(unknown, com::IID_IDispatch, object.dispatch);
        // The query took a reference of its own, so the one from create is given back here and the
        // returned Legacy holds the object alone.
        unknown->Release();
        return object;
    }
    throw std::invalid_argument("no class " + std::string(coclass));
}

// Points XDG_DATA_HOME into the fixture's own directory for each test, so the classes read
// RegF.txt and BB.txt from there and not from the user's data. The variable must be set before an
// INIT member runs, as the settings are read then.
class LegacyClassTest : public PrinterFixture<> {
protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        fs::create_directories(dir / "data" / "Sorvik");
    }
    // Undone in the reverse order of SetUp: the variable goes before the base fixture ends.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        PrinterFixture::TearDown();
    }
    void settings_file(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next call reads it. An existing file of that name is replaced.
        std::ofstream(dir / "data" / "Sorvik" / name, std::ios::binary) << text;
    }
    // The five arguments of Init, which also begin CSSorvik's INIT_Ex1. The last three are bytes,
    // so they carry VT_UI1 and not the default integer type.
    static std::vector<VARIANT> init_args() {
        return {VARIANT(kPort), VARIANT(115200), VARIANT::integer(com::VT_UI1, 0), VARIANT::integer(com::VT_UI1, 0),
                VARIANT::integer(com::VT_UI1, 8)};
    }
    // CSSorvik's INIT_Ex1 takes the type and model as numbers after the five common arguments, so
    // a test picks the gates it meets without a settings file.
    Legacy sorvik_ex1(int type, int model) {
        Legacy o = make_legacy("CSSorvik");
        auto args = init_args();
        args.push_back(VARIANT(type));
        args.push_back(VARIANT(model));
        EXPECT_EQ(o.call(u"INIT_Ex1", args).hr, com::S_OK);
        return o;
    }
    // CSFP_KENYA's INIT_Ex1 takes a model name instead; the class derives the type and model
    // numbers from it.
    Legacy kenya_ex1(const char16_t* model) {
        Legacy o = make_legacy("CSFP_KENYA");
        EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200), VARIANT(model)}).hr, com::S_OK);
        return o;
    }
    // The cast to a reference throws when the object is of the other class. The driver belongs to
    // the object, so the pointer must not outlive it.
    static legacy::TSorvik* sorvik_driver(const Legacy& o) { return dynamic_cast<TCSSorvik&>(*o.dispatch).driver(); }
    static legacy::TFP_KENYA* kenya_driver(const Legacy& o) { return dynamic_cast<TCSFP_KENIA&>(*o.dispatch).driver(); }
    // Gives an empty text when nothing was sent, since back() on an empty list is undefined.
    std::string last_data() const { return simulator.requests().empty() ? "" : simulator.requests().back().data; }
};

TEST_F(LegacyClassTest, MembersBeforeAnyInit) {
    const Legacy s = make_legacy("CSSorvik");
    // Members answer in two ways before an INIT member: this one returns false with S_OK, those in
    // the loop below raise E_UNEXPECTED.
    const Outcome feed = s.call(u"PaperFeed", {VARIANT(2)});
    EXPECT_EQ(feed.hr, com::S_OK);
    EXPECT_FALSE(feed.result.boolean());
    for (const char16_t* member : {u"GetLastErrorMessage", u"ClearDisplay", u"CANCEL_FRECEIPT", u"GetLastPrintDoc_2"}) {
        const Outcome o = s.call(member);
        EXPECT_EQ(o.hr, com::DISP_E_EXCEPTION) << rtl::utf16_to_utf8(member);
        EXPECT_EQ(o.error.scode, com::E_UNEXPECTED) << rtl::utf16_to_utf8(member);
        EXPECT_EQ(o.error.source, u"Sorvik.CSSorvik");
    }
    const Legacy k = make_legacy("CSFP_KENYA");
    const Outcome open = k.call(u"OPEN_CONNECTION");
    EXPECT_EQ(open.hr, com::S_OK);
    EXPECT_FALSE(open.result.boolean());
    EXPECT_EQ(k.call(u"GET_LAST_ERRMSG").error.scode, com::E_UNEXPECTED);
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_F(LegacyClassTest, InitTakesTypeAndModelFromTheSettings) {
    // The first line of RegF.txt is the type and the second the model. "x" is no number and gives
    // type 0; "2" wins over the registry's 1; "1" and "7" give type 1, model 7; with no file the
    // registry's 3 is the type and the model is 0.
    struct Case {
        const char* regf;   // nullptr: no file
        int registry_type;  // -1: no value
        int type, model;
    } cases[] = {{"x\r\n", -1, 0, 0}, {"2\r\n", 1, 2, 0}, {"1\r\n7\r\n0\r\n", -1, 1, 7}, {nullptr, 3, 3, 0}};
    for (const Case& c : cases) {
        fs::remove(dir / "data" / "Sorvik" / "RegF.txt");
        if (c.regf) settings_file("RegF.txt", c.regf);
        // The value outlives its pass: the 3 written by the last case is what the Init after the
        // loop finds, as there is no RegF.txt then either.
        if (c.registry_type >= 0) link::WriteRegInteger(u"KORVEL\\Registrations", u"Sorvik", u"FirmwareType", c.registry_type, 0);
        const Legacy o = make_legacy("CSSorvik");
        EXPECT_EQ(o.call(u"Init", init_args()).hr, com::S_OK);
        EXPECT_EQ(sorvik_driver(o)->PrinterInfo.PrnType, c.type) << (c.regf ? c.regf : "no file");
        EXPECT_EQ(sorvik_driver(o)->PrinterInfo.PrnModel, c.model);
        EXPECT_FALSE(sorvik_driver(o)->MORE_INSTANCES);
    }
    // Type 3: nothing is sent at Init and the diagnostic read leaves its refusal.
    const Legacy o = make_legacy("CSSorvik");
    // Drops the requests that the Init calls of the loop sent, so the check below sees this Init
    // alone.
    simulator.clear_requests();
    o.call(u"Init", init_args());
    EXPECT_TRUE(simulator.requests().empty());
    EXPECT_EQ(o.call(u"GetLastErrorMessage").result.bstr(), u"Wrong printer type");

    // An empty file is enough: that BB.txt exists turns shared-port mode on, for INIT_Ex1 as well
    // as for Init.
    settings_file("BB.txt", "");
    const Legacy shared = sorvik_ex1(0, 5);
    EXPECT_TRUE(sorvik_driver(shared)->MORE_INSTANCES);
    EXPECT_EQ(sorvik_driver(shared)->PrinterInfo.PrnModel, 5);
}

// Init reads "BB.txt" after its diagnostic query: the query runs as without shared-port mode, on
// the port that the driver opened for it and keeps, and the mode holds from the next command on,
// which opens the port for each attempt and lets it go.
TEST_F(LegacyClassTest, InitSetsSharedPortModeAfterItsQuery) {
    // Type 0, model 7, a type for which Init sends its diagnostic query.
    settings_file("RegF.txt", "0\r\n7\r\n");
    const Legacy first = make_legacy("CSSorvik");
    settings_file("BB.txt", "");  // made after the object was
    simulator.clear_requests();
    EXPECT_EQ(first.call(u"Init", init_args()).hr, com::S_OK);
    ASSERT_EQ(simulator.requests().size(), 1u);
    EXPECT_EQ(simulator.requests()[0].cmd, 90) << "the diagnostic query";
    EXPECT_TRUE(sorvik_driver(first)->MORE_INSTANCES);
    EXPECT_TRUE(sorvik_driver(first)->Active()) << "the query's port is not closed by Init";

    simulator.push(testing::Reply::answer("12"));
    EXPECT_EQ(first.call(u"GetLastPrintDoc_2").result.i4(), 12);
    EXPECT_FALSE(sorvik_driver(first)->Active()) << "a command in shared-port mode lets the port go";
    // The first object is still alive here, so the second can open the port only because the first
    // let it go after its command.
    const Legacy second = sorvik_ex1(0, 7);
    simulator.push(testing::Reply::answer("13"));
    EXPECT_EQ(second.call(u"GetLastPrintDoc_2").result.i4(), 13) << "a second till opens the port";
}

// A settings file that is there but cannot be read: the memory file of the reading process opens
// for every account, root too, and fails its first read.
TEST_F(LegacyClassTest, InitFailsOnASettingsFileThatCannotBeRead) {
    fs::create_symlink("/proc/self/mem", dir / "data" / "Sorvik" / "RegF.txt");
    // A usable type in the registry: if Init passed over the read error and fell back to it,
    // PrnType would be 3 and not 0.
    link::WriteRegInteger(u"KORVEL\\Registrations", u"Sorvik", u"FirmwareType", 3, 0);
    const Legacy o = make_legacy("CSSorvik");
    const Outcome init = o.call(u"Init", init_args());
    EXPECT_EQ(init.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(init.error.scode, com::E_UNEXPECTED);
    EXPECT_TRUE(init.error.description.starts_with(u"Exception in GET_MODELS metod : "))
        << rtl::utf16_to_utf8(init.error.description);
    // Fatal, because the next line dereferences the driver.
    ASSERT_NE(sorvik_driver(o), nullptr) << "the new driver stays";
    EXPECT_EQ(sorvik_driver(o)->PrinterInfo.PrnType, 0) << "not the registry's type";
}

TEST_F(LegacyClassTest, SaleAndPaymentRecords) {
    Legacy o = sorvik_ex1(0, 3);
    simulator.push(testing::Reply::answer(""));
    // The letters go out 0x40 below their code page 1251 values: the first is 0xCC there and is
    // sent as 0x8C. The empty second line and the percentage 0.0 add nothing to the data, and the
    // price -2.5 becomes -2.50.
    EXPECT_EQ(o.call(u"Sell", {VARIANT(u"\u041C\u041B\u042F\u041A\u041E"), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'A'),
                               VARIANT(-2.5), VARIANT(0.0)})
                  .hr,
              com::S_OK);
    EXPECT_EQ(last_data(), "\x8C\x8B\x9F\x8A\x8E\t\x80-2.50");   // shifted texts, group А as 0x80

    simulator.push(testing::Reply::answer(""));
    // Two empty texts leave only the tab before the payment character, and the amount 0.0 is
    // written as -0.00.
    o.call(u"Total", {VARIANT(u""), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'P'), VARIANT(0.0)});
    EXPECT_EQ(last_data(), "\tP-0.00");

    simulator.clear_requests();
    // Model 3 is refused by the member's own gate: the call succeeds, the result is false and
    // nothing is sent. Model 6 below passes the same gate.
    const Outcome abs = o.call(u"SELL_ABS", {VARIANT(u"x"), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'A'), VARIANT(1.0),
                                             VARIANT(1.0)});
    EXPECT_EQ(abs.hr, com::S_OK) << rtl::utf16_to_utf8(abs.error.description);
    EXPECT_FALSE(abs.result.boolean());
    EXPECT_EQ(o.call(u"GetLastErrorMessage").result.bstr(), u"Wrong printer type");
    EXPECT_TRUE(simulator.requests().empty());

    o.dispatch = nullptr;   // its driver keeps the port open: another object cannot open it meanwhile
    const Legacy six = sorvik_ex1(0, 6);
    simulator.push(testing::Reply::answer(""));
    // For model 6 the letter keeps its code page 1251 value 0xC0, while the group B still becomes
    // 0x81. The last number follows a semicolon as an amount, 2.00.
    six.call(u"SELL_ABS", {VARIANT(u"\u0410"), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'B'), VARIANT(1.0), VARIANT(2.0)});
    EXPECT_EQ(last_data(), "\xC0\t\x81+1.00;2.00");   // the text unshifted
}

// An [in] number that no field can carry fails its member with a text before anything is
// formatted or sent, whatever the member or its gates; -0.0 and the largest number that fits
// reach the driver.
TEST_F(LegacyClassTest, NumbersThatNoFieldCanCarry) {
    const Legacy s = sorvik_ex1(0, 3);
    Legacy k = kenya_ex1(u"ombrel_v150_ken");
    // Targets of the by-reference outputs, enough for the nine of SubTotal_8. They live in the
    // test's scope because the argument lists hold their addresses.
    double sums[9] = {};
    // Sell (5 parameters), SellEx (4: no Line2), the others (6: with a quantity); v the last.
    const auto sale = [](int n, double v) {
        std::vector<VARIANT> args{VARIANT(u"x")};
        if (n != 4) args.push_back(VARIANT(u""));
        args.push_back(VARIANT::integer(com::VT_UI1, 'A'));
        args.push_back(VARIANT(1.0));
        if (n == 6) args.push_back(VARIANT(1.0));
        args.push_back(VARIANT(v));
        return args;
    };
    const auto subtotal = [&](int outputs, double v) {
        std::vector<VARIANT> args{VARIANT::boolean(true), VARIANT::boolean(false), VARIANT(v)};
        for (int i = 0; i < outputs; ++i) args.push_back(VARIANT::by_ref(com::VT_R8, &sums[i]));
        return args;
    };
    // One row for each member with a number or date to check. param and as are the words its error
    // text must contain, such as "The Percent nan cannot be written as a number."
    const struct Call {
        const Legacy& object;
        const char16_t* member;
        std::function<std::vector<VARIANT>(double)> args;
        const char* param;
        const char* as;
    } calls[] = {
        {s, u"Sell", [&](double v) { return sale(5, v); }, "Percent", "a number"},
        {s, u"SellEx", [&](double v) { return sale(4, v); }, "Percent", "a number"},
        {s, u"SellQ", [&](double v) { return sale(6, v); }, "Percent", "a number"},
        {s, u"SELLQ_B", [&](double v) { return sale(6, v); }, "Percent", "a number"},
        {s, u"SubTotal", [&](double v) { return subtotal(5, v); }, "Perc", "a number"},
        {s, u"SubTotal_8", [&](double v) { return subtotal(9, v); }, "Perc", "a number"},
        {s, u"SetDateTime", [](double v) { return std::vector<VARIANT>{VARIANT::date(v)}; }, "DateTime", "a date"},
        {k, u"SellQ", [&](double v) { return sale(6, v); }, "Perc", "a number"},
        {k, u"SET_DATE_TIME", [](double v) { return std::vector<VARIANT>{VARIANT::date(v)}; }, "newDateTime", "a date"},
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 1e18 is the smallest magnitude refused here; the double just below it is accepted further
    // down, so the limit itself is excluded.
    const struct {
        double value;
        const char* text;
    } refused[] = {{std::numeric_limits<double>::quiet_NaN(), "nan"}, {inf, "inf"}, {-inf, "-inf"}, {1e308, "1e+308"},
                   {-1e308, "-1e+308"}, {1e18, "1e+18"}};
    for (const Call& c : calls) {
        for (const auto& r : refused) {
            SCOPED_TRACE(rtl::utf16_to_utf8(c.member) + " " + r.text);
            const Outcome o = c.object.call(c.member, c.args(r.value));
            EXPECT_EQ(o.hr, com::S_OK) << rtl::utf16_to_utf8(o.error.description);
            EXPECT_FALSE(o.result.boolean());
            // The two classes name their error member differently. object is a reference to s or k
            // itself, so comparing addresses tells which class the row belongs to.
            const char16_t* last_error = &c.object == &k ? u"GET_LAST_ERRMSG" : u"GetLastErrorMessage";
            EXPECT_EQ(rtl::utf16_to_utf8(c.object.call(last_error).result.bstr()),
                      std::string("The ") + c.param + " " + r.text + " cannot be written as " + c.as + ".");
        }
    }
    // Nine members with six values each make 54 refusals, and not one of them reached the printer.
    EXPECT_TRUE(simulator.requests().empty());
    // Lets the second object on the same port go before s has to send.
    k.dispatch = nullptr;

    simulator.push(testing::Reply::answer(""));
    // Minus zero counts as no percentage: the data ends after the price, with no percent field.
    EXPECT_TRUE(s.call(u"Sell", sale(5, -0.0)).result.boolean());
    EXPECT_EQ(last_data(), "x\t\x80+1.00");
    // Doubles of this size are 128 apart, so this is 999999999999999872. It passes the check on
    // the number and is refused by the driver's own range check, whose text differs.
    const double largest = std::nextafter(1e18, 0.0);
    EXPECT_FALSE(s.call(u"Sell", sale(5, largest)).result.boolean());
    EXPECT_EQ(s.call(u"GetLastErrorMessage").result.bstr(),
              u"The percentage 999999999999999872.00 is out of range (-99.99 to 99.99).");
    auto big_price = sale(5, 0.0);
    // Index 3 is the price in the five-argument list of Sell. The error text gives the number
    // without its minus sign.
    big_price[3] = VARIANT(-largest);
    EXPECT_FALSE(s.call(u"Sell", big_price).result.boolean());
    EXPECT_EQ(s.call(u"GetLastErrorMessage").result.bstr(),
              u"The price 999999999999999872.00 does not fit its field of 9 characters.");
    // Only the sale with -0.0 was sent; both calls with the largest number stopped in the driver.
    EXPECT_EQ(simulator.requests().size(), 1u);
}

TEST_F(LegacyClassTest, TaxGroupCharacters) {
    // The answer depends on type, model and byte together: 0xC3 gives D for type 0, model 1 but R
    // for model 0, and E gives R for type 1, model 3 but stays E for model 5. The last case
    // expects the character that byte 0x80 stands for in code page 1251, as the function returns a
    // UTF-16 unit.
    struct Case {
        int type, model;
        uint8_t byte;
        char16_t expected;
    } cases[] = {{0, 0, 'I', u'R'},     {0, 1, 0xC3, u'D'},       {0, 0, 0xC3, u'R'},      {0, 5, 'B', u'\u0411'},
                 {0, 12, 'H', u'H'},    {1, 3, 'E', u'R'},        {1, 5, 'E', u'E'},       {2, 0, 'C', u'C'},
                 {0, 6, 'A', rtl::ansi_to_wide("\x80", 1251)[0]}};
    for (const Case& c : cases)
        EXPECT_EQ(TaxGroupToPrinterChar({c.type, c.model}, c.byte), c.expected) << c.type << "/" << c.model << "/" << int(c.byte);
}

TEST_F(LegacyClassTest, OwnMembers) {
    const Legacy o = sorvik_ex1(0, 8);
    // Refusals queued in advance, so that the status command fails.
    for (int i = 0; i < 4; ++i) simulator.push(testing::Reply::nak());
    // The outputs start at 7, so the zeros expected afterwards prove that the failing member wrote
    // them. The vector must not grow once its elements are passed by reference.
    std::vector<int32_t> s(6, 7);
    std::vector<VARIANT> args{VARIANT::boolean(false)};
    for (int32_t& v : s) args.push_back(VARIANT::by_ref(&v));
    EXPECT_FALSE(o.call(u"GET_PRINTERSTATUS", args).result.boolean());
    EXPECT_EQ(s, std::vector<int32_t>(6, 0));

    // 31 February is no date. The member raises an exception instead of returning false, and rfind
    // with position 0 checks only how the description begins.
    const Outcome bad = o.call(u"PRINT_FMBYDATES2", {VARIANT(u"31"), VARIANT(u"02"), VARIANT(u"2024"), VARIANT(u"1"),
                                                     VARIANT(u"03"), VARIANT(u"2024"), VARIANT::boolean(true)});
    EXPECT_EQ(bad.error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(bad.error.description.rfind(u"Exception in \"PRINT_FMBYDATES2\" metod : ", 0), 0u);

    // The number of sales stands between the second and third text in the parameter list, so the
    // seven texts are passed in two parts around it.
    std::vector<BSTR> texts(7);
    int32_t sales = 0;
    std::vector<VARIANT> dep{VARIANT::integer(com::VT_UI1, 1), VARIANT::by_ref(&texts[0]), VARIANT::by_ref(&texts[1]),
                             VARIANT::by_ref(&sales)};
    for (int i = 2; i < 7; ++i) dep.push_back(VARIANT::by_ref(&texts[i]));
    EXPECT_FALSE(o.call(u"GET_DEPDATA_B2", dep).result.boolean());
    EXPECT_EQ(o.call(u"GetLastErrorMessage").result.bstr(), u"Wrong printer model");
}

TEST_F(LegacyClassTest, KenyaInitAndGates) {
    // This name gives type 3 and model 5, the pair that the gates below let through.
    const Legacy o = kenya_ex1(u"ombrel_V150_ken");
    EXPECT_EQ(kenya_driver(o)->PrinterInfo.PrnType, 3);
    EXPECT_EQ(kenya_driver(o)->PrinterInfo.PrnModel, 5);
    EXPECT_TRUE(kenya_driver(o)->AccelerateComPort);

    // The text of 40 characters is cut to 36 in the data. Price and quantity follow as
    // +1.00*1.000, and the percentage 0.0 adds no field.
    std::vector<VARIANT> sale{VARIANT(std::u16string(40, u'x')), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'A'),
                              VARIANT(1.0), VARIANT(1.0), VARIANT(0.0)};
    simulator.push(testing::Reply::answer(""));
    EXPECT_TRUE(o.call(u"SellQ", sale).result.boolean());
    EXPECT_EQ(last_data(), std::string(36, 'x') + "\tA+1.00*1.000");
    simulator.clear_requests();
    // Tax group F is refused before anything is sent, although the rest of the sale is the one
    // just accepted.
    sale[2] = VARIANT::integer(com::VT_UI1, 'F');
    EXPECT_FALSE(o.call(u"SellQ", sale).result.boolean());
    EXPECT_TRUE(simulator.requests().empty());

    std::vector<BSTR> data(1);
    int32_t lines = 0;
    // Changes the model in the driver directly, so the model gate is met without another INIT
    // member.
    kenya_driver(o)->PrinterInfo.PrnModel = 4;
    EXPECT_FALSE(o.call(u"GET_NJ_LINE", {VARIANT::by_ref(&data[0]), VARIANT::by_ref(&lines)}).result.boolean());
    EXPECT_EQ(o.call(u"GET_LAST_ERRMSG").result.bstr(), u"Wrong printer model");

    // INIT_Ex1 accepts a name it does not know and leaves model 0; the refusal comes only with the
    // first sale.
    const Legacy unknown = kenya_ex1(u"no such printer");
    EXPECT_EQ(kenya_driver(unknown)->PrinterInfo.PrnModel, 0);
    // Back to a group that was accepted, so the refusal below can come only from the model.
    sale[2] = VARIANT::integer(com::VT_UI1, 'A');
    EXPECT_FALSE(unknown.call(u"SellQ", sale).result.boolean());
    EXPECT_EQ(unknown.call(u"GET_LAST_ERRMSG").result.bstr(), u"Wrong printer model");

    // Init takes no model name, and here the sale stops at the check of the type, before that of
    // the model.
    const Legacy from_registry = make_legacy("CSFP_KENYA");
    from_registry.call(u"Init", init_args());
    EXPECT_FALSE(from_registry.call(u"SellQ", sale).result.boolean());
    EXPECT_EQ(from_registry.call(u"GET_LAST_ERRMSG").result.bstr(), u"Wrong printer type");
    // Both outputs start at values other than 0, so the zeros at the end show that the member
    // replaced them.
    uint8_t code = 9;
    double amount = 3;
    std::vector<VARIANT> total{VARIANT(u""), VARIANT(u""), VARIANT::integer(com::VT_UI1, 'P'), VARIANT(5.0),
                               VARIANT::by_ref(com::VT_UI1, &code), VARIANT::by_ref(com::VT_R8, &amount)};
    // Clears the text left by the refused sale; that it is still empty afterwards shows that Total
    // returns false without setting one.
    kenya_driver(from_registry)->set_LastErrorMessage("");
    EXPECT_FALSE(from_registry.call(u"Total", total).result.boolean());
    EXPECT_EQ(from_registry.call(u"GET_LAST_ERRMSG").result.bstr(), u"");
    EXPECT_EQ(code, 0);   // [out]: the driver's values are not handed out
    EXPECT_EQ(amount, 0);
}

}  // namespace
}  // namespace korvel::automation::test
