/*
 * Builds the path and text of a D-Bus service file, writes it and removes it. The folder comes
 * from services_dir alone, so writing, removing and the check before registration meet at the same
 * file as long as the environment stays the same.
 */
#include "platform/com/service_file.h"

#include <cstdio>
#include <cstdlib>

#include "platform/registry/atomic_file.h"
#include "platform/rtl/paths.h"

namespace korvel::com {

namespace {
// Every user's bus reads a machine-wide service file.
constexpr mode_t kServiceFileMode = 0644;

std::string services_dir(Scope scope) {
    if (scope == Scope::User) return rtl::app_data_dir() + "dbus-1/services/";
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // Only the first folder counts: "/opt/share:/usr/share" leads to /opt/share/dbus-1/services/.
    std::string first = dirs && *dirs ? std::string(dirs).substr(0, std::string(dirs).find(':')) : "/usr/local/share";
    if (first.empty() || first.back() != '/') first += '/';
    return first + "dbus-1/services/";
}

// The bus reads Exec with shell-like quoting.
std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        // These four keep a special meaning inside double quotes, so /opt/a$b becomes "/opt/a\$b".
        if (c == '"' || c == '\\' || c == '$' || c == '`') q += '\\';
        q += c;
    }
    return q + "\"";
}
}  // namespace

std::string service_file_path(const std::string& bus_name, Scope scope) {
    return services_dir(scope) + bus_name + ".service";
}

bool write_service_file(const std::string& bus_name, const std::string& executable, Scope scope) {
    // The switch stands outside the quotes, as an argument of its own, and makes parse_start_mode
    // give Embedding.
    return write_service_file_text(bus_name,
                                   "[D-BUS Service]\nName=" + bus_name + "\nExec=" + quoted(executable) + " -Embedding\n",
                                   scope);
}

bool write_service_file_text(const std::string& bus_name, const std::string& text, Scope scope) {
    if (!rtl::force_directories(services_dir(scope))) return false;
    return reg::write_atomically(service_file_path(bus_name, scope), text, kServiceFileMode);
}

void remove_service_file(const std::string& bus_name, Scope scope) {
    // The result is dropped, so a file that is already gone is no error.
    std::remove(service_file_path(bus_name, scope).c_str());
}

}  // namespace korvel::com
