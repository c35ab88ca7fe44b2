#pragma once
// One Integer value under "\Software\<Key>\<SubKey>" in the registry. Root 0 is
// HKEY_LOCAL_MACHINE, any other value HKEY_CURRENT_USER. Both open the key with full access,
// creating it when missing; they never raise and give false on any failure.
#include <cstdint>
#include <string>

namespace korvel::link {

bool WriteRegInteger(const std::u16string& Key, const std::u16string& SubKey, const std::u16string& ValueName,
                     int Value, uint8_t Root);
// Value is left as it was unless a 32-bit value of that name is there.
bool ReadRegInteger(const std::u16string& Key, const std::u16string& SubKey, const std::u16string& ValueName,
                    int& Value, uint8_t Root);

}  // namespace korvel::link
