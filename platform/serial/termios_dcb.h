#pragma once
// DCB fields to termios and back.
#include <termios.h>

#include <optional>

#include "platform/serial/serial_port.h"

namespace korvel::serial {

// Flag bits of DCB::Flags.
constexpr uint32_t kFlagBinary = 1u << 0, kFlagParity = 1u << 1, kFlagOutxCtsFlow = 1u << 2,
                   kFlagOutX = 1u << 8, kFlagInX = 1u << 9;
constexpr uint32_t kDtrControlShift = 4, kRtsControlShift = 12, kControlMask = 3;
constexpr uint32_t kControlDisable = 0, kControlEnable = 1, kControlHandshake = 2;

inline uint32_t dtr_control(const DCB& dcb) { return (dcb.Flags >> kDtrControlShift) & kControlMask; }
inline uint32_t rts_control(const DCB& dcb) { return (dcb.Flags >> kRtsControlShift) & kControlMask; }

// Sets the line settings of the DCB in t (speed, data bits, parity, stop bits, parity check,
// flow control, XON/XOFF characters); false, t untouched, when termios cannot do them.
bool dcb_to_termios(const DCB& dcb, termios& t);

// base with the fields that termios holds replaced by the state of t.
DCB termios_to_dcb(const termios& t, DCB base);

}  // namespace korvel::serial
