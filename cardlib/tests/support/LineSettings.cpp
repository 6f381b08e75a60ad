// termios2 read-back of a line, kept apart from <termios.h> as the kernel header demands.
#include "support/LineSettings.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool readLineSettings(int descriptor, LineSettings& settings) {
    struct termios2 line;
    if (ioctl(descriptor, TCGETS2, &line) != 0) return false;
    settings.inputSpeed = line.c_ispeed;
    settings.outputSpeed = line.c_ospeed;
    settings.anySpeed = (line.c_cflag & CBAUD) == BOTHER;
    switch (line.c_cflag & CSIZE) {
    case CS5:
        settings.dataBits = 5;
        break;
    case CS6:
        settings.dataBits = 6;
        break;
    case CS7:
        settings.dataBits = 7;
        break;
    default:
        settings.dataBits = 8;
        break;
    }
    settings.parity = (line.c_cflag & PARENB) != 0;
    settings.twoStopBits = (line.c_cflag & CSTOPB) != 0;
    settings.raw = !(line.c_lflag & (ICANON | ECHO | ISIG)) && !(line.c_iflag & (ICRNL | IXON)) &&
                   !(line.c_oflag & OPOST);
    return true;
}
