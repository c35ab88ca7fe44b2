#pragma once
// The registry as the configurator uses it: reads never create a key and never throw (a store
// that cannot be read reads as empty), writes answer whether they were stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace korvel::brisola::safe_registry {

bool key_exists(reg::Root root, std::string_view key);
std::vector<std::string> subkeys(reg::Root root, std::string_view key);
std::vector<std::string> value_names(reg::Root root, std::string_view key);
// A value of any type; nothing for a missing value.
std::optional<reg::Value> read_value(reg::Root root, std::string_view key, std::string_view name);
// A REG_DWORD value; nothing for a missing value or one of another type.
std::optional<uint32_t> read_dword(reg::Root root, std::string_view key, std::string_view name);
// A REG_SZ value; nothing for a missing value or one of another type.
std::optional<std::string> read_string(reg::Root root, std::string_view key, std::string_view name);
// The REG_SZ value or the empty text.
std::string read_text(reg::Root root, std::string_view key, std::string_view name);

bool create_key(reg::Root root, std::string_view key);
bool write_string(reg::Root root, std::string_view key, std::string_view name, std::string_view text);

}  // namespace korvel::brisola::safe_registry
