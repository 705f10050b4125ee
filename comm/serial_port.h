#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The program's serial ports, addressed by port number (1 = COM1 … 9 = COM9;
// −1 or 0 = none). Every operation on a port that is not open does nothing
// and returns its failure value. A port may be read by one thread while
// another writes it; callers arrange exclusive request/reply exchanges
// through the link flags.
//
// Ports are opened exclusively (a second open of the device by another
// process fails, except for root) and run raw 8-bit, no parity, one stop
// bit. DTR is raised after set-up, DTR and RTS are dropped on close. The
// DTR/DSR handshake bit has no equivalent on this system: it is kept, DTR
// stays raised while the port is open and DSR is not watched. A device that
// has gone away (the far end hung up) makes reads and writes fail at once
// and PendingInput return 0, so a caller that polls never spins on it.
//
// "COMn" is the device named on the line "COMn=PATH" of devices.txt in the
// program folder ('#' starts a comment), else /dev/ttyS{n-1}.

namespace tav {

inline constexpr int kPortSlots = 10;

// Flow-control bits of the next open.
inline constexpr uint8_t kFlowDtrDsr = 0x01;
inline constexpr uint8_t kFlowRtsCts = 0x02;
inline constexpr uint8_t kFlowXonXoff = 0x04;

// The baud rate of the next open (set by callers just before OpenPort).
void SetPendingBaudRate(uint32_t baud);
// The flow control of the next open (initially RTS/CTS).
void SetPendingFlowControl(uint8_t flow);

// Speed index 0..8 of the settings → baud rate (2400 … 256000); 0 outside.
uint32_t BaudRateOfIndex(int index);

// The device path that port `n` maps to (devices.txt, or /dev/ttyS{n-1}).
std::string PortDevicePath(int16_t n);

// 1 on success, 0 on failure (logged: the system code, then the device
// path tried; also each line of devices.txt that is not understood). After a
// failure the caller closes n.
int OpenPort(int16_t n);
// Opens port n again with the settings of its last successful open, logging
// nothing: for a device that went away and is looked for again. 1 on
// success; on failure 0 and the slot is left closed.
int ReopenPort(int16_t n);
// True when port n is open but its device has gone away: it hung up (the
// far end closed, a USB adapter was unplugged) or reports EIO or ENODEV.
// The port stays open until the caller closes it.
bool PortDeviceGone(int16_t n);
// Nonzero on success: applies the record's line settings to the device.
int SetupConnection(int16_t n);
// 1 if the port was open, else 0.
int ClosePort(int16_t n);
// Bytes read: fewer than `count` (possibly 0) when no byte arrives for 1 s,
// or after count + 1 seconds in all.
int ReadPort(int16_t n, void* buffer, std::size_t count);
// 1 on success, 0 on failure.
int WritePort(int16_t n, const void* bytes, std::size_t count);
// Received bytes waiting (low 16 bits), 0 if none or no port.
int PendingInput(int16_t n);
void FlushInput(int16_t n);
int SendText(int16_t n, const char* text);
int SendLine(int16_t n, const char* text);      // text + CR
int SendLineCrLf(int16_t n, const char* text);  // text + CR LF
// 0 = line read (CR replaced by NUL, LF dropped), −1 = capacity reached
// without CR, −2 = a byte did not arrive (about 2 s).
int ReadLineCr(int16_t n, char* buffer, std::size_t capacity);
void WaitSeconds(int seconds);

// True while port n is open (for tests and the enable rules).
bool IsPortOpen(int16_t n);
// The speed the device of port n runs at, 0 when the port is not open.
uint32_t DeviceBaudRate(int16_t n);

}  // namespace tav
