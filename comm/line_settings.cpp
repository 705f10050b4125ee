// The kernel's own termios2 interface; this file must not see <termios.h>,
// whose struct and constants clash with it.
#include "comm/line_settings.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

#include <cerrno>
#include <cstdlib>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace tav {
namespace {

constexpr uint8_t kRtsCts = 0x02;
constexpr uint8_t kXonXoff = 0x04;

bool SizeBits(uint8_t byteSize, tcflag_t& bits) {
    switch (byteSize) {
        case 5:
            bits = CS5;
            return true;
        case 6:
            bits = CS6;
            return true;
        case 7:
            bits = CS7;
            return true;
        case 8:
            bits = CS8;
            return true;
        default:
            return false;
    }
}

bool ParityBits(uint8_t code, tcflag_t& bits) {
    switch (code) {
        case 0:
            bits = 0;
            return true;
        case 1:
            bits = PARENB | PARODD;
            return true;
        case 2:
            bits = PARENB;
            return true;
        case 3:
            bits = PARENB | PARODD | CMSPAR;
            return true;
        case 4:
            bits = PARENB | CMSPAR;
            return true;
        default:
            return false;
    }
}

// The device may round a speed to what its clock divides to; a UART copes
// with about 2 % either way, more is a speed the device refuses.
bool SpeedAccepted(uint32_t asked, uint32_t got) {
    const uint64_t diff = asked > got ? asked - got : got - asked;
    return diff * 100 <= static_cast<uint64_t>(asked) * 2;
}

}  // namespace

int ApplyLineSettings(int fd, const LineSettings& settings) {
    tcflag_t sizeBits = 0;
    tcflag_t parityBits = 0;
    if (settings.baud == 0 || !SizeBits(settings.byteSize, sizeBits) ||
        !ParityBits(settings.parityCode, parityBits) ||
        (settings.stopBitsCode != 0 && settings.stopBitsCode != 2)) {
        return EINVAL;
    }

    termios2 tio{};
    if (ioctl(fd, TCGETS2, &tio) != 0) return errno;

    // Binary transfer: no translation, no echo, no signals, reads return
    // what is there (the port layer waits with poll).
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                     IXANY | IGNPAR | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &=
        ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= sizeBits | parityBits | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    if (parityBits != 0) tio.c_iflag |= INPCK;
    if (settings.stopBitsCode == 2) tio.c_cflag |= CSTOPB;
    if (settings.flow & kRtsCts) tio.c_cflag |= CRTSCTS;
    if (settings.flow & kXonXoff) tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tio.c_ispeed = settings.baud;
    tio.c_ospeed = settings.baud;
    if (ioctl(fd, TCSETS2, &tio) != 0) return errno;

    termios2 now{};
    if (ioctl(fd, TCGETS2, &now) != 0) return errno;
    if (!SpeedAccepted(settings.baud, now.c_ospeed)) return EINVAL;
    return 0;
}

uint32_t DeviceSpeed(int fd) {
    termios2 tio{};
    if (ioctl(fd, TCGETS2, &tio) != 0) return 0;
    return tio.c_ospeed;
}

}  // namespace tav
