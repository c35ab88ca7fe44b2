#pragma once
// Values of an OPOS device settings key in the registry store. Every access opens the store
// anew and only reads never create anything (a read-only store reads as well as any); a store
// that cannot be read counts as a failed access. Two kinds of readers: those without regard to
// the value's registry type, as the Win32 value readers work (a DWORD read takes the stored bytes,
// at most four; a text read the stored text), and the exact ones, which accept only a value of
// the type asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::opos::device_key {

// The device settings key of a device name (opos/device_settings.h), under HKEY_LOCAL_MACHINE.
std::string key_path(std::u16string_view device_name);

bool exists(const std::string& key);
// Whether the key holds a value of that name, of any type.
bool has_value(const std::string& key, std::string_view name);
std::optional<uint32_t> read_dword(const std::string& key, std::string_view name);
// A text that fits a buffer of `capacity` UTF-16 units, terminator included.
std::optional<std::u16string> read_text(const std::string& key, std::string_view name, size_t capacity);
// A text in the system's ANSI code page that fits a buffer of `capacity` bytes, terminator included.
std::optional<std::string> read_ansi_text(const std::string& key, std::string_view name, size_t capacity);
// Only a REG_DWORD value; a missing value or one of another type fails.
std::optional<uint32_t> read_exact_dword(const std::string& key, std::string_view name);
// Only a REG_SZ value; a missing value (or key) is the empty text, one of another type fails.
std::optional<std::u16string> read_exact_text(const std::string& key, std::string_view name);
// "Last Operator" and "Last OPOSID" before any SetPOSID has written them read as the first
// operator and till, so that a new key can be enabled; a value that is there is read by `read`.
template <class Read>
std::optional<uint32_t> read_or_first(const std::string& key, std::string_view name, uint32_t first, Read read) {
    if (!has_value(key, name)) return first;
    return read(key, name);
}
// A missing key is no failure: nothing is written and the answer is true (the configurator
// creates the key, this service object never does). False when the store refuses the write.
bool write_dword(const std::string& key, std::string_view name, uint32_t value);

}  // namespace korvel::opos::device_key
