/*
 * Stores and fetches a single 32-bit number in the registry. Reader and writer take the same
 * route: the three names are checked and joined to a path, the root is chosen, the key is opened
 * or created, and only then is the value touched. Exceptions at any step end as false.
 */
#include "link/KReg.h"

#include <optional>

#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"

namespace korvel::link {

namespace {

reg::Root select_root(uint8_t Root) {
    return Root == 0 ? reg::Root::LocalMachine : reg::Root::CurrentUser;
}

// The key path, or nothing when a part is missing.
std::optional<std::string> key_path(const std::u16string& Key, const std::u16string& SubKey,
                                    const std::u16string& ValueName) {
    // ValueName is not part of the path but is checked here too, so an empty name fails before the
    // registry is touched.
    if (Key.empty() || SubKey.empty() || ValueName.empty()) return std::nullopt;
    return "\\Software\\" + rtl::utf16_to_utf8(Key) + "\\" + rtl::utf16_to_utf8(SubKey);
}

// Full access to the key, as the writers need: the root must be writable and the key there.
bool open_key(reg::Root root, const std::string& path) {
    // The root is tested first, so no key is created under one that cannot be written.
    return reg::writable(root) && reg::create_key(root, path);
}

}  // namespace

bool WriteRegInteger(const std::u16string& Key, const std::u16string& SubKey, const std::u16string& ValueName,
                     int Value, uint8_t Root) {
    try {
        const auto path = key_path(Key, SubKey, ValueName);
        if (!path) return false;
        const reg::Root root = select_root(Root);
        // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and the reader's cast turns it back
        // into -1.
        return open_key(root, *path) &&
               reg::write_dword(root, *path, rtl::utf16_to_utf8(ValueName), static_cast<uint32_t>(Value));
    } catch (...) {
        return false;
    }
}

bool ReadRegInteger(const std::u16string& Key, const std::u16string& SubKey, const std::u16string& ValueName,
                    int& Value, uint8_t Root) {
    try {
        const auto path = key_path(Key, SubKey, ValueName);
        if (!path) return false;
        const reg::Root root = select_root(Root);
        if (!open_key(root, *path)) return false;
        const auto value = reg::read_value(root, *path, rtl::utf16_to_utf8(ValueName));
        // A value of another type counts as absent.
        if (!value || value->type != reg::ValueType::DWord) return false;
        Value = static_cast<int>(value->dword);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace korvel::link
