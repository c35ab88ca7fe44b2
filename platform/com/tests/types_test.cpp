/*
 * Checks the basic automation types without a server or a bus: GUID text, conversion between
 * VARIANT types and storage through references, the command-line switches, and the member tables.
 * Much of it is table-driven, with one row for each input and its expected outcome, so a new case
 * is usually a new row. The member-table tests cover both lookups in a valid table and the errors
 * thrown when an inconsistent one is built.
 */
#include <gtest/gtest.h>

#include "platform/com/guid.h"
#include "platform/com/switches.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::com {
namespace {

TEST(Guid, BracedTextRoundTrips) {
    // constexpr makes the compiler parse the text. Lower case is accepted on the way in, and the
    // output is in upper case.
    constexpr GUID g = make_guid("{c1d753eb-3c0d-4e5b-a629-ba9352f37934}");
    EXPECT_EQ(guid_to_string(g), "{C1D753EB-3C0D-4E5B-A629-BA9352F37934}");
    EXPECT_EQ(guid_from_string(guid_to_string(g)), g);
    EXPECT_EQ(guid_to_hex(g), "C1D753EB3C0D4E5BA629BA9352F37934");
    // In turn: no text at all, one digit short, a letter that is not hexadecimal, and a wrong
    // separator.
    for (const char* bad : {"", "{C1D753EB-3C0D-4E5B-A629-BA9352F3793}", "{C1D753EB-3C0D-4E5B-A629-BA9352F3793G}",
                            "{C1D753EB+3C0D-4E5B-A629-BA9352F37934}"})
        EXPECT_FALSE(guid_from_string(bad)) << bad;
}

// One row of the table below. expected is compared only when hr is a success, so the failing rows
// leave it empty.
struct Conversion {
    VARIANT from;
    VARTYPE to;
    HRESULT hr;
    VARIANT expected;
};

TEST(Variant, ChangeTypeConvertsBetweenTheAutomationTypes) {
    // Text that is no number gives a type mismatch, while a number outside the target's range
    // gives an overflow: 65536 is one above the largest VT_UI2, 4294967296 one above the largest
    // VT_UI4, and -1 is below both. A leading blank is allowed, a trailing letter is not. Currency
    // counts ten-thousandths, so 1.25 becomes 12500 and a stored -1 reads as -0.0001. True is -1
    // as a number, yet any nonzero number such as 7 becomes true.
    const Conversion cases[] = {
        {VARIANT(u"115200"), VT_I4, S_OK, VARIANT(115200)},
        {VARIANT(u" -5"), VT_I4, S_OK, VARIANT(-5)},
        {VARIANT(u"12a"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        {VARIANT(u"4294967295"), VT_UI4, S_OK, VARIANT::integer(VT_UI4, 4294967295u)},
        {VARIANT(u"4294967296"), VT_UI4, DISP_E_OVERFLOW, {}},
        {VARIANT(-1), VT_UI4, DISP_E_OVERFLOW, {}},
        {VARIANT(1251), VT_UI2, S_OK, VARIANT::integer(VT_UI2, 1251)},
        {VARIANT(65536), VT_UI2, DISP_E_OVERFLOW, {}},
        {VARIANT(2.5), VT_I4, S_OK, VARIANT(2)},  // rounds to even
        {VARIANT(3.5), VT_I4, S_OK, VARIANT(4)},
        {VARIANT(u"true"), VT_BOOL, S_OK, VARIANT::boolean(true)},
        {VARIANT(u"0"), VT_BOOL, S_OK, VARIANT::boolean(false)},
        {VARIANT(7), VT_BOOL, S_OK, VARIANT::boolean(true)},
        {VARIANT::boolean(true), VT_I4, S_OK, VARIANT(-1)},
        {VARIANT::boolean(true), VT_BSTR, S_OK, VARIANT(u"-1")},
        {VARIANT(u"12.3456"), VT_CY, S_OK, VARIANT::currency({123456})},
        {VARIANT::currency({-1}), VT_BSTR, S_OK, VARIANT(u"-0.0001")},
        {VARIANT(1.25), VT_CY, S_OK, VARIANT::currency({12500})},
        {VARIANT(u"1.5"), VT_R8, S_OK, VARIANT(1.5)},
        {VARIANT(-42), VT_BSTR, S_OK, VARIANT(u"-42")},
        {VARIANT(), VT_BSTR, S_OK, VARIANT(u"")},
        {VARIANT(u"x"), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
    };
    for (const auto& c : cases) {
        VARIANT out;
        EXPECT_EQ(change_type(c.from, c.to, out), c.hr) << c.from.vt() << " -> " << c.to;
        if (SUCCEEDED(c.hr)) {
            EXPECT_TRUE(out == c.expected) << c.from.vt() << " -> " << c.to;
        }
    }
}

TEST(Variant, ByReferenceValuesAreReadAndWrittenThroughTheirStorage) {
    BSTR text = u"in";
    VARIANT ref = VARIANT::by_ref(&text);
    EXPECT_EQ(dereference(ref).bstr(), u"in");
    // The storage keeps its own type and the value is converted to it, so the integer 17 arrives
    // in the BSTR as the text "17".
    EXPECT_EQ(store_through(ref, VARIANT(17)), S_OK);
    EXPECT_EQ(text, u"17");
    int32_t n = 0;
    EXPECT_EQ(store_through(VARIANT::by_ref(&n), VARIANT(u"x")), DISP_E_TYPEMISMATCH);
    // A target that is not a reference has no storage to write through, so it is refused, even
    // though both values are integers.
    EXPECT_EQ(store_through(VARIANT(1), VARIANT(2)), DISP_E_TYPEMISMATCH);
}

// A value passed on as a temporary is taken, but what a by-reference VARIANT points at is only read.
TEST(Variant, ATakenValueNeverEmptiesTheStorageOfAReference) {
    // Long enough to be kept on the heap, so a mistaken move would take the buffer and leave the
    // source visibly empty.
    const std::u16string long_text = u"longer than a short string's own buffer";
    BSTR text = long_text;
    VARIANT held(long_text);
    VARIANT out;
    // The VARIANT passed here is a temporary, but the text belongs to the caller and has to be
    // copied. The next call checks the same for a reference to a whole VARIANT.
    EXPECT_EQ(change_type(VARIANT::by_ref(&text), VT_BSTR, out), S_OK);
    EXPECT_EQ(change_type(VARIANT::by_ref(&held), VT_BSTR, out), S_OK);
    EXPECT_EQ(out.bstr(), long_text);
    VARIANT slot;
    // The source is itself a reference: the slot receives the text it points at, and not another
    // reference to it.
    EXPECT_EQ(store_through(VARIANT::by_ref(&slot), VARIANT::by_ref(&text)), S_OK);
    EXPECT_EQ(slot.bstr(), long_text);
    EXPECT_EQ(text, long_text);
    EXPECT_EQ(held.bstr(), long_text);
}

TEST(Switches, EitherPrefixAnyCaseAndTheTableOrderDecides) {
    struct Case {
        std::vector<const char*> args;
        StartMode mode;
    };
    // A switch has one prefix character and must match to its end, so "--regserver", "/regserverx"
    // and a bare "regserver" all mean a manual start. With "-regserver" before "-embedding" the
    // answer is still Embedding, because the order of the switch table counts and not that of the
    // arguments.
    const Case cases[] = {
        {{}, StartMode::Manual},
        {{"/regserver"}, StartMode::RegServer},
        {{"-REGSERVER"}, StartMode::RegServer},
        {{"/RegServerPerUser"}, StartMode::RegServerPerUser},
        {{"-unregserver"}, StartMode::UnregServer},
        {{"/UnRegServerPerUser"}, StartMode::UnregServerPerUser},
        {{"-Embedding"}, StartMode::Embedding},
        {{"/automation"}, StartMode::Automation},
        {{"-regserver", "-embedding"}, StartMode::Embedding},
        {{"regserver"}, StartMode::Manual},
        {{"--regserver"}, StartMode::Manual},
        {{"/regserverx"}, StartMode::Manual},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_start_mode(c.args), c.mode) << (c.args.empty() ? "" : c.args[0]);
}

TEST(Switches, TheCommandLineAsksUsageBeforeAnUnknownArgumentBeforeTheVersion) {
    using Ask = CommandLine::Ask;
    struct Case {
        std::vector<const char*> args;
        Ask ask;
        std::string unknown;
    };
    // A usage request wins wherever it stands, even after an unknown argument, and an unknown
    // argument wins over the version. With several unknown arguments the first is reported, so
    // "COM1" and not "extra". Unlike the start switches, the long options are matched by case,
    // which makes "--HELP" unknown.
    const Case cases[] = {
        {{}, Ask::Serve, ""},
        {{"-Embedding", "/REGSERVER"}, Ask::Serve, ""},
        {{"--help"}, Ask::Usage, ""},
        {{"-h", "--bogus"}, Ask::Usage, ""},
        {{"--bogus", "/?"}, Ask::Usage, ""},
        {{"--version"}, Ask::Version, ""},
        {{"--version", "-x"}, Ask::Unknown, "-x"},
        {{"-Embedding", "COM1", "extra"}, Ask::Unknown, "COM1"},
        {{"--regserver"}, Ask::Unknown, "--regserver"},
        {{"-"}, Ask::Unknown, "-"},
        {{"--HELP"}, Ask::Unknown, "--HELP"},
    };
    for (const auto& c : cases) {
        // read_command_line takes a full argv, so the program's name goes first; parse_start_mode
        // above is given the arguments alone.
        std::vector<const char*> argv{"server"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.ask, c.ask) << (c.args.empty() ? "" : c.args[0]);
        if (c.ask == Ask::Unknown) {
            EXPECT_EQ(line.unknown, c.unknown) << c.args[0];
        }
    }
}

// Positions count from 1 in table order, so in a table of two entries 0 and 3 both find nothing.
// Names are found in any case, and the name stored in the table keeps its own spelling.
TEST(TypeInfo, TheTableServesDispidNameAndPosition) {
    InterfaceInfo iface("ITest", make_guid("{00000000-0000-0000-0000-000000000001}"),
                        {member("CMD_33_0_0", 201, {retval(VT_I4)}), member("INIT_Ex1", 364, {in("Port", VT_I4)})});
    ASSERT_NE(iface.by_name("init_ex1"), nullptr);
    EXPECT_EQ(iface.by_name("init_ex1")->dispid, 364);
    ASSERT_NE(iface.by_dispid(364), nullptr);
    EXPECT_EQ(iface.by_dispid(364)->position, 2);
    ASSERT_NE(iface.by_position(1), nullptr);
    EXPECT_EQ(iface.by_position(1)->name, "CMD_33_0_0");
    EXPECT_EQ(iface.by_position(0), nullptr);
    EXPECT_EQ(iface.by_position(3), nullptr);
    ASSERT_NE(iface.by_position(1), nullptr);
    // The return value is listed among the parameters but is not counted as an argument.
    EXPECT_EQ(iface.by_position(1)->arg_count(), 0u);
    ASSERT_NE(iface.by_position(2), nullptr);
    EXPECT_EQ(iface.by_position(2)->retval(), nullptr);
}

// Builds on member() and then sets the kind and the single parameter: a read gives the value back
// as its return value, a write takes it as an input.
MemberInfo property_entry(std::string name, DISPID id, MemberKind kind) {
    MemberInfo m = member(std::move(name), id, {});
    m.kind = kind;
    m.params = {kind == MemberKind::PropertyGet ? retval(VT_I4, "Value") : in("Value", VT_I4)};
    return m;
}

// The read and the write entry of a property share its name and its DISPID; a late-bound call
// with the one value reaches the write.
TEST(TypeInfo, APropertyHasAReadAndAWriteEntry) {
    // The positions are 1 for the method, 2 and 3 for the read and the write of repeatCount, and 4
    // for the read of codePage.
    InterfaceInfo iface("ITest", GUID{},
                        {member("CMD_33_0_0", 201, {retval(VT_I4)}),
                         property_entry("repeatCount", 395, MemberKind::PropertyGet),
                         property_entry("repeatCount", 395, MemberKind::PropertyPut),
                         property_entry("codePage", 397, MemberKind::PropertyGet)});
    ASSERT_NE(iface.by_dispid(395), nullptr);
    // Lookups by DISPID or by name alone find the first of the two entries, which is the read.
    EXPECT_EQ(iface.by_dispid(395)->position, 2);
    ASSERT_NE(iface.by_name("REPEATCOUNT"), nullptr);
    EXPECT_EQ(iface.by_name("REPEATCOUNT")->position, 2);
    // for_invoke also takes the number of arguments, which tells the two apart: none selects the
    // read at position 2, one selects the write at position 3.
    ASSERT_NE(iface.for_invoke(395, 0), nullptr);
    EXPECT_EQ(iface.for_invoke(395, 0)->position, 2);
    ASSERT_NE(iface.for_invoke(395, 1), nullptr);
    EXPECT_EQ(iface.for_invoke(395, 1)->position, 3);
    ASSERT_NE(iface.for_invoke(397, 1), nullptr);
    EXPECT_EQ(iface.for_invoke(397, 1)->position, 4);   // read-only: the read, which refuses the value
    ASSERT_NE(iface.for_invoke(201, 1), nullptr);
    // A method is found even when the count does not fit, here one argument for a member that
    // takes none; the lookup does not check the count.
    EXPECT_EQ(iface.for_invoke(201, 1)->position, 1);
    // The two entries share a name, so on the bus a prefix keeps them apart; a method keeps its
    // name unchanged.
    EXPECT_EQ(dbus_member_name(*iface.by_position(2)), "get_repeatCount");
    EXPECT_EQ(dbus_member_name(*iface.by_position(3)), "put_repeatCount");
    EXPECT_EQ(dbus_member_name(*iface.by_position(1)), "CMD_33_0_0");
}

TEST(TypeInfo, InconsistentTablesAreRefused) {
    auto make = [](std::vector<MemberInfo> m) {
        InterfaceInfo i("ITest", GUID{}, std::move(m));
    };
    // Two methods may not share a DISPID, since a call by DISPID could not tell them apart.
    EXPECT_THROW(make({member("A", 201, {}), member("B", 201, {})}), std::logic_error);
    // Lookup by name ignores case, so names that differ in nothing else would collide.
    EXPECT_THROW(make({member("Name", 201, {}), member("NAME", 202, {})}), std::logic_error);
    // The return value has to be the last parameter; here an input follows it.
    EXPECT_THROW(make({member("A", 201, {retval(VT_I4), in("X")})}), std::logic_error);
    // Only a property's write after its read shares the DISPID, once.
    using enum MemberKind;
    // A read and a write that share a DISPID must also share their name.
    EXPECT_THROW(make({property_entry("P", 201, PropertyGet), property_entry("Q", 201, PropertyPut)}),
                 std::logic_error);
    // A second write for the same property is refused, even with the same name and DISPID.
    EXPECT_THROW(make({property_entry("P", 201, PropertyGet), property_entry("P", 201, PropertyPut),
                       property_entry("P", 201, PropertyPut)}),
                 std::logic_error);
    // The earlier entry is a method and not a read, so the write has nothing to pair with.
    EXPECT_THROW(make({member("P", 201, {}), property_entry("P", 201, PropertyPut)}), std::logic_error);
}

}  // namespace
}  // namespace korvel::com
