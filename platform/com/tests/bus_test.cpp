// What only a server in another process shows: lifetime, ownership, the end of the server,
// failures of the transport, and the D-Bus face that standard tools see.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "com_env.h"
#include "platform/com/bus_call.h"
#include "platform/com/bus_names.h"
#include "platform/com/call_deadline.h"
#include "platform/com/client_connection.h"
#include "platform/com/dbus_client.h"
#include "platform/com/private_interfaces.h"
#include "platform/com/remote_type.h"
#include "platform/rtl/codepage.h"
#include "testing/bus_connections.h"

namespace korvel::testing {
namespace {

using namespace com;

int32_t int_result(IDispatch& object, int position) {
    VARIANT v;
    EXPECT_EQ(object.call(position, {}, &v, nullptr), S_OK);
    return v.vt() == VT_I4 ? v.i4() : -1;
}
int32_t live_objects(IDispatch& object) { return int_result(object, 8); }
int32_t server_pid(IDispatch& object) { return int_result(object, 9); }

// A stop signal takes effect after kill() returns: waits (bounded) until the kernel shows the
// process stopped.
bool stopped(pid_t pid) {
    for (int i = 0; i < 5000; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t name_end = line.rfind(')');
        if (name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool process_gone(pid_t pid) {
    if (kill(pid, 0) != 0) return true;
    // A server reparented to a parent that does not reap stays a zombie: that is gone too.
    std::string stat = run_output("cat /proc/" + std::to_string(pid) + "/stat 2>/dev/null");
    auto close = stat.rfind(')');
    return close == std::string::npos || stat.substr(close + 2, 1) == "Z";
}

// A raw connection of its own, standing for another client or a tool.
struct RawClient {
    sd_bus* bus = nullptr;
    RawClient() { EXPECT_GE(sd_bus_open_user(&bus), 0); }
    ~RawClient() { sd_bus_flush_close_unref(bus); }
    // The server that serves the test's own objects may be one that is ending and takes its name
    // back: the name may have no owner for a moment.
    std::string create() {
        EXPECT_TRUE(wait_until([] { return bus_name_has_owner(kBusName); }));
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        int r = sd_bus_call_method(bus, kBusName, factory_path(CLSID_Widget).c_str(), "com.korvel.ClassFactory",
                                   "CreateInstance", nullptr, &reply, "");
        EXPECT_GE(r, 0);
        std::string p = r >= 0 && sd_bus_message_read(reply, "o", &path) > 0 ? path : "";
        sd_bus_message_unref(reply);
        return p;
    }
    // The error name of a call of Echo, or "" when it succeeded.
    std::string echo(const std::string& path, const char* signature = "s") {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int r = std::string(signature) == "s"
                    ? sd_bus_call_method(bus, kBusName, path.c_str(), "com.korvel.KorvelTest.IWidget", "Echo", &e,
                                         &reply, "s", "hi")
                    : sd_bus_call_method(bus, kBusName, path.c_str(), "com.korvel.KorvelTest.IWidget", "Echo", &e,
                                         &reply, "i", 5);
        std::string name = r < 0 && e.name ? e.name : "";
        sd_bus_error_free(&e);
        sd_bus_message_unref(reply);
        return name;
    }
    std::string unique_name() const {
        const char* name = nullptr;
        EXPECT_GE(sd_bus_get_unique_name(bus, &name), 0);
        return name ? name : "";
    }
    // A signal that looks like the bus's word that `gone` has left, sent to the server alone.
    void forge_name_owner_changed(const std::string& gone) {
        const char* server = nullptr;
        sd_bus_creds* creds = nullptr;
        ASSERT_GE(sd_bus_get_name_creds(bus, kBusName, SD_BUS_CREDS_UNIQUE_NAME, &creds), 0);
        ASSERT_GE(sd_bus_creds_get_unique_name(creds, &server), 0);
        sd_bus_message* m = nullptr;
        ASSERT_GE(sd_bus_message_new_signal(bus, &m, "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            "NameOwnerChanged"), 0);
        EXPECT_GE(sd_bus_message_set_destination(m, server), 0);
        EXPECT_GE(sd_bus_message_append(m, "sss", gone.c_str(), gone.c_str(), ""), 0);
        EXPECT_GE(sd_bus_send(bus, m, nullptr), 0);
        sd_bus_message_unref(m);
        sd_bus_creds_unref(creds);
    }
};

TEST(BusServer, StartedForAClientItEndsAfterTheLastRelease) {
    auto first = create(kServedProgId);
    auto second = create(kServedProgId);
    ASSERT_TRUE(first && second);
    pid_t pid = server_pid(*first);
    EXPECT_EQ(server_pid(*second), pid);
    first.reset();
    EXPECT_EQ(live_objects(*second), 1);
    second.reset();
    EXPECT_TRUE(wait_until([&] { return !bus_name_has_owner(kBusName) && process_gone(pid); }));
    // The next client starts it again.
    auto third = create(kServedProgId);
    ASSERT_TRUE(third);
    EXPECT_NE(server_pid(*third), pid);
}

// A server started for clients ends at its last release while other clients are creating
// objects: each of them gets its object, from that server or from the next one.
TEST(BusServer, ClientsRacingTheLastReleaseAllGetTheirObjects) {
    constexpr int kClients = 3, kPairs = 1000;
    std::atomic<int> next{0}, failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            while (next++ < kPairs) {
                ComPtr<IDispatch> object;
                if (HRESULT hr = create_object(kServedProgId, object); FAILED(hr)) {
                    ++failures;
                    ADD_FAILURE() << std::hex << hr;
                }
            }
        });
    for (auto& c : clients) c.join();
    EXPECT_EQ(failures.load(), 0);
}

// The same with plain D-Bus clients, which know nothing of CO_E_SERVER_STOPPING: they address
// the factory by the server's name, on a bus of their own that starts the server when nobody
// owns the name; no call of theirs fails. Other clients open and close connections meanwhile: an
// ending server then has the bus's signals unread in its socket, which must not cost the reply
// to the last Release.
TEST(BusServer, PlainClientsRacingTheLastReleaseSeeNoError) {
    const std::string output = run_output(std::string("dbus-run-session -- /usr/bin/python3 ") + KORVEL_PLAIN_CLIENTS +
                                          " " + kBusName + " " + factory_path(CLSID_Widget) + " 3 1000 2>&1");
    EXPECT_NE(output.find("errors: 0\n"), std::string::npos) << output;
}

// A client killed while it holds objects: its connections' end releases them.
TEST(BusServer, AClientThatGoesAwayLeavesNoObjectBehind) {
    auto keeper = create(kServedProgId);
    ASSERT_TRUE(keeper);
    pid_t child = fork();
    if (child == 0) {
        ComPtr<IDispatch> a, b;
        if (FAILED(create_object(kServedProgId, a)) || FAILED(create_object(kServedProgId, b))) _exit(1);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(wait_until([&] { return live_objects(*keeper) == 1; }));
}

// A forked child cannot call its parent's object, and dropping it there leaves it to the parent.
TEST(BusServer, AForkedChildLeavesItsParentsObjectAlone) {
    auto object = create(kServedProgId);
    ASSERT_TRUE(object);
    pid_t child = fork();
    if (child == 0) {
        VARIANT v;
        const bool refused = FAILED(object->call(9, {}, &v, nullptr));
        object.reset();
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GT(server_pid(*object), 0) << "the parent's object is still there";
}

TEST(BusServer, AnotherClientsObjectRefusesItsCalls) {
    auto keeper = create(kServedProgId);  // keeps the server up between the raw clients
    ASSERT_TRUE(keeper);
    RawClient owner, stranger;
    std::string path = owner.create();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(owner.echo(path), "");
    EXPECT_EQ(stranger.echo(path), SD_BUS_ERROR_ACCESS_DENIED);
    std::string tool = run_output("busctl --user call " + std::string(kBusName) + " " + path +
                                  " com.korvel.KorvelTest.IWidget Echo s hi 2>&1");
    EXPECT_NE(tool.find("ccess denied"), std::string::npos) << tool;
    EXPECT_EQ(owner.echo(path), "") << "the refusal does not harm the object";
}

TEST(BusServer, AnotherClientCannotPassItselfOffAsTheBusToEndAClientsObjects) {
    auto keeper = create(kServedProgId);
    ASSERT_TRUE(keeper);
    RawClient owner, stranger;
    const std::string path = owner.create();
    ASSERT_FALSE(path.empty());
    stranger.forge_name_owner_changed(owner.unique_name());
    // The stranger's next message reaches the server after the forged one.
    EXPECT_EQ(stranger.echo(path), SD_BUS_ERROR_ACCESS_DENIED);
    EXPECT_EQ(owner.echo(path), "") << "the owner's object is still there";
}

TEST(BusServer, BadMessagesGetErrorRepliesAndTheServerGoesOn) {
    auto keeper = create(kServedProgId);
    ASSERT_TRUE(keeper);
    RawClient client;
    std::string path = client.create();
    EXPECT_EQ(client.echo(path, "i"), SD_BUS_ERROR_INVALID_ARGS);
    EXPECT_EQ(client.echo("/com/korvel/KorvelTest/Widget/999999"), SD_BUS_ERROR_UNKNOWN_OBJECT);
    sd_bus_error e = SD_BUS_ERROR_NULL;
    EXPECT_LT(sd_bus_call_method(client.bus, kBusName, path.c_str(), "com.korvel.KorvelTest.IWidget", "Nope", &e,
                                 nullptr, ""),
              0);
    EXPECT_TRUE(sd_bus_error_has_name(&e, SD_BUS_ERROR_UNKNOWN_METHOD)) << e.name;
    sd_bus_error_free(&e);
    EXPECT_EQ(client.echo(path), "");
    // An object of the test before may still be on its way out, its client's end not yet seen.
    EXPECT_TRUE(wait_until([&] { return live_objects(*keeper) == 2; }));
}

TEST(BusServer, AFailingHresultTravelsAsANamedError) {
    auto keeper = create(kServedProgId);
    RawClient client;
    std::string path = client.create();
    sd_bus_error e = SD_BUS_ERROR_NULL;
    EXPECT_LT(sd_bus_call_method(client.bus, kBusName, path.c_str(), "com.korvel.KorvelTest.IWidget", "Fail", &e,
                                 nullptr, "s", "Няма връзка"),
              0);
    EXPECT_STREQ(e.name, "com.korvel.HRESULT.x8000FFFF");
    EXPECT_STREQ(e.message, "Няма връзка");
    sd_bus_error_free(&e);
}

// Hang waits until its object is stopped: the call returns only because its server went, be
// it killed before the call reached it or during it.
TEST(BusServer, AServerKilledDuringACallFailsTheCall) {
    auto object = create(kServedProgId);
    ASSERT_TRUE(object);
    pid_t pid = server_pid(*object);
    std::atomic<bool> calling{false};
    std::thread killer([&] {
        while (!calling) std::this_thread::yield();
        kill(pid, SIGKILL);
    });
    ErrorInfo error;
    calling = true;
    HRESULT hr = object->call(10, {}, nullptr, &error);
    killer.join();
    EXPECT_TRUE(hr == RPC_E_CALL_FAILED || hr == RPC_E_DISCONNECTED) << std::hex << hr;
    EXPECT_FALSE(error.description.empty());
    VARIANT v;
    EXPECT_TRUE(FAILED(object->call(9, {}, &v, nullptr))) << "the object is gone with its server";
}

// A server that has stopped (SIGSTOP) holds no call of its clients past that call's bound: under
// a deadline a member call, the creation of an object and a release end at the deadline, while
// the server is still stopped, and the call says that the server hangs, where a live server's
// call that only took too long says that; a member call without one (Hang would wait for ever)
// ends once the server has left a question whether it is alive unanswered (asked every 200 ms
// here). The server, run again, ends the objects it was left with.
TEST(BusServer, AStoppedServerHoldsNoCallPastItsBound) {
    using namespace std::chrono_literals;
    auto object = create(kServedProgId), other = create(kServedProgId);
    ASSERT_TRUE(object && other);
    VARIANT v;
    ErrorInfo error;
    {
        const CallDeadline deadline(300ms);
        EXPECT_EQ(other->call(10, {}, nullptr, &error), RPC_E_TIMEOUT);
        EXPECT_EQ(rtl::utf16_to_utf8(error.description), "The server did not answer in time");
    }
    const pid_t pid = server_pid(*object);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(stopped(pid));
    ::setenv("KORVEL_BUS_ALIVE_CHECK_MS", "200", 1);
    {
        const CallDeadline deadline(200ms);
        EXPECT_EQ(object->call(9, {}, &v, &error), RPC_E_TIMEOUT);
        EXPECT_EQ(rtl::utf16_to_utf8(error.description), kPeerHungText);
        ComPtr<IDispatch> created;
        EXPECT_EQ(create_object(kServedProgId, created), RPC_E_TIMEOUT);
        EXPECT_FALSE(created);
    }
    {
        const CallDeadline deadline(200ms);
        object.reset();
    }
    EXPECT_EQ(other->call(10, {}, nullptr, &error), RPC_E_TIMEOUT);
    EXPECT_EQ(rtl::utf16_to_utf8(error.description), "The server does not answer: it has stopped or hangs");
    ::unsetenv("KORVEL_BUS_ALIVE_CHECK_MS");
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    other.reset();
    EXPECT_TRUE(wait_until([&] { return !bus_name_has_owner(kBusName) && process_gone(pid); }, 30s));
}

// A server that starts anew takes the place of its predecessor in the cache of the class's
// member tables, which stays as large as it was after the first server.
TEST(BusServer, ServerRestartsDoNotGrowTheTypeCache) {
    size_t entries = 0;
    for (int round = 0; round < 3; ++round) {
        auto object = create(kServedProgId);
        ASSERT_TRUE(object);
        const pid_t pid = server_pid(*object);
        if (round == 0) entries = remote_type_entries();
        EXPECT_EQ(remote_type_entries(), entries) << "round " << round;
        object.reset();
        ASSERT_TRUE(wait_until([&] { return !bus_name_has_owner(kBusName) && process_gone(pid); }));
    }
}

// The objects a holder creates in turn share its connection: renewing an object opens none,
// and the release of the one before still ends it on the server.
TEST(BusServer, ObjectsCreatedForOneHolderShareItsConnection) {
    auto keeper = create(kServedProgId);  // the server runs, this thread has asked the bus already
    ASSERT_TRUE(keeper);
    BusConnectionWatch watch;
    std::shared_ptr<ClientConnection> held;
    ComPtr<IDispatch> object;
    for (int round = 0; round < 3; ++round) {
        ComPtr<IDispatch> next;
        {
            const SharedConnectionScope shared(held);
            ASSERT_EQ(create_object(kServedProgId, next), S_OK);
        }
        object = next;
        EXPECT_EQ(live_objects(*object), 2) << "the keeper's and this one: the one before is gone";
    }
    EXPECT_EQ(watch.opened(), 1u);
    ComPtr<IDispatch> unshared;
    ASSERT_EQ(create_object(kServedProgId, unshared), S_OK);
    EXPECT_EQ(watch.opened(), 2u) << "an object without a holder has a connection of its own";
}

TEST(BusServer, StandardToolsSeeTheMembersThroughIntrospection) {
    auto keeper = create(kServedProgId);
    RawClient client;
    std::string path = client.create();
    std::string listing = run_output("busctl --user introspect " + std::string(kBusName) + " " + path + " 2>&1");
    EXPECT_NE(listing.find(".Swap"), std::string::npos) << listing;
    EXPECT_NE(listing.find("isb"), std::string::npos) << "in: Number, Text, Flag";
    EXPECT_NE(listing.find("sbi"), std::string::npos) << "out: Text, Flag, then the retval";
    EXPECT_NE(listing.find(".ON_EVENT"), std::string::npos);
    std::string xml =
        run_output("gdbus introspect --session --xml --dest " + std::string(kBusName) + " --object-path " + path);
    EXPECT_NE(xml.find("<arg type=\"x\" name=\"C\" direction=\"in\"/>"), std::string::npos) << xml;
    std::string created = run_output("gdbus call --session --dest " + std::string(kBusName) + " --object-path " +
                                     factory_path(CLSID_Widget) + " --method com.korvel.ClassFactory.CreateInstance");
    EXPECT_NE(created.find("objectpath '/com/korvel/KorvelTest/Widget/"), std::string::npos) << created;
}

// A private interface is no part of the published table: a client reaches it through
// QueryInterface once it has registered the table; where the object does not serve it, its calls fail.
TEST(BusServer, APrivateInterfaceIsReachedOnTheSameObjectOnceItsTableIsKnown) {
    auto object = create(kServedProgId);
    ASSERT_TRUE(object);
    ComPtr<IDispatch> twice;
    EXPECT_EQ(query_interface(object.get(), widget_private().iid(), twice), E_NOINTERFACE) << "its table is unknown";

    register_private_interface(widget_private());
    ASSERT_EQ(query_interface(object.get(), widget_private().iid(), twice), S_OK);
    EXPECT_EQ(twice->type_info(), &widget_private());
    ComPtr<IDispatch> same;
    EXPECT_EQ(query_interface(twice.get(), widget_interface().iid(), same), S_OK) << "back to the published one";
    EXPECT_EQ(same.get(), object.get());
    std::vector<VARIANT> args{VARIANT(21)};
    VARIANT result;
    ASSERT_EQ(twice->call(1, args, &result, nullptr), S_OK);
    EXPECT_EQ(result.i4(), 42);
    DISPID id = 0;
    EXPECT_EQ(twice->GetIDsOfNames(u"twice", id), S_OK);
    EXPECT_EQ(twice->Invoke(id, args, &result, nullptr), S_OK);
    EXPECT_EQ(object->GetIDsOfNames(u"Twice", id), DISP_E_UNKNOWNNAME) << "not in the published table";

    static const InterfaceInfo not_served("IWidgetElsewhere", make_guid("{5B8E1C61-3D0A-4F5E-9C11-2B7C9E0A4D13}"),
                                          {member("Twice", 1, {in("N", VT_I4), retval(VT_I4)})});
    register_private_interface(not_served);
    ComPtr<IDispatch> none;
    ASSERT_EQ(query_interface(object.get(), not_served.iid(), none), S_OK) << "asked of the table, not of the server";
    EXPECT_TRUE(FAILED(none->call(1, args, &result, nullptr)));

    // The private interface holds the object: it works on after the published one is let go.
    same.reset();
    object.reset();
    ASSERT_EQ(twice->call(1, args, &result, nullptr), S_OK);
    EXPECT_EQ(result.i4(), 42);
}

}  // namespace
}  // namespace korvel::testing
