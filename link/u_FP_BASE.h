#pragma once
// Base of every model driver of the template family: builds request frames, sends them with
// retries, reads and checks the answer frame, keeps the six status bytes and the status-bit
// table, and holds the last error. A model contributes its status texts and error bits.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/frame_codec.h"
#include "link/secret_commands.h"
#include "link/status_table.h"
#include "link/uCONNECTOR.h"

namespace korvel::link {

// A list of texts (the class library's string list of UTF-16 items).
using TStrings = std::vector<std::u16string>;

class TFP_BASE {
public:
    static constexpr int BUFFER_SIZE = 32768;
    static constexpr int MAX_FRAME_DATA = static_cast<int>(frame::kMaxDataField);
    // The status command goes before the first command only (TConnector::FIRST_COMMAND); noise
    // before an answer's start is passed over; the answer carries the request's sequence number,
    // and a late answer of another request is read whole and dropped.
    static constexpr frame::Policy kFramePolicy{.status_before_command = false,
                                                .stray_byte_fails = false,
                                                .sequence_must_match = true,
                                                .foreign_frames_dropped = true};

    TFP_BASE(int port, int baudrate);
    virtual ~TFP_BASE();
    TFP_BASE(const TFP_BASE&) = delete;
    TFP_BASE& operator=(const TFP_BASE&) = delete;

    // Virtual operations in slot order.
    virtual bool Check_Status();
    virtual void DecodeStatusBytes();
    virtual void GET_STBYTE(int n);
    virtual void InitStatusTexts();

    // The one command entry: sends Cmd (low 8 bits) with INPUT_STR as data; OUTPUT_STR gets the
    // answer text. True when it succeeded. Never raises.
    bool CUSTOM_CMD_1(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR);

    // Helpers without protocol.
    static std::string WideStringToAnsiString(const std::u16string& ws, uint16_t codePage);
    static std::u16string AnsiStringToWideString(const std::string& S, uint16_t codePage);
    void Str2Strings(const std::string& tmpDataStr, TStrings& tmpA, const std::string& MySepartor_1,
                     const std::string& MySepartor_2, const std::string& MySepartor_3);
    void SplitZuno(const std::string& S, const std::string& Delimiter, TStrings* Strings);
    bool SEND_STR(uint16_t CODE_PAGE, const std::u16string& STR_TO_SEND, bool HasTerminator, uint8_t TerminatorByte);
    bool TOTAL_READ(bool HasTerminator, uint8_t TerminatorByte, int TimeOutConst, std::string& OUTPUT_STR);
    int SET_LOG_FOLDER(const std::u16string& TRGT_FOLDER);
    static int64_t SciRound(double x);
    static long double RoundD(double x, int d);
    void setCheckForStatus(bool ToValue);
    void SET_SERVICE_MODE(bool ToValue);

    int Get_LastErrorCode(int32_t& code) const;
    int Get_LastErrorMessage(std::u16string& text) const;

    // Properties.
    int32_t LastErrorCode() const { return FLastErrorCode; }
    void set_LastErrorCode(int32_t v) { FLastErrorCode = v; }
    const std::string& LastErrorMessage() const { return FLastErrorMessage; }
    void set_LastErrorMessage(std::string v) { FLastErrorMessage = std::move(v); }
    const std::string& LastErrorMessage_BG() const { return FLastErrorMessage_BG; }
    void set_LastErrorMessage_BG(std::string v) { FLastErrorMessage_BG = std::move(v); }

    // The answer text of the last read: data bytes up to the first zero, at most 1001.
    std::string GetFAnswer2String();

    uint8_t FSeqNumber = 0x20;
    std::string LOG_FOLDER;
    T_ERROR_SWITCHES ERROR_SWITCHES{};
    std::unique_ptr<TConnector> SERIAL_CONNECTION;
    uint8_t F_S0 = 0, F_S1 = 0, F_S2 = 0, F_S3 = 0, F_S4 = 0, F_S5 = 0;
    uint8_t status_byte(int n) const;   // F_S0 .. F_S5 by number
    // The last command's request went out and no good answer came back on any attempt: the
    // printer may have carried it out or not. The status bytes are still those of the last
    // good answer.
    bool answer_lost() const { return answer_lost_; }
    // Some attempt of the last command brought bytes of an answer (a frame, good or broken, or a
    // NAK): the printer is there, whatever became of its answer. Busy bytes alone are no answer.
    bool answer_heard() const { return answer_heard_; }
    // The commands whose data the traces mask: the model's list.
    SecretCommands secret_commands;

protected:
    void BuildFrame(uint8_t cmd, const uint8_t* data, int n);
    bool ReadAnswer(uint8_t cmd);
    bool SendCommand(uint8_t cmd, const uint8_t* data, int n);

    // Both buffers are allocated once per driver. Every byte behind FMessagePos and FAnswerPos
    // is zero, so clearing a buffer only has to clear what the last frame or answer wrote.
    std::unique_ptr<std::array<uint8_t, BUFFER_SIZE>> FMessage;
    int32_t FMessagePos = 0;
    std::unique_ptr<std::array<uint8_t, BUFFER_SIZE>> FAnswer;
    int32_t FAnswerPos = 0;
    int32_t FLastErrorCode = 0;
    std::string FLastErrorMessage;
    std::string FLastErrorMessage_BG;

private:
    // Marks the driver busy for one command; a second one meanwhile does not enter.
    class BusyScope {
    public:
        explicit BusyScope(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
        ~BusyScope() {
            if (entered_) busy_ = false;
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        bool entered() const { return entered_; }

    private:
        bool& busy_;
        bool entered_;
    };

    // The frame code asks these (they hide the namespace's family defaults).
    bool secret_request(uint8_t cmd) const { return secret_commands.request(cmd); }
    bool secret_answer(uint8_t cmd) const { return secret_commands.answer(cmd); }

    // One read of the link, not past limit.
    bool poll_byte(uint8_t& b, const rtl::WaitLimit& limit);
    // The byte wait: ends after the link's byte_wait_ms without a byte, or at once on a stop request.
    bool wait_byte(uint8_t& b);
    bool read_frame(uint8_t cmd);
    void clear_answer();
    void clear_last_result();
    bool data_field_fits(long long n);
    void trace_request(int attempt, uint8_t cmd);
    void trace_answer(int attempt, uint8_t cmd);

    // How the last answer read ended: a good frame, a refusal (NAK), nothing but busy bytes or
    // nothing at all, or other bytes that made no good frame.
    enum class ReadEnd : uint8_t { Good, Refused, Nothing, Broken };

    bool busy_ = false;   // a command is in progress on this driver
    bool answer_lost_ = false;
    bool answer_heard_ = false;
    ReadEnd last_read_ = ReadEnd::Nothing;
};

}  // namespace korvel::link
