#pragma once
// What both legacy drivers (TSorvik, TFP_KENYA) stand on over their serial port: the printer
// identity, the sequence number, the send loop with its four attempts, the answer reader, the
// six status bytes with the status rules, the last error, and the answer splitters.
//
// The send loop never sends a command twice under a new sequence number: an answer with error
// bits is the printer's valid answer and ends the command, and only a missing or broken answer
// is asked again, under the same number, which the printer answers without running the command
// a second time. That number is kept for the repeat alone: a command that ends without an answer
// leaves the counter past it, so the next command is not answered as that repeat. The answer
// must start with 0x01 and its checksum must be right; busy bytes are taken up to a bound; a data
// field that no frame can carry is refused before anything is sent.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/uCommBase_IFDEF.h"
#include "link/frame_codec.h"

namespace korvel::legacy {

// The legacy printers speak the frames of the template family.
namespace frame = link::frame;

// Printer type (0 Bulgaria, 1 Britain, 2 Serbia, 3 Kenya) and model index (0..11).
struct TPinterInfo {
    int32_t PrnType = 0;
    int32_t PrnModel = 0;
};

// A status rule: in each group whose gate bit is set (or that has none), every set bit gives its
// code, and the last one set decides.
struct StatusBit {
    uint8_t byte;
    uint8_t bit;
    int32_t code;
};
struct StatusGroup {
    bool gated;
    StatusBit gate;
    std::span<const StatusBit> bits;
};
using StatusRule = std::span<const StatusGroup>;

using TStringList = std::vector<std::string>;

class LegacyLink : public TBaseCommPort {
public:
    static constexpr int32_t kBufferSize = 32768;
    static constexpr int kAttempts = 4;
    // Busy bytes taken before one answer: two minutes of a printer that sends one every 60 ms.
    static constexpr int kMaxBusyBytes = 2000;

    // Returns the number the next frame carries and advances it (0x20..0x7F, then 0x20).
    uint8_t GetSeqNumber();
    int64_t LastCmdStatus() const { return FLastCmdStatus; }
    const std::string& LastErrorMessage() const { return FLastErrorMessage; }
    void set_LastErrorMessage(std::string text) { FLastErrorMessage = std::move(text); }
    int32_t LastErrorCode() const { return FLastErrorCode; }
    // Stores the code and sets the text of it.
    virtual void SetLastErrorCode(int32_t Value);
    // Bit `bit` of status byte `byte` of the last answer; false outside 0..5 and 0..7.
    bool GetStatusBit(int byte, int bit) const;

    // The answer data as 8-bit text: its first byte always (one zero character for an answer
    // without data), then each byte up to the first zero byte.
    std::string GetFAnswer2String() const;

    // Appends every piece of S that ends at Delimiter, empty pieces included, then the rest when
    // it is not empty; nothing for a missing list, an empty S or an empty Delimiter.
    static void SplitZuno(const std::string& S, const std::string& Delimiter, TStringList* Strings);
    static void Str2StringsZuno(const std::string& tmpDataStr, TStringList& tmpA);
    // Fills tmpA2 with the words of row `index` of tmpA1, split at every blank; a row of one
    // blank is the one word " ".
    static void GetWordsFromRowZuno(int index, const TStringList& tmpA1, TStringList& tmpA2);

    TPinterInfo PrinterInfo;
    uint8_t FS0 = 0, FS1 = 0, FS2 = 0, FS3 = 0, FS4 = 0, FS5 = 0;

protected:
    struct LinkPolicy {
        // The port's exception leaves SendCommand at once; otherwise it costs one attempt.
        bool open_failure_ends_command;
        // A command whose status bits are not looked at (-1: none).
        int unchecked_status_command;
    };

    // The port is set to 8 data bits, no parity and one stop bit whatever is passed.
    LegacyLink(int32_t Port, int32_t BaudRate, const LinkPolicy& policy);

    // The whole exchange: up to four attempts, as the header says. True when a good answer
    // without error bits came.
    bool SendCommand(uint8_t Cmd, std::string_view Data);
    // The answer data up to its first zero byte (empty for an answer without data), and that
    // text split at ",".
    std::string answer_data() const;
    TStringList answer_items() const;
    // True when the last SendCommand read an answer of its own, with or without error bits.
    bool answered() const { return answered_; }
    // The answer text of the last exchange that got one (GetFAnswer2String then): a command that
    // got none, or was never sent, leaves the previous exchange's answer here.
    const std::string& held_answer() const { return held_answer_; }
    // The last command's request went out and no good answer came back on any attempt: the
    // printer may have carried it out or not.
    bool answer_lost() const { return sent_ && !answered_; }
    // Some attempt of the last command brought bytes of an answer (a frame, good or broken, or a
    // NAK): the printer is there, whatever became of its answer. Busy bytes alone are no answer.
    bool answer_heard() const { return heard_; }

    // Whether the port is closed before and after every attempt.
    virtual bool close_around_attempt() const = 0;
    // The status evaluation of the last good answer.
    virtual bool CheckStatusBytes() = 0;
    bool apply_status_rule(StatusRule rule);

    void BuildFrame(uint8_t Cmd, std::string_view Data);
    bool ReadAnswer(uint8_t Cmd);

    // The journal download of command 120: "F" for the first line, "N" for each next one until
    // an answer beginning with "F"; each line is the answer from its third byte, as received.
    // The file (an absolute path) appears only when every line was read; CRC32 (8 digits) and
    // SHA1 (40) are the digests of its bytes. LastErrorMessage tells why it failed.
    enum class Download { Done, FirstReadFailed, NoLine, Failed };
    Download download_journal(const std::u16string& FileName, std::string& CRC32, std::string& SHA1);

    uint8_t FSeqNumber = frame::kFirstSeq;
    std::vector<uint8_t> FMessage;
    std::vector<uint8_t> FAnswer;   // kBufferSize bytes, zero behind the data of the last answer
    int32_t FAnswerPos = 0;
    int64_t FLastCmdStatus = 0;
    std::string FLastErrorMessage;
    int32_t FLastErrorCode = 0;

private:
    void clear_answer();
    void skip_rest_of_frame(int bytes);
    void step_back_seq();
    // Opens the port for an attempt; false (or the exception, by the policy) when it cannot.
    bool open_for_attempt();

    LinkPolicy policy_;
    bool answered_ = false;
    std::string held_answer_;
    bool sent_ = false;
    bool heard_ = false;
};

}  // namespace korvel::legacy
