#include "brisola/service_registration.h"

#include "brisola/known_devices.h"
#include "brisola/safe_registry.h"
#include "platform/com/guid.h"
#include "platform/com/typeinfo.h"

namespace korvel::brisola {

namespace {

using reg::Root;
namespace safe = safe_registry;

const std::string kMachineClasses = "SOFTWARE\\Classes\\";

// Texts read from the registry become key names only when they name one key: a ProgID has no
// backslash, a CLSID is a braced GUID. Anything else is shown, never followed.
bool one_key_name(std::string_view text) { return !text.empty() && text.find('\\') == std::string_view::npos; }
bool clsid_text(std::string_view text) {
    return text.size() == 38 && text.front() == '{' && com::guid_from_string(text).has_value();
}

std::string default_of(Root root, const std::string& key) { return safe::read_text(root, key, ""); }

void create_when_missing(Root root, const std::string& key) {
    if (!safe::key_exists(root, key)) safe::create_key(root, key);
}

void create_when_missing(Root root, const std::string& key, std::string_view default_value) {
    if (!safe::key_exists(root, key)) safe::write_string(root, key, "", default_value);
}

// Korvel.Fendra with its description, and its CurVer naming the class's ProgID, where missing.
void create_version_independent_keys(Root root, const std::string& prefix, const std::string& prog_id) {
    const std::string vi = prefix + std::string(kMarluneVersionIndependentProgId);
    create_when_missing(root, vi, kMarluneClassDescription);
    create_when_missing(root, vi + "\\CurVer", prog_id);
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
    if (repairing) create_when_missing(Root::ClassesRoot, cls + "\\Programmable");
    r.fpoProgrammable = default_of(Root::ClassesRoot, cls + "\\Programmable");
    if (repairing)
        create_when_missing(Root::ClassesRoot, cls + "\\VersionIndependentProgID", kMarluneVersionIndependentProgId);
    r.fpoVersionIndependentProgID = default_of(Root::ClassesRoot, cls + "\\VersionIndependentProgID");
    const auto read_cur_ver = [&] {
        if (one_key_name(r.fpoVersionIndependentProgID))
            r.fpoVIPIDCurVer = default_of(Root::ClassesRoot, r.fpoVersionIndependentProgID + "\\CurVer");
    };
    read_cur_ver();

    // The remaining keys are Marlune's: a class under another version-independent ProgID keeps its own.
    if (!repairing || !com::same_name(r.fpoVersionIndependentProgID, kMarluneVersionIndependentProgId)) return r;
    create_version_independent_keys(Root::ClassesRoot, "", r.fpoProgID);
    if (r.fpoProgID != r.fpoVIPIDCurVer) {
        safe::write_string(Root::ClassesRoot, std::string(kMarluneVersionIndependentProgId) + "\\CurVer", "",
                           r.fpoProgID);
        read_cur_ver();
    }
    create_version_independent_keys(Root::LocalMachine, kMachineClasses, r.fpoProgID);
    create_when_missing(Root::LocalMachine, kMachineClasses + cls + "\\Programmable");
    create_when_missing(Root::LocalMachine, kMachineClasses + cls + "\\VersionIndependentProgID",
                        kMarluneVersionIndependentProgId);
    return r;
}

}  // namespace korvel::brisola
