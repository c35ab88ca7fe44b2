// The members that every class of the family shares, run against each class on the simulator
// of its model; a class's own departures stay in its object test.
#include <mutex>
#include <optional>
#include <ostream>

#include "model_fixture.h"
#include "platform/rtl/codepage.h"
#include "testing/model_record.h"

namespace korvel::automation::test {
namespace {

// What a class of the family is and where it departs from the others.
struct ClassCase {
    const char* coclass;
    const char* model;       // the simulator's record
    const char16_t* serial;  // the simulator's serial number
    bool init_ex1_opens_when_shared;
    std::optional<int32_t> empty_option_before_init;  // CMD_74_0_0 before any INIT; none: it fails
    size_t diagnostic_outputs = 8;                     // of CMD_90_0_0
    size_t serial_output = 6;
    bool init_ex3 = true;             // has INIT_EX3
    bool status_description = false;  // has GET_STATUS_DESCRIPTION
    bool command_before_init_raises = false;  // CMD_90_0_0 fails after its result -1
    bool status_bit_7_set = false;            // the printer sets bit 7 of every status byte
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.coclass; }

const ClassCase kClasses[] = {
    {"CS_BGR_Harvin_KL", "harvin", u"HV000123", false, std::nullopt},
    {"CS_BGR_Jostel_KL", "jostel", u"JS004512", true, -74001},
    {"CS_BGR_Brenna_KL", "brenna", u"BR005071", true, -74001, 8, 6, true, true},
    {"CS_BGR_Dovrel_KL", "dovrel", u"DV000731", true, std::nullopt, 8, 6, false, true},
    {"CS_BGR_Kalmet_KL", "kalmet", u"KL001234", true, -74001, 8, 6, true, true},
    {"CS_BGR_Kalmet_D_KL", "kalmetd", u"KD001804", false, std::nullopt},
    {"CS_BGR_Lisket_KL", "lisket", u"LK001234", true, std::nullopt},
    {"CS_BGR_Pyrrel_KL", "pyrrel", u"PY010733", true, -74001},
    {"CS_BGR_Tessaro", "tessaro", u"TS123456", false, std::nullopt, 7, 5},
    // INIT_Ex1 opens the port in shared mode too, but its parameter check is a command, which
    // closes it again.
    {.coclass = "CS_BGR_Nostra_KL",
     .model = "nostra",
     .serial = u"NS004512",
     .init_ex1_opens_when_shared = false,
     .empty_option_before_init = std::nullopt,
     .status_description = true,
     .command_before_init_raises = true,
     .status_bit_7_set = true},
};

// More command members that answer -1 before any INIT, one row a member: its inputs and the
// number of its outputs, which all come back empty.
struct CommandBeforeInit {
    const char* model;
    const char16_t* member;
    std::vector<const char16_t*> inputs;
    size_t outputs;
};

const CommandBeforeInit kCommandsBeforeInit[] = {
    {"dovrel", u"CMD_38_0_0", {}, 2},      {"dovrel", u"CMD_60_0_0", {}, 0},  {"kalmetd", u"CMD_33_0_0", {}, 0},
    {"kalmetd", u"CMD_34_0_0", {u"0"}, 5}, {"kalmetd", u"CMD_62_0_0", {}, 1}, {"lisket", u"CMD_119_1_0", {}, 7},
    {"lisket", u"CMD_33_0_0", {}, 0},      {"tessaro", u"CMD_33_0_0", {}, 0}, {"tessaro", u"CMD_62_0_1", {}, 6},
};

using StatusBytes = Outputs<6>;  // CMD_74_0_0 and CMD_74_0_1

class BuiltinMembers : public ClassObjectFixture, public ::testing::WithParamInterface<ClassCase> {
protected:
    BuiltinMembers() : ClassObjectFixture(GetParam().model, GetParam().coclass) {}
    // CMD_90_0_0's outputs.
    Outputs<> diagnostic(const com::BSTR& start = {}) const { return Outputs<>(start, GetParam().diagnostic_outputs); }
};

TEST_P(BuiltinMembers, BeforeAnyInitCommandsAnswerMinusOneAndTextsSayInternalError) {
    const Object o = object();
    Outputs<> out = diagnostic(u"stale");
    const Outcome command = o.call(u"CMD_90_0_0", out.args());
    EXPECT_EQ(command.hr, GetParam().command_before_init_raises ? com::DISP_E_EXCEPTION : com::S_OK);
    EXPECT_EQ(command.result.i4(), -1);
    for (const auto& text : out.texts) EXPECT_EQ(text, u"");
    for (const CommandBeforeInit& c : kCommandsBeforeInit) {
        if (c.model != std::string_view(GetParam().model)) continue;
        SCOPED_TRACE(rtl::utf16_to_utf8(c.member));
        std::vector<VARIANT> inputs;
        for (const char16_t* input : c.inputs) inputs.emplace_back(input);
        Outputs<> outputs(u"stale", c.outputs);
        const Outcome call = o.call(c.member, outputs.args(inputs));
        EXPECT_EQ(call.hr, com::S_OK);
        EXPECT_EQ(call.result.i4(), -1);
        EXPECT_TRUE(outputs.all_empty());
    }

    for (int lang : {0, 1}) EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(lang)}).result.bstr(), u"Internal error!");
    for (int bit : {0, 1}) {
        EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(0), VARIANT(bit), VARIANT(1)}).result.bstr(),
                  u"Internal error!");
    }
    BSTR input = u"1";
    for (const VARIANT& text : {VARIANT::by_ref(&input), VARIANT(u"1")}) {  // by reference and by value
        const Outcome raw2 = o.call(u"CUSTOM_CMD_2", {VARIANT(90), text});
        EXPECT_EQ(raw2.hr, com::S_OK);
        EXPECT_EQ(raw2.result.bstr(), u"");
    }
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_P(BuiltinMembers, BeforeAnyInitTheRawAndStatusMembersFail) {
    const Object o = object();
    BSTR output = u"stale";
    StatusBytes s(u"stale");
    const std::pair<const char16_t*, std::vector<VARIANT>> failing[] = {
        {u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)}},
        {u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}},
        {u"CMD_74_0_1", s.args()},
    };
    for (const auto& [name, args] : failing) {
        SCOPED_TRACE(rtl::utf16_to_utf8(name));
        expect_unexpected(o.call(name, args));
    }
    if (GetParam().status_description)
        expect_unexpected(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(0), VARIANT(0)}));
    EXPECT_EQ(output, u"");  // written back although the member failed
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");

    // Early binding gets the member's own HRESULT.
    std::vector<VARIANT> bit{VARIANT(0), VARIANT(0)};
    VARIANT result;
    com::ErrorInfo error;
    const com::MemberInfo* bit_state = o.dispatch->type_info()->by_name("GET_BIT_STATE");
    ASSERT_NE(bit_state, nullptr);
    EXPECT_EQ(o.dispatch->call(bit_state->position, bit, &result, &error), com::E_UNEXPECTED);
}

TEST_P(BuiltinMembers, StatusWithOptionBeforeAnyInit) {
    const Object o = object();
    StatusBytes s(u"stale");
    const Outcome empty = o.call(u"CMD_74_0_0", s.args({VARIANT(u"")}));
    const Outcome lower = o.call(u"CMD_74_0_0", s.args({VARIANT(u"w")}));
    if (const auto code = GetParam().empty_option_before_init) {
        EXPECT_EQ(empty.hr, com::S_OK);
        EXPECT_EQ(empty.result.i4(), *code);
        EXPECT_EQ(lower.hr, com::S_OK);
        EXPECT_EQ(lower.result.i4(), -74002);
    } else {
        expect_unexpected(empty);
        expect_unexpected(lower);
    }
    expect_unexpected(o.call(u"CMD_74_0_0", s.args({VARIANT(u"X")})));  // a valid option needs the printer
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_P(BuiltinMembers, InitEx1OnAMissingPortSucceedsAndTheFirstCommandFails) {
    map_com_port(9, (dir / "no-such-tty").string());
    const Object o = object();
    EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(9), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_FALSE(o.link().Active());
    const Outcome command = o.call(u"CMD_42_0_0", {VARIANT(u"text")});
    EXPECT_EQ(command.hr, com::S_OK);
    EXPECT_LT(command.result.i4(), 0);
    // A port that would not open is a command that got no answer: its texts ask to check the link.
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(),
              u"Unsuccessful command execution.\r\nPlease check the link with this fiscal!");
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(),
              u"Неуспешно изпълнение на командата.\r\nМоля проверете връзката с фискалното устройство!");
}

// Without the server's shared-port default INIT_Ex1 holds the port across commands; with it,
// the port is open only during a command, and INIT_Ex1 opens it at once only in some classes.
TEST_P(BuiltinMembers, SharedPortMode) {
    {
        const Object o = connected();
        EXPECT_FALSE(o.link().BB_MODE);
        EXPECT_TRUE(o.link().Active());
        Outputs<> out = diagnostic();
        EXPECT_EQ(o.call(u"CMD_90_0_0", out.args()).result.i4(), 0);
        EXPECT_TRUE(o.link().Active());
    }
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_EQ(o.link().Active(), GetParam().init_ex1_opens_when_shared);
    Outputs<> out = diagnostic();
    EXPECT_EQ(o.call(u"CMD_90_0_0", out.args()).result.i4(), 0);
    EXPECT_EQ(out.texts[GetParam().serial_output], GetParam().serial);
    EXPECT_FALSE(o.link().Active());  // closed again after the command
}

// The classes that have INIT_EX3.
class BuiltinInitEx3 : public BuiltinMembers {};

TEST_P(BuiltinInitEx3, TakesTheSharedPortModeFromMoreInstancesAlone) {
    BBModeDefault = true;
    const Object o = connected();
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, false));
    EXPECT_FALSE(o.link().BB_MODE);
    EXPECT_TRUE(o.link().Active());
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, true));
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
}

TEST_P(BuiltinInitEx3, SettingsReachTheLink) {
    const Object o = object();
    std::vector<VARIANT> args = init_ex3_args(kPort, 5, false);
    com::VARIANT_BOOL one = 1;  // not -1: still true
    args[9] = VARIANT::by_ref(com::VT_BOOL, &one);  // WithInputCheck
    ASSERT_EQ(o.call(u"INIT_EX3", args).hr, com::S_OK);
    EXPECT_EQ(o.link().REPEAT_COUNT(), 5);
    EXPECT_TRUE(o.link().WITH_INPCHECK);
    EXPECT_EQ(o.link().CommTimeouts().ReadTotalTimeoutConstant, 500u);
    EXPECT_EQ(o.link().CommTimeouts().ReadIntervalTimeout, 10u);

    // Every command is tried REPEAT_COUNT times.
    for (int i = 0; i < 5; ++i) simulator.push_for(42, testing::Reply::nak());
    EXPECT_LT(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
    EXPECT_EQ(requests_of(42), 5u);

    // The count is stored as given; a new INIT replaces every setting.
    o.call(u"INIT_EX3", init_ex3_args(kPort, -3, false));
    EXPECT_EQ(o.link().REPEAT_COUNT(), -3);
    EXPECT_FALSE(o.link().WITH_INPCHECK);
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    EXPECT_EQ(o.link().REPEAT_COUNT(), 2);
}

TEST_P(BuiltinMembers, RawCommands) {
    const Object o = connected();
    const std::string diagnostic(testing::model_record(GetParam().model).diagnostic);
    BSTR output = u"stale";
    const Outcome ok = o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)});
    EXPECT_EQ(ok.hr, com::S_OK);
    EXPECT_EQ(ok.result.bool_value(), com::VARIANT_TRUE);
    EXPECT_EQ(rtl::utf16_to_utf8(output), diagnostic);

    output = u"stale";
    simulator.push_for(90, testing::Reply::nak());
    simulator.push_for(90, testing::Reply::nak());
    const Outcome refused = o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)});
    EXPECT_FALSE(refused.result.boolean());
    EXPECT_EQ(output, u"");

    BSTR input = u"1";
    const Outcome raw2 = o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)});
    EXPECT_EQ(rtl::utf16_to_utf8(raw2.result.bstr()), diagnostic);
    EXPECT_EQ(input, u"1");

    StatusBytes s;
    EXPECT_EQ(o.call(u"CMD_74_0_0", s.args({VARIANT(u"X")})).result.i4(), 0);
    EXPECT_EQ(s.texts[0], u"128");
    StatusBytes unknown_option(u"stale");
    const Outcome status = o.call(u"CMD_74_0_0", unknown_option.args({VARIANT(u"Q")}));
    EXPECT_EQ(status.hr, com::S_OK);
    EXPECT_EQ(status.result.i4(), -74002);
    EXPECT_TRUE(unknown_option.all_empty());
    EXPECT_EQ(o.call(u"CMD_74_0_1", s.args()).result.i4(), 0);
}

TEST_P(BuiltinMembers, StatusBitsAndTextsOfARefusedCommand) {
    const Object o = connected();
    for (int byte = 0; byte < 6; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean(),
                      GetParam().status_bit_7_set && bit == 7)
                << byte << "." << bit;

    simulator.set_status(kInvalidCommand);
    EXPECT_LT(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
    EXPECT_TRUE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(1)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(2)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr().empty());
    EXPECT_FALSE(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr().empty());
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(2)}).result.bstr(), u"");
}

TEST_P(BuiltinMembers, StatusDescriptionsByLanguageAndOutOfRangeIndexes) {
    const Object o = connected();
    const auto& bit6 = o.impl->model_driver()->profile().status_bits[6];
    auto description = [&](int byte, int bit, int lang) {
        return o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(byte), VARIANT(bit), VARIANT(lang)}).result.bstr();
    };
    EXPECT_EQ(description(0, 6, 7), rtl::ansi_to_wide(bit6.english, 1251));
    EXPECT_EQ(description(0, 6, 2), rtl::ansi_to_wide(bit6.english, 1251));
    EXPECT_EQ(description(0, 6, 0), rtl::ansi_to_wide(bit6.bulgarian, 1251));
    EXPECT_EQ(description(6, 0, 1), u"");
    EXPECT_EQ(description(0, 8, 1), u"");
    EXPECT_EQ(description(-1, 0, 1), u"");
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(-1)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(8)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(9), VARIANT(0)}).result.boolean());
}

TEST_P(BuiltinMembers, ReconnectingAndReleasingFreeThePort) {
    Object first = connected();
    first.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});  // the old driver's port is closed first
    EXPECT_TRUE(first.link().Active());

    const Object second = connected();
    EXPECT_FALSE(second.link().Active());  // held by the first object
    EXPECT_LT(second.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);

    first.dispatch.reset();  // the last reference: the port closes
    const Object third = connected();
    EXPECT_TRUE(third.link().Active());
    EXPECT_EQ(third.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
}

// A call that arrives while a member waits for the printer (here from the simulator's thread,
// between the request and the answer) is refused and leaves the waiting member's driver alone.
TEST_P(BuiltinMembers, ACallDuringAnotherCallsPrinterWaitIsRefused) {
    const Object o = connected();
    engine::TemplateDriver* const driver = o.impl->model_driver();
    std::mutex lock;
    std::vector<Outcome> nested;
    simulator.on(42, [&](const testing::Request&) {
        const std::lock_guard guard(lock);
        if (nested.empty()) {
            nested.push_back(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}));
            nested.push_back(o.call(u"CMD_42_0_0", {VARIANT(u"nested")}));
            nested.push_back(o.call(u"GET_LASTERROR", {VARIANT(1)}));
        }
        return testing::Reply::answer("");
    });
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
    simulator.clear_script();
    {
        const std::lock_guard guard(lock);
        ASSERT_EQ(nested.size(), 3u);
        for (const Outcome& call : nested) expect_unexpected(call);
    }
    EXPECT_EQ(o.impl->model_driver(), driver);
    EXPECT_EQ(requests_of(42), 1u);
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"again")}).result.i4(), 0);  // free again
}

// The last reference going during a call frees the driver only after the call.
TEST_P(BuiltinMembers, AReleaseDuringAPrinterWaitEndsTheObjectAfterTheCall) {
    Object o = connected();
    com::IDispatch* const raw = o.dispatch.get();
    simulator.on(42, [&](const testing::Request&) {
        o.dispatch.reset();
        return testing::Reply::answer("");
    });
    std::vector<VARIANT> args{VARIANT(u"text")};
    VARIANT result;
    com::ErrorInfo error;
    const com::MemberInfo* text_line = raw->type_info()->by_name("CMD_42_0_0");
    ASSERT_NE(text_line, nullptr);
    EXPECT_EQ(raw->Invoke(text_line->dispid, args, &result, &error), com::S_OK);
    EXPECT_EQ(result.i4(), 0);
    simulator.clear_script();
    const Object next = connected();  // the port was closed with the object
    EXPECT_TRUE(next.link().Active());
}

std::string model_name(const ::testing::TestParamInfo<ClassCase>& info) { return info.param.model; }

std::vector<ClassCase> with_init_ex3() {
    std::vector<ClassCase> kept;
    for (const ClassCase& c : kClasses)
        if (c.init_ex3) kept.push_back(c);
    return kept;
}

INSTANTIATE_TEST_SUITE_P(Family, BuiltinMembers, ::testing::ValuesIn(kClasses), model_name);
INSTANTIATE_TEST_SUITE_P(Family, BuiltinInitEx3, ::testing::ValuesIn(with_init_ex3()), model_name);

}  // namespace
}  // namespace korvel::automation::test
