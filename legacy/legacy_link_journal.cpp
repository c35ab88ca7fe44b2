// LegacyLink: the journal download that both legacy drivers share.
#include <memory>
#include <stdexcept>

#include "legacy/journal_file.h"
#include "legacy/legacy_link.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"

namespace korvel::legacy {

namespace {

constexpr uint8_t kJournalCommand = 120;

// An answer that begins with P carries a journal line; an empty answer fails the test before its
// first character is looked at.
bool is_line(const std::string& answer) { return !answer.empty() && answer[0] == 'P'; }
// Drops the two leading characters, so "P,abc" gives "abc". The size test keeps substr(2) from
// throwing on a one-character or empty answer, which gives an empty line instead.
std::string line_of(const std::string& answer) { return answer.size() > 2 ? answer.substr(2) : std::string(); }

}  // namespace

LegacyLink::Download LegacyLink::download_journal(const std::u16string& FileName, std::string& CRC32,
                                                  std::string& SHA1) {
    std::unique_ptr<JournalFile> file;
    try {
        // Made before the first command, so a failure here ends the call with nothing sent to the
        // printer.
        file = std::make_unique<JournalFile>(rtl::utf16_to_utf8(FileName));
    } catch (const std::exception& e) {
        FLastErrorMessage = e.what();
        return Download::Failed;
    }
    if (!SendCommand(kJournalCommand, "F")) return Download::FirstReadFailed;
    std::string answer = GetFAnswer2String();
    if (!is_line(answer)) {
        FLastErrorMessage = "No journal line found";
        return Download::NoLine;
    }
    try {
        file->write_line(line_of(answer));
        for (;;) {
            rtl::process_messages();
            if (!SendCommand(kJournalCommand, "N")) return Download::Failed;
            answer = GetFAnswer2String();
            // An answer that begins with F ends the journal and is not written to the file.
            if (answer[0] == 'F') break;
            file->write_line(line_of(answer));
        }
        file->commit();
        // Both outputs are assigned only after the commit, so the earlier returns leave the
        // caller's strings as they were.
        CRC32 = file->digests().crc32_text();
        SHA1 = file->digests().sha1_text();
    } catch (const std::exception& e) {
        FLastErrorMessage = e.what();
        return Download::Failed;
    }
    return Download::Done;
}

}  // namespace korvel::legacy
