// How long a published class's call holds on a printer that never answers well: it makes the
// caller's REPEAT_COUNT attempts, each within the class's wait (EXIT_BYTIMEVAR, 120 s on a new
// driver), on a silent printer, one that sends only noise, one whose every answer is damaged and
// one that streams bytes after a frame start without end. Measured on the virtual clock.
#include <string>
#include <vector>

#include "model_fixture.h"
#include "testing/served_clock.h"

namespace korvel::automation::test {
namespace {

using testing::Reply;

constexpr uint8_t kCommand = 0x2D;            // a command the call sends through CUSTOM_CMD
constexpr uint8_t kStatusCommand = 0x4A;
constexpr uint64_t kByteWaitMs = 120000;      // EXIT_BYTIMEVAR of a new driver
constexpr uint64_t kLookStepMs = 10;         // what each look at the clock moves it by
// What an attempt may run over its wait: the frame begun before the wait's end, and the steps
// of the clock's looks.
constexpr uint64_t kOverrunMs = 5000;

struct Printer {
    const char* name;
    Reply reply;
};

struct Case {
    const char* model;
    const char* coclass;
    Printer printer;
    int32_t repeat_count;
    // The first call after INIT sends the status command first, with attempts of its own.
    bool first_call = false;
};

Reply damaged() {
    Reply reply = Reply::answer("DATA");
    reply.kind = Reply::Kind::BadChecksum;
    return reply;
}

class CallBoundTest : public PrinterFixture<::testing::TestWithParam<Case>> {
protected:
    CallBoundTest() : PrinterFixture(GetParam().model) {}

    // Requests served: recorded, and for a printer that answers something, that reply written.
    size_t served() {
        std::lock_guard lock(mutex_);
        return GetParam().printer.reply.kind == Reply::Kind::Silence ? recorded_ : replies_;
    }

    std::mutex mutex_;
    size_t recorded_ = 0;
    size_t replies_ = 0;
    testing::ServedClock clock_{[this] { return served(); }, kLookStepMs};
};

TEST_P(CallBoundTest, MakesTheGivenAttemptsEachWithinTheWait) {
    const Case& c = GetParam();
    Object o = make_object(c.coclass);
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    o.link().set_REPEAT_COUNT(c.repeat_count);
    // Reads that come back at once when the port has nothing: the waits are the driver's own.
    ASSERT_TRUE(o.link().SET_TIMEOUTS(0xFFFFFFFF, 0, 0, 3000, 3000));
    BSTR output;
    if (!c.first_call) {
        // A first call on a good line sends the status command that goes before a driver's first.
        o.call(u"CUSTOM_CMD", {VARIANT(kCommand), VARIANT(u""), VARIANT::by_ref(&output)});
        ASSERT_FALSE(o.link().FIRST_COMMAND());
    }
    const size_t frames = static_cast<size_t>(c.repeat_count) * (c.first_call ? 2 : 1);

    simulator.set_trace([this](char direction, const std::vector<uint8_t>&) {
        std::lock_guard lock(mutex_);
        ++(direction == '>' ? recorded_ : replies_);
    });
    simulator.clear_requests();
    for (const uint8_t cmd : {kCommand, kStatusCommand})
        simulator.on(cmd, [&c](const testing::Request&) { return c.printer.reply; });
    const Reply::Kind kind = c.printer.reply.kind;
    clock_.streaming(kind == Reply::Kind::Noise || kind == Reply::Kind::EndlessFrame);
    rtl::set_clock(&clock_);
    clock_.arm();
    const uint64_t start = clock_.now_ms();
    const Outcome outcome = o.call(u"CUSTOM_CMD", {VARIANT(kCommand), VARIANT(u""), VARIANT::by_ref(&output)});
    const uint64_t took = clock_.now_ms() - start;
    rtl::set_clock(nullptr);

    EXPECT_EQ(outcome.hr, com::S_OK);
    EXPECT_FALSE(outcome.result.boolean());
    ASSERT_TRUE(simulator.wait_for_requests(frames, 60000));
    const std::vector<testing::Request> requests = simulator.requests();
    EXPECT_EQ(requests.size(), frames) << "frames written";
    for (const testing::Request& request : requests)
        EXPECT_EQ(request.raw, requests[request.cmd == kCommand ? frames - 1 : 0].raw) << "one frame per command";
    EXPECT_LE(took, frames * (kByteWaitMs + kOverrunMs));
    RecordProperty("virtual_ms", std::to_string(took));
    std::printf("[ bound ] %s %s REPEAT_COUNT %d%s: %llu ms virtual\n", c.coclass, c.printer.name, c.repeat_count,
                c.first_call ? " first call" : "", static_cast<unsigned long long>(took));
}

const Printer kPrinters[] = {
    {"Silent", Reply::silence()},
    {"Noise", Reply::noise()},
    {"AllDamaged", damaged()},
    {"EndlessFrame", Reply::endless_frame()},
};

struct ModelClassName {
    const char* model;
    const char* coclass;
};

const ModelClassName kClasses[] = {
    {"harvin", "CS_BGR_Harvin_KL"},   {"jostel", "CS_BGR_Jostel_KL"},     {"pyrrel", "CS_BGR_Pyrrel_KL"},
    {"kalmet", "CS_BGR_Kalmet_KL"},   {"kalmetd", "CS_BGR_Kalmet_D_KL"}, {"brenna", "CS_BGR_Brenna_KL"},
    {"lisket", "CS_BGR_Lisket_KL"},   {"dovrel", "CS_BGR_Dovrel_KL"},     {"nostra", "CS_BGR_Nostra_KL"},
    {"tessaro", "CS_BGR_Tessaro"},
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const ModelClassName& m : kClasses)
        for (const Printer& p : kPrinters) all.push_back({m.model, m.coclass, p, 2});
    // The caller's count holds both ways: one attempt, and more than the default.
    all.push_back({"harvin", "CS_BGR_Harvin_KL", kPrinters[2], 1});
    all.push_back({"harvin", "CS_BGR_Harvin_KL", kPrinters[2], 3});
    all.push_back({"pyrrel", "CS_BGR_Pyrrel_KL", kPrinters[3], 3});
    for (const Printer& p : kPrinters) all.push_back({"harvin", "CS_BGR_Harvin_KL", p, 2, true});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Classes, CallBoundTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.coclass) + "_" + info.param.printer.name + "_" +
           std::to_string(info.param.repeat_count) + (info.param.first_call ? "_FirstCall" : "");
});

}  // namespace
}  // namespace korvel::automation::test
