#pragma once
// The sections of a machine store full of other devices' keys, to make a store large.
#include <string>

namespace korvel::reg::test {

// `count` devices from number `first` on, each with twenty values and a subkey.
inline std::string other_devices(int first, int count) {
    std::string text;
    for (int device = first; device < first + count; ++device) {
        const std::string key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Device" + std::to_string(device);
        text += key + "]\n";
        for (int value = 0; value < 20; ++value)
            text += "\"Value" + std::to_string(value) + "\"=\"" + std::string(40, 'x') + "\"\n";
        text += "\n" + key + "\\RecMsgs]\n\"Free Text\"=\"m\"\n\n";
    }
    return text;
}

}  // namespace korvel::reg::test
