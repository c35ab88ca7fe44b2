#pragma once
// How the service object of a device is registered with COM, read from the device key's ProgID
// through HKEY_CLASSES_ROOT, and the repair of the keys that Marlune's registration misses.
#include <string>

namespace korvel::brisola {

// The texts the Additional page shows; a missing key or value is the empty text.
struct ServiceRegistration {
    std::string fpoHumanName;  // ProgID in the device key's default value
    std::string fpoCLSID;
    std::string fpoInprocServer32;
    std::string fpoThreadingModel;
    std::string fpoProgID;
    std::string fpoProgrammable;
    std::string fpoTypeLib;
    std::string fpoVersion;
    std::string fpoVersionIndependentProgID;
    std::string fpoVIPIDCurVer;
};

// Reads the registration of the service object named by the key's default value. With `repair`
// (a Harvin device), missing keys of a class registered under Korvel.Fendra are created first:
// Programmable, VersionIndependentProgID, Korvel.Fendra and its CurVer (in the store that holds
// the class, and in HKLM\SOFTWARE\Classes), and CurVer is pointed at the class's ProgID in the
// store its value comes from (the machine store for a machine registration). Nothing is written for a
// registration without a CLSID or a ProgID, or for a class under another version-independent
// ProgID. Failed writes are silent: the texts show what is there.
ServiceRegistration read_service_registration(const std::string& device_key, bool repair);

}  // namespace korvel::brisola
