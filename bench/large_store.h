#pragma once
// A machine store made large by other devices' keys, as a till that many devices have passed
// through has one.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace korvel::bench {

inline constexpr size_t kLargeStoreBytes = size_t{100} << 20;

// Appends sections of other devices to a store file until it has grown by `bytes`: fifty values
// of 80 characters each per device.
inline void append_other_devices(const std::filesystem::path& store, size_t bytes) {
    std::ofstream out(store, std::ios::binary | std::ios::app);
    const std::string value(80, 'x');
    for (size_t written = 0, key = 0; written < bytes; ++key) {
        const std::string section = "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Device" + std::to_string(key) + "]\n";
        out << section;
        written += section.size();
        for (int n = 0; n < 50; ++n) {
            const std::string line = "\"Value" + std::to_string(n) + "\"=\"" + value + "\"\n";
            out << line;
            written += line.size();
        }
    }
}

}  // namespace korvel::bench
