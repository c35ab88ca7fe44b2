#pragma once
// Base of Pelmora's printer driver: sends each command through its link with a fixed number of
// attempts, always after the status command 74, reads and checks the answer frame, keeps the six
// status bytes and the status-bit table, and holds the last error.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "link/frame_codec.h"
#include "link/status_table.h"
#include "pelmora/uCONNECTOR.h"

namespace korvel::pelmora {

// The printer models of the automation class.
enum TPelmora_PRINTER : uint8_t { tfp_NONE = 0, tfp_TAN_Harvin_100 = 7 };

using link::T_ERROR_SWITCHES;
using link::T_SWITCH_VALUE;

class TFP_BASE {
public:
    // How this base speaks the frame protocol. A late answer of another request is read whole
    // and dropped, so that it never fails this request's wait or leaves half a frame behind.
    static constexpr link::frame::Policy kFramePolicy{.status_before_command = true,
                                                      .stray_byte_fails = true,
                                                      .sequence_must_match = true,
                                                      .foreign_frames_dropped = true};
    static constexpr uint8_t kStatusCommand = 0x4A;
    // The longest wait for the start of one answer while the printer keeps sending busy bytes.
    static constexpr uint32_t kBusyWaitMs = 120000;

    TFP_BASE(int port, int baudrate);
    virtual ~TFP_BASE();
    TFP_BASE(const TFP_BASE&) = delete;
    TFP_BASE& operator=(const TFP_BASE&) = delete;

    // Virtual operations in slot order.
    virtual bool Check_Status() { return true; }
    virtual void DecodeStatusBytes();
    virtual void GET_STBYTE(int n);
    virtual void InitStatusTexts();

    // The one way a command reaches the printer: the status command, then Cmd (its low byte)
    // with INPUT_STR as data. OUTPUT_STR gets the answer's data up to its first zero byte, and
    // only from an answer frame that passed its checks. True when that answer came and passed
    // the status check. A data field longer than a frame carries sends nothing.
    bool CUSTOM_CMD_1(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR);
    // Creates the folder, appends the line of a new connection to its log file and makes it the
    // log folder of the driver and the link. 0; -1 the folder cannot be created; -4 the log file
    // cannot be written; -10 an exception.
    int SET_LOG_FOLDER(const std::string& TRGT_FOLDER);
    void SET_SERVICE_MODE(bool ToValue) { SERIAL_CONNECTION->SERVICE_MODE = ToValue; }

    // Text conversions that need no driver. Characters a code page lacks become "?"; an
    // 8-bit text is read up to its first zero byte.
    static std::string WideStringToAnsiString(const std::u16string& ws, uint16_t codePage);
    static std::u16string AnsiStringToWideString(const std::string& s, uint16_t codePage);

    // Properties.
    int32_t LastErrorCode() const { return FLastErrorCode; }
    void set_LastErrorCode(int32_t v) { FLastErrorCode = v; }
    const std::string& LastErrorMessage() const { return FLastErrorMessage; }
    void set_LastErrorMessage(std::string v) { FLastErrorMessage = std::move(v); }
    const std::string& LastErrorMessage_BG() const { return FLastErrorMessage_BG; }
    void set_LastErrorMessage_BG(std::string v) { FLastErrorMessage_BG = std::move(v); }

    uint8_t status_byte(int n) const;  // F_S0 .. F_S5 by number
    // The last command's request went out and no good answer came back on any attempt: the
    // printer may have carried it out or not. The status bytes are still those of the last
    // good answer.
    bool answer_lost() const { return answer_lost_; }
    // Some attempt of the last command brought bytes of an answer (a frame, good or broken, or a
    // NAK): the printer is there, whatever became of its answer. Busy bytes alone are no answer.
    bool answer_heard() const { return answer_heard_; }

    uint8_t FSeqNumber = link::frame::kFirstSeq;
    std::string LOG_FOLDER;
    T_ERROR_SWITCHES ERROR_SWITCHES{};
    std::unique_ptr<TConnector> SERIAL_CONNECTION;
    uint8_t F_S0 = 0, F_S1 = 0, F_S2 = 0, F_S3 = 0, F_S4 = 0, F_S5 = 0;

protected:
    void log(const std::string& text) const;

    std::string FAnswer;  // the data field of the last answer that passed its checks
    int32_t FLastErrorCode = 0;
    std::string FLastErrorMessage;
    std::string FLastErrorMessage_BG;

private:
    // The send loop: the frame is built once and sent unchanged in every attempt.
    bool SendCommand(uint8_t cmd, const std::string& data);
    bool attempt(uint8_t cmd, uint8_t seq, const std::vector<uint8_t>& frame);
    bool ReadAnswer(uint8_t cmd, uint8_t seq);
    void set_status(const link::frame::Status& status);

    bool answer_lost_ = false;
    bool answer_heard_ = false;
};

}  // namespace korvel::pelmora
