#pragma once
// Values of an OPOS device settings key in the registry store. Values are read without regard
// to their registry type, as the Win32 value readers do: a DWORD read takes the stored bytes
// (at most four), a text read the stored text. Every access opens the store anew; a store that
// cannot be read counts as a failed access.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::marlune::device_key {

// The device settings key of a device name (platform/opos/device_settings.h), under HKEY_LOCAL_MACHINE.
std::string key_path(std::u16string_view device_name);

bool exists(const std::string& key);
std::optional<uint32_t> read_dword(const std::string& key, std::string_view name);
// A text that fits a buffer of `capacity` UTF-16 units, terminator included.
std::optional<std::u16string> read_text(const std::string& key, std::string_view name, size_t capacity);
// A text in the system's ANSI code page that fits a buffer of `capacity` bytes, terminator included.
std::optional<std::string> read_ansi_text(const std::string& key, std::string_view name, size_t capacity);
// A missing key is no failure: nothing is written and the answer is true (the configurator
// creates the key, this service object never does). False when the store refuses the write.
bool write_dword(const std::string& key, std::string_view name, uint32_t value);

}  // namespace korvel::marlune::device_key
