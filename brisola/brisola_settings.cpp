/*
 * Supplies the operator password for devices that have none yet: the machine-wide registry value
 * if the read returns one, otherwise the built-in factory password.
 */
#include "brisola/brisola_settings.h"

#include "brisola/safe_registry.h"

namespace korvel::brisola {

namespace {
constexpr std::string_view kSettingsKey = "SOFTWARE\\KORVEL\\Brisola";
constexpr std::string_view kDefaultPasswordValue = "Default Operator Password";
constexpr std::string_view kFactoryPassword = "4719";
}  // namespace

std::string default_operator_password() {
    return safe_registry::read_string(reg::Root::LocalMachine, kSettingsKey, kDefaultPasswordValue)
        .value_or(std::string(kFactoryPassword));
}

}  // namespace korvel::brisola
