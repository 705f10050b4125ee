#pragma once

#include <cstdint>

// The line settings of an open serial device, applied through the Linux
// arbitrary-speed interface so that every speed of the speed table (14400,
// 56000, 128000 and 256000 too) is asked for exactly.

namespace tav {

struct LineSettings {
    uint32_t baud = 9600;
    uint8_t byteSize = 8;
    uint8_t parityCode = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t stopBitsCode = 0;  // 0 one, 1 one and a half, 2 two
    uint8_t flow = 0;          // kFlowDtrDsr | kFlowRtsCts | kFlowXonXoff
};

// Raw 8-bit transfer with the settings' speed, framing and flow control.
// RTS/CTS becomes the device's hardware handshake, XON/XOFF its software
// handshake on input and output (XON 0x11, XOFF 0x13). DTR/DSR handshaking
// has no equivalent here: the bit is kept by the caller, DTR is simply held
// raised while the port is open and DSR is not watched.
// Returns 0, or the system error code: the device's own, or EINVAL when it
// refuses the settings (a speed it cannot run within 2 %, one and a half
// stop bits, a byte size other than 5..8).
int ApplyLineSettings(int fd, const LineSettings& settings);

// The output speed the device reports, 0 when it cannot be read.
uint32_t DeviceSpeed(int fd);

}  // namespace tav
