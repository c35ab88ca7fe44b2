#include "automation/server_settings.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "link/KReg.h"
#include "link/uErrLog.h"
#include "platform/registry/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"

namespace korvel::automation {

bool BBModeDefault = false;
bool SettingsLoading = false;

namespace {

constexpr char16_t kTitle[] = u"Sorvik";
constexpr char16_t kRegKey[] = u"KORVEL\\Registrations";
constexpr char16_t kRegSubKey[] = u"Sorvik";
constexpr uint8_t kLocalMachine = 0;
// Registry value of each setting, in the order of the lines of "RegF.txt".
constexpr std::array<const char16_t*, 3> kValueNames{u"FirmwareType", u"PrinterModel", u"STARTPAGE"};
constexpr char16_t kBBLine[] = u"Програмата отваря и затваря ком порта при всяко съобщение.";
constexpr char16_t kNotSaved[] = u"Промяната не е записана правилно.";

std::string settings_file() { return AppDataDir() + "RegF.txt"; }
std::string bb_file() { return AppDataDir() + "BB.txt"; }

// The lines of a text file as the class library's string list loads them: CR LF, LF or CR end a
// line, and a line end at the very end adds no empty line. Throws when the file cannot be read.
std::vector<std::string> load_lines(const std::string& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// Writes the lines with CR LF line ends as the registry writes its files: a new temporary beside
// the file renamed over it, so a failed write never leaves half a settings file and a symlink
// at either name is never followed. False on any failure.
bool save_lines(const std::string& path, const std::vector<std::string>& lines) {
    constexpr mode_t kSettingsMode = 0644;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return reg::write_atomically(path, text, kSettingsMode);
}

std::optional<int> registry_setting(int N) {
    int value = 0;
    if (link::ReadRegInteger(kRegKey, kRegSubKey, kValueNames[N], value, kLocalMachine)) return value;
    return std::nullopt;
}

// The registry value of N, or the fallback when it cannot be read.
int registry_setting_or_default(int N) {
    constexpr int kNoStartPage = -1;
    return registry_setting(N).value_or(N == 2 ? kNoStartPage : 0);
}

// Setting N from "RegF.txt", or from the registry where the file is missing or its line is no
// number; a line that is missing gives 0. Throws when the file is there but cannot be read.
int read_setting(int N) {
    const std::string path = settings_file();
    if (!rtl::file_exists(path)) return registry_setting_or_default(N);
    const auto lines = load_lines(path);
    if (lines.size() < static_cast<size_t>(N) + 1) return 0;
    if (const auto number = rtl::str_to_int(lines[N])) return *number;
    return registry_setting_or_default(N);
}

bool write_registry_setting(int N, int value) {
    return link::WriteRegInteger(kRegKey, kRegSubKey, kValueNames[N], value, kLocalMachine);
}

}  // namespace

std::string AppDataDir() {
    if (!link::UserAppDataFolder.empty()) return link::UserAppDataFolder;
    std::string folder = rtl::app_data_dir() + "Sorvik/";
    rtl::force_directories(folder);
    return folder;
}

int ReadSetting(int N) {
    try {
        if (N < 0 || N >= static_cast<int>(kValueNames.size())) return -1;
        return read_setting(N);
    } catch (...) {
        return -1;
    }
}

void GET_MODELS(legacy::TPinterInfo& info) {
    info = {0, 0};
    try {
        info.PrnType = read_setting(0);
        info.PrnModel = read_setting(1);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in GET_MODELS metod : ") + e.what());
    }
}

bool BBFileExists() {
    try {
        return rtl::file_exists(bb_file());
    } catch (...) {
        return false;
    }
}

bool KENFileExists() {
    try {
        const std::string folder = link::ExeDir.empty() ? rtl::program_dir() : link::ExeDir;
        return rtl::file_exists(folder + "KEN.txt");
    } catch (...) {
        return false;
    }
}

void CreateBBFile(void* owner) {
    try {
        if (BBFileExists()) return;
        const std::string line = rtl::wide_to_ansi(kBBLine, rtl::ansi_code_page());
        if (save_lines(bb_file(), {line})) return;
    } catch (...) {
    }
    link::SHOWMY_ALERT(owner, kNotSaved);
}

void DeleteBBFile(void* owner) {
    try {
        if (!BBFileExists()) return;
        if (::unlink(bb_file().c_str()) == 0) return;
    } catch (...) {
    }
    link::SHOWMY_ALERT(owner, kNotSaved);
}

void SaveSettings(const WindowSettings& s) {
    try {
        const int type = s.kenya_page_active ? s.printer_type_ke : s.printer_type;
        const int model = s.kenya_page_active ? s.printer_model_ke : s.printer_model;
        const std::vector<std::string> lines{rtl::int_to_str(type), rtl::int_to_str(model),
                                             rtl::int_to_str(s.active_page)};
        if (!save_lines(settings_file(), lines)) return;
        WriteSettingsToRegistry(s);
    } catch (...) {
    }
}

void WriteSettingsToRegistry(const WindowSettings& s) {
    try {
        // Each value only after the one before it was written.
        write_registry_setting(0, s.printer_type) && write_registry_setting(1, s.printer_model) &&
            write_registry_setting(2, s.active_page);
    } catch (...) {
    }
}

void InitServerSettings() {
    SettingsLoading = true;
    try {
        link::INIT_ERR_SUPPORT(nullptr, kTitle, rtl::utf8_to_utf16(rtl::documents_dir()),
                               rtl::utf8_to_utf16(rtl::app_data_dir()));
    } catch (...) {
        // the settings still come from the default folders
    }
    BBModeDefault = BBFileExists();
    SettingsLoading = false;
}

}  // namespace korvel::automation
