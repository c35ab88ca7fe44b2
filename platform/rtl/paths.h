#pragma once
// Program path and the user's folders (XDG base-directory rules).
#include <string>

namespace korvel::rtl {

std::string program_path();          // full path of the running executable
std::string program_dir();           // its folder, with a trailing '/'
std::string program_file_name();     // "sorvik"
// Replaces the extension of a file name (or appends when there is none): ("sorvik", "_LOG.txt") -> "sorvik_LOG.txt".
std::string change_file_ext(const std::string& name, const std::string& new_ext);

std::string home_dir();
std::string config_dir();            // $XDG_CONFIG_HOME or ~/.config, trailing '/'
std::string state_dir();             // $XDG_STATE_HOME/korvel or ~/.local/state/korvel, trailing '/'
std::string app_data_dir();          // $XDG_DATA_HOME or ~/.local/share, trailing '/'
std::string documents_dir();         // XDG_DOCUMENTS_DIR or ~/Documents, trailing '/'

// Creates a folder with all missing parents (mode 0700 for new ones). True when it exists afterwards.
bool force_directories(const std::string& path);
bool file_exists(const std::string& path);
bool directory_exists(const std::string& path);

}  // namespace korvel::rtl
