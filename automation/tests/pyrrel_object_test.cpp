// What the Pyrrel class does through its own interface on the Pyrrel simulator: the three
// properties of the link with their bounds.
#include "automation/CS_BGR_Pyrrel_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kPyrrel{"pyrrel", "CS_BGR_Pyrrel_KL"};
using PyrrelObjectTest = ClassObjectTest<kPyrrel>;

// Carries the number as VT_UINT, the type defaultTimeOut reads back in, so 4294967295 stays a
// large value instead of becoming -1.
VARIANT uint_value(uint32_t v) { return VARIANT::integer(com::VT_UINT, v); }

// Each row writes a value and reads it back at once. A value out of bounds is stored as the
// nearest bound and the call still succeeds: defaultTimeOut keeps 100 to 120000, so 0 gives 100
// and 120001 gives 120000; repeatCount keeps 2 to 8, so -5 gives 2 and 9 gives 8.
TEST_F(PyrrelObjectTest, PropertyWritesAreBoundedAndReadBack) {
    const Object o = connected();
    const struct {
        const char16_t* property;
        VARIANT value;
        int64_t stored;
    } writes[] = {
        {u"defaultTimeOut", uint_value(50), 100},           {u"defaultTimeOut", uint_value(0), 100},
        {u"defaultTimeOut", uint_value(5000), 5000},        {u"defaultTimeOut", uint_value(120001), 120000},
        {u"defaultTimeOut", uint_value(4294967295u), 120000}, {u"defaultTimeOut", uint_value(100), 100},
        {u"repeatCount", VARIANT(1), 2},                    {u"repeatCount", VARIANT(-5), 2},
        {u"repeatCount", VARIANT(9), 8},                    {u"repeatCount", VARIANT(5), 5},
        {u"repeatCount", VARIANT(8), 8},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(std::string(w.property, w.property + std::char_traits<char16_t>::length(w.property)) + " " +
                     std::to_string(w.stored));
        EXPECT_EQ(o.call(w.property, {w.value}).hr, com::S_OK);
        const Outcome read = o.call(w.property);
        ASSERT_EQ(read.hr, com::S_OK);
        // The two properties come back in different integer types, so the type tag picks the
        // accessor, and int64_t holds either range.
        EXPECT_EQ(read.result.vt() == com::VT_UINT ? int64_t(read.result.ui4()) : int64_t(read.result.i4()),
                  w.stored);
    }
    // The link holds what the last row of each property stored, 100 and 8, so adding or reordering
    // rows can change these two numbers.
    EXPECT_EQ(o.link().EXIT_BYTIMEVAR, 100u);
    EXPECT_EQ(o.link().REPEAT_COUNT(), 8);
    const Outcome code_page = o.call(u"codePage");
    ASSERT_EQ(code_page.hr, com::S_OK);
    EXPECT_EQ(code_page.result.ui2(), 1251);
}

// The properties belong to the driver: a new INIT member starts again from the link's defaults,
// and INIT_EX3 stores its repeat count unbounded.
TEST_F(PyrrelObjectTest, PropertiesGoWithTheDriver) {
    const Object o = connected();
    // 5000 and 5 are within bounds and differ from the defaults, so a value carried over to the
    // new driver would show.
    o.call(u"defaultTimeOut", {uint_value(5000)});
    o.call(u"repeatCount", {VARIANT(5)});
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    EXPECT_EQ(o.call(u"defaultTimeOut").result.ui4(), 120000u);
    EXPECT_EQ(o.call(u"repeatCount").result.i4(), 2);
    // Both counts lie outside 2 to 8; a property write would have stored them as 2 and 8.
    for (int32_t count : {0, 50}) {
        ASSERT_EQ(o.call(u"INIT_EX3", init_ex3_args(kPort, count, false)).hr, com::S_OK);
        EXPECT_EQ(o.call(u"repeatCount").result.i4(), count);
    }
}

// By DISPID: 395 is repeatCount and 396 defaultTimeOut, read without an argument and written
// with one; 397, codePage, is only read.
TEST_F(PyrrelObjectTest, PropertiesAreReachedByTheirDispids) {
    const Object o = connected();
    VARIANT result;
    com::ErrorInfo error;
    std::vector<VARIANT> none;
    std::vector<VARIANT> repeats{VARIANT(6)};
    std::vector<VARIANT> wait{uint_value(700)};
    EXPECT_EQ(o.dispatch->Invoke(395, repeats, nullptr, &error), com::S_OK);
    EXPECT_EQ(o.dispatch->Invoke(396, wait, nullptr, &error), com::S_OK);
    ASSERT_EQ(o.dispatch->Invoke(395, none, &result, &error), com::S_OK);
    EXPECT_EQ(result.i4(), 6);
    ASSERT_EQ(o.dispatch->Invoke(396, none, &result, &error), com::S_OK);
    EXPECT_EQ(result.ui4(), 700u);
    // 1252 differs from the 1251 expected below, so a write that got through would show in the
    // read.
    std::vector<VARIANT> code_page{VARIANT::integer(com::VT_UI2, 1252)};
    EXPECT_TRUE(com::FAILED(o.dispatch->Invoke(397, code_page, nullptr, &error)));
    // Here call takes the place in the method table, where Invoke takes the DISPID; 199 is the
    // place of codePage's read.
    ASSERT_EQ(o.dispatch->call(199, none, &result, &error), com::S_OK);
    EXPECT_EQ(result.ui2(), 1251);
}

TEST_F(PyrrelObjectTest, PropertiesWithoutADriverFailWithErrorInformation) {
    // No INIT member has run on this object, so it has no driver. The call itself returns the
    // general DISP_E_EXCEPTION, and the actual cause stands in the error's scode.
    const Object o = object();
    for (const char16_t* property : {u"defaultTimeOut", u"repeatCount", u"codePage"}) {
        const Outcome read = o.call(property);
        EXPECT_EQ(read.hr, com::DISP_E_EXCEPTION);
        EXPECT_EQ(read.error.scode, com::E_UNEXPECTED);
        EXPECT_EQ(read.error.source, u"Sorvik.CS_BGR_Pyrrel_KL");
    }
    EXPECT_EQ(o.call(u"repeatCount", {VARIANT(3)}).error.scode, com::E_UNEXPECTED);
}

}  // namespace
}  // namespace korvel::automation::test
