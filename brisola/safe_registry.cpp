/*
 * Puts the reg functions behind a guard that turns a reg::StoreError into a default answer. The
 * wrappers hand their call to guarded as a lambda, and read_text builds on read_string instead of
 * calling reg itself.
 */
#include "brisola/safe_registry.h"

namespace korvel::brisola::safe_registry {

namespace {

// Result is deduced from the lambda, so the default is false, an empty vector or an empty
// optional, and a failed store looks just like an absent key or value. Exceptions of other types
// still pass through.
template <typename Access, typename Result = std::invoke_result_t<Access>>
Result guarded(Access access, Result otherwise = {}) {
    try {
        return access();
    } catch (const reg::StoreError&) {
        return otherwise;
    }
}

}  // namespace

bool key_exists(reg::Root root, std::string_view key) {
    return guarded([&] { return reg::key_exists(root, key); });
}

std::vector<std::string> subkeys(reg::Root root, std::string_view key) {
    return guarded([&] { return reg::subkeys(root, key); });
}

std::vector<std::string> value_names(reg::Root root, std::string_view key) {
    return guarded([&] { return reg::value_names(root, key); });
}

std::optional<reg::Value> read_value(reg::Root root, std::string_view key, std::string_view name) {
    return guarded([&] { return reg::read_value(root, key, name); });
}

std::optional<uint32_t> read_dword(reg::Root root, std::string_view key, std::string_view name) {
    return guarded([&] { return reg::read_dword(root, key, name); });
}

std::optional<std::string> read_string(reg::Root root, std::string_view key, std::string_view name) {
    return guarded([&] { return reg::read_string(root, key, name); });
}

std::string read_text(reg::Root root, std::string_view key, std::string_view name) {
    // A stored empty text and a missing value come out alike here; read_string keeps them apart.
    return safe_registry::read_string(root, key, name).value_or(std::string());
}

bool create_key(reg::Root root, std::string_view key) {
    return guarded([&] { return reg::create_key(root, key); });
}

bool write_string(reg::Root root, std::string_view key, std::string_view name, std::string_view text) {
    return guarded([&] { return reg::write_string(root, key, name, text); });
}

}  // namespace korvel::brisola::safe_registry
