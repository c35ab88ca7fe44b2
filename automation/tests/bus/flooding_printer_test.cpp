// Printers that stream busy bytes without end, over TCP and over a pseudo-terminal: the call
// that reads them never blocks, yet the server answers every other client, a creation and the
// flooded object's release meanwhile; the release ends the flooded call at once; an end signal
// ends the server whatever its call is doing. The flooded object's client is a raw connection,
// so that its call is in flight while the rest goes on.
#include <signal.h>
#include <systemd/sd-bus.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/com/bus_names.h"
#include "platform/rtl/codepage.h"
#include "sorvik_world.h"
#include "testing/com_port_map.h"

namespace korvel::automation::test {
namespace {

using com::VARIANT;
using testing::Reply;

constexpr char kPelmora[] = PELMORA_EXE;
constexpr uint8_t kDiagnostic = 90;

using Append = std::function<int(sd_bus_message*)>;

class RawClient {
public:
    struct Answer {
        bool done = false;
        std::string error;  // the error name, "" for a return
    };

    explicit RawClient(std::string bus_name) : bus_name_(std::move(bus_name)) { EXPECT_GE(sd_bus_open_user(&bus_), 0); }
    ~RawClient() {
        for (sd_bus_slot* s : slots_) sd_bus_slot_unref(s);
        sd_bus_flush_close_unref(bus_);
    }

    // The server of the test's other objects may be one that is ending and takes its name back:
    // the name may have no owner for a moment.
    std::string create(const char* prog_id) {
        EXPECT_TRUE(wait_until([this] { return com::bus_name_has_owner(bus_name_); }));
        com::CLSID clsid;
        EXPECT_EQ(com::CLSIDFromProgID(prog_id, clsid), com::S_OK);
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        const int r = sd_bus_call_method(bus_, bus_name_.c_str(), com::factory_path(clsid).c_str(),
                                         std::string(com::kFactoryInterface).c_str(), "CreateInstance", nullptr,
                                         &reply, "");
        std::string p = r >= 0 && sd_bus_message_read(reply, "o", &path) > 0 ? path : "";
        sd_bus_message_unref(reply);
        return p;
    }
    // Sends a call and returns at once; its answer is collected when it comes.
    Answer& send(const std::string& path, const std::string& interface, const char* member, const Append& append) {
        answers_.push_back(std::make_unique<Answer>());
        sd_bus_message* m = nullptr;
        sd_bus_slot* slot = nullptr;
        int r = sd_bus_message_new_method_call(bus_, &m, bus_name_.c_str(), path.c_str(), interface.c_str(), member);
        if (r >= 0) r = append(m);
        if (r >= 0) r = sd_bus_call_async(bus_, &slot, m, &RawClient::on_reply, answers_.back().get(), UINT64_MAX);
        sd_bus_message_unref(m);
        EXPECT_GE(r, 0) << member;
        slots_.push_back(slot);
        return *answers_.back();
    }
    Answer& send_release(const std::string& path) {
        return send(path, std::string(com::kObjectInterface), "Release", [](sd_bus_message*) { return 0; });
    }
    // Processes the connection until the answer has come (false when patience ran out).
    bool wait_for(const Answer& answer) {
        return wait_until([&] {
            while (sd_bus_process(bus_, nullptr) > 0) {
            }
            if (!answer.done) sd_bus_wait(bus_, 100000);
            return answer.done;
        }, std::chrono::seconds(30));
    }
    void drain() {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
    }

private:
    static int on_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& answer = *static_cast<Answer*>(userdata);
        answer.done = true;
        if (const sd_bus_error* e = sd_bus_message_get_error(m)) answer.error = e->name ? e->name : "?";
        return 0;
    }

    std::string bus_name_;
    sd_bus* bus_ = nullptr;
    std::vector<std::unique_ptr<Answer>> answers_;
    std::vector<sd_bus_slot*> slots_;
};

// One flooded printer: the server that drives it, how its object connects, and the call that
// meets the flood.
struct Flood {
    const char* name;
    const char* server;
    const char* prog_id;
    const char* bus_name;
    const char* interface;
    const char* model;  // the simulator's record
    bool tcp;
    // The call that meets the flood (left in flight), after what connects without a request.
    std::function<RawClient::Answer&(RawClient&, const std::string& path, int port)> flooded_call;
    // A quick call of another client's object of the same server.
    std::u16string quick_member;
};

bool answered(RawClient& client, RawClient::Answer& answer) { return client.wait_for(answer) && answer.error.empty(); }

const char kHarvin[] = "com.korvel.Sorvik.ICS_BGR_Harvin_KL";
const char kPelmoraInterface[] = "com.korvel.Pelmora.IPelmora";

const std::vector<Flood>& floods() {
    static const std::vector<Flood> cases{
        // INIT_EX2 asks the printer for its serial number once connected; INIT_Ex1 only opens the
        // port, and the diagnostic meets the flood.
        {"Harvin over TCP", SORVIK_EXE, kProgId, kBusName, kHarvin, "harvin", true,
         [](RawClient& c, const std::string& path, int port) -> RawClient::Answer& {
             const std::string text = std::to_string(port);
             return c.send(path, kHarvin, "INIT_EX2", [&](sd_bus_message* m) {
                 return sd_bus_message_append(m, "ss", "127.0.0.1", text.c_str());
             });
         },
         u"GET_LASTERROR"},
        {"Harvin over a pseudo-terminal", SORVIK_EXE, kProgId, kBusName, kHarvin, "harvin", false,
         [](RawClient& c, const std::string& path, int port) -> RawClient::Answer& {
             EXPECT_TRUE(answered(c, c.send(path, kHarvin, "INIT_Ex1", [port](sd_bus_message* m) {
                 return sd_bus_message_append(m, "ii", port, 115200);
             })));
             return c.send(path, kHarvin, "CMD_90_0_0", [](sd_bus_message* m) {
                 return sd_bus_message_append(m, "ssssssss", "", "", "", "", "", "", "", "");
             });
         },
         u"GET_LASTERROR"},
        // INIT_MY_FP2 keeps the address; CONNECT_TO_PRINTER connects and asks for the status.
        {"Pelmora over TCP", kPelmora, "Pelmora.Pelmora", "com.korvel.Pelmora", kPelmoraInterface, "tanzania", true,
         [](RawClient& c, const std::string& path, int port) -> RawClient::Answer& {
             const std::string text = std::to_string(port);
             EXPECT_TRUE(answered(c, c.send(path, kPelmoraInterface, "INIT_MY_FP2", [&](sd_bus_message* m) {
                 return sd_bus_message_append(m, "ss", "127.0.0.1", text.c_str());
             })));
             return c.send(path, kPelmoraInterface, "CONNECT_TO_PRINTER", [](sd_bus_message*) { return 0; });
         },
         u"GetLastErrorCode"},
    };
    return cases;
}

class FloodingPrinter : public testing::PrivateWorld {
protected:
    FloodingPrinter() : PrivateWorld("flooding_world") {}
    void TearDown() override {
        for (const char* name : {kBusName, "com.korvel.Pelmora"})
            EXPECT_TRUE(wait_until([name] { return !com::bus_name_has_owner(name); }));
        PrivateWorld::TearDown();
    }
    // Registers the server, starts the simulator with every request answered by a flood; the
    // port to connect to (TCP), or COM1 mapped to the simulator's terminal.
    int set_up(const Flood& flood, testing::PrinterSimulator& printer) {
        EXPECT_EQ(run(flood.server, {"-RegServerPerUser"}, dir.string()), 0);
        printer.push(Reply::busy_forever());
        if (flood.tcp) return printer.start_tcp();
        testing::map_com_port(1, printer.start_pty());
        return 1;
    }
    // Connects a new object of the raw client and starts its call into the flood.
    RawClient::Answer& flood_a_call(const Flood& flood, testing::PrinterSimulator& printer, RawClient& client,
                                   std::string& path, int port) {
        path = client.create(flood.prog_id);
        EXPECT_FALSE(path.empty());
        const size_t before = printer.requests().size();
        RawClient::Answer& call = flood.flooded_call(client, path, port);
        EXPECT_TRUE(printer.wait_for_requests(before + 1, 30000)) << "the call met the flood";
        return call;
    }
};

TEST_F(FloodingPrinter, TheServerServesEveryoneElseAndTheReleaseEndsTheFloodedCall) {
    for (const Flood& flood : floods()) {
        SCOPED_TRACE(flood.name);
        testing::PrinterSimulator printer(flood.model);
        const int port = set_up(flood, printer);
        com::ComPtr<com::IDispatch> other;  // another client's object, which starts the server
        ASSERT_EQ(com::create_object(flood.prog_id, other), com::S_OK);
        RawClient flooded(flood.bus_name);
        std::string path;
        RawClient::Answer& call = flood_a_call(flood, printer, flooded, path, port);

        // The other client: a call of its object and a creation, answered while the flood goes on.
        std::vector<VARIANT> args;
        if (flood.quick_member == u"GET_LASTERROR") args.push_back(VARIANT(0));
        VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(*other, flood.quick_member, args, &result, &error), com::S_OK)
            << rtl::utf16_to_utf8(error.description);
        com::ComPtr<com::IDispatch> created;
        EXPECT_EQ(com::create_object(flood.prog_id, created), com::S_OK);
        created.reset();
        flooded.drain();
        EXPECT_FALSE(call.done) << "the printer still floods";

        // The release is answered once the object is gone; the flooded call's answer came first.
        RawClient::Answer& release = flooded.send_release(path);
        ASSERT_TRUE(flooded.wait_for(release));
        EXPECT_EQ(release.error, "");
        EXPECT_TRUE(call.done);
        EXPECT_EQ(call.error, "");
        other.reset();
        printer.stop();
    }
}

TEST_F(FloodingPrinter, AnEndSignalEndsAServerWhoseCallFloods) {
    const Flood& flood = floods().front();
    testing::PrinterSimulator printer(flood.model);
    const int port = set_up(flood, printer);
    ChildProcess server(flood.server, {}, dir.string());
    ASSERT_TRUE(wait_until([&] { return com::bus_name_has_owner(flood.bus_name); }));
    RawClient flooded(flood.bus_name);
    std::string path;
    RawClient::Answer& call = flood_a_call(flood, printer, flooded, path, port);

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
    ASSERT_TRUE(flooded.wait_for(call)) << "the call got an answer, or the bus's word that the server went";
}

}  // namespace
}  // namespace korvel::automation::test
