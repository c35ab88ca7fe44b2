#pragma once
// TfmZReport: the download of the printer's electronic journal into a file before a Z report,
// shown while it runs. A host that runs a Qt application sees the modal window "Z-Report" (its
// controls carry the names lbMes1_1 ... lbMessage, mem_EJLog, Gauge1, Timer1); any other host
// runs it unseen. Either way the download writes one line in the log when it ends.
//
// The journal file is fiscal data and the journal on the printer may be its only other copy: the
// file is made new (never through a link, never over another file, mode 0640), it holds the
// bytes as the printer sent them, and it takes its name "<time stamp>.txt" only once the download
// is complete; until then, and for good after a failed one, it is "<time stamp>.txt.part". The
// erase goes out only after a complete download, with the SHA-1 of the bytes written; when the
// printer refuses it, the complete copy is kept as "<time stamp>.txt.not-erased", apart from the
// next download's file, which holds the same lines again. A text names a file only while the
// file this download wrote is there under that name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kestova/kenya_driver.h"

namespace korvel::kestova {

// The answer to the journal information (command 120 "I").
struct JournalInformation {
    int32_t Num = 0;        // journal number
    int32_t Cnt = 0;        // journal number after the last Z report
    int32_t Line = 0;       // next journal line number
    int32_t TotLines = 0;   // lines written since the last erase
    int32_t FreeBytes = 0;
    int32_t TotBytes = 0;
};

// What the download shows.
class ZReportView {
public:
    virtual ~ZReportView() = default;
    virtual void show_information(const JournalInformation& info, const std::u16string& message) = 0;
    virtual void clear_text() = 0;
    virtual void append_text(const std::u16string& text) = 0;
    virtual void set_progress(int32_t position, int32_t maximum) = 0;
    virtual void repaint() = 0;
    // Tells why the download or the erase failed, before the view closes.
    virtual void show_failure(const std::u16string& why) = 0;
    // Shows the view until it closes; `start` runs once, shortly after it is shown, and closes it.
    virtual void show_modal(const std::function<void()>& start) = 0;
    virtual void close() = 0;
};

// A view of the host's user interface, or null when the host has none to offer.
using ZReportViewMaker = std::function<std::unique_ptr<ZReportView>()>;
// Installed by the window of a Qt host (qt/); none: the download runs unseen.
void set_zreport_view_maker(ZReportViewMaker maker);
// The installed maker's view, or one that shows nothing.
std::unique_ptr<ZReportView> make_zreport_view();

// The waiting message of the window ("\n\r": LF, then CR).
inline constexpr char16_t kWaitingMessage[] = u"Please wait... \n\rThis operation can take a couple of miniutes.";

// Why a Z report was not made, for the cashier: the cause, then `outcome` (that no Z report was
// made and where the journal is) and `next` (what to do).
std::string zreport_failure(const std::string& cause, const std::string& outcome, const std::string& next);
inline constexpr char kNothingDownloaded[] =
    "The Z report was not made and the journal is still on the printer: nothing was downloaded or erased.";
inline constexpr char kNothingErased[] =
    "The Z report was not made and the journal is still on the printer: nothing was erased.";
inline constexpr char kCheckThePrinter[] =
    "Check that the printer is switched on and connected, then print the Z report again.";
// After an erase that the printer answered with a refusal: it works, and keeps its journal.
inline constexpr char kAskAfterARefusal[] =
    "Print the Z report again; if the printer refuses the erase once more, call its service.";

// Ends the name of a complete download whose erase the printer refused.
inline constexpr char kNotErasedSuffix[] = ".not-erased";

// "2024_3_5_14_07_09_045": the local date without leading zeros, the time with them.
std::u16string JournalTimeStamp();

class TfmZReport {
public:
    explicit TfmZReport(std::unique_ptr<ZReportView> view);

    // Shows the information and runs the download once; formResult.
    bool ShowModal();
    void Timer1Timer();
    // Reads every portion into the file; true only for a complete download.
    bool DownloadJournal();
    // Why formResult is false (zreport_failure), once the download has run.
    const std::string& failure() const { return failure_; }

    KenyaDriver* tmpFP = nullptr;   // lent by the adapter
    bool formResult = false;
    std::u16string tmpFolderName;
    std::u16string tmpFileName;     // the file of a complete download
    JournalInformation info;

private:
    // The file this download wrote, told from any other that takes its name.
    struct FileId {
        uint64_t device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    // True when `path` is the file this download wrote.
    bool is_written_file(const std::string& path) const;
    // Gives a complete copy whose erase was refused its own name; where the copy is now.
    std::string keep_apart();
    // Where a complete download's copy is, or that it is gone with its folder.
    std::string copy_is(const std::string& path) const;

    void add_portion(const std::u16string& text, int32_t lines);
    // Keeps why the journal is not erased, what that means and what to do, for the download's
    // line in the log; the view shows it before it closes.
    void fail(const std::string& cause, const std::string& outcome, const std::string& next = kCheckThePrinter);
    // The erase that the printer refused, or that got no answer.
    void erase_failed();

    std::unique_ptr<ZReportView> view_;
    int32_t progress_ = 0;
    std::string digest_;  // SHA-1 of the bytes written, once the download is complete
    std::optional<FileId> written_;  // the file made by this download
    std::string failure_;  // the last failure logged
};

}  // namespace korvel::kestova
