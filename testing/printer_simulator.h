#pragma once
// A printer of the template family played on a pseudo-terminal or a TCP port. It checks every
// request frame (start, length, sequence number, checksum, end), records it, and answers from a
// script or as the printer model of its record would (testing/models/: command 74, an open and a
// closed receipt, a few counters, enough to print a receipt). As the protocol's printer, the model
// answers a repeat of the last frame it answered (same sequence number and bytes, or by a setting
// the same sequence number alone) with that same answer and does not carry it out again. It serves
// on a thread of its own.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/booked_receipt.h"
#include "testing/model_record.h"

namespace korvel::testing {

// One request frame as the simulator received it.
struct Request {
    std::vector<uint8_t> raw;    // the whole frame, 01 .. 03
    uint8_t seq = 0;
    uint8_t cmd = 0;
    std::string data;            // data field bytes
    bool valid = false;          // start, length, sequence number (0x20..0x7F), checksum and end were right
};

using Status = std::array<uint8_t, 6>;

// What the simulator does with one request.
struct Reply {
    enum class Kind {
        Answer,          // busy bytes, then a well-formed answer frame
        Nak,             // busy bytes, then 0x15
        Silence,         // nothing at all
        BadChecksum,     // a well-formed answer with one wrong checksum digit
        WrongSeq,        // the answer carries another sequence number
        WrongCmd,        // the answer carries another command code
        Partial,         // only the first `partial_bytes` bytes of the answer
        CloseConnection, // TCP: close the connection after `partial_bytes` bytes of the answer
                         // (a pseudo-terminal has no connection to close: there it is Partial)
        Raw,             // exactly `raw` bytes
        Model,           // the model answers, as it would without the script or the handler
        BusyForever,     // busy bytes without end, as fast as the driver reads them, until the
                         // driver closes its side or the simulator stops
        ModelSilent,     // the model carries the request out, and its answer is lost: nothing comes
        ModelDamaged,    // the model carries the request out, and its answer comes with a wrong
                         // checksum digit
        Noise,           // bytes that never make a frame (no frame start, busy byte or NAK among
                         // them) without end, as a printer at another speed or of another protocol
        EndlessFrame,    // a frame start and then bytes without end: to a reader of this protocol,
                         // answers of another request one after the other, each the longest a
                         // frame holds
    };
    Kind kind = Kind::Answer;
    std::string data;                         // answer data field
    Status status{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    int busy_bytes = 0;                       // 0x16 bytes sent first
    int partial_bytes = 0;
    std::string raw;

    static Reply answer(std::string data, Status status = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
    static Reply nak();
    static Reply silence();
    static Reply model();
    static Reply busy_forever();
    static Reply carried_out_silently();
    static Reply carried_out_damaged();
    static Reply noise();
    static Reply endless_frame();
};

// Builds a well-formed answer frame (for tests of the reader without a simulator).
std::vector<uint8_t> answer_frame(uint8_t seq, uint8_t cmd, const std::string& data, const Status& status);
// Builds a request frame exactly as a driver must.
std::vector<uint8_t> request_frame(uint8_t seq, uint8_t cmd, const std::string& data);

class PrinterSimulator {
public:
    PrinterSimulator() : PrinterSimulator("harvin") {}
    // Plays the model of that record name; throws std::invalid_argument naming the known models
    // when there is no such record.
    explicit PrinterSimulator(std::string_view model);
    ~PrinterSimulator();   // stops serving
    PrinterSimulator(const PrinterSimulator&) = delete;
    PrinterSimulator& operator=(const PrinterSimulator&) = delete;

    // Starts serving on a new pseudo-terminal; returns the device path of the driver's side.
    std::string start_pty();
    // Starts serving on a TCP port of 127.0.0.1 (0: any free port); returns the port.
    int start_tcp(int port = 0);
    // Stops serving. A pseudo-terminal's device goes at once, and its number stays taken until
    // the simulator is destroyed, so no later terminal of this machine comes under the old path.
    void stop();

    // Scripted replies, used in order before the model's answers: either for any command
    // (cmd nullopt) or for the next request with that command code.
    void push(Reply reply);
    void push_for(uint8_t cmd, Reply reply);
    // A handler that answers a command code every time (scripted replies come first).
    void on(uint8_t cmd, std::function<Reply(const Request&)> handler);
    // Drops the scripted replies and the handlers: the model answers again.
    void clear_script();

    // Status bytes of the model's answers. A frame answered before is then carried out anew.
    void set_status(const Status& s);
    // How the model knows a repeat of the last frame it answered: by the whole frame, or by its
    // sequence number alone (then a frame of that number is answered with the last answer, its
    // command code included, whatever command and data it brings). The record's way until set.
    void set_repeat_by(RepeatBy rule);
    RepeatBy repeat_by() const;
    // Every fiscal receipt the model opened, with what it booked to each.
    std::vector<BookedReceipt> booked() const;

    // Every request received so far, in order.
    std::vector<Request> requests() const;
    void clear_requests();
    // Waits (real time, bounded) until at least n requests have arrived.
    bool wait_for_requests(size_t n, int timeout_ms = 5000) const;

    // TCP: closes the connection it serves now, between two requests, as a printer that restarts
    // or a network device that ends an idle connection does, and accepts the next one as before.
    // Waits (real time, bounded) until it is closed; false when that did not happen in time.
    bool drop_connection(int timeout_ms = 5000);
    // TCP connections accepted so far.
    int connections() const;

    // Bytes taken from the line and sent on it so far, and whether a request frame has begun and
    // not ended. Bytes count as taken once every request among them has been answered.
    struct LineCounts {
        uint64_t received = 0;
        uint64_t sent = 0;
        bool mid_frame = false;
    };
    LineCounts line_counts() const;

    // Optional trace of every frame: direction ('>' request, '<' answer) and bytes.
    void set_trace(std::function<void(char direction, const std::vector<uint8_t>& bytes)> trace);

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace korvel::testing
