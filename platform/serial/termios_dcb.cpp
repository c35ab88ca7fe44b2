/*
 * Translates line settings between a Win32 DCB and a termios structure, in memory only; no
 * descriptor is touched. Both directions look up speed, data bits and parity in the same tables.
 * On the way to termios the settings are checked and built in a copy before the caller's structure
 * changes; on the way back, fields that termios has no place for keep what the passed DCB held.
 */
#include "platform/serial/termios_dcb.h"

#include <array>
#include <utility>

namespace korvel::serial {

namespace {

constexpr std::array<std::pair<uint32_t, speed_t>, 30> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
}};

constexpr std::array<tcflag_t, 4> kSizes{CS5, CS6, CS7, CS8};

// termios parity bits by Win32 parity code: none, odd, even, mark, space.
constexpr std::array<tcflag_t, 5> kParities{0, PARENB | PARODD, PARENB, PARENB | PARODD | CMSPAR, PARENB | CMSPAR};

std::optional<speed_t> speed_of(uint32_t rate) {
    for (const auto& [r, s] : kSpeeds)
        if (r == rate) return s;
    return std::nullopt;
}

// A speed outside the table reads back as 0, a rate that dcb_to_termios refuses because the table
// has no such entry.
uint32_t rate_of(speed_t speed) {
    for (const auto& [r, s] : kSpeeds)
        if (s == speed) return r;
    return 0;
}

void set_flag(uint32_t& flags, uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

}  // namespace

bool dcb_to_termios(const DCB& dcb, termios& t) {
    const auto speed = speed_of(dcb.BaudRate);
    // The range checks also guard the table indexes below. StopBits 1, one and a half, is refused
    // because CSTOPB can only tell one from two.
    if (!speed || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity >= kParities.size() ||
        (dcb.StopBits != 0 && dcb.StopBits != 2))
        return false;
    termios n = t;
    n.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // Seven data bits with even parity give kSizes[2], CS7, and kParities[2], PARENB. CLOCAL makes
    // the line ignore carrier loss, and without CREAD nothing would be received.
    n.c_cflag |= kSizes[dcb.ByteSize - 5] | kParities[dcb.Parity] | CLOCAL | CREAD;
    if (dcb.StopBits == 2) n.c_cflag |= CSTOPB;
    // CRTSCTS is one switch for both directions, so either request turns on both, and
    // termios_to_dcb then reports both.
    if ((dcb.Flags & kFlagOutxCtsFlow) || rts_control(dcb) == kControlHandshake) n.c_cflag |= CRTSCTS;
    n.c_iflag &= ~(INPCK | IGNPAR | PARMRK | ISTRIP | IXON | IXOFF | IXANY);
    if (dcb.Flags & kFlagParity) n.c_iflag |= INPCK;
    if (dcb.Flags & kFlagOutX) n.c_iflag |= IXON;
    if (dcb.Flags & kFlagInX) n.c_iflag |= IXOFF;
    n.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    n.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    if (cfsetispeed(&n, *speed) != 0 || cfsetospeed(&n, *speed) != 0) return false;
    t = n;
    return true;
}

DCB termios_to_dcb(const termios& t, DCB base) {
    base.BaudRate = rate_of(cfgetospeed(&t));
    for (size_t i = 0; i < kSizes.size(); ++i)
        if ((t.c_cflag & CSIZE) == kSizes[i]) base.ByteSize = static_cast<uint8_t>(5 + i);
    // Bits that match no entry, such as PARODD without PARENB, leave this 0.
    base.Parity = 0;
    for (size_t i = 0; i < kParities.size(); ++i)
        if ((t.c_cflag & (PARENB | PARODD | CMSPAR)) == kParities[i]) base.Parity = static_cast<uint8_t>(i);
    base.StopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    base.Flags |= kFlagBinary;
    set_flag(base.Flags, kFlagParity, t.c_iflag & INPCK);
    set_flag(base.Flags, kFlagOutxCtsFlow, t.c_cflag & CRTSCTS);
    set_flag(base.Flags, kFlagOutX, t.c_iflag & IXON);
    set_flag(base.Flags, kFlagInX, t.c_iflag & IXOFF);
    // Without CRTSCTS a handshake left in base would be untrue, so 0x2000 in Flags drops to
    // disabled; an enabled RTS has no termios bit and stays as it was.
    if (t.c_cflag & CRTSCTS) {
        base.Flags = (base.Flags & ~(kControlMask << kRtsControlShift)) | (kControlHandshake << kRtsControlShift);
    } else if (rts_control(base) == kControlHandshake) {
        base.Flags &= ~(kControlMask << kRtsControlShift);
    }
    base.XonChar = static_cast<char>(t.c_cc[VSTART]);
    base.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
    return base;
}

}  // namespace korvel::serial
