#pragma once
// Log writers and the start-up of the error support. A log line is the date and time in the
// process format settings, ":", the text and CR LF. Log files are created with mode 0600; a line
// never goes through a symbolic link nor into a file of another user. The writers never raise.
#include <cstddef>
#include <memory>
#include <string>

#include "link/uMyDialogs.h"

namespace korvel::link {

// Folder + the program's file name with "_LOG.txt" in place of its extension. An empty Folder is
// the working directory, or the state folder where the file there cannot be written or is not
// this user's own.
void WriteLogLine(const std::string& Folder, const std::string& Text);
// The program's file name with "_log.txt" in place of its extension, in the state folder
// (rtl::state_dir), never beside the program.
void WriteExeLogLine(const std::string& Text);
// The file a WriteLogLine into Folder appends to.
std::string LogFileName(const std::string& Folder);

// The most bytes a log file holds (give or take the lines other processes append at the same
// moment, and a single longer line alone). A line that would take it past the bound first
// renames the file to "<file>.1", replacing the one before, and starts the file anew: a log and
// its older part take at most twice the bound together.
inline constexpr std::size_t kLogFileBound = 1024 * 1024;

// Error support (unit-wide values, set once at start-up).
extern std::string ExeDir;
extern std::string UserDocumentsFolder;
extern bool UserDocumentsFolderOk;
extern std::string UserAppDataFolder;
extern bool UserAppDataFolderOk;
extern std::string ErrLogFolder;
extern bool ErrLogEnabled;
extern void* AlertOwner;
// The one message-box object, created by the first INIT_ERR_SUPPORT.
extern std::unique_ptr<TMyDialogs> SharedDialogs;

bool INIT_ERR_SUPPORT(void* hWnd, const std::u16string& Title, const std::u16string& DocumentsBase,
                      const std::u16string& AppDataBase);
int SET_LOG_FOLDER(const std::u16string& Folder);
void SET_LOCAL_SHITS(char DateSeparator, char TimeSeparator, char DecimalSeparator,
                     const std::u16string& ShortDateFormat, const std::u16string& ShortTimeFormat,
                     const std::u16string& LongTimeFormat);
void GetExeVersion(int& Major, int& Minor, int& Release, int& Build, std::u16string& VersionText);
void SHOWMY_ALERT(void* hWnd, const std::u16string& Text);

}  // namespace korvel::link
