#include "brisola/service_registration.h"

#include <optional>

#include "brisola/known_devices.h"
#include "brisola/safe_registry.h"
#include "platform/com/guid.h"
#include "platform/com/typeinfo.h"

namespace korvel::brisola {

namespace {

// Marlune's version-independent ProgID and its description, from its service record.
constexpr std::string_view kMarluneVersionIndependentProgId = opos::kMarluneClass.version_independent_prog_id;
constexpr std::string_view kMarluneClassDescription = opos::kMarluneClass.description;

using reg::Root;
namespace safe = safe_registry;

const std::string kClasses = "SOFTWARE\\Classes\\";

// Texts read from the registry become key names only when they name one key: a ProgID has no
// backslash, a CLSID is a braced GUID. Anything else is shown, never followed.
bool one_key_name(std::string_view text) { return !text.empty() && text.find('\\') == std::string_view::npos; }
bool clsid_text(std::string_view text) {
    return text.size() == 38 && text.front() == '{' && com::guid_from_string(text).has_value();
}

std::string default_of(Root root, const std::string& key) { return safe::read_text(root, key, ""); }

// HKEY_CLASSES_ROOT shows the user's classes over the machine's. A repair writes into the file
// the key comes from: a machine registration is mended in the machine store, which every
// account reads, not hidden behind a copy in the user's.
struct ClassesStore {
    Root root;
    static ClassesStore of(const std::string& key) {
        return {safe::key_exists(Root::CurrentUser, kClasses + key) ? Root::CurrentUser : Root::LocalMachine};
    }
    void create_when_missing(const std::string& key) const {
        if (!safe::key_exists(Root::ClassesRoot, key)) safe::create_key(root, kClasses + key);
    }
    void create_when_missing(const std::string& key, std::string_view default_value) const {
        if (!safe::key_exists(Root::ClassesRoot, key)) safe::write_string(root, kClasses + key, "", default_value);
    }
};

// Korvel.Fendra with its description, and its CurVer naming the class's ProgID, where missing.
void create_version_independent_keys(const ClassesStore& store, const std::string& prog_id) {
    const std::string vi(kMarluneVersionIndependentProgId);
    store.create_when_missing(vi, kMarluneClassDescription);
    store.create_when_missing(vi + "\\CurVer", prog_id);
}

// The machine store's own copies, whatever the user's classes hold.
void create_machine_keys(const std::string& cls, const std::string& prog_id) {
    const auto create = [](const std::string& key, std::optional<std::string_view> default_value) {
        if (safe::key_exists(Root::LocalMachine, kClasses + key)) return;
        if (default_value)
            safe::write_string(Root::LocalMachine, kClasses + key, "", *default_value);
        else
            safe::create_key(Root::LocalMachine, kClasses + key);
    };
    const std::string vi(kMarluneVersionIndependentProgId);
    create(vi, kMarluneClassDescription);
    create(vi + "\\CurVer", prog_id);
    create(cls + "\\Programmable", std::nullopt);
    create(cls + "\\VersionIndependentProgID", kMarluneVersionIndependentProgId);
}

}  // namespace

ServiceRegistration read_service_registration(const std::string& device_key, bool repair) {
    ServiceRegistration r;
    r.fpoHumanName = default_of(Root::LocalMachine, device_key);
    if (!one_key_name(r.fpoHumanName)) return r;
    r.fpoCLSID = default_of(Root::ClassesRoot, r.fpoHumanName + "\\CLSID");
    if (!clsid_text(r.fpoCLSID)) return r;

    const std::string cls = "CLSID\\" + r.fpoCLSID;
    r.fpoInprocServer32 = default_of(Root::ClassesRoot, cls + "\\InprocServer32");
    r.fpoThreadingModel = safe::read_text(Root::ClassesRoot, cls + "\\InprocServer32", "ThreadingModel");
    r.fpoProgID = default_of(Root::ClassesRoot, cls + "\\ProgID");
    r.fpoTypeLib = default_of(Root::ClassesRoot, cls + "\\TypeLib");
    r.fpoVersion = default_of(Root::ClassesRoot, cls + "\\Version");

    const bool repairing = repair && !r.fpoProgID.empty();
    const ClassesStore registration = ClassesStore::of(cls);
    if (repairing) registration.create_when_missing(cls + "\\Programmable");
    r.fpoProgrammable = default_of(Root::ClassesRoot, cls + "\\Programmable");
    if (repairing) registration.create_when_missing(cls + "\\VersionIndependentProgID", kMarluneVersionIndependentProgId);
    r.fpoVersionIndependentProgID = default_of(Root::ClassesRoot, cls + "\\VersionIndependentProgID");
    const auto read_cur_ver = [&] {
        if (one_key_name(r.fpoVersionIndependentProgID))
            r.fpoVIPIDCurVer = default_of(Root::ClassesRoot, r.fpoVersionIndependentProgID + "\\CurVer");
    };
    read_cur_ver();

    // The remaining keys are Marlune's: a class under another version-independent ProgID keeps its own.
    if (!repairing || !com::same_name(r.fpoVersionIndependentProgID, kMarluneVersionIndependentProgId)) return r;
    create_version_independent_keys(registration, r.fpoProgID);
    if (r.fpoProgID != r.fpoVIPIDCurVer) {
        const std::string cur_ver = std::string(kMarluneVersionIndependentProgId) + "\\CurVer";
        // Where the value read comes from: the user's file when it holds one, else the machine's.
        const bool users = safe::read_string(Root::CurrentUser, kClasses + cur_ver, "").has_value();
        safe::write_string(users ? Root::CurrentUser : Root::LocalMachine, kClasses + cur_ver, "", r.fpoProgID);
        read_cur_ver();
    }
    create_machine_keys(cls, r.fpoProgID);
    return r;
}

}  // namespace korvel::brisola
