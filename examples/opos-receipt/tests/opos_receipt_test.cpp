// The OPOS examples as point-of-sale programs meet the suite: built (C++, C) or run (Python)
// against the installed tree only (pkg-config), they print through each service object, with the
// service objects and servers of that install, on a printer simulator mapped to COM1.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "automation/tests/bus/child_process.h"
#include "platform/com/dbus_client.h"
#include "platform/com/hresult.h"
#include "platform/registry/registry.h"
#include "testing/amounts.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/pty_master.h"
#include "testing/private_world.h"

namespace korvel::examples::test {
namespace {

using automation::test::ChildProcess;

constexpr char kPrefix[] = INSTALL_PREFIX;
constexpr char kExample[] = EXAMPLE_PROGRAM;
constexpr char kCExample[] = C_EXAMPLE_PROGRAM;
constexpr char kFromHeaders[] = FROM_HEADERS_PROGRAM;
constexpr char kFromHeadersScript[] = FROM_HEADERS_SCRIPT;

// A program of tests/ built beside from-headers: edge-cases, lost-answers.
std::string built_beside(const char* program) {
    const std::string from_headers = kFromHeaders;
    return from_headers.substr(0, from_headers.rfind('/')) + "/" + program;
}
std::string edge_cases_program() { return built_beside("edge-cases"); }

// A fiscalised printer with nothing wrong.
constexpr testing::Status kGoodStatus{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};

struct Device {
    const char* name;
    const char* prog_id;
    const char* library;  // in <prefix>/lib/korvel
    const char* server;   // in <prefix>/bin, or null
    const char* bus_name;
    const char* model;    // of the simulator
    // The subtotal commands of a subtotal adjustment and the PrintRecSubtotal after it: the Harvin
    // devices send one subtotal with the adjustment, the Kenya device one at the adjustment and
    // the plain one after it.
    std::vector<std::string> subtotals;
    // PrintRecRefund's command: a sale of the amount negated (49) on the Harvin devices, a
    // correction in the tax group (55) on the Kenya device.
    uint8_t refund_cmd;
};

const Device kDevices[] = {
    {"KorvelHarvinKL_BGR", "Korvel.Fendra.1", "libmarlune.so", "sorvik", "com.korvel.Sorvik", "harvin", {"11;-0.50"}, 49},
    {"KorvelHarvin_TZA", "Korvel.Fendra.1", "libmarlune.so", "pelmora", "com.korvel.Pelmora", "tanzania",
     {"11;-0.50"}, 49},
    {"KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "libkestova.so", nullptr, nullptr, "kenya", {"11;-0.50", "11"}, 55},
};

// The C and the Python example: the same steps through the C interface.
struct Program {
    std::string program;
    std::vector<std::string> args;  // before the device name
};

const Program kPrograms[] = {
    {kCExample, {}},
    {"/usr/bin/env",
     {"PKG_CONFIG_PATH=" + std::string(kPrefix) + "/lib/pkgconfig", "python3",
      std::string(kPrefix) + "/share/doc/korvel/examples/opos-receipt/opos_receipt.py"}},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// tests/lost_answers.c, a till written from the installed headers alone, meets a line that loses
// the answers of one command of one of its flows. What each flow leaves on the printer when each
// of its calls is carried out once, as the till meant it:
struct TillFlow {
    const char* till_case;
    std::vector<const char*> steps;
    // The fiscal receipt it books: how it ends, its lines in cents and the cash paid; none for a
    // flow that opens no fiscal receipt.
    std::optional<testing::BookedReceipt::End> end{};
    std::vector<int64_t> lines{};
    int64_t cash_paid = 0;
    // What it books that no receipt shows, in order (FailingLine::counted).
    std::vector<std::string> counted{};
};

using End = testing::BookedReceipt::End;
const TillFlow kReceipt{
    .till_case = "receipt", .steps = {"begin", "bread", "milk", "cash", "end"}, .end = End::Closed,
    .lines = {120, 250}, .cash_paid = 500};
const TillFlow kLazy{.till_case = "lazy", .steps = {"begin", "bread", "cash", "end"}, .end = End::Closed,
                     .lines = {120}, .cash_paid = 500};
const TillFlow kCorrections{.till_case = "corrections",
                            .steps = {"begin", "bread", "milk", "milk void", "refund", "cash", "end"},
                            .end = End::Closed,
                            .lines = {120, 250, -250, -50},
                            .cash_paid = 500};
const TillFlow kVoided{.till_case = "void", .steps = {"begin", "bread", "void"}, .end = End::Cancelled, .lines = {120}};
const TillFlow kAbandoned{
    .till_case = "reset", .steps = {"begin", "bread", "reset"}, .end = End::Cancelled, .lines = {120}};
const TillFlow kCash{.till_case = "cash",
                     .steps = {"cash in type", "cash in begin", "cash in", "cash out type", "cash out begin",
                               "cash out", "sales type"},
                     .counted = {"cash in 1000", "cash out 400"}};
const TillFlow kZReport{.till_case = "z-report", .steps = {"z report"}, .counted = {"Z report"}};
const TillFlow kNonFiscal{.till_case = "non-fiscal",
                          .steps = {"non-fiscal begin", "thanks", "non-fiscal end"},
                          .counted = {"non-fiscal opened", "non-fiscal closed"}};
const TillFlow kXReport{.till_case = "x-report", .steps = {"x report"}, .counted = {"X report"}};

// A call whose answers the line loses, in a flow: the till's step that makes it and its frame (its
// command, and a text its data holds).
constexpr uint8_t kRefundCommand = 0;  // the device's refund_cmd
struct Booking {
    const char* name;
    const TillFlow& flow;
    const char* step;
    uint8_t cmd;
    const char* holds = "";
    // ResetPrinter reads the printer only at the next call, so it answers 108 even when the
    // printer answers again at once.
    bool settled_at_next_call = false;
    // The X report books nothing: after 108 the till looks at the printer, not the service object.
    bool books = true;
};

// {name, flow, step, cmd, holds, settled_at_next_call, books}
const Booking kBookings[] = {
    {"BeginFiscalReceipt", kReceipt, "begin", 48},
    {"PrintRecItem", kReceipt, "bread", 49, "Bread"},
    {"PrintRecTotal", kReceipt, "cash", 53},
    {"EndFiscalReceipt", kReceipt, "end", 56},
    {"BeginFiscalReceipt(false)", kLazy, "bread", 48},
    {"PrintRecItemVoid", kCorrections, "milk void", 49, "-1.25"},
    {"PrintRecRefund", kCorrections, "refund", kRefundCommand, "Bottle"},
    {"PrintRecVoid", kVoided, "void", 60},
    {"ResetPrinter", kAbandoned, "reset", 60, "", true},
    {"PrintRecCash in", kCash, "cash in", 70, "10.00"},
    {"PrintRecCash out", kCash, "cash out", 70, "-4.00"},
    {"PrintZReport", kZReport, "z report", 69, "0"},
    {"BeginNonFiscal", kNonFiscal, "non-fiscal begin", 38},
    {"EndNonFiscal", kNonFiscal, "non-fiscal end", 39},
    {"PrintXReport", kXReport, "x report", 69, "2", false, false},
};

// How the line loses the answers of the booking's frame, and the call that books nothing the
// till makes before each retry (lost_answers.c READ): (a) the printer carries it out and every
// answer to it and to its repeats is damaged, the printer answering the rest; (b) the printer
// carries it out and then answers every frame with a NAK until the till has met 108, and the till
// reads the printer's clock before the retry; (c) the request itself is lost and the printer
// answers nothing until the till has met 108 twice (it was checked once and still answered
// nothing), and the till reads what is still due before each retry.
enum class LineCase { Damaged, ThenUnreachable, RequestLost };

struct LineRow {
    LineCase line;
    const char* read;
};

constexpr LineRow kDamaged{LineCase::Damaged, nullptr};
constexpr LineRow kThenUnreachable{LineCase::ThenUnreachable, "date"};
constexpr LineRow kRequestLost{LineCase::RequestLost, "data"};

class FailingLine {
public:
    FailingLine(testing::PrinterSimulator& simulator, uint8_t cmd, const char* holds, LineCase line)
        : simulator_(simulator), repeat_by_(simulator.repeat_by()), cmd_(cmd), holds_(holds), line_(line) {
        for (int code = 0; code < 256; ++code)
            simulator.on(static_cast<uint8_t>(code), [this](const testing::Request& r) { return reply(r); });
    }
    ~FailingLine() { simulator_.clear_script(); }
    FailingLine(const FailingLine&) = delete;
    FailingLine& operator=(const FailingLine&) = delete;

    // Answers the line damaged or lost (a NAK) so far.
    int answers_lost() {
        std::lock_guard lock(mutex_);
        return answers_lost_;
    }
    // Frames sent like the booking's own (its command, holding its text).
    int sent_like_it() {
        std::lock_guard lock(mutex_);
        return sent_like_it_;
    }
    // What the printer carried out of what no receipt shows: "cash in <cents>", "cash out
    // <cents>", "Z report", "X report", "non-fiscal opened", "non-fiscal closed". A frame the
    // printer answers as a repeat of the one it answered last is not carried out again.
    std::vector<std::string> counted() {
        std::lock_guard lock(mutex_);
        return counted_;
    }
    // The printer answers again, and as the protocol's printer it answers every frame.
    void reach_again() {
        std::lock_guard lock(mutex_);
        unreachable_ = false;
        losing_ = Losing::Over;
    }

private:
    testing::Reply reply(const testing::Request& r) {
        std::lock_guard lock(mutex_);
        const bool like_it = r.cmd == cmd_ && r.data.find(holds_) != std::string::npos;
        sent_like_it_ += like_it ? 1 : 0;
        const testing::Reply lost = lose(r, like_it);
        const bool model = lost.kind == testing::Reply::Kind::Model || lost.kind == testing::Reply::Kind::ModelDamaged;
        answers_lost_ += lost.kind == testing::Reply::Kind::Model ? 0 : 1;
        // As the protocol's printer, the model answers a repeat of the frame it answered last
        // without carrying it out; a reply of the line's own forgets that frame.
        const bool repeat = last_answered_ && (repeat_by_ == testing::RepeatBy::Seq ? last_answered_->seq == r.seq
                                                                                    : last_answered_->raw == r.raw);
        if (!model) {
            last_answered_.reset();
        } else if (!repeat) {
            last_answered_ = r;
            if (auto what = books_unseen(r)) counted_.push_back(*what);
        }
        return lost;
    }
    testing::Reply lose(const testing::Request& r, bool like_it) {
        if (losing_ == Losing::NotYet && like_it) {
            losing_ = Losing::Now;
            lost_frame_ = r.raw;
            unreachable_ = line_ != LineCase::Damaged;
            return line_ == LineCase::RequestLost ? testing::Reply::nak() : testing::Reply::carried_out_damaged();
        }
        if (unreachable_) return testing::Reply::nak();
        if (losing_ == Losing::Now && r.raw == lost_frame_) return testing::Reply::carried_out_damaged();
        if (losing_ == Losing::Now) losing_ = Losing::Over;
        return testing::Reply::model();
    }
    static std::optional<std::string> books_unseen(const testing::Request& r) {
        switch (r.cmd) {
        case 38: return "non-fiscal opened";
        case 39: return "non-fiscal closed";
        case 69:
            if (r.data.starts_with("0")) return "Z report";
            if (r.data.starts_with("2")) return "X report";
            break;
        case 70:  // an amount of 0.00 reads the day's service cash
            if (const auto cents = testing::parse_scaled(r.data, 2); cents && *cents != 0)
                return (*cents > 0 ? "cash in " : "cash out ") + std::to_string(*cents > 0 ? *cents : -*cents);
            break;
        }
        return std::nullopt;
    }

    enum class Losing { NotYet, Now, Over };
    testing::PrinterSimulator& simulator_;
    const testing::RepeatBy repeat_by_;
    const uint8_t cmd_;
    const std::string holds_;
    const LineCase line_;
    std::mutex mutex_;
    Losing losing_ = Losing::NotYet;
    std::vector<uint8_t> lost_frame_;
    std::optional<testing::Request> last_answered_;
    bool unreachable_ = false;
    int answers_lost_ = 0;
    int sent_like_it_ = 0;
    std::vector<std::string> counted_;
};

size_t count_of(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (const std::string& shown : lines(text)) n += shown + "\n" == line ? 1 : 0;
    return n;
}

// What the till shows, as the headers say: a booking settled at once answers 0; one that met 108
// answers 108 while the printer cannot be reached (the read made before the retry too), then 0
// once the service object has read the printer; ResetPrinter answers 108 and then 0; the X report
// answers 108, and the printer shows whether it was done.
std::string till_shows(const Booking& booking, const LineRow& row) {
    const std::string read = !row.read ? "" : std::string(row.read) == "date" ? "GetDate" : "GetData";
    const auto reading = [&](const char* result) { return read.empty() ? "" : read + ": " + result + "\n"; };
    std::string shown;
    for (const std::string step : booking.flow.steps) {
        const std::string offline = step + ": 108\n", done = step + ": 0\n";
        if (step != booking.step)
            shown += done;
        else if (!booking.books)
            shown += offline + (row.line == LineCase::RequestLost ? reading("0") + done
                                                                  : step + ": done on the printer\n");
        else if (row.line == LineCase::RequestLost)
            shown += offline + reading("108") + offline + reading("0") + done;
        else if (row.line == LineCase::ThenUnreachable || booking.settled_at_next_call)
            shown += offline + reading("0") + done;
        else
            shown += done;
    }
    return shown;
}

std::string installed(const char* folder, const char* file) {
    return std::string(kPrefix) + "/" + folder + "/" + file;
}

// The device's server for this user, and its service object's classes.
void register_service_object(const Device& d, const std::filesystem::path& dir) {
    if (d.server) {
        ASSERT_EQ(automation::test::run(installed("bin", d.server), {"-RegServerPerUser"}, dir), 0);
    }
    void* library = ::dlopen(installed("lib/korvel", d.library).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
    ASSERT_NE(register_server, nullptr);
    ASSERT_EQ(register_server(), com::S_OK);
}

// A printer on COM `com` at 115200 baud, operator 1 at till 1.
void write_device_key(const Device& d, int com) {
    const std::string key = std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + d.name;
    const std::string port = "COM" + std::to_string(com) + ":";
    for (auto [name, value] : {std::pair{"", d.prog_id}, {"RS-232 Port", port.c_str()}, {"Printer IP", "0.0.0.0"},
                               {"Operator 1", "0000"}})
        ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, name, value)) << name;
    for (auto [name, value] : {std::pair{"Communication Type", 1u}, {"Baudrate", 115200u},
                               {"Printer IP Port", 9000u}, {"Last Operator", 1u}, {"Last OPOSID", 1u},
                               {"Claimed", 0u}})
        ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, name, value)) << name;
}

// A device of its own for the lost-answer rows: its printer simulator on COM `com`, and a folder
// for its till's files. The rows of the three devices run at once, one thread each.
struct TillBench {
    TillBench(const Device& d, int com, const std::filesystem::path& world, std::mutex& spawn_lock)
        : device(d), simulator(d.model), dir(world / d.name), spawning(spawn_lock) {
        std::filesystem::create_directories(dir);
        write_device_key(d, com);
        EXPECT_TRUE(testing::map_com_port(com, simulator.start_pty()));
        simulator.set_status(kGoodStatus);
    }
    const Device& device;
    testing::PrinterSimulator simulator;
    const std::filesystem::path dir;
    std::mutex& spawning;
};

// Runs the flow of `booking` of tests/lost_answers.c on the bench's device, on a line that loses
// the booking's answers as `row` says; checks what the till was told and what the printer holds.
// False when the till did not end its flow: the printer may hold a receipt it left open.
bool meet_lost_answers(TillBench& bench, const Booking& booking, const LineRow& row) {
    testing::PrinterSimulator& simulator = bench.simulator;
    const TillFlow& flow = booking.flow;
    const size_t receipts_before = simulator.booked().size();
    const std::string go = (bench.dir / "go").string();
    FailingLine line(simulator, booking.cmd == kRefundCommand ? bench.device.refund_cmd : booking.cmd, booking.holds,
                     row.line);
    std::vector<std::string> args{bench.device.name, flow.till_case, go};
    if (row.read) args.push_back(row.read);
    std::optional<ChildProcess> started;
    {
        std::lock_guard spawning(bench.spawning);  // ChildProcess numbers its output files in a static count
        started.emplace(built_beside("lost-answers"), args, bench.dir);
    }
    ChildProcess& till = *started;
    // The printer is checked after each 108. A lost request is checked once while the printer
    // still answers nothing, so the till meets 108 again having sent nothing like the call;
    // then the printer answers again. The checker of a call that books nothing tells the till
    // whether the printer shows it done.
    const std::string offline = std::string(booking.step) + ": 108\n";
    const bool checked_asleep = row.line == LineCase::RequestLost && booking.books;
    int sent_before = 0;
    for (size_t met = 1;; ++met) {
        if (!automation::test::wait_until([&] { return !till.running() || count_of(till.out(), offline) >= met; },
                                          std::chrono::minutes(2))) {
            ADD_FAILURE() << "the till stopped: " << till.out() << till.err();
            return false;
        }
        if (count_of(till.out(), offline) < met) break;
        if (met > 2) {
            ADD_FAILURE() << "108 again after the printer answered again: " << till.out() << till.err();
            return false;
        }
        if (checked_asleep && met == 1) {
            sent_before = line.sent_like_it();
        } else {
            if (checked_asleep && met == 2) {
                EXPECT_EQ(line.sent_like_it(), sent_before) << "nothing is sent while the printer cannot be reached";
            }
            line.reach_again();
        }
        const bool shown_done = !booking.books && row.line != LineCase::RequestLost;
        std::ofstream(go) << (shown_done ? "done\n" : "\n");
    }
    const bool ended = till.wait(std::chrono::minutes(2)) == 0;
    EXPECT_TRUE(ended) << till.err();
    EXPECT_GT(line.answers_lost(), 0) << "the line lost answers";
    EXPECT_EQ(till.out(), till_shows(booking, row)) << till.err();

    const std::vector<testing::BookedReceipt> booked = simulator.booked();
    EXPECT_EQ(line.counted(), flow.counted);
    EXPECT_EQ(booked.size(), receipts_before + (flow.end ? 1 : 0)) << "fiscal receipts opened";
    if (!flow.end || booked.size() == receipts_before) return ended;
    const testing::BookedReceipt& receipt = booked.back();
    std::vector<int64_t> sold;
    for (const testing::BookedLine& l : receipt.lines) sold.push_back(l.cents);
    EXPECT_EQ(sold, flow.lines);
    if (flow.cash_paid == 0) {
        EXPECT_TRUE(receipt.payments.empty()) << "nothing paid";
    } else {
        EXPECT_EQ(receipt.payments.size(), 1u) << "paid once";
        if (!receipt.payments.empty()) {
            EXPECT_EQ(receipt.payments[0].type, 'P');
            EXPECT_EQ(receipt.payments[0].cents, flow.cash_paid);
        }
    }
    EXPECT_EQ(receipt.end, *flow.end);
    return ended;
}

class OposReceipt : public testing::PrivateWorld, public ::testing::WithParamInterface<Device> {
protected:
    OposReceipt() : PrivateWorld("opos_receipt_world", testing::RuntimeFolder::Private), simulator(GetParam().model) {}

    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        const Device& d = GetParam();
        register_service_object(d, dir);
        write_device_key(d, 1);
        port = simulator.start_pty();
        ASSERT_TRUE(testing::map_com_port(1, port));
        simulator.set_status(kGoodStatus);
    }
    void TearDown() override {
        if (const char* bus_name = GetParam().bus_name) {
            EXPECT_TRUE(automation::test::wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
        }
        simulator.stop();
        PrivateWorld::TearDown();
    }

    // The commands the printer received, without the status command some drivers send first.
    std::vector<testing::Request> commands() const {
        std::vector<testing::Request> found;
        for (const auto& r : simulator.requests())
            if (!(r.cmd == 74 && r.data.empty())) found.push_back(r);
        return found;
    }

    // The receipt's commands from its opening on: open, the Bread sale with its 10 % discount,
    // the Milk sale (2 at 1.25), the subtotal with 0.50 off, 10.00 paid in cash ("P"), close;
    // then whatever follows, returned.
    std::vector<testing::Request> check_receipt() {
        std::vector<testing::Request> seen = commands();
        while (!seen.empty() && seen.front().cmd != 48) seen.erase(seen.begin());
        // A Kenya sale may print its adjustment's text (54) after it, and a Kenya subtotal
        // discount reads the printer's receipt (76) before it: not part of this check.
        std::erase_if(seen, [](const testing::Request& r) { return r.cmd == 54 || r.cmd == 76; });
        const std::vector<std::string>& subtotals = GetParam().subtotals;
        const size_t receipt = 3 + subtotals.size() + 2;
        EXPECT_GE(seen.size(), receipt);
        if (seen.size() < receipt) return {};
        EXPECT_EQ(seen[0].data.substr(0, 7), "1,0000,") << "operator 1 and its password";
        EXPECT_EQ(seen[1].cmd, 49);
        EXPECT_NE(seen[1].data.find("Bread"), std::string::npos) << seen[1].data;
        EXPECT_NE(seen[1].data.find("1.20*1.000"), std::string::npos) << seen[1].data;
        EXPECT_NE(seen[1].data.find(",-10.00"), std::string::npos) << "the discount on the Bread: " << seen[1].data;
        EXPECT_EQ(seen[2].cmd, 49);
        EXPECT_NE(seen[2].data.find("1.25*2.000"), std::string::npos) << seen[2].data;
        EXPECT_EQ(seen[2].data.find(",-"), std::string::npos) << "no discount on the Milk: " << seen[2].data;
        for (size_t i = 0; i < subtotals.size(); ++i) {
            EXPECT_EQ(seen[3 + i].cmd, 51);
            EXPECT_EQ(seen[3 + i].data, subtotals[i]) << "the subtotal and its adjustment";
        }
        const testing::Request& payment = seen[3 + subtotals.size()];
        EXPECT_EQ(payment.cmd, 53);
        EXPECT_NE(payment.data.find("P+10.00"), std::string::npos) << payment.data;
        EXPECT_EQ(seen[receipt - 1].cmd, 56);
        return {seen.begin() + static_cast<std::ptrdiff_t>(receipt), seen.end()};
    }

    // Runs a C-interface example on the device and checks what it shows and what the printer got.
    void prints_receipts_report_and_reads(const Program& p) {
        std::vector<std::string> args = p.args;
        args.push_back(GetParam().name);
        ChildProcess example(p.program, args, dir);
        ASSERT_EQ(example.wait(std::chrono::minutes(2)), 0) << example.out() << example.err();
        std::vector<std::string> shown = lines(example.out());
        ASSERT_EQ(shown.size(), 22u) << example.out();
        const std::vector<std::string> done = {"Open", "ClaimDevice", "DeviceEnabled", "BeginFiscalReceipt",
                                               "PrintRecItemAdjustment", "PrintRecItem", "PrintRecItem",
                                               "PrintRecSubtotalAdjustment", "PrintRecSubtotal", "PrintRecTotal",
                                               "EndFiscalReceipt", "BeginNonFiscal", "PrintNormal", "EndNonFiscal",
                                               "PrintXReport", "GetDate"};
        for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(shown[i], done[i] + ": done");
        // The printer's clock: 14 digits, ddmmyyyyhhmmss.
        EXPECT_TRUE(shown[16].rfind("GetDate: ", 0) == 0 && shown[16].size() == 9 + 14 &&
                    shown[16].find_first_not_of("0123456789", 9) == std::string::npos)
            << shown[16];
        EXPECT_EQ(shown[17], "GetTotalizer: done");
        EXPECT_TRUE(shown[18].rfind("GetTotalizer: ", 0) == 0 && shown[18].size() > 14 &&
                    shown[18].find_first_not_of("0123456789", 14) == std::string::npos)
            << shown[18];
        EXPECT_EQ(shown[19], "DeviceEnabled: done");
        EXPECT_EQ(shown[20], "ReleaseDevice: done");
        EXPECT_EQ(shown[21], "Close: done");

        const std::vector<testing::Request> after = check_receipt();
        std::vector<int> codes;
        for (const auto& r : after) codes.push_back(r.cmd);
        // Non-fiscal: open, text, close; X report; date; the day's totals.
        ASSERT_EQ(codes, (std::vector<int>{38, 42, 39, 69, 62, 65}));
        EXPECT_NE(after[1].data.find("Thank you"), std::string::npos) << after[1].data;
        EXPECT_EQ(after[3].data.substr(0, 1), "2") << "the X report";
    }

    // Runs one case of tests/edge_cases.c on the device; its exit status says whether it held.
    std::string run_edge_case(const char* name) {
        ChildProcess program(edge_cases_program(), {GetParam().name, name}, dir);
        return edge_case_held(program, name);
    }
    std::string edge_case_held(ChildProcess& program, const char* name) {
        EXPECT_EQ(program.wait(std::chrono::minutes(2)), 0) << name << ": " << program.out() << program.err();
        return program.out();
    }

    testing::PrinterSimulator simulator;
    std::string port;  // the simulator's pseudo-terminal, COM1
};

TEST_P(OposReceipt, PrintsAReceiptAndGivesTheDeviceBack) {
    ChildProcess example(kExample, {GetParam().name}, dir);
    ASSERT_EQ(example.wait(std::chrono::minutes(2)), 0) << example.out() << example.err();
    const std::vector<std::string> shown = lines(example.out());
    const std::vector<std::string> done = {"Open", "ClaimDevice", "DeviceEnabled", "BeginFiscalReceipt",
                                           "PrintRecItemAdjustment", "PrintRecItem", "PrintRecItem",
                                           "PrintRecSubtotalAdjustment", "PrintRecSubtotal", "PrintRecTotal",
                                           "EndFiscalReceipt", "GetTotalizer"};
    ASSERT_EQ(shown.size(), done.size() + 4) << example.out();
    for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(shown[i], done[i] + ": done");
    EXPECT_EQ(shown[12].rfind("GetTotalizer: ", 0), 0u) << shown[12];
    EXPECT_EQ(shown[13], "DeviceEnabled: done");
    EXPECT_EQ(shown[14], "ReleaseDevice: done");
    EXPECT_EQ(shown[15], "Close: done");
    const std::vector<testing::Request> after = check_receipt();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].cmd, 65) << "the day's totals";
}

INSTANTIATE_TEST_SUITE_P(Devices, OposReceipt, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OposReceipt, TheCExamplePrintsReceiptsAReportAndReadsBack) {
    prints_receipts_report_and_reads(kPrograms[0]);
}

TEST_P(OposReceipt, ThePythonExamplePrintsReceiptsAReportAndReadsBack) {
    prints_receipts_report_and_reads(kPrograms[1]);
}

// The programs written from the installed headers alone: the C one built with AddressSanitizer
// keeps every text it is given until its end and prints two in one call.
TEST_P(OposReceipt, AProgramFromTheHeadersAloneInCPrintsAndKeepsItsTexts) {
    ChildProcess program(kFromHeaders, {GetParam().name}, dir);
    ASSERT_EQ(program.wait(std::chrono::minutes(2)), 0) << program.out() << program.err();
    const std::vector<std::string> shown = lines(program.out());
    ASSERT_EQ(shown.size(), 4u) << program.out();
    EXPECT_EQ(shown[0].rfind("device " + std::string(GetParam().name) + " / ", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1], "refused 114: PrintRecVoid answered 114, ResultCodeExtended 207: PrintRecVoid is taken in "
                        "PrinterState 2: no fiscal receipt is open (PrinterState 1); begin one with BeginFiscalReceipt")
        << "no receipt to void: the wrong state, and why";
    EXPECT_EQ(shown[2].rfind("totalizer ", 0), 0u) << shown[2];
    EXPECT_EQ(shown[3], "kept " + shown[0].substr(7) + ", " + shown[2].substr(10));
    EXPECT_EQ(program.err().find("AddressSanitizer"), std::string::npos) << program.err();
    const std::vector<testing::Request> after = check_receipt();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].cmd, 65) << "the day's totals";
}

TEST_P(OposReceipt, AProgramFromTheHeadersAloneInPythonPrints) {
    ChildProcess program("/usr/bin/env",
                         {"KORVEL_OPOS_LIBRARY=" + std::string(kPrefix) + "/lib/libkorvel-opos.so", "python3",
                          kFromHeadersScript, GetParam().name},
                         dir);
    ASSERT_EQ(program.wait(std::chrono::minutes(2)), 0) << program.out() << program.err();
    const std::vector<std::string> shown = lines(program.out());
    ASSERT_EQ(shown.size(), 1u) << program.out();
    EXPECT_TRUE(shown[0].rfind("totalizer ", 0) == 0 && shown[0].size() > 10 &&
                shown[0].find_first_not_of("0123456789", 10) == std::string::npos)
        << shown[0];
    const std::vector<testing::Request> after = check_receipt();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].cmd, 65) << "the day's totals";
}

// The edges written from the installed headers alone, one run of tests/edge_cases.c per case. A
// call refused before anything is sent leaves no frame holding its text; a sale after a refused
// or taken-back discount carries none.
struct EdgeCase {
    const char* name;
    std::vector<std::string> never_sent;  // texts no frame's data holds
    bool opens_receipt = true;            // a receipt opening (48) is sent
    const char* sale = nullptr;           // the description of a sale sent without a discount
    const char* sale_holds = "";          // and what its frame holds besides
};

const EdgeCase kEdgeCases[] = {
    {"money-limits", {"Too dear", "100000000", "Huge"}, true, "Plain"},
    {"negative-quantity", {"Negative"}, false},
    {"unit-price", {"*3.000"}, true, "One", "1.50*1.000"},
    {"adjustment-void", {}, true, "After"},
    {"debit", {}},
    {"get-data-outside", {}, false},
    {"left-open", {}},
    {"claim-zero", {}, false},
    {"claim-held", {}, false},
};

TEST_P(OposReceipt, EdgeCasesFromTheHeadersAloneAnswerAsTheHeadersSay) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        simulator.clear_requests();
        run_edge_case(c.name);
        const std::vector<testing::Request> sent = commands();
        bool opened = false, sold = false;
        for (const auto& r : sent) {
            opened = opened || r.cmd == 48;
            for (const std::string& text : c.never_sent)
                EXPECT_EQ(r.data.find(text), std::string::npos) << "sent: " << int(r.cmd) << " " << r.data;
            if (c.sale && r.cmd == 49 && r.data.find(c.sale) != std::string::npos) {
                sold = true;
                EXPECT_NE(r.data.find(c.sale_holds), std::string::npos) << r.data;
                EXPECT_EQ(r.data.find(",-"), std::string::npos) << "no discount: " << r.data;
            }
        }
        EXPECT_EQ(opened, c.opens_receipt);
        EXPECT_EQ(sold, c.sale != nullptr);
    }
}

TEST_P(OposReceipt, AClaimOfAMissingPortAnswers112WithThePortsReason) {
    simulator.stop();
    const std::string shown = run_edge_case("claim-no-port");
    EXPECT_NE(shown.find("COM1 (" + port + ")"), std::string::npos) << shown;
    EXPECT_NE(shown.find("): no such device"), std::string::npos) << shown;
}

TEST_P(OposReceipt, AClaimOfASilentPrinterAnswers112ItDoesNotAnswer) {
    for (int cmd = 0; cmd < 256; ++cmd)
        simulator.on(static_cast<uint8_t>(cmd), [](const testing::Request&) { return testing::Reply::silence(); });
    run_edge_case("claim-silent");
}

// Another program holds the port, as its lock and exclusive open say.
TEST_P(OposReceipt, AClaimOfAPortInUseAnswers112InUse) {
    const int holder = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    run_edge_case("port-in-use");
    ::close(holder);
}

// The printer server killed mid-receipt: the next call says so and what to do, and doing it prints.
TEST_P(OposReceipt, AServerGoneMidReceiptIsToldAndCloseAndOpenGoOn) {
    if (std::string(GetParam().name) != "KorvelHarvinKL_BGR") GTEST_SKIP() << "one server device shows it";
    const std::string resume = (dir / "resume").string();
    const testing::DriverEndHold held_port(port);
    ChildProcess program(edge_cases_program(), {GetParam().name, "lost-server", resume}, dir);
    ASSERT_TRUE(automation::test::wait_until([&] { return program.out() == "sold\n"; }, std::chrono::minutes(1)))
        << program.out() << program.err();
    const char* bus_name = GetParam().bus_name;
    const pid_t server = testing::bus_name_owner(bus_name);
    ASSERT_GT(server, 0);
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(automation::test::wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
    held_port.lift_exclusive_use();
    std::ofstream(resume).put('\n');
    edge_case_held(program, "lost-server");
    std::vector<std::string> sold;
    for (const auto& r : commands())
        if (r.cmd == 49) sold.push_back(r.data.substr(0, r.data.find('\t')));
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_NE(sold[1].find("After"), std::string::npos) << sold[1];
}

TEST_P(OposReceipt, AZReportOnASilentPrinterAnswers111NotMade) {
    if (std::string(GetParam().name) != "KorvelOmbrel_KEN") GTEST_SKIP() << "the Kenya device's journal download";
    const std::string key = std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + GetParam().name;
    ASSERT_TRUE(reg::write_dword(reg::Root::LocalMachine, key, "internalZReport", 1));
    ASSERT_TRUE(reg::write_string(reg::Root::LocalMachine, key, "ZReportsFolder", (dir / "journals").string()));
    simulator.on(120, [](const testing::Request&) { return testing::Reply::silence(); });
    run_edge_case("z-report-silent");
}

// The lost-answer rows on every device and every kind of printer: one that knows a repeat of the
// frame it answered last by the whole frame, and one that knows it by its sequence number alone.
class LostAnswers : public testing::PrivateWorld {
protected:
    LostAnswers() : PrivateWorld("opos_receipt_lost", testing::RuntimeFolder::Private) {}

    void SetUp() override {
        PrivateWorld::SetUp();
        if (HasFatalFailure()) return;
        int com = 0;
        for (const Device& d : kDevices) {
            register_service_object(d, dir);
            benches.push_back(std::make_unique<TillBench>(d, ++com, dir, spawning));
        }
    }
    void TearDown() override {
        for (const auto& bench : benches)
            if (const char* bus_name = bench->device.bus_name) {
                EXPECT_TRUE(automation::test::wait_until([bus_name] { return !com::bus_name_has_owner(bus_name); }));
            }
        benches.clear();
        PrivateWorld::TearDown();
    }

    // Every booking on every device and kind of printer, on a line that loses its answers as
    // `row` says.
    void meet_lost_answers(const LineRow& row) {
        std::vector<std::thread> devices;
        for (const auto& bench : benches)
            devices.emplace_back([&row, &bench = *bench] {
                for (const testing::RepeatBy kind : {testing::RepeatBy::Frame, testing::RepeatBy::Seq}) {
                    bench.simulator.set_repeat_by(kind);
                    for (const Booking& booking : kBookings) {
                        SCOPED_TRACE(std::string(bench.device.name) + ", a printer that knows a repeat by " +
                                     (kind == testing::RepeatBy::Frame ? "its frame" : "its sequence number") + ": " +
                                     booking.name);
                        if (!examples::test::meet_lost_answers(bench, booking, row)) {
                            ADD_FAILURE() << "the till did not end its flow: the rows after it on this device are not run";
                            return;
                        }
                    }
                }
            });
        for (std::thread& device : devices) device.join();
    }

    std::mutex spawning;
    std::vector<std::unique_ptr<TillBench>> benches;
};

// Whatever was lost, the printer holds what the till was told: each call that books done once.
TEST_F(LostAnswers, ATillFromTheHeadersAloneMeetsDamagedAnswersAndBooksEachCallOnce) { meet_lost_answers(kDamaged); }

TEST_F(LostAnswers, ATillFromTheHeadersAloneMeetsAPrinterThatPausesAfterACallAndBooksItOnce) {
    meet_lost_answers(kThenUnreachable);
}

TEST_F(LostAnswers, ATillFromTheHeadersAloneMeetsALostRequestAndBooksTheCallOnce) {
    meet_lost_answers(kRequestLost);
}

class NoDevice : public testing::PrivateWorld {
protected:
    NoDevice() : PrivateWorld("opos_receipt_none") {}
};

TEST_F(NoDevice, AFailedStepShowsItsResultAndWhy) {
    ChildProcess example(kExample, {"KorvelHarvinKL_BGR"}, dir);
    ASSERT_EQ(example.wait(std::chrono::minutes(2)), 1);
    EXPECT_EQ(example.out(),
              "Open: failed, 109: Open: no device KorvelHarvinKL_BGR: HKEY_LOCAL_MACHINE\\SOFTWARE\\OLEforRetail\\"
              "ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR names no service object (add it with brisola "
              "--add-device)\n");
}

// Every example: --help is its usage on standard output; an unknown option, its usage on
// standard error with exit status 2.
TEST_F(NoDevice, HelpIsUsageOnStandardOutputAndAnUnknownArgumentAnError) {
    const Program examples[] = {{kExample, {}}, kPrograms[0], kPrograms[1]};
    for (const Program& p : examples) {
        for (const char* help : {"--help", "-h"}) {
            std::vector<std::string> args = p.args;
            args.push_back(help);
            ChildProcess example(p.program, args, dir);
            EXPECT_EQ(example.wait(std::chrono::minutes(1)), 0) << p.program << " " << help;
            EXPECT_TRUE(example.out().starts_with("usage: ")) << example.out();
            EXPECT_EQ(example.err(), "");
        }
        std::vector<std::string> args = p.args;
        args.push_back("--bogus");
        ChildProcess example(p.program, args, dir);
        EXPECT_EQ(example.wait(std::chrono::minutes(1)), 2) << p.program;
        EXPECT_EQ(example.out(), "");
        EXPECT_NE(example.err().find(": unknown argument --bogus\nusage: "), std::string::npos) << example.err();
    }
}

}  // namespace
}  // namespace korvel::examples::test
