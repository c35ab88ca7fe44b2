/*
 * Turns registry access into plain answers: reg::StoreError is caught here and becomes an empty
 * optional or false. The readers that disregard the type fetch through read_value() and
 * reinterpret the data with stored_bytes() or stored_text(), while the exact ones test the type
 * themselves. No state is kept between calls, so a check followed by a read is two separate looks
 * at the store.
 */
#include "opos/device_key.h"

#include <vector>

#include "opos/device_settings.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos::device_key {

namespace {

constexpr auto kRoot = reg::Root::LocalMachine;

// An absent value and an unreadable store both come back empty, so a caller that must tell them
// apart cannot use this.
std::optional<reg::Value> read_value(const std::string& key, std::string_view name) {
    try {
        return reg::read_value(kRoot, key, name);
    } catch (const reg::StoreError&) {
        return std::nullopt;
    }
}

// The value's data as RegQueryValueEx hands it out; texts as UTF-16 with their terminator.
std::vector<uint8_t> stored_bytes(const reg::Value& v) {
    switch (v.type) {
    case reg::ValueType::DWord:
        return {uint8_t(v.dword), uint8_t(v.dword >> 8), uint8_t(v.dword >> 16), uint8_t(v.dword >> 24)};
    case reg::ValueType::Binary:
        return v.binary;
    case reg::ValueType::String:
        break;
    }
    std::vector<uint8_t> bytes;
    // The terminator counts as data: "A" becomes 41 00 00 00, which read_dword() takes as 65,
    // while "AB" makes six bytes and is refused there.
    for (char16_t c : rtl::utf8_to_utf16(v.text) + u'\0') {
        bytes.push_back(uint8_t(c));
        bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
}

std::u16string stored_text(const reg::Value& v) {
    if (v.type == reg::ValueType::String) return rtl::utf8_to_utf16(v.text);
    const std::vector<uint8_t> bytes = stored_bytes(v);
    std::u16string text;
    // Bytes pair up low byte first, and an odd last one is dropped. A DWORD of 65 is held as 41 00
    // 00 00 and reads as "A", ended by its zero second unit.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t c = char16_t(bytes[i] | (bytes[i + 1] << 8));
        if (c == u'\0') break;
        text.push_back(c);
    }
    return text;
}

}  // namespace

std::string key_path(std::u16string_view device_name) {
    return opos::device_key_path(rtl::utf16_to_utf8(device_name));
}

bool exists(const std::string& key) {
    try {
        return reg::key_exists(kRoot, key);
    } catch (const reg::StoreError&) {
        return false;
    }
}

bool has_value(const std::string& key, std::string_view name) { return read_value(key, name).has_value(); }

std::optional<uint32_t> read_dword(const std::string& key, std::string_view name) {
    const std::optional<reg::Value> v = read_value(key, name);
    if (!v) return std::nullopt;
    const std::vector<uint8_t> bytes = stored_bytes(*v);
    // Shorter data is widened with zeros: the binary bytes 01 02 give 0x0201, and empty binary
    // data gives 0.
    if (bytes.size() > 4) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

std::optional<std::u16string> read_text(const std::string& key, std::string_view name, size_t capacity) {
    const std::optional<reg::Value> v = read_value(key, name);
    if (!v) return std::nullopt;
    std::u16string text = stored_text(*v);
    // A text that is too long is refused, not cut: a capacity of 10 takes 9 units.
    if (text.size() + 1 > capacity) return std::nullopt;
    return text;
}

std::optional<std::string> read_ansi_text(const std::string& key, std::string_view name, size_t capacity) {
    const std::optional<reg::Value> v = read_value(key, name);
    if (!v) return std::nullopt;
    // Converted before the check, because the capacity counts bytes of the code page, not UTF-16
    // units.
    std::string text = rtl::wide_to_ansi(stored_text(*v), rtl::ansi_code_page());
    if (text.size() + 1 > capacity) return std::nullopt;
    return text;
}

std::optional<uint32_t> read_exact_dword(const std::string& key, std::string_view name) {
    const std::optional<reg::Value> v = read_value(key, name);
    if (!v || v->type != reg::ValueType::DWord) return std::nullopt;
    return v->dword;
}

std::optional<std::u16string> read_exact_text(const std::string& key, std::string_view name) {
    // Calls the registry directly, since read_value() would merge a missing value, which is the
    // empty text here, with a store failure, which is not.
    std::optional<reg::Value> v;
    try {
        v = reg::read_value(kRoot, key, name);
    } catch (const reg::StoreError&) {
        return std::nullopt;
    }
    if (!v) return std::u16string();
    if (v->type != reg::ValueType::String) return std::nullopt;
    return rtl::utf8_to_utf16(v->text);
}

bool write_dword(const std::string& key, std::string_view name, uint32_t value) {
    try {
        if (!reg::key_exists(kRoot, key)) return true;
        return reg::write_dword(kRoot, key, name, value);
    } catch (const reg::StoreError&) {
        return false;
    }
}

}  // namespace korvel::opos::device_key
