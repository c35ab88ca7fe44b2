#pragma once
// A Kenya driver without a printer: it records every exchange (command and data field, in code
// page 1252 bytes) and answers from a handler, with the status bytes of the answer it gives.
#include <array>
#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestova/kenya_driver.h"
#include "kestova/printer_text.h"
#include "kestova/uOmbrel_KEN.h"

namespace korvel::kestova::test {

using Status = std::array<uint8_t, 6>;

// A sound printer: fiscal memory and tax settings in place, nothing open, nothing wrong.
inline constexpr Status kSound{0x80, 0x80, 0x80, 0x80, 0x86, 0x92};

struct Exchange {
    int32_t cmd;
    std::string data;
    friend bool operator==(const Exchange&, const Exchange&) = default;
};

struct Reply {
    bool ok = true;
    std::string data;
    Status status = kSound;
};

// One answer of the journal portion readers.
struct Portion {
    enum Kind { Text, Last, Failed } kind = Text;
    std::u16string text{};
    int32_t lines = 0;
};

class FakeKenyaDriver : public KenyaDriver {
public:
    ~FakeKenyaDriver() override {
        if (on_destroy) on_destroy();
    }
    std::function<void()> on_destroy;

    // Answers every command; by default with its status bytes and no data.
    std::function<Reply(int32_t cmd, const std::string& data)> handler;
    // The answers of the command (the handler answers the others).
    void answer(int32_t cmd, Reply reply) { replies_[cmd] = std::move(reply); }

    std::vector<Exchange> sent;
    std::deque<Portion> journal;
    bool erase_accepted = true;
    // A refused erase the printer answers: its code (-1: the erase got no answer) and message.
    int32_t erase_refusal_code = -1;
    std::u16string erase_refusal_message;
    bool opens = true;
    // With opens false: why the port would not open.
    serial::OpenFailure failure = serial::classify_open_error("/dev/ttyS2", ENOENT);
    rtl::WaitLimit wait_limit;
    bool open = false;
    TPinterInfo info;
    bool accelerate = false;
    int32_t error_code = -1;
    std::u16string error_message;
    Status status = kSound;

    bool OPEN_CONNECTION() override { return open = opens; }
    std::optional<serial::OpenFailure> port_failure() const override {
        return opens ? std::nullopt : std::optional(failure);
    }
    void set_wait_limit(const rtl::WaitLimit& limit) override { wait_limit = limit; }
    bool CLOSE_CONNECTION() override {
        open = false;
        return true;
    }
    bool CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR) override {
        std::string out;
        const bool ok = CUSTOM_CMD(Cmd, to_printer(INPUT_STR), out);
        OUTPUT_STR = from_printer(out);
        return ok;
    }
    bool CUSTOM_CMD(int32_t Cmd, const std::string& INPUT_STR, std::string& OUTPUT_STR) override {
        OUTPUT_STR.clear();
        if (Cmd < 33 || Cmd > 127 || INPUT_STR.size() > kMaxDataField) return false;
        sent.push_back({Cmd, INPUT_STR});
        const auto it = replies_.find(Cmd);
        const Reply reply = it != replies_.end() ? it->second : handler ? handler(Cmd, INPUT_STR) : Reply{true, "", status};
        status = reply.status;
        OUTPUT_STR = reply.data;
        error_code = -1;
        error_message = reply.ok ? u"" : u"Error reading byte.";
        return reply.ok;
    }
    bool GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX) const override {
        if (BYTE_INDEX < 0 || BYTE_INDEX > 5 || BIT_INDEX < 0 || BIT_INDEX > 7) return false;
        return (status[BYTE_INDEX] >> BIT_INDEX) & 1;
    }
    uint8_t status_byte(int n) const override { return status[n]; }
    bool answer_lost() const override { return false; }
    bool answer_heard() const override { return false; }
    int32_t LastErrorCode() const override { return error_code; }
    void SetLastErrorCode(int32_t code) override { error_code = code; }
    std::u16string LastErrorMessage() const override { return error_message; }
    void set_printer_info(const TPinterInfo& i) override { info = i; }
    void set_AccelerateComPort(bool a) override { accelerate = a; }

    bool GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount) override { return portion("f", RespData, LineCount); }
    bool GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) override { return portion("n", RespData, LineCount); }
    bool ERASE_JOURNAL(const std::u16string& Sign) override {
        sent.push_back({120, "E," + to_printer(Sign)});
        if (!erase_accepted && erase_refusal_code >= 0) {
            error_code = erase_refusal_code;
            error_message = erase_refusal_message;
        }
        return erase_accepted;
    }

    // The exchanges with this command code, in order.
    std::vector<std::string> data_of(int32_t cmd) const {
        std::vector<std::string> found;
        for (const Exchange& e : sent)
            if (e.cmd == cmd) found.push_back(e.data);
        return found;
    }

private:
    bool portion(const char* request, std::u16string& RespData, int32_t& LineCount) {
        RespData.clear();
        sent.push_back({120, request});
        if (journal.empty()) {
            error_message = std::u16string(kNoJournalLine);
            return false;
        }
        const Portion p = journal.front();
        journal.pop_front();
        if (p.kind == Portion::Failed) {
            error_message = u"Error reading byte.";
            return false;
        }
        RespData = p.text;
        LineCount = p.lines;
        error_message = p.kind == Portion::Last ? std::u16string(kNoJournalLine) : u"";
        return p.kind == Portion::Text;
    }

    std::map<int32_t, Reply> replies_;
};

// An adapter on a fake driver that it hands out for inspection; the driver lives as long as the
// adapter keeps it (until Release).
struct FakeAdapter {
    FakeKenyaDriver* driver = nullptr;  // the last one made; valid while `live` counts it
    int live = 0;
    std::vector<std::pair<int32_t, int32_t>> made;  // port, baud rate of every driver made
    std::function<void(FakeKenyaDriver&)> prepare;  // runs on every new driver

    std::unique_ptr<TOmbrel_KEN> make() {
        return std::make_unique<TOmbrel_KEN>([this](int32_t port, int32_t baud) {
            auto d = std::make_unique<FakeKenyaDriver>();
            if (prepare) prepare(*d);
            driver = d.get();
            ++live;
            d->on_destroy = [this] { --live; };
            made.emplace_back(port, baud);
            return std::unique_ptr<KenyaDriver>(std::move(d));
        });
    }
};

}  // namespace korvel::kestova::test
