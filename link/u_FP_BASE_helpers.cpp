// TFP_BASE: the operations without frame protocol: answer splitting, code-page conversion,
// raw send and read, the log folder, rounding and two switches. None of them raises.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "link/u_FP_BASE_helpers.h"

#include "link/uErrLog.h"
#include "link/u_FP_BASE.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/stop.h"
#include "platform/rtl/wait.h"
#include "platform/serial/open_failure.h"

namespace korvel::link {
namespace {

// The pieces of S between non-overlapping occurrences of Delimiter: every piece before an
// occurrence (also an empty one), then the rest when it is not empty. Nothing for an empty S.
std::vector<std::string> split_bytes(const std::string& S, const std::string& Delimiter) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    // Each search resumes just behind the last match, so "a;;b;" split at ";" gives "a", "" and
    // "b", with no empty piece for the closing separator. Delimiter must not be empty: an empty
    // one matches without moving `begin`, and the loop would never end.
    for (size_t at = S.find(Delimiter); at != std::string::npos; at = S.find(Delimiter, begin)) {
        pieces.push_back(S.substr(begin, at - begin));
        begin = at + Delimiter.size();
    }
    if (begin < S.size()) pieces.push_back(S.substr(begin));
    return pieces;
}

std::u16string from_ansi(const std::string& s) { return rtl::ansi_to_wide(s, rtl::CP_ACP); }

// The conversion of WideStringToAnsiString; nullopt (after its log line) when it fails.
std::optional<std::string> to_ansi_logged(const std::u16string& ws, uint16_t codePage) {
    // An empty text is a success with an empty result, which keeps it apart from the nullopt of a
    // failed conversion.
    if (ws.empty()) return std::string();
    try {
        return rtl::wide_to_ansi(ws, codePage);
    } catch (const std::exception& e) {
        WriteLogLine("", std::string("TFP_BASE.WideStringToAnsiString :") + e.what());
        return std::nullopt;
    }
}

bool path_exists(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link whose target is gone still counts as
    // present and gets removed before a new log starts.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

int start_new_log_file(const std::string& Folder, int& step) {
    step = -1;
    std::string directory = Folder;
    std::replace(directory.begin(), directory.end(), '\\', '/');
    if (!rtl::force_directories(directory)) return step;
    step = -3;
    // Each call starts a new file; a symbolic link in its place is removed, never followed.
    const std::string file = LogFileName(Folder);
    // The old entry must go before the first line is written, otherwise that line could go through
    // a link to another file.
    if (path_exists(file) && ::unlink(file.c_str()) != 0) return step;
    step = -4;
    WriteLogLine(Folder, "Log file creation");
    // The write above reports no result here, so the presence of the file is the test of whether
    // it worked.
    if (!path_exists(file)) return step;
    return 0;
}

std::string TFP_BASE::WideStringToAnsiString(const std::u16string& ws, uint16_t codePage) {
    // A failed conversion and an empty text both come back as an empty string. SEND_STR needs to
    // tell them apart and so calls to_ansi_logged itself.
    return to_ansi_logged(ws, codePage).value_or(std::string());
}

std::u16string TFP_BASE::AnsiStringToWideString(const std::string& S, uint16_t codePage) {
    if (S.empty()) return {};
    try {
        return rtl::ansi_to_wide(S, codePage);
    } catch (const std::exception& e) {
        WriteLogLine("", std::string(" :") + e.what());
        return {};
    }
}

void TFP_BASE::SplitZuno(const std::string& S, const std::string& Delimiter, TStrings* Strings) {
    // Strings is appended to, not cleared. The empty Delimiter is turned away here because
    // split_bytes cannot handle it.
    if (!Strings || S.empty() || Delimiter.empty()) return;
    try {
        for (const std::string& piece : split_bytes(S, Delimiter)) Strings->push_back(from_ansi(piece));
    } catch (const std::exception& e) {
        // The failure reaches the caller with the method's name in front; pieces converted before
        // it stay in Strings.
        throw std::runtime_error(std::string("Exception in \"SplitZuno\" metod : ") + e.what());
    }
}

// Splits level by level and appends the final pieces to tmpA as one flat list. With ";", "," and
// "|", the text "a;b,c|d" first gives "a" and "b,c|d", then "b" and "c|d", and ends as a, b, c, d.
// An empty separator ends the splitting at its level, so the later ones are not looked at.
// Failures are logged, and entries already appended stay.
void TFP_BASE::Str2Strings(const std::string& tmpDataStr, TStrings& tmpA, const std::string& MySepartor_1,
                           const std::string& MySepartor_2, const std::string& MySepartor_3) {
    // Splits at one separator as SplitZuno does, without the round trip through UTF-16.
    auto split = [](const std::string& s, const std::string& separator) {
        return s.empty() ? std::vector<std::string>{} : split_bytes(s, separator);
    };
    try {
        if (tmpDataStr.empty()) return;
        if (MySepartor_1.empty()) {
            tmpA.push_back(from_ansi(tmpDataStr));
            return;
        }
        std::vector<std::string> pieces;
        try {
            pieces = split(tmpDataStr, MySepartor_1);
            if (MySepartor_2.empty()) {
                for (const std::string& piece : pieces) tmpA.push_back(from_ansi(piece));
                return;
            }
        } catch (const std::exception& e) {
            WriteLogLine(LOG_FOLDER, std::string("CALC_SEP_1;: ") + e.what());
            return;
        }
        try {
            for (const std::string& piece : pieces) {
                // A piece without the second separator is taken whole, even when it holds the
                // third: "x|y" stays one entry. An empty piece from the first level also passes
                // here and is kept as an empty entry.
                if (piece.find(MySepartor_2) == std::string::npos) {
                    tmpA.push_back(from_ansi(piece));
                    continue;
                }
                for (const std::string& sub : split(piece, MySepartor_2)) {
                    if (MySepartor_3.empty()) {
                        tmpA.push_back(from_ansi(sub));
                        continue;
                    }
                    try {
                        // An empty `sub` yields nothing here, so "b,,c" gives two entries, while
                        // without a third separator the branch above keeps the empty one and gives
                        // three.
                        for (const std::string& last : split(sub, MySepartor_3)) tmpA.push_back(from_ansi(last));
                    } catch (const std::exception& e) {
                        // Only the rest of this one piece is lost; the loop goes on with the next.
                        WriteLogLine(LOG_FOLDER, std::string("CALC_SEP_3: ") + e.what());
                    }
                }
            }
        } catch (const std::exception& e) {
            WriteLogLine(LOG_FOLDER, std::string("CALC_SEP_2: ") + e.what());
        }
    } catch (const std::exception& e) {
        WriteLogLine(LOG_FOLDER, std::string("TFP_BASE.Str2Strings: ") + e.what());
    }
}

bool TFP_BASE::SEND_STR(uint16_t CODE_PAGE, const std::u16string& STR_TO_SEND, bool HasTerminator,
                        uint8_t TerminatorByte) {
    // Nothing is sent for an empty text, not even the terminator.
    if (STR_TO_SEND.empty()) return true;
    const BusyScope scope(busy_);
    if (!scope.entered()) return false;
    try {
        // The whole text is converted before the first byte goes out, so a character that fails to
        // convert leaves nothing half sent.
        const std::optional<std::string> bytes = to_ansi_logged(STR_TO_SEND, CODE_PAGE);
        if (!bytes) return false;
        TConnector& link = *SERIAL_CONNECTION;
        // A failed write stops the sending at once; the bytes before it have already been handed
        // to the link, and the terminator is not sent.
        for (const char c : *bytes)
            if (!link.WriteByte(static_cast<uint8_t>(c))) return false;
        return !HasTerminator || link.WriteByte(TerminatorByte);
    } catch (...) {
        return false;
    }
}

// Collects raw bytes in FAnswer until the terminator, a time limit, a wait without a byte or a
// full buffer ends the read. OUTPUT_STR also receives what came before a failure, so a false
// result can go with partial text.
bool TFP_BASE::TOTAL_READ(bool HasTerminator, uint8_t TerminatorByte, int TimeOutConst, std::string& OUTPUT_STR) {
    const BusyScope scope(busy_);
    if (!scope.entered()) return false;
    bool ok = false;
    try {
        TConnector& link = *SERIAL_CONNECTION;
        clear_answer();
        link.tmpHEX_ANSWER.clear();
        // A negative TimeOutConst means no overall limit: each wait is then a single poll, and the
        // read ends at the first poll that brings no byte.
        const uint32_t limit = TimeOutConst < 0 ? 0 : static_cast<uint32_t>(TimeOutConst);
        const uint32_t start = rtl::GetTickCount();
        // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from
        // 0xFFFFFFF0 to 0x10 is 32 ms.
        auto passed = [&](uint32_t since) { return rtl::GetTickCount() - since >= limit; };
        // No messages and no sleep here: the port's own time-outs pace the polls, each of which
        // ends by EXIT_BYTIMEVAR. A stop request ends the read at once.
        auto wait_raw_byte = [&](uint8_t& b) {
            const uint32_t wait_start = rtl::GetTickCount();
            for (;;) {
                if (rtl::stop_requested()) break;
                if (poll_byte(b, rtl::limit_after(link.EXIT_BYTIMEVAR))) return true;
                if (TimeOutConst < 0 || passed(wait_start)) break;
            }
            link.Clear();
            return false;
        };
        // A link that is not active delivers nothing, however long one waits.
        if (link.Active()) {
            uint8_t b = 0;
            bool terminated = false;
            // Room is checked first, so no byte is taken from the link that could not be stored.
            while (FAnswerPos < BUFFER_SIZE && wait_raw_byte(b)) {
                (*FAnswer)[static_cast<size_t>(FAnswerPos++)] = b;
                if (HasTerminator && b == TerminatorByte) {
                    terminated = true;
                    break;
                }
                // The limit applies to each wait and to the whole read. With 500, a byte at 400 ms
                // lets the next wait run to about 900 ms; with 0 the read ends after one byte at
                // the latest.
                if (TimeOutConst >= 0 && passed(start)) break;
            }
            // Without a terminator one byte is enough for success; with one, only its arrival
            // counts.
            ok = HasTerminator ? terminated : FAnswerPos > 0;
        }
        // The text ends at the first zero byte, so binary data behind a zero does not reach the
        // caller. A terminator that was read is part of the text unless it is zero itself.
        OUTPUT_STR = GetFAnswer2String();
        link.HEX_ANSWER.clear();
        link.HEX_ANSWER.add({link.HEX_ID, 0, std::chrono::system_clock::now(), "Answer  : ", link.tmpHEX_ANSWER});
        if (link.DEBUGMODE) WriteLogLine(link.DEBUG_FOLDER, link.HEX_ANSWER.text());
    } catch (...) {
        ok = false;
    }
    return ok;
}

int TFP_BASE::SET_LOG_FOLDER(const std::u16string& TRGT_FOLDER) {
    try {
        const std::string folder = rtl::utf16_to_utf8(TRGT_FOLDER);
        int step = 0;
        // On a failed step the code -1, -3 or -4 goes back and the folder in use stays as it was;
        // -10 stands for an exception.
        if (const int result = start_new_log_file(folder, step); result != 0) return result;
        LOG_FOLDER = folder;
        SERIAL_CONNECTION->SET_LOG_FOLDER(folder);
        return 0;
    } catch (...) {
        return -10;
    }
}

int64_t TFP_BASE::SciRound(double x) {
    // Trunc of a value outside the 64-bit range has no result; such a value gives 0.
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) {
        WriteLogLine("", "TFP_BASE.SciRound: value out of range");
        return 0;
    }
    double integer_part = 0;
    const double fraction = std::modf(x, &integer_part);
    // The fraction has the sign of x, so halves go away from zero: 2.5 gives digit 5 and 3, -2.5
    // gives digit -5 and -3, and 2.4 gives 2. Going through text with two decimals absorbs binary
    // error: for 100.49999999999999 the tenths print as 5.00, and the result is 101.
    const std::optional<long double> tenths = rtl::str_to_float(rtl::float_to_str_fixed(fraction * 10, 2));
    const int64_t digit = tenths ? static_cast<int64_t>(*tenths) : 0;
    // The range check above stops short of 2^63, about 9.223e18, so neither this cast nor the step
    // of one below can overflow.
    const auto whole = static_cast<int64_t>(integer_part);
    if (digit >= 5) return whole + 1;
    if (digit <= -5) return whole - 1;
    return whole;
}

// Shifts d decimals to the left of the point, rounds there and shifts back. A negative d rounds to
// tens or hundreds: 1250 with -2 becomes 12.5, then 13, then 1300. A scaled value beyond the range
// of SciRound gives 0.
long double TFP_BASE::RoundD(double x, int d) {
    const long double scale = std::pow(10.0L, d);
    return static_cast<long double>(SciRound(static_cast<double>(x * scale))) / scale;
}

void TFP_BASE::setCheckForStatus(bool ToValue) { SERIAL_CONNECTION->checkForStatus = ToValue; }

void TFP_BASE::SET_SERVICE_MODE(bool ToValue) { SERIAL_CONNECTION->SERVICE_MODE = ToValue; }

std::string unopened_port_text(int port) {
    const std::string name = "COM" + std::to_string(port);
    if (const auto why = serial::probe_port(name)) return "The command was not sent: " + serial::describe(*why);
    return "The command was not sent: " + name + " is not open.";
}

}  // namespace korvel::link
