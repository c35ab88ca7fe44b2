#include "kestova/uZReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "kestova/printer_text.h"
#include "kestova/uErrLog.h"
#include "legacy/file_digests.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::kestova {

namespace {

constexpr mode_t kJournalFileMode = 0640;

ZReportViewMaker& view_maker() {
    static ZReportViewMaker maker;
    return maker;
}

void log(const std::string& text) { WriteLogLineEx(LogFolder, "TfmZReport: " + text); }

// A host without a window: the download runs unseen, and its one line in the log tells how it
// went.
class LogView final : public ZReportView {
public:
    void show_information(const JournalInformation&, const std::u16string&) override {}
    void clear_text() override {}
    void append_text(const std::u16string&) override {}
    void set_progress(int32_t, int32_t) override {}
    void repaint() override {}
    void show_failure(const std::u16string&) override {}
    void show_modal(const std::function<void()>& start) override { start(); }
    void close() override {}
};

// A journal file that could not be made, written or named: the disk or the folder is the cause.
class JournalFileError : public std::runtime_error {
public:
    JournalFileError(const std::string& what, int error, bool whole = false)
        : std::runtime_error(what + ": " + std::strerror(error)), error(error), whole(whole) {}
    const int error;
    const bool whole;  // the ".part" file holds the complete journal
};

// What to do after a file error: make room on a full disk, else look at the folder.
std::string after_file_error(const JournalFileError& e, const std::u16string& folder) {
    const bool full = e.error == ENOSPC || e.error == EDQUOT || e.error == EFBIG;
    return (full ? "Make room on the disk of " : "Check the journal folder ") + rtl::utf16_to_utf8(folder) +
           ", then print the Z report again.";
}

// The journal file while it is written: created new as "<name>.part", renamed to <name> only
// once it is complete and on the disk.
class JournalFile {
public:
    explicit JournalFile(std::string name) : name_(std::move(name)), part_(name_ + ".part") {
        fd_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kJournalFileMode);
        if (fd_ < 0) throw JournalFileError("cannot create " + part_, errno);
        ::fchmod(fd_, kJournalFileMode);  // whatever the umask left
        struct stat st {};
        if (::fstat(fd_, &st) == 0) id_ = {st.st_dev, st.st_ino};
    }
    ~JournalFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    void write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw JournalFileError("cannot write " + part_, n < 0 ? errno : EIO);
            done += static_cast<size_t>(n);
        }
        digests_.update(bytes.data(), bytes.size());
    }

    // Puts the file on the disk under its own name; the SHA-1 of every byte written.
    std::string complete() {
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            throw JournalFileError("cannot write " + part_, errno);
        }
        fd_ = -1;
        if (::link(part_.c_str(), name_.c_str()) != 0)
            throw JournalFileError("cannot name " + name_, errno, true);
        ::unlink(part_.c_str());
        sync_folder();
        return digests_.sha1_text();
    }

    const std::string& part_name() const { return part_; }
    // Device and inode: the file made here, whatever name it has.
    std::pair<uint64_t, uint64_t> id() const { return id_; }

private:
    void sync_folder() const {
        const std::string folder = name_.substr(0, name_.rfind('/') + 1);
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return;
        ::fsync(dir);
        ::close(dir);
    }

    std::string name_;
    std::string part_;
    int fd_ = -1;
    std::pair<uint64_t, uint64_t> id_;
    legacy::StreamDigests digests_;
};

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// After a complete download: the file holds the journal (`where`, from copy_is), and an erase
// that went out unanswered may have been done all the same.
std::string kept_in(const std::string& where) {
    return "The Z report was not made. The whole journal " + where +
           "; the printer still holds it unless it erased it without answering.";
}

// After a refused erase: the printer keeps the journal, and the copy stays beside the next one.
std::string kept_apart(const std::string& where) {
    return "The Z report was not made and the journal is still on the printer. The copy of this download " + where +
           "; the next Z report downloads the whole journal again into a file of its own.";
}

}  // namespace

std::string zreport_failure(const std::string& cause, const std::string& outcome, const std::string& next) {
    // The cause may end in a driver's text with its own full stop.
    std::string text = cause.substr(0, cause.find_last_not_of('.') + 1);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ". " + outcome + " " + next;
}

void set_zreport_view_maker(ZReportViewMaker maker) { view_maker() = std::move(maker); }

std::unique_ptr<ZReportView> make_zreport_view() {
    if (view_maker())
        if (std::unique_ptr<ZReportView> view = view_maker()()) return view;
    return std::make_unique<LogView>();
}

std::u16string JournalTimeStamp() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    const long ms = now.tv_nsec / 1000000;
    const std::string stamp = std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_mon + 1) + "_" +
                              std::to_string(local.tm_mday) + "_" + two_digits(local.tm_hour) + "_" +
                              two_digits(local.tm_min) + "_" + two_digits(local.tm_sec) + "_" +
                              (ms < 100 ? ms < 10 ? "00" : "0" : "") + std::to_string(ms);
    return rtl::utf8_to_utf16(stamp);
}

TfmZReport::TfmZReport(std::unique_ptr<ZReportView> view) : view_(std::move(view)) {}

bool TfmZReport::ShowModal() {
    view_->show_information(info, kWaitingMessage);
    view_->set_progress(0, info.TotLines);
    view_->show_modal([this] { Timer1Timer(); });
    return formResult;
}

// One line in the log for the whole download, written once it has ended: the journal, the file
// and the outcome.
void TfmZReport::Timer1Timer() {
    const std::string begun = rtl::now_text();
    try {
        view_->clear_text();
        if (DownloadJournal()) {
            formResult = tmpFP->ERASE_JOURNAL(rtl::utf8_to_utf16(digest_));
            if (!formResult) erase_failed();
        }
    } catch (const std::exception& e) {
        formResult = false;
        fail(std::string("the journal was not erased: ") + e.what(),
             tmpFileName.empty() ? kNothingErased : kept_in(copy_is(rtl::utf16_to_utf8(tmpFileName))));
    }
    const std::string journal = std::to_string(info.Num) + " (" + std::to_string(info.Cnt) +
                                " after the last Z report), " + std::to_string(info.TotLines) + " lines";
    if (formResult)
        log("journal " + journal + ", downloaded from " + begun + " into " + rtl::utf16_to_utf8(tmpFileName) +
            " and erased on the printer");
    else
        log(failure_ + " Journal " + journal + " announced, download begun " + begun + ".");
    if (!formResult) view_->show_failure(rtl::utf8_to_utf16(failure_));
    view_->close();
}

void TfmZReport::fail(const std::string& cause, const std::string& outcome, const std::string& next) {
    failure_ = zreport_failure(cause, outcome, next);
}

bool TfmZReport::is_written_file(const std::string& path) const {
    struct stat st {};
    return written_ && ::lstat(path.c_str(), &st) == 0 &&
           *written_ == FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::string TfmZReport::copy_is(const std::string& path) const {
    return is_written_file(path) ? "is in " + path
                                 : "is no longer in the journal folder " + rtl::utf16_to_utf8(tmpFolderName);
}

// link, then unlink: a file that already has the kept name is never replaced.
std::string TfmZReport::keep_apart() {
    const std::string file = rtl::utf16_to_utf8(tmpFileName);
    const std::string kept = file + kNotErasedSuffix;
    if (!is_written_file(file) || ::link(file.c_str(), kept.c_str()) != 0) return copy_is(file);
    ::unlink(file.c_str());
    tmpFileName = rtl::utf8_to_utf16(kept);
    return copy_is(kept);
}

// A printer status error (a code of zero or more) is the printer's answer: it refused the erase
// and keeps the journal, and the copy, which may be the only other one, is kept under a name of
// its own. Without an answer the erase may have been done, and the copy may be the only one.
void TfmZReport::erase_failed() {
    const std::string said = rtl::utf16_to_utf8(tmpFP->LastErrorMessage());
    if (tmpFP->LastErrorCode() >= 0) {
        fail("the printer refused to erase the journal" + (said.empty() ? "" : ": " + said), kept_apart(keep_apart()),
             kAskAfterARefusal);
        return;
    }
    fail("the printer did not answer the erase of the journal" + (said.empty() ? "" : " (" + said + ")"),
         kept_in(copy_is(rtl::utf16_to_utf8(tmpFileName))));
}

void TfmZReport::add_portion(const std::u16string& text, int32_t lines) {
    if (progress_ + lines <= info.TotLines) {
        progress_ += lines;
        view_->set_progress(progress_, info.TotLines);
    }
    view_->append_text(text);
}

bool TfmZReport::DownloadJournal() {
    view_->clear_text();
    progress_ = 0;
    written_.reset();
    const std::string name = rtl::utf16_to_utf8(tmpFolderName) + "/" + rtl::utf16_to_utf8(JournalTimeStamp()) + ".txt";
    try {
        JournalFile file(name);
        written_ = FileId{file.id().first, file.id().second};
        // What came so far, named only while it is there.
        const auto incomplete = [&] {
            if (is_written_file(file.part_name())) return file.part_name() + " is incomplete";
            return "the file that held what came is no longer in the journal folder " + rtl::utf16_to_utf8(tmpFolderName);
        };
        const auto write = [&](const std::u16string& text) { file.write(to_printer(text)); };
        std::u16string text;
        int32_t count = 0;
        // Portions until the one that comes with the end mark, which may be the first.
        for (bool first = true, more = true; more; first = false) {
            // A failed read must not count the lines of the portion before it.
            int32_t lines = 0;
            text.clear();
            more = first ? tmpFP->GET_FJ_LINE(text, lines) : tmpFP->GET_NJ_LINE(text, lines);
            if (!more && tmpFP->LastErrorMessage() != kNoJournalLine) {
                fail(std::string(first ? "the first portion" : "a portion") + " of the journal did not come; " +
                         incomplete(),
                     kNothingErased);
                return false;
            }
            write(text);
            count += lines;
            add_portion(text, lines);
            view_->repaint();
        }
        if (count != info.TotLines || count <= 0) {
            fail(std::to_string(count) + " lines came where the printer announced " + std::to_string(info.TotLines) +
                     "; " + incomplete(),
                 kNothingErased);
            return false;
        }
        digest_ = file.complete();
        tmpFileName = rtl::utf8_to_utf16(name);
        return true;
    } catch (const JournalFileError& e) {
        fail(std::string("the journal was not saved: ") + e.what(),
             e.whole ? std::string(kNothingErased) + " The whole journal " + copy_is(name + ".part") + "."
                     : kNothingErased,
             after_file_error(e, tmpFolderName));
        return false;
    } catch (const std::exception& e) {
        fail(std::string("the journal download failed: ") + e.what(), kNothingErased);
        return false;
    }
}

}  // namespace korvel::kestova
