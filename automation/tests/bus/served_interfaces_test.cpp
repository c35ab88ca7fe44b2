// Every class as the server publishes it to its clients, against the interface's own table
// (interfaces/): the type information a client gets for an object (position, DISPID, name, kind
// and parameters of each entry) and the object's D-Bus introspection (one method an entry, its
// arguments in and out with their names and types), one row a class.
#include <systemd/sd-bus.h>

#include <optional>
#include <ostream>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "interfaces/interface_tables.h"
#include "legacy_entries.h"
#include "member_signature.h"
#include "platform/com/bus_names.h"
#include "platform/com/guid.h"
#include "sorvik_world.h"

namespace korvel::automation::test {
namespace {

// A class the server serves, with its interface's table: of Declared entries for the model
// classes, of LegacyEntry ones for the two legacy classes, whose parameters have more types.
template <class Entry>
struct Served {
    const char* model;
    const char* prog_id;
    const char* clsid;
    const char* interface_name;
    std::span<const Entry> entries;
};

template <class Entry>
std::ostream& operator<<(std::ostream& out, const Served<Entry>& c) {
    return out << c.model;
}

template <class Entry>
std::string model_name(const ::testing::TestParamInfo<Served<Entry>>& info) {
    return info.param.model;
}

using ServedClass = Served<Declared>;
using ServedLegacyClass = Served<LegacyEntry>;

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

const ServedLegacyClass kLegacyClasses[] = {
    {"sorvik", "Sorvik.CSSorvik", "{8A22F25B-3E9A-4B47-86DC-B922CE424DD7}", "ICSSorvik", icssorvik_interface},
    {"kenya", "Sorvik.CSFP_KENYA", "{2BB2AA88-5FFF-4B59-AE8D-41E42CCCF2EE}", "ICSFP_KENYA", icsfp_kenya_interface},
};

// One argument of a D-Bus method as introspection lists it: "s Name in".
using Args = std::vector<std::string>;
using Methods = std::vector<std::pair<std::string, Args>>;

char dbus_type(std::string_view type) {
    if (type == "long") return 'i';
    if (type == "ulong" || type == "uint") return 'u';
    if (type == "ushort") return 'q';
    if (type == "bool" || type == "BOOL") return 'b';
    if (type == "I4" || type == "INT") return 'i';
    if (type == "UI1") return 'y';
    if (type == "I1") return 'n';
    if (type == "R8" || type == "DATE") return 'd';
    if (type == "CY") return 'x';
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

// The D-Bus arguments of a legacy entry: "dir name type, ...".
Args expected_args(const LegacyEntry& e) {
    Args in, out;
    std::string_view params = e.params;
    while (!params.empty()) {
        const size_t comma = params.find(", ");
        const std::string_view p = params.substr(0, comma);
        params = comma == std::string_view::npos ? std::string_view{} : params.substr(comma + 2);
        const size_t first = p.find(' '), last = p.rfind(' ');
        const std::string_view dir = p.substr(0, first);
        const std::string arg = std::string(1, dbus_type(p.substr(last + 1))) + " " +
                                std::string(p.substr(first + 1, last - first - 1));
        if (dir == "in" || dir == "io") in.push_back(arg + " in");
        if (dir != "in") out.push_back(arg + " out");
    }
    in.insert(in.end(), out.begin(), out.end());
    return in;
}

std::string dbus_method(const Declared& d) {
    const std::string name(d.name);
    return d.kind == Get ? "get_" + name : d.kind == Put ? "put_" + name : name;
}

// The methods of one interface in an introspection document, each with its arguments.
Methods introspected_methods(const std::string& xml, const std::string& iface) {
    Methods methods;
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

// The arguments of the method `name`, or null.
const Args* find_method(const Methods& methods, const std::string& name) {
    for (const auto& [method, args] : methods)
        if (method == name) return &args;
    return nullptr;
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

template <class Entry>
class ServedTest : public SorvikWorld, public ::testing::WithParamInterface<Served<Entry>> {
protected:
    void SetUp() override {
        SorvikWorld::SetUp();  // the private folders, where the server's output goes
        if (this->HasFatalFailure()) return;
        register_with_printer();
        keeper = create();  // starts the server and keeps it while the test runs
        ASSERT_TRUE(keeper);
    }
    void TearDown() override {
        object.reset();
        keeper.reset();
        SorvikWorld::TearDown();
    }
    // The type information a client gets for a new object of the class; null when it gets none.
    const com::InterfaceInfo* served_type_info() {
        const Served<Entry>& c = this->GetParam();
        if (com::create_object(c.prog_id, object) != com::S_OK || !object) return nullptr;
        const com::InterfaceInfo* info = object->type_info();
        if (info) {
            EXPECT_EQ(info->name(), c.interface_name);
        }
        return info;
    }
    // The D-Bus methods of the class's interface on a new object, as its introspection lists them.
    Methods served_methods() {
        const Served<Entry>& c = this->GetParam();
        RawObject raw(c.clsid);
        EXPECT_FALSE(raw.path().empty());
        Methods methods =
            introspected_methods(raw.introspection(), com::dbus_interface_name("Sorvik", c.interface_name));
        EXPECT_EQ(methods.size(), c.entries.size());
        return methods;
    }
    com::ComPtr<com::IDispatch> keeper, object;
};

using ServedInterfaces = ServedTest<Declared>;
using ServedLegacyInterfaces = ServedTest<LegacyEntry>;

TEST_P(ServedInterfaces, TheTypeInformationOfAnObjectIsTheTable) {
    const com::InterfaceInfo* info = served_type_info();
    ASSERT_NE(info, nullptr);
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
    const Methods methods = served_methods();
    for (const Declared& d : GetParam().entries) {
        SCOPED_TRACE(std::to_string(d.position) + " " + std::string(d.name));
        const Args* found = find_method(methods, dbus_method(d));
        ASSERT_NE(found, nullptr);
        Args args = *found;
        // The retval's name is the type library's own ("Result", or another): only its type counts.
        if (d.signature.find(" -> ") != std::string_view::npos && !args.empty())
            args.back() = args.back().substr(0, 1) + " out";
        EXPECT_EQ(args, expected_args(d));
    }
}

TEST_P(ServedLegacyInterfaces, TheTypeInformationOfAnObjectIsTheTable) {
    const com::InterfaceInfo* info = served_type_info();
    ASSERT_NE(info, nullptr);
    expect_legacy_entries(*info, GetParam().entries);
}

TEST_P(ServedLegacyInterfaces, TheIntrospectionOfAnObjectIsTheTable) {
    const Methods methods = served_methods();
    for (const LegacyEntry& e : GetParam().entries) {
        SCOPED_TRACE(e.name);
        const Args* found = find_method(methods, e.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, expected_args(e));
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ServedInterfaces, ::testing::ValuesIn(kClasses), model_name<Declared>);
INSTANTIATE_TEST_SUITE_P(Classes, ServedLegacyInterfaces, ::testing::ValuesIn(kLegacyClasses),
                         model_name<LegacyEntry>);

}  // namespace
}  // namespace korvel::automation::test
