// Object cases that several classes share, each table run for the classes it names: members
// reached early-bound by their place in the method table and late-bound by their DISPID, where
// these are irregular or at the ends of the command members, and the input that CMD_103_0_0 takes
// among its outputs.
#include <optional>
#include <ostream>
#include <string>

#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

// The objects of the class a case names, on the simulator of its model.
template <class Case>
class SharedObjectCase : public ClassObjectFixture, public ::testing::WithParamInterface<Case> {
protected:
    using Param = ::testing::WithParamInterface<Case>;
    SharedObjectCase() : ClassObjectFixture(Param::GetParam().cls.model, Param::GetParam().cls.coclass) {}
};

template <class Case>
std::string model_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.cls.model;
}

// A member by its place: the inputs, the number of its text outputs, the request that reaches
// the printer, and the result where it is checked.
struct Place {
    int position;
    com::DISPID dispid;
    std::vector<VARIANT> inputs;
    size_t outputs;
    uint8_t cmd;
    const char* data;
    std::optional<int32_t> result = std::nullopt;
};

struct ClassPlaces {
    ObjectClass cls;
    std::vector<Place> places;
};

void PrintTo(const ClassPlaces& c, std::ostream* os) { *os << c.cls.coclass; }

const ClassPlaces kClassPlaces[] = {
    {{"brenna", "CS_BGR_Brenna_KL"},
     {{6, 207, {}, 0, 41, ""},
      {7, 206, {VARIANT(u"10100110")}, 0, 41, "10100110"},
      {160, 367, {}, 1, 124, ""},
      {161, 360, {VARIANT(71), VARIANT(u"x")}, 1, 71, "x"},
      {198, 398, {VARIANT(u"60"), VARIANT(u"3.00"), VARIANT(u"-1")}, 0, 49, "\t60\t3.00;-1"}}},
    {{"dovrel", "CS_BGR_Dovrel_KL"},
     {{53, 253, {}, 0, 60, ""},
      {150, 350, {}, 1, 124, ""},
      {179, 379, {VARIANT(u"5"), VARIANT(u"3.20")}, 0, 49, "\t5\t3.20"}}},
    {{"jostel", "CS_BGR_Jostel_KL"},
     {{4, 204, {}, 5, 36, ""},
      {197, 397, {VARIANT(u"Кафе"), VARIANT(u""), VARIANT(u"Б"), VARIANT(u"1.20"), VARIANT(u"2"), VARIANT(u"бр"),
                  VARIANT(u"")},
       0, 49, "\xCA\xE0\xF4\xE5\n\t\xC1" "1.20*2#\xE1\xF0,"}}},  // "Кафе\n\tБ1.20*2#бр," in code page 1251
    {{"lisket", "CS_BGR_Lisket_KL"},
     {{150, 350, {VARIANT(u"1"), VARIANT(u"2")}, 1, 119, "P,<1,2"},
      {151, 352, {VARIANT(u"12"), VARIANT(u"1"), VARIANT(u"2")}, 1, 119, "P,<*121,2"},
      {158, 359, {}, 1, 124, ""}}},
    {{"pyrrel", "CS_BGR_Pyrrel_KL"},
     {{6, 206, {}, 0, 41, "", 0},
      {7, 207, {VARIANT(u"10110000")}, 0, 41, "10110000", 0},
      {194, 394, {VARIANT(u"3"), VARIANT(u"4.00"), VARIANT(u"-0.50")}, 0, 49, "\t3\t4.00;-0.50"}}},
    {{"tessaro", "CS_BGR_Tessaro"}, {{1, 201, {}, 0, 33, ""}, {78, 278, {}, 0, 60, ""}, {162, 362, {}, 4, 122, ""}}},
};

using EarlyAndLateBinding = SharedObjectCase<ClassPlaces>;

TEST_P(EarlyAndLateBinding, ReachTheMemberOfAPlace) {
    const Object o = connected();
    for (const Place& p : GetParam().places) {
        Outputs<> outputs({}, p.outputs);
        expect_reached(o, p.position, p.dispid, outputs.args(p.inputs), p.cmd, p.data, p.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, EarlyAndLateBinding, ::testing::ValuesIn(kClassPlaces),
                         model_name<ClassPlaces>);

// CMD_103_0_0 where the interface takes Inv, its tenth parameter, as an input between the nine
// outputs before it and InvNmb: Inv is sent and left as the client passed it, by value or by
// reference, while all ten outputs are written from the answer.
struct InputAmongOutputs {
    ObjectClass cls;
    bool by_reference;
    const char16_t* inv;
    const char* answer;
};

void PrintTo(const InputAmongOutputs& c, std::ostream* os) { *os << c.cls.coclass; }

const InputAmongOutputs kInputAmongOutputs[] = {
    {{"kalmet", "CS_BGR_Kalmet_KL"}, false, u"И", "1,10.00,20.00,0,0,0,0,0,0,0000000042"},
    {{"pyrrel", "CS_BGR_Pyrrel_KL"}, true, u"1", "1,20.00,20.00,9.00,0,0,0,0,0,0000000042"},
};

using CurrentReceiptInfo = SharedObjectCase<InputAmongOutputs>;

TEST_P(CurrentReceiptInfo, TakesItsInputAmongItsOutputs) {
    const InputAmongOutputs& c = GetParam();
    const Object o = connected();
    simulator.on(103, [&c](const testing::Request&) { return testing::Reply::answer(c.answer); });
    Outputs<10> outputs(u"stale");
    BSTR inv = c.inv;
    std::vector<VARIANT> args = outputs.args();
    args.insert(args.begin() + 9, c.by_reference ? VARIANT::by_ref(&inv) : VARIANT(inv));
    const Outcome call = o.call(u"CMD_103_0_0", args);
    ASSERT_EQ(call.hr, com::S_OK);
    EXPECT_EQ(call.result.i4(), 0);
    EXPECT_EQ(last_request().data, rtl::wide_to_ansi(c.inv, 1251));
    EXPECT_EQ(inv, c.inv);
    std::vector<BSTR> fields;
    for (std::string_view rest = c.answer;;) {
        const size_t comma = rest.find(',');
        fields.push_back(rtl::ansi_to_wide(rest.substr(0, comma), 1251));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    EXPECT_EQ(outputs.texts, fields);
}

INSTANTIATE_TEST_SUITE_P(Classes, CurrentReceiptInfo, ::testing::ValuesIn(kInputAmongOutputs),
                         model_name<InputAmongOutputs>);

}  // namespace
}  // namespace korvel::automation::test
