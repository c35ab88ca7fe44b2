// TConnector: reading and writing bytes over the serial port or the TCP client.
#include <stdexcept>

#include "link/format_text.h"
#include "link/trace_bound.h"
#include "link/uCONNECTOR.h"
#include "link/uErrLog.h"

namespace korvel::link {

// Without a link the result is 0, which looks the same as a received zero byte; a caller that must
// tell them apart uses read_byte_if_active. A failed read on an open link still raises.
uint8_t TConnector::readByte() { return read_byte_if_active(wait_limit()).value_or(0); }

// An empty result means there is no link to read from, an exception that the link is there but
// gave no byte. The test source comes first, so while it is set neither port nor client is
// touched.
std::optional<uint8_t> TConnector::read_byte_if_active(const rtl::WaitLimit& limit) {
    uint8_t b = 0;
    if (test_byte_source) {
        const std::optional<uint8_t> next = test_byte_source();
        if (!next) throw std::runtime_error("Error reading byte.");
        b = *next;
    } else if (serial_type()) {
        if (!port_.is_open()) return std::nullopt;
        uint32_t got = 0;
        if (!port_.ReadFile(&b, 1, got, limit) || got != 1) {
            debug_log("TBaseCommPort.ReadByte: Error reading byte.");
            throw std::runtime_error("Error reading byte.");
        }
    } else if (COMUNICATION_TYPE == ct_TCPIP) {
        if (!FP_TCP_) return std::nullopt;
        // A client that is not connected fails its read at once; asking it first would cost a
        // system call for every answer.
        try {
            b = FP_TCP_->TCP_Client.read_byte(limit);
        } catch (const std::exception&) {
            // Only a failed read asks for the connection state: a lost connection counts as no
            // link, while a failure on a live one is reported as an error.
            if (!FP_TCP_->GET_CONNECTED_STATE()) return std::nullopt;
            fail("TConnector.GET_BY_TCP : ReadByte");
        }
    } else {
        return std::nullopt;   // no link, or the Bluetooth placeholder, which receives nothing
    }
    // Reached only with a byte really received, so the 0 that readByte substitutes never enters
    // the trace.
    trace_answer_byte(b);
    return b;
}

void TConnector::trace_answer_byte(uint8_t b) { tmpHEX_ANSWER.append(std::span(&b, 1), answer_bytes_hidden_); }

// A look at what has already arrived, without waiting or removing anything. A test source gives an
// empty span, so its bytes have to be read one at a time.
std::span<const uint8_t> TConnector::buffered_bytes() {
    if (test_byte_source) return {};
    if (serial_type()) return port_.buffered_bytes();
    if (COMUNICATION_TYPE == ct_TCPIP && FP_TCP_) return FP_TCP_->TCP_Client.buffered_bytes();
    return {};
}

// n must not exceed the size of a non-empty buffered_bytes(): first(n) requires it, and the last
// branch uses FP_TCP_ without a check. The trace is written before the skip, while the bytes are
// still in the buffer.
void TConnector::take_buffered(size_t n, bool hidden) {
    tmpHEX_ANSWER.append(buffered_bytes().first(n), hidden);
    if (serial_type()) port_.skip_buffered(n);
    else FP_TCP_->TCP_Client.skip_buffered(n);
}

bool TConnector::byte_ready() {
    if (test_byte_source) return true;
    if (serial_type()) return port_.buffered() > 0;
    return COMUNICATION_TYPE == ct_TCPIP && FP_TCP_ && !FP_TCP_->TCP_Client.input_buffer_empty();
}

// Serial success is ReadFile's own result, so look at readBytesCount as well. An inactive link
// leaves both outputs untouched. Bytes read here bypass the test source and the answer trace.
bool TConnector::readByte(uint8_t& b, uint32_t& readBytesCount) {
    if (!Active()) return false;
    if (serial_type()) return port_.ReadFile(&b, 1, readBytesCount, wait_limit());
    if (COMUNICATION_TYPE == ct_TCPIP) {
        readBytesCount = 0;
        try {
            b = FP_TCP_->TCP_Client.read_byte(wait_limit());
        } catch (const std::exception&) {
            fail("TConnector.GET_BY_TCP : ReadByte");
        }
        readBytesCount = 1;
        return true;
    }
    readBytesCount = 0;
    return false;
}

uint32_t TConnector::ReadBuffer(void* Buffer, int BufLength) {
    // A negative length becomes 0; cast directly, -1 would ask for 4294967295 bytes.
    const uint32_t wanted = BufLength > 0 ? static_cast<uint32_t>(BufLength) : 0;
    if (serial_type()) {
        if (!port_.is_open()) fail("TConnector.readBufferRS232: not active");
        uint32_t got = 0;
        if (!port_.ReadFile(Buffer, wanted, got, wait_limit())) fail("TConnector.readBufferRS232: ReadFile");
        // A short read is a failure, not a partial result: 3 bytes of 10 give "ReadBuffer: cRead=3
        // Wanted=10".
        if (got != wanted) fail(format_text("ReadBuffer: cRead=%u Wanted=%u", got, wanted));
        return got;
    }
    if (COMUNICATION_TYPE == ct_TCPIP) {
        if (!Active()) fail("TConnector.readBufferTcp: not active");
        tcp::TcpClient& client = FP_TCP_->TCP_Client;
        // Bytes already buffered are read, not dropped.
        if (client.input_buffer_empty() && !client.check_for_data_on_source(1000)) {
            debug_log(format_text("TConnector.readBufferTcp: cRead=%u Wanted=%u", 0u, wanted));
            fail("TConnector.readBufferTcp: ReadBytes");
        }
        try {
            client.read_bytes(Buffer, wanted, wait_limit());
        } catch (const std::exception&) {
            client.clear_input_buffer();
            fail("TConnector.readBufferTcp: ReadBytes");
        }
        // Surplus goes too: with 12 bytes buffered and 10 wanted, the last 2 are lost, so one call
        // has to ask for everything it needs.
        client.clear_input_buffer();
        return wanted;
    }
    return 0;
}

// SendCommand sends its whole frame through here. An exception on a serial link ends its attempts;
// on TCP another may follow if the connection is found closed.
uint32_t TConnector::WriteBuffer(const void* Buffer, uint32_t BufLength) {
    if (serial_type()) {
        if (!port_.is_open()) fail("TConnector.WriteBuffer : not active");
        const rtl::WaitLimit limit = wait_limit();
        uint32_t written = 0;
        if (!port_.WriteFile(Buffer, BufLength, written, limit)) fail("TConnector.WriteBuffer : WriteFile");
        if (written != BufLength) fail(format_text("TConnector.WriteBuffer: cWrite=%u trgtLength=%u", written, BufLength));
        port_.FlushFileBuffers(limit);
        return written;
    }
    if (COMUNICATION_TYPE == ct_TCPIP) {
        if (!Active()) fail("TConnector.writeBufferTcp: not active");
        try {
            FP_TCP_->TCP_Client.write(Buffer, BufLength, wait_limit());
        } catch (const std::exception&) {
            fail("TConnector.writeBufferTcp: Error writing - flush buffers.");
        }
        return BufLength;
    }
    return 0;
}

// Failures come back as false, unlike in WriteBuffer, which reports them through fail.
bool TConnector::WriteByte(uint8_t byteValue) {
    if (!Active()) return false;
    if (serial_type()) {
        const rtl::WaitLimit limit = wait_limit();
        uint32_t written = 0;
        if (!port_.WriteFile(&byteValue, 1, written, limit)) {
            debug_log("TConnector.SEND_BY_RS.writeByteRS232: WriteFile");
            return false;
        }
        if (written != 1) {
            debug_log(format_text("TConnector.SEND_BY_RS.writeByteRS232: cWrite=%u trgtLength=%d", written, 1));
            return false;
        }
        port_.FlushFileBuffers(limit);
        return true;
    }
    if (COMUNICATION_TYPE == ct_TCPIP) {
        try {
            FP_TCP_->TCP_Client.write(&byteValue, 1, wait_limit());
            return true;
        } catch (const std::exception&) {
            debug_log("TConnector.writeByteTcp: Error writing - flush buffers.");
        }
    }
    // Reached after a failed TCP write as well as for a link that is neither serial nor TCP.
    return false;
}

// Appends to TRGT_STR without clearing it, so repeated calls build up a dump; 0x4A with a space as
// IncreaseStr adds "4A ".
void TConnector::PutByte_ToHEXStr(uint8_t TRGT, std::string& TRGT_STR, const std::string& IncreaseStr) {
    static constexpr char digits[] = "0123456789ABCDEF";
    TRGT_STR += digits[TRGT >> 4];
    TRGT_STR += digits[TRGT & 0x0F];
    TRGT_STR += IncreaseStr;
}

}  // namespace korvel::link
