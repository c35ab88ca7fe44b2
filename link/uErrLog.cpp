#include "link/uErrLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>

#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/version.h"

namespace korvel::link {

namespace {

// Folders arrive in the Windows form ("C:\Logs\"); a backslash is a path separator here.
std::string folder_prefix(const std::string& folder) {
    std::string prefix(folder);
    for (char& c : prefix)
        if (c == '\\') c = '/';
    return prefix;
}

std::string log_line(const std::string& text) { return rtl::now_text() + ":" + text + "\r\n"; }

// Opens for appending, creating the file with mode 0600. A line never goes through a symbolic
// link, nor into anything but a plain file of this user that has no other name (a hard link to
// another file), nor into a pipe that would block. -1 on failure or refusal.
int open_log(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A line goes out in one write, so that lines of several writers never interleave. A write that
// stops short (a full disk, a file-size limit) is cut back off the file: the next line then
// starts a line of its own instead of being glued onto a broken one.
bool append_to(int fd, const std::string& line) {
    ssize_t n;
    do n = ::write(fd, line.data(), line.size());
    while (n < 0 && errno == EINTR);
    const bool whole = n == static_cast<ssize_t>(line.size());
    if (n > 0 && !whole) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        struct stat st {};
        // Only when the broken piece is still the file's tail (no other writer appended after it).
        if (end >= n && ::fstat(fd, &st) == 0 && st.st_size == end) (void)::ftruncate(fd, end - n);
    }
    ::close(fd);
    return whole;
}

// Whether a line of `line_size` keeps the file within the bound; an empty file takes any line.
bool takes_line(int fd, size_t line_size) {
    struct stat st {};
    return ::fstat(fd, &st) != 0 || st.st_size == 0 ||
           static_cast<uint64_t>(st.st_size) + line_size <= kLogFileBound;
}

// The file `fd`, opened as `path`, that has no room for a line of `line_size`, becomes
// "<path>.1" in place of the one before. A rename moves names only, so a link planted as
// "<path>.1" is replaced, never followed, and a writer that still has the file open appends to
// "<path>.1" and loses nothing. One writer renames under the lock, held for no more than that;
// the others wait for it, find the name no longer on this file, and open the new one. A file
// whose folder refuses the rename is emptied, so that the bound holds all the same. False when
// the file keeps its name and its lines.
bool rotate(int fd, const std::string& path, size_t line_size) {
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) return false;
    struct stat open_file {}, named {};
    const bool same = ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                      open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
    if (same && !takes_line(fd, line_size) && ::rename(path.c_str(), (path + ".1").c_str()) != 0)
        (void)::ftruncate(fd, 0);
    ::flock(fd, LOCK_UN);
    return true;
}

bool append_line(const std::string& path, const std::string& text) {
    const std::string line = log_line(text);
    int fd = open_log(path);
    if (fd >= 0 && !takes_line(fd, line.size()) && rotate(fd, path, line.size())) {
        ::close(fd);
        fd = open_log(path);
    }
    return fd >= 0 && append_to(fd, line);
}

bool append_to_state_folder(const std::string& name, const std::string& text) {
    const std::string state = rtl::state_dir();
    return rtl::force_directories(state) && append_line(state + name, text);
}

// The working directory may be shared with other users or not writable: the line then goes into
// the same file name in the state folder.
bool append_line_or_to_state_folder(const std::string& name, const std::string& text) {
    return append_line(name, text) || append_to_state_folder(name, text);
}

}  // namespace

std::string LogFileName(const std::string& Folder) {
    return folder_prefix(Folder) + rtl::change_file_ext(rtl::program_file_name(), "_LOG.txt");
}

void WriteLogLine(const std::string& Folder, const std::string& Text) {
    try {
        if (Folder.empty()) append_line_or_to_state_folder(LogFileName(""), Text);
        else append_line(LogFileName(Folder), Text);
    } catch (...) {
        // a line that cannot be written is dropped
    }
}

// A program's own folder is a system folder here, shared by every user of the program and, for a
// program run as root, writable: the file "beside the program" lives in the state folder.
void WriteExeLogLine(const std::string& Text) {
    try {
        append_to_state_folder(rtl::change_file_ext(rtl::program_file_name(), "_log.txt"), Text);
    } catch (...) {
        // a line that cannot be written is dropped
    }
}

// Error support.

std::string ExeDir;
std::string UserDocumentsFolder;
bool UserDocumentsFolderOk = false;
std::string UserAppDataFolder;
bool UserAppDataFolderOk = false;
std::string ErrLogFolder;
bool ErrLogEnabled = false;
void* AlertOwner = nullptr;
std::unique_ptr<TMyDialogs> SharedDialogs;

namespace {

constexpr const char* kLogSubfolder = "LOG_FOLDER/";

std::string with_trailing_separator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Base + title, each ending in a separator; the folder is created when missing.
std::string init_user_folder(const std::u16string& base, const std::u16string& title, bool& ok) {
    std::string folder;
    ok = false;
    try {
        if (base.empty()) return with_trailing_separator(folder_prefix(rtl::utf16_to_utf8(title)));
        folder = with_trailing_separator(folder_prefix(rtl::utf16_to_utf8(base)));
        folder = with_trailing_separator(folder + folder_prefix(rtl::utf16_to_utf8(title)));
        ok = rtl::force_directories(folder);
    } catch (...) {
        ok = false;
    }
    return folder;
}

void InitLogFolder() {
    if (UserDocumentsFolderOk) {
        ErrLogFolder = UserDocumentsFolder + kLogSubfolder;
        rtl::force_directories(ErrLogFolder);
    } else {
        ErrLogFolder = UserAppDataFolder + kLogSubfolder;
        if (UserAppDataFolderOk) rtl::force_directories(ErrLogFolder);
    }
    ErrLogEnabled = rtl::directory_exists(ErrLogFolder);
}

bool INIT_FOLDERS(const std::u16string& Title, const std::u16string& DocumentsBase,
                  const std::u16string& AppDataBase) {
    ExeDir = rtl::program_dir();
    UserDocumentsFolder = init_user_folder(DocumentsBase, Title, UserDocumentsFolderOk);
    UserAppDataFolder = init_user_folder(AppDataBase, Title, UserAppDataFolderOk);
    InitLogFolder();
    return ErrLogEnabled && SET_LOG_FOLDER(rtl::utf8_to_utf16(ErrLogFolder)) == 0;
}

void log_failure(const std::string& text) {
    if (ErrLogEnabled) WriteLogLine(ErrLogFolder, text);
}

}  // namespace

bool INIT_ERR_SUPPORT(void* hWnd, const std::u16string& Title, const std::u16string& DocumentsBase,
                      const std::u16string& AppDataBase) {
    try {
        AlertOwner = hWnd;
        if (!SharedDialogs) {
            SharedDialogs = std::make_unique<TMyDialogs>();
            SharedDialogs->MyHandle = hWnd;
            SharedDialogs->SetMyCaption(Title);
        }
        return INIT_FOLDERS(Title, DocumentsBase, AppDataBase);
    } catch (...) {
        throw std::runtime_error("INIT_ERR_SUPPORT");
    }
}

int SET_LOG_FOLDER(const std::u16string& Folder) {
    constexpr int kCreated = 0, kNotCreated = -4, kFailed = -10;
    try {
        const std::string file = LogFileName(rtl::utf16_to_utf8(Folder));
        if (rtl::file_exists(file)) return kCreated;
        return append_line(file, "Log file creation") ? kCreated : kNotCreated;  // CREATE_LOG_FILE
    } catch (...) {
        return kFailed;
    }
}

void SET_LOCAL_SHITS(char DateSeparator, char TimeSeparator, char DecimalSeparator,
                     const std::u16string& ShortDateFormat, const std::u16string& ShortTimeFormat,
                     const std::u16string& LongTimeFormat) {
    try {
        rtl::FormatSettings settings = rtl::format_settings();
        settings.DateSeparator = DateSeparator;
        settings.TimeSeparator = TimeSeparator;
        settings.DecimalSeparator = DecimalSeparator;
        settings.ShortDateFormat = rtl::utf16_to_utf8(ShortDateFormat);
        settings.ShortTimeFormat = rtl::utf16_to_utf8(ShortTimeFormat);
        settings.LongTimeFormat = rtl::utf16_to_utf8(LongTimeFormat);
        rtl::format_settings() = std::move(settings);
    } catch (const std::exception& e) {
        log_failure(std::string("SET_LOCAL_SHITS :") + e.what());
    }
}

void GetExeVersion(int& Major, int& Minor, int& Release, int& Build, std::u16string& VersionText) {
    const rtl::Version v = rtl::build_version();
    Major = v.major;
    Minor = v.minor;
    Release = v.release;
    Build = v.build;
    VersionText = rtl::utf8_to_utf16(std::to_string(Major) + "." + std::to_string(Minor) + "." +
                                     std::to_string(Release));
}

void SHOWMY_ALERT(void* hWnd, const std::u16string& Text) {
    try {
        if (!SharedDialogs) throw std::runtime_error("the error support is not initialised");
        SharedDialogs->MyAlert(hWnd ? hWnd : AlertOwner, Text, u"", TMyDialogTypes::inf_OkBtn);
    } catch (const std::exception& e) {
        log_failure(std::string("SHOWMY_ALERT:") + e.what());
    }
}

}  // namespace korvel::link
