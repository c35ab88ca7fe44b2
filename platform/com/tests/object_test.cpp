// One test class, served in process and by the test server: the same calls give the same results.
#include <gtest/gtest.h>

#include "com_env.h"
#include "platform/com/dispatch.h"
#include "platform/rtl/codepage.h"

namespace korvel::testing {
namespace {

using namespace com;

// The parameter is a ProgID. SetUp makes a new object from it for every test, so no test sees an
// object that another one has used. The fatal assertion in SetUp keeps the test body from running
// on a null pointer.
class ObjectTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        object = create(GetParam());
        ASSERT_TRUE(object);
    }
    ComPtr<IDispatch> object;
};

// The suffixes are spelled out because a test name may hold only letters, digits and underscores,
// while a ProgID such as KorvelTest.Widget has a dot in it.
INSTANTIATE_TEST_SUITE_P(BothServers, ObjectTest, ::testing::Values(kInprocProgId, kServedProgId),
                         [](const auto& info) { return std::string(info.param == kInprocProgId ? "Inproc" : "Served"); });

// Swap is reached by name in a different case, by DISPID and by position 3, and each way has to
// leave the same three results: 21 doubled to 42, a "!" appended to the text, and the flag turned
// over.
TEST_P(ObjectTest, CallsByNameDispidAndPositionReachTheSameMember) {
    for (int way = 0; way < 3; ++way) {
        // The storage is made anew on each pass because the call writes into it: a second pass on
        // the same text would start from "abc!" and end with "abc!!".
        BSTR text = u"abc";
        VARIANT_BOOL flag = VARIANT_FALSE;
        VARIANT args[] = {VARIANT(21), VARIANT::by_ref(&text), VARIANT::by_ref(VT_BOOL, &flag)};
        VARIANT result;
        ErrorInfo error;
        HRESULT hr = way == 0   ? invoke_by_name(*object, u"sWaP", args, &result, &error)
                     : way == 1 ? object->Invoke(DISPID_Swap, args, &result, &error)
                                : object->call(3, args, &result, &error);
        ASSERT_EQ(hr, S_OK) << way;
        EXPECT_EQ(result.i4(), 42);
        EXPECT_EQ(text, u"abc!");
        EXPECT_EQ(flag, VARIANT_TRUE);
    }
}

// A name lookup ignores case, while an unknown name, DISPID or position each gives its own
// refusal. Position 10 is the last in the table, so 11 is the first one past the end.
TEST_P(ObjectTest, DispidsAndPositionsFollowTheTable) {
    DISPID id = 0;
    EXPECT_EQ(object->GetIDsOfNames(u"hang", id), S_OK);
    EXPECT_EQ(id, DISPID_Hang);
    EXPECT_EQ(object->GetIDsOfNames(u"Nope", id), DISP_E_UNKNOWNNAME);
    VARIANT none;
    EXPECT_EQ(object->Invoke(299, {}, &none, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->call(11, {}, &none, nullptr), DISP_E_MEMBERNOTFOUND);
    // Both pointers are asserted before they are followed, so a lookup that finds nothing ends
    // this test and not the whole program.
    ASSERT_NE(object->type_info(), nullptr);
    ASSERT_NE(object->type_info()->by_position(10), nullptr);
    EXPECT_EQ(object->type_info()->by_position(10)->name, "Hang");
}

TEST_P(ObjectTest, CyrillicTextRoundTrips) {
    // The text mixes Cyrillic letters with a numero sign and a long dash, none of them ASCII, so a
    // lossy change of encoding on the way in or out would show in the comparison.
    VARIANT args[] = {VARIANT(u"Касова бележка №1 — ЁЖЩ")};
    VARIANT result;
    ASSERT_EQ(object->call(1, args, &result, nullptr), S_OK);
    EXPECT_EQ(result.bstr(), u"Касова бележка №1 — ЁЖЩ");
}

TEST_P(ObjectTest, ArgumentsAreConvertedToTheDeclaredTypes) {
    CY doubled{};
    // The caller passes text throughout and the declared parameter types decide what it becomes.
    // 4000000000 is above 2147483647, so it would not fit a signed 32-bit integer, and "True"
    // arrives as -1, the automation value for true.
    VARIANT args[] = {VARIANT(u"-7"),  VARIANT(u"8"),        VARIANT(u"4000000000"), VARIANT(u"True"),
                      VARIANT(u"2.5"), VARIANT(u"12.3456"), VARIANT::by_ref(VT_CY, &doubled)};
    VARIANT result;
    ASSERT_EQ(invoke_by_name(*object, u"Types", args, &result, nullptr), S_OK);
    EXPECT_EQ(result.bstr(), u"-7 8 4000000000 -1 2.500000 123456");
    // Currency is an integer count of ten-thousandths: 12.3456 is held as 123456, and the doubled
    // amount written back through the reference is 246912, which stands for 24.6912.
    EXPECT_EQ(doubled.int64, 246912);
}

TEST_P(ObjectTest, WrongArgumentsAreRefusedWithTheDispatchCodes) {
    VARIANT one[] = {VARIANT(u"x")};
    VARIANT result;
    EXPECT_EQ(object->Invoke(DISPID_Concat, one, &result, nullptr), DISP_E_BADPARAMCOUNT);
    BSTR text;
    // The reference is tagged VT_I4 where Swap declares text. A plain value would be converted,
    // but a reference to another type is refused with a type mismatch.
    VARIANT wrong_ref[] = {VARIANT(1), VARIANT::by_ref(VT_I4, &text), VARIANT::boolean(true)};
    EXPECT_EQ(object->Invoke(DISPID_Swap, wrong_ref, &result, nullptr), DISP_E_TYPEMISMATCH);
    // A number has to fill the whole text: "12a" is refused and not read as 12. The other two
    // arguments are acceptable by value, so the refusal comes from the first.
    VARIANT not_a_number[] = {VARIANT(u"12a"), VARIANT(u""), VARIANT::boolean(true)};
    EXPECT_EQ(object->Invoke(DISPID_Swap, not_a_number, &result, nullptr), DISP_E_TYPEMISMATCH);
}

// Passing in/out parameters by value is allowed: the call succeeds and still returns 1 doubled to
// 2, but the changed text has no storage to go to, so the caller's argument stays as it was.
TEST_P(ObjectTest, InOutArgumentsPassedByValueGetNothingBack) {
    VARIANT args[] = {VARIANT(1), VARIANT(u"kept"), VARIANT::boolean(false)};
    VARIANT result;
    ASSERT_EQ(object->Invoke(DISPID_Swap, args, &result, nullptr), S_OK);
    EXPECT_EQ(args[1].bstr(), u"kept");
    EXPECT_EQ(result.i4(), 2);
}

TEST_P(ObjectTest, ByReferenceVariantsReceiveTheDeclaredType) {
    VARIANT text(u"v"), flag = VARIANT::boolean(true);
    // The references point at whole VARIANTs and not at a BSTR or a VARIANT_BOOL, so the call has
    // to set both the type and the value. The type of the flag is checked before its value is
    // read.
    VARIANT args[] = {VARIANT(5), VARIANT::by_ref(&text), VARIANT::by_ref(&flag)};
    // The result and error pointers are both null here: a caller that wants neither still gets the
    // in/out values.
    ASSERT_EQ(object->Invoke(DISPID_Swap, args, nullptr, nullptr), S_OK);
    EXPECT_EQ(text.bstr(), u"v!");
    EXPECT_EQ(flag.vt(), VT_BOOL);
    EXPECT_FALSE(flag.boolean());
}

// The two ways of calling report one failure differently. call returns the member's own code,
// while Invoke returns DISP_E_EXCEPTION and leaves the member's code in scode. The description
// comes through both, and the source is the ProgID the object was created from.
TEST_P(ObjectTest, AFailingMemberCarriesItsErrorInformation) {
    VARIANT args[] = {VARIANT(u"Порт не отвори")};
    ErrorInfo early, late;
    EXPECT_EQ(object->call(5, args, nullptr, &early), E_UNEXPECTED);
    EXPECT_EQ(early.description, u"Порт не отвори");
    EXPECT_EQ(early.source, rtl::utf8_to_utf16(GetParam()));
    EXPECT_EQ(early.iid, widget_interface().iid());

    EXPECT_EQ(object->Invoke(DISPID_Fail, args, nullptr, &late), DISP_E_EXCEPTION);
    EXPECT_EQ(late.scode, E_UNEXPECTED);
    EXPECT_EQ(late.description, u"Порт не отвори");

    // A failure HRESULT has its top bit set, so as an int32_t it is negative. The cast keeps the
    // bits, and the same code has to come back from the call.
    VARIANT code[] = {VARIANT(static_cast<int32_t>(E_ACCESSDENIED))};
    ErrorInfo chosen;
    EXPECT_EQ(object->call(6, code, nullptr, &chosen), E_ACCESSDENIED);
    EXPECT_EQ(chosen.description, u"chosen failure");
}

// An event sink that stores what it receives. It lives on the test's stack, so Release counts down
// without deleting anything. Events are taken through Invoke, while call answers E_NOTIMPL, so a
// sender has to go by DISPID.
class RecordingSink final : public IDispatch {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == widget_events().iid()) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    const InterfaceInfo* type_info() override { return &widget_events(); }
    HRESULT GetIDsOfNames(std::u16string_view, DISPID&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, std::span<VARIANT> args, VARIANT*, ErrorInfo*) override {
        // The arguments are read by their exact types with no conversion, in the order code, then
        // text. The stored entry outlives the call, so the test can look at it afterwards.
        events.push_back({id, args[0].i4(), args[1].bstr()});
        return S_OK;
    }
    HRESULT call(int, std::span<VARIANT>, VARIANT*, ErrorInfo*) override { return E_NOTIMPL; }

    struct Event {
        DISPID id;
        int32_t code;
        BSTR text;
    };
    std::vector<Event> events;
    ULONG refs = 0;
};

TEST_P(ObjectTest, EventsReachTheSinkBeforeTheCallReturns) {
    RecordingSink sink;
    uint32_t cookie = 0;
    ASSERT_EQ(advise(*object, widget_events().iid(), &sink, cookie), S_OK);
    RecordingSink second;
    uint32_t other = 0;
    // One sink at a time: while the first is connected, a second advise is refused with the limit
    // code.
    EXPECT_EQ(advise(*object, widget_events().iid(), &second, other), CONNECT_E_ADVISELIMIT);

    VARIANT args[] = {VARIANT(-4), VARIANT(u"Грешка")};
    VARIANT result;
    ASSERT_EQ(object->call(7, args, &result, nullptr), S_OK);
    // The count is read straight after the call with no waiting, so an event delivered later than
    // the reply would fail here.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].id, DISPID_ON_EVENT);
    EXPECT_EQ(sink.events[0].code, -4);
    EXPECT_EQ(sink.events[0].text, u"Грешка");

    ASSERT_EQ(unadvise(*object, widget_events().iid(), cookie), S_OK);
    // The member still succeeds with no sink connected, and the count stays at 1 because the
    // cookie has ended the connection.
    ASSERT_EQ(object->call(7, args, &result, nullptr), S_OK);
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST_P(ObjectTest, ObjectsOfOneClassAreDistinct) {
    auto second = create(GetParam());
    ASSERT_TRUE(second);
    VARIANT live;
    ASSERT_EQ(second->call(8, {}, &live, nullptr), S_OK);
    // At least 2, since object and second are both alive at this point; other live objects may
    // raise the number, so it is not compared for equality.
    EXPECT_GE(live.i4(), 2);
    VARIANT a, b;
    ASSERT_EQ(object->call(9, {}, &a, nullptr), S_OK);
    ASSERT_EQ(second->call(9, {}, &b, nullptr), S_OK);
    EXPECT_EQ(a.i4(), b.i4()) << "one server process serves every object";
}

}  // namespace
}  // namespace korvel::testing
