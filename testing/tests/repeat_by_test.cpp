// How the simulated printer knows a repeat of the last frame it answered: by the whole frame, or
// by the sequence number alone; on a model of each frame form, and through printer-sim.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "plain_client.h"
#include "testing/frame_codec.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {
namespace {

// A fiscalised printer with a fiscal receipt open (2.3).
const Status kReceiptOpen{0x80, 0x80, 0x88, 0x80, 0x86, 0x9A};
constexpr uint8_t kOpen = 48, kSale = 49, kPayment = 53;

struct RepeatCase {
    const char* model;
    RepeatBy rule;
    const char* opened;   // the opening's answer: all receipts and fiscal receipts, one more each
};

std::string case_name(const ::testing::TestParamInfo<RepeatCase>& info) {
    return std::string(info.param.model) + (info.param.rule == RepeatBy::Seq ? "BySeq" : "ByFrame");
}

class RepeatRule : public ::testing::TestWithParam<RepeatCase> {
protected:
    void SetUp() override {
        sim_.set_repeat_by(GetParam().rule);
        client_.emplace(PlainClient::open_pty(sim_.start_pty()));
    }

    std::vector<uint8_t> exchange(uint8_t seq, uint8_t cmd, const std::string& data, size_t count) {
        client_->send(request_frame(seq, cmd, data));
        return client_->read(count);
    }

    PrinterSimulator sim_{GetParam().model};
    std::optional<PlainClient> client_;
};

// A payment sent under the sale's sequence number: a printer that compares whole frames pays,
// one that compares sequence numbers answers the sale's answer again, its command code included,
// and books nothing.
TEST_P(RepeatRule, ANewFrameUnderTheLastNumber) {
    const bool by_seq = GetParam().rule == RepeatBy::Seq;
    const auto opened = answer_frame(0x20, kOpen, GetParam().opened, kReceiptOpen);
    EXPECT_EQ(exchange(0x20, kOpen, "1,0000,1", opened.size()), opened);
    const auto sold = answer_frame(0x21, kSale, "P", kReceiptOpen);
    EXPECT_EQ(exchange(0x21, kSale, "\tA1.20", sold.size()), sold);
    const auto paid = answer_frame(0x21, kPayment, "R0.00", kReceiptOpen);
    EXPECT_EQ(exchange(0x21, kPayment, "P", by_seq ? sold.size() : paid.size()), by_seq ? sold : paid);
    const auto booked = sim_.booked();
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].lines.size(), 1u);
    EXPECT_EQ(booked[0].payments.size(), by_seq ? 0u : 1u);
    if (by_seq) {
        EXPECT_EQ(exchange(0x22, kPayment, "P", paid.size()), answer_frame(0x22, kPayment, "R0.00", kReceiptOpen))
            << "the next number is a new frame";
    }
}

// A damaged frame between the answer and its repeat is refused, and the printer keeps its last
// answer: the repeat is answered from it and the sale booked once.
TEST_P(RepeatRule, ADamagedFrameBetweenKeepsTheLastAnswer) {
    const auto opened = answer_frame(0x20, kOpen, GetParam().opened, kReceiptOpen);
    EXPECT_EQ(exchange(0x20, kOpen, "1,0000,1", opened.size()), opened);
    const auto sold = answer_frame(0x21, kSale, "P", kReceiptOpen);
    EXPECT_EQ(exchange(0x21, kSale, "\tA1.20", sold.size()), sold);
    for (const size_t at : {size_t{2}, size_t{6}}) {   // its sequence number, a byte of its data
        auto damaged = request_frame(0x21, kSale, "\tA1.20");
        damaged[at] ^= 0x04;
        client_->send(damaged);
        EXPECT_EQ(client_->read(1), std::vector<uint8_t>{kNak}) << at;
        EXPECT_EQ(exchange(0x21, kSale, "\tA1.20", sold.size()), sold) << at;
    }
    ASSERT_EQ(sim_.booked().size(), 1u);
    EXPECT_EQ(sim_.booked()[0].lines.size(), 1u);
    EXPECT_EQ(sim_.requests().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Models, RepeatRule,
                         ::testing::Values(RepeatCase{"harvin", RepeatBy::Frame, "345,12"},
                                           RepeatCase{"harvin", RepeatBy::Seq, "345,12"},
                                           RepeatCase{"kenya", RepeatBy::Frame, "231,199"},
                                           RepeatCase{"kenya", RepeatBy::Seq, "231,199"},
                                           RepeatCase{"tanzania", RepeatBy::Frame, "513,408"},
                                           RepeatCase{"tanzania", RepeatBy::Seq, "513,408"}),
                         case_name);

TEST(RepeatRule, EveryRecordKnowsARepeatByItsWholeFrameUntilSet) {
    for (const ModelRecord* record : model_records()) {
        PrinterSimulator sim(record->name);
        EXPECT_EQ(sim.repeat_by(), RepeatBy::Frame) << record->name;
        sim.set_repeat_by(RepeatBy::Seq);
        EXPECT_EQ(sim.repeat_by(), RepeatBy::Seq) << record->name;
    }
}

// printer-sim --pty with these arguments, run until the test ends it.
class SimProgram {
public:
    explicit SimProgram(const std::string& arguments) {
        const char* build = std::getenv("KORVEL_TEST_BUILD_DIR");
        if (!build) return;
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            const std::string command = "exec " + std::string(build) + "/testing/printer-sim --pty " + arguments;
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        if (lines && std::fgets(line, sizeof line, lines)) path_ = std::string(line, std::strcspn(line, "\n"));
        if (lines) std::fclose(lines);
    }
    ~SimProgram() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& path() const { return path_; }

private:
    pid_t pid_ = -1;
    std::string path_;
};

TEST(PrinterSimProgram, RepeatBySeqAnswersANewFrameUnderTheLastNumberAsTheLastOne) {
    SimProgram program("--model kenya --repeat-by seq");
    ASSERT_FALSE(program.path().empty());
    PlainClient client = PlainClient::open_pty(program.path());
    const Status idle{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
    const auto fed = answer_frame(0x20, 44, "", idle);   // paper feed: status bytes and no data
    client.send(request_frame(0x20, 44, "1"));
    EXPECT_EQ(client.read(fed.size()), fed);
    client.send(request_frame(0x20, 48, "1,0000,1"));
    EXPECT_EQ(client.read(fed.size()), fed) << "no receipt opened";
    const auto opened = answer_frame(0x21, 48, "231,199", kReceiptOpen);
    client.send(request_frame(0x21, 48, "1,0000,1"));
    EXPECT_EQ(client.read(opened.size()), opened);
}

}  // namespace
}  // namespace korvel::testing
