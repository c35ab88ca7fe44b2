// Every model class as the server publishes it to its clients, against the interface's own table
// (interfaces/): the type information a client gets for an object (position, DISPID, name, kind
// and parameters of each entry) and the object's D-Bus introspection (one method an entry, its
// arguments in and out with their names and types), one row a class.
#include <systemd/sd-bus.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "interfaces/interface_tables.h"
#include "member_signature.h"
#include "platform/com/bus_names.h"
#include "platform/com/guid.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

struct ServedClass {
    const char* model;
    const char* prog_id;
    const char* clsid;
    const char* interface_name;
    std::span<const Declared> entries;
};

std::ostream& operator<<(std::ostream& out, const ServedClass& c) { return out << c.model; }

const ServedClass kClasses[] = {
    {"harvin", "Sorvik.CS_BGR_Harvin_KL", "{C1D753EB-3C0D-4E5B-A629-BA9352F37934}", "ICS_BGR_Harvin_KL",
     harvin_interface},
    {"brenna", "Sorvik.CS_BGR_Brenna_KL", "{174F26D5-312C-4025-B12D-24AA5067C0FF}", "ICS_BGR_Brenna_KL",
     brenna_interface},
    {"dovrel", "Sorvik.CS_BGR_Dovrel_KL", "{C83A1740-49C3-4085-8E01-433190B56F65}", "ICS_BGR_Dovrel_KL",
     dovrel_interface},
    {"jostel", "Sorvik.CS_BGR_Jostel_KL", "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}", "ICS_BGR_Jostel_KL",
     jostel_interface},
    {"kalmet", "Sorvik.CS_BGR_Kalmet_KL", "{82888A86-56DD-4536-8C64-3819287D5F4B}", "ICS_BGR_Kalmet_KL",
     kalmet_interface},
    {"kalmetd", "Sorvik.CS_BGR_Kalmet_D_KL", "{BBB4533C-FDAB-4219-9275-4E64338E57A6}", "ICS_BGR_Kalmet_D_KL",
     kalmetd_interface},
    {"lisket", "Sorvik.CS_BGR_Lisket_KL", "{1294695B-FFD6-45E1-95EF-1D08A347A320}", "ICS_BGR_Lisket_KL",
     lisket_interface},
    {"nostra", "Sorvik.CS_BGR_Nostra_KL", "{41C5909B-A983-47DB-B13D-2E96F334BDCC}", "ICS_BGR_Nostra_KL",
     nostra_interface},
    {"pyrrel", "Sorvik.CS_BGR_Pyrrel_KL", "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}", "ICS_BGR_Pyrrel_KL",
     pyrrel_interface},
    {"tessaro", "Sorvik.CS_BGR_Tessaro", "{103EEF9F-C09B-466F-91C3-30750FC0E8A8}", "ICS_BGR_Tessaro",
     tessaro_interface},
};

// One argument of a D-Bus method as introspection lists it: "s Name in".
using Args = std::vector<std::string>;

char dbus_type(std::string_view type) {
    if (type == "long") return 'i';
    if (type == "ulong" || type == "uint") return 'u';
    if (type == "ushort") return 'q';
    if (type == "bool") return 'b';
    return 's';
}

// The D-Bus arguments of a table entry: its [in] and [in, out] parameters in, then its [in, out]
// parameters and the retval out. The retval's name is the type library's and not in the table.
Args expected_args(const Declared& d) {
    const std::string_view sig = d.signature;
    const size_t close = sig.find(')');
    std::string_view params = sig.substr(1, close - 1);
    Args in, out;
    while (!params.empty()) {
        const size_t comma = params.find(", ");
        std::string_view p = params.substr(0, comma);
        params = comma == std::string_view::npos ? std::string_view{} : params.substr(comma + 2);
        const bool in_out = p.starts_with('&');
        if (in_out) p.remove_prefix(1);
        const size_t space = p.find(' ');
        const char type = space == std::string_view::npos ? 's' : dbus_type(p.substr(0, space));
        const std::string name(space == std::string_view::npos ? p : p.substr(space + 1));
        in.push_back(std::string(1, type) + " " + name + " in");
        if (in_out) out.push_back(std::string(1, type) + " " + name + " out");
    }
    if (const size_t arrow = sig.find(" -> "); arrow != std::string_view::npos)
        out.push_back(std::string(1, dbus_type(sig.substr(arrow + 4))) + " out");
    in.insert(in.end(), out.begin(), out.end());
    return in;
}

std::string dbus_method(const Declared& d) {
    const std::string name(d.name);
    return d.kind == Get ? "get_" + name : d.kind == Put ? "put_" + name : name;
}

// The methods of one interface in an introspection document, each with its arguments.
std::vector<std::pair<std::string, Args>> introspected_methods(const std::string& xml, const std::string& iface) {
    std::vector<std::pair<std::string, Args>> methods;
    const size_t start = xml.find("<interface name=\"" + iface + "\">");
    if (start == std::string::npos) return methods;
    const std::string body = xml.substr(start, xml.find("</interface>", start) - start);
    static const std::regex method(R"re(<method name="([^"]+)">([\s\S]*?)</method>|<method name="([^"]+)"/>)re");
    static const std::regex arg(R"re(<arg type="([^"]+)"(?: name="([^"]*)")? direction="(in|out)"/>)re");
    for (std::sregex_iterator m(body.begin(), body.end(), method), end; m != end; ++m) {
        Args args;
        const std::string inner = (*m)[2];
        for (std::sregex_iterator a(inner.begin(), inner.end(), arg); a != end; ++a)
            args.push_back((*a)[1].str() + " " + ((*a)[2].str().empty() ? "" : (*a)[2].str() + " ") + (*a)[3].str());
        methods.emplace_back((*m)[1].matched ? (*m)[1].str() : (*m)[3].str(), std::move(args));
    }
    return methods;
}

// A connection of its own that creates an object of a class, reads its introspection and
// releases it.
class RawObject {
public:
    explicit RawObject(const char* clsid) {
        EXPECT_GE(sd_bus_open_user(&bus_), 0);
        sd_bus_message* reply = nullptr;
        const char* path = nullptr;
        const std::optional<com::GUID> guid = com::guid_from_string(clsid);
        if (guid && sd_bus_call_method(bus_, kBusName, com::factory_path(*guid).c_str(),
                               "com.korvel.ClassFactory", "CreateInstance", nullptr, &reply, "") >= 0 &&
            sd_bus_message_read(reply, "o", &path) > 0)
            path_ = path;
        sd_bus_message_unref(reply);
    }
    ~RawObject() {
        if (!path_.empty())
            sd_bus_call_method(bus_, kBusName, path_.c_str(), std::string(com::kObjectInterface).c_str(), "Release",
                               nullptr, nullptr, "");
        sd_bus_flush_close_unref(bus_);
    }
    const std::string& path() const { return path_; }
    std::string introspection() {
        sd_bus_message* reply = nullptr;
        const char* xml = nullptr;
        std::string text;
        if (sd_bus_call_method(bus_, kBusName, path_.c_str(), "org.freedesktop.DBus.Introspectable", "Introspect",
                               nullptr, &reply, "") >= 0 &&
            sd_bus_message_read(reply, "s", &xml) > 0)
            text = xml;
        sd_bus_message_unref(reply);
        return text;
    }

private:
    sd_bus* bus_ = nullptr;
    std::string path_;
};

class ServedInterfaces : public SorvikWorld, public ::testing::WithParamInterface<ServedClass> {
protected:
    void SetUp() override {
        register_with_printer();
        keeper = create();  // starts the server and keeps it while the test runs
        ASSERT_TRUE(keeper);
    }
    void TearDown() override {
        keeper.reset();
        SorvikWorld::TearDown();
    }
    com::ComPtr<com::IDispatch> keeper;
};

TEST_P(ServedInterfaces, TheTypeInformationOfAnObjectIsTheTable) {
    com::ComPtr<com::IDispatch> object;
    ASSERT_EQ(com::create_object(GetParam().prog_id, object), com::S_OK);
    const com::InterfaceInfo* info = object->type_info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name(), GetParam().interface_name);
    ASSERT_EQ(info->members().size(), GetParam().entries.size());
    for (const Declared& d : GetParam().entries) {
        SCOPED_TRACE(std::to_string(d.position) + " " + std::string(d.name));
        const com::MemberInfo* m = info->by_position(d.position);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, d.name);
        EXPECT_EQ(m->dispid, d.dispid);
        EXPECT_EQ(m->kind, d.kind);
        EXPECT_EQ(signature(*m), d.signature);
    }
}

TEST_P(ServedInterfaces, TheIntrospectionOfAnObjectIsTheTable) {
    RawObject object(GetParam().clsid);
    ASSERT_FALSE(object.path().empty());
    const auto methods = introspected_methods(object.introspection(),
                                              com::dbus_interface_name("Sorvik", GetParam().interface_name));
    ASSERT_EQ(methods.size(), GetParam().entries.size());
    for (const Declared& d : GetParam().entries) {
        SCOPED_TRACE(std::to_string(d.position) + " " + std::string(d.name));
        const std::string name = dbus_method(d);
        const auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& m) { return m.first == name; });
        ASSERT_NE(found, methods.end());
        Args args = found->second;
        // The retval's name is the type library's own ("Result", or another): only its type counts.
        if (d.signature.find(" -> ") != std::string_view::npos && !args.empty())
            args.back() = args.back().substr(0, 1) + " out";
        EXPECT_EQ(args, expected_args(d));
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ServedInterfaces, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ServedClass>& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace korvel::automation::test
