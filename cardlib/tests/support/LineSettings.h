// Reads a serial line's settings as the kernel holds them (termios2), for the tests.
#pragma once

struct LineSettings {
    unsigned inputSpeed = 0;
    unsigned outputSpeed = 0;
    bool anySpeed = false; // the speed is given as a number, not a B-constant
    int dataBits = 0;
    bool parity = true;
    bool twoStopBits = true;
    bool raw = false;
};

bool readLineSettings(int descriptor, LineSettings& settings);
