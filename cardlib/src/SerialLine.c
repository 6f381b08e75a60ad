/* Line settings of a serial device through termios2 (any baud rate), kept apart from <termios.h>.
 */
#include "SerialPort.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int setSerialLine(int descriptor, unsigned baudRate) {
    struct termios2 line;
    if (ioctl(descriptor, TCGETS2, &line) != 0) return SerialGetLineFailed;
    /* Raw bytes both ways: the reader's frames are binary and a Linux line is cooked by default. */
    line.c_iflag &= ~(tcflag_t)(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                IXOFF | IXANY | INPCK);
    line.c_oflag &= ~(tcflag_t)OPOST;
    line.c_lflag &= ~(tcflag_t)(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag &= ~(tcflag_t)(CSIZE | PARENB | CSTOPB | CBAUD | (CBAUD << IBSHIFT) | CRTSCTS);
    line.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    line.c_ispeed = baudRate;
    line.c_ospeed = baudRate;
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    if (ioctl(descriptor, TCSETS2, &line) != 0) return SerialSetLineFailed;
    return 0;
}
