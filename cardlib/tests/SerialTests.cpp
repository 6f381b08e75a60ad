// The serial port and whole transactions against the simulated reader on a pseudo-terminal.
#include "Frames.h"
#include "Link.h"
#include "SerialPort.h"
#include "cardvane.h"
#include "support/LineSettings.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sys/ioctl.h>
#include <thread>

namespace {

using Protocol = SimulatedReader::Protocol;
using Clock = std::chrono::steady_clock;

// Waits until the library's side of the line holds at least count unread bytes.
bool waitForUnreadBytes(size_t count) {
    for (auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(2);) {
        int unread = 0;
        if (ioctl(serialPort.descriptor, FIONREAD, &unread) == 0 &&
            unread >= static_cast<int>(count))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class SerialLink : public ::testing::Test {
protected:
    void use(Protocol protocol) {
        gen_Close();
        pty.reset();
        g_ProtocolType = protocol == Protocol::Framed ? 1 : 0;
        reader = std::make_unique<SimulatedReader>(protocol);
        pty = std::make_unique<PtyReader>(*reader);
        ASSERT_TRUE(setSerialDevicePath(2, pty->devicePath().c_str()));
    }

    void SetUp() override {
        g_ConnectType = LinkSerial;
        g_Status = 0;
        ownAddress = SimulatedReader::HostAddress;
        readerAddress = 0;
        initFrameHeaders();
        // Short fixed waits keep the tests of silence fast.
        linkTimes = {100, 100, 100, 50, 100, 5, 100, 100};
        use(Protocol::Plain);
    }

    void TearDown() override {
        gen_Close();
        pty.reset();
        restoreLinkTimes();
        setSerialDevicePath(2, "/dev/ttyS1");
        g_ConnectType = LinkUsb;
        g_ProtocolType = 1;
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<PtyReader> pty;
};

} // namespace

// A port outside COM1 to COM4 opens COM1, a rate outside the list 115200 baud; so does ic_init.
TEST_F(SerialLink, PortsAndRatesOutsideTheListsOpenCom1At115200) {
    ASSERT_TRUE(setSerialDevicePath(1, pty->devicePath().c_str()));
    struct Case {
        int port;
        int rate;
        int portOpened;
        unsigned rateSet;
    };
    const Case cases[] = {{0, 9600, 1, 9600},   {5, 19200, 1, 19200}, {-1, 9600, 1, 9600},
                          {2, 4800, 2, 115200}, {2, 0, 2, 115200},    {2, 115201, 2, 115200},
                          {7, 4800, 1, 115200}};
    for (const Case& c : cases) {
        EXPECT_EQ(gen_Open(c.port, c.rate), 0) << c.port << " " << c.rate;
        EXPECT_TRUE(serialIsOpen(&serialPort)) << c.port << " " << c.rate;
        EXPECT_EQ(serialPort.portNumber, c.portOpened) << c.port << " " << c.rate;
        LineSettings line;
        ASSERT_TRUE(readLineSettings(pty->masterDescriptor(), line));
        EXPECT_EQ(line.outputSpeed, c.rateSet) << c.port << " " << c.rate;
        gen_Close();
    }
    EXPECT_FALSE(serialSelectPort(&serialPort, 5));
    EXPECT_EQ(serialPort.portNumber, 1);
    EXPECT_FALSE(serialSelectBaudRate(&serialPort, 4800));
    EXPECT_EQ(serialPort.baudRate, 115200u);

    g_ProtocolType = 0; // no broadcast: ic_init reports 0 and leaves the port open
    EXPECT_EQ(ic_init(7, 4800), 0);
    EXPECT_TRUE(serialIsOpen(&serialPort));
    EXPECT_EQ(serialPort.portNumber, 1);
    ic_exit(0);
    gen_SetCurCardName("");
    setSerialDevicePath(1, "/dev/ttyS0");
}

TEST_F(SerialLink, EveryRateIsSetOnTheLineWithEightDataBitsNoParityOneStopBit) {
    for (int rate : {9600, 14400, 19200, 28800, 38400, 57600, 115200}) {
        ASSERT_EQ(gen_Open(2, rate), 0) << rate;
        LineSettings line;
        ASSERT_TRUE(readLineSettings(pty->masterDescriptor(), line));
        EXPECT_EQ(line.outputSpeed, static_cast<unsigned>(rate));
        EXPECT_EQ(line.inputSpeed, static_cast<unsigned>(rate));
        EXPECT_EQ(line.dataBits, 8);
        EXPECT_FALSE(line.parity);
        EXPECT_FALSE(line.twoStopBits);
        EXPECT_TRUE(line.raw);
        gen_Close();
    }
}

TEST_F(SerialLink, OpenTwiceKeepsTheFirstPort) {
    ASSERT_TRUE(serialSelectPort(&serialPort, 2));
    ASSERT_EQ(serialOpen(&serialPort), 0);
    int descriptor = serialPort.descriptor;
    EXPECT_EQ(serialOpen(&serialPort), SerialNotOpen);
    EXPECT_EQ(serialPort.descriptor, descriptor);
    EXPECT_EQ(gen_Open(2, 9600), 1);
    EXPECT_TRUE(serialIsOpen(&serialPort));
}

TEST_F(SerialLink, MissingDeviceFailsToOpen) {
    ASSERT_TRUE(setSerialDevicePath(3, "/nonexistent/ttyCardvane"));
    EXPECT_EQ(gen_Open(3, 9600), 1);
    EXPECT_FALSE(serialIsOpen(&serialPort));
    setSerialDevicePath(3, "/dev/ttyS2");
}

TEST_F(SerialLink, ReadOnASilentLineTimesOut) {
    ASSERT_EQ(gen_Open(2, 9600), 0);
    uint8_t bytes[6];
    size_t got = 99;
    auto start = Clock::now();
    EXPECT_EQ(serialRead(&serialPort, bytes, 6, &got, 200), SerialReadTimedOut);
    long long elapsed = msSince(start);
    EXPECT_EQ(got, 0u);
    EXPECT_GE(elapsed, 190);
    EXPECT_LT(elapsed, 1000);
}

TEST_F(SerialLink, FullTransactionInBothProtocols) {
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        use(protocol);
        ASSERT_EQ(gen_Open(2, 115200), 0);
        reader->setHandler([](const SimulatedReader::Request& request) {
            Bytes data = request.payload;
            data.push_back(0x10); // a byte the line must not cook
            data.push_back(0x0D);
            return SimulatedReader::Reply{0, data};
        });
        uint8_t reply[5] = {};
        const uint8_t payload[] = {0x10, 0x10, 0x11};
        transact(0x31, 7, payload, sizeof payload, reply, sizeof reply, 1000);
        EXPECT_EQ(g_Status, 0);
        EXPECT_EQ(Bytes(reply, reply + 5), (Bytes{0x10, 0x10, 0x11, 0x10, 0x0D}));
        ASSERT_EQ(reader->requests().size(), 1u);
        EXPECT_EQ(reader->requests()[0].command, 0x31);
        EXPECT_EQ(reader->requests()[0].functionIndex, 7);
        EXPECT_EQ(reader->requests()[0].payload, Bytes(payload, payload + 3));
    }
}

TEST_F(SerialLink, FragmentedRequestOverTheSerialLink) {
    use(Protocol::Framed);
    ASSERT_EQ(gen_Open(2, 115200), 0);
    Bytes payload(1500);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i);
    reader->setHandler([](const SimulatedReader::Request& request) {
        return SimulatedReader::Reply{0,
                                      {static_cast<uint8_t>(request.payload.size() >> 8),
                                       static_cast<uint8_t>(request.payload.size())}};
    });
    uint8_t reply[2] = {};
    transact(0x32, 1, payload.data(), payload.size(), reply, 2, 1000);
    EXPECT_EQ(g_Status, 0);
    EXPECT_EQ((reply[0] << 8) | reply[1], 1500);
    ASSERT_EQ(reader->requests().size(), 1u);
    EXPECT_EQ(reader->requests()[0].payload, payload);
}

TEST_F(SerialLink, SilentReaderGivesStatus255AfterThreeTriesQuickly) {
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        use(protocol);
        ASSERT_EQ(gen_Open(2, 115200), 0);
        reader->setHandler([](const SimulatedReader::Request&) { return std::nullopt; });
        uint8_t reply[4];
        auto start = Clock::now();
        transact(0x20, 0, nullptr, 0, reply, sizeof reply, 30);
        EXPECT_EQ(g_Status, StatusNoAnswer);
        EXPECT_LT(msSince(start), 1000);
        auto requests = reader->requests();
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[0].sequence, requests[2].sequence);
    }
}

// A reader that answers before the library starts to wait: its reply must still be read.
TEST_F(SerialLink, ReplyThatArrivesBeforeTheWaitIsKept) {
    ASSERT_EQ(gen_Open(2, 115200), 0);
    const uint8_t message[] = {1, 0x20, 0, 0, 0, 0};
    ASSERT_EQ(sendFrame(message, sizeof message), 0);
    ASSERT_TRUE(waitForUnreadBytes(8));
    uint8_t frame[64];
    size_t length = 0;
    EXPECT_EQ(receiveFrame(frame, sizeof frame, 46, 200, &length), 0);
    EXPECT_EQ(length, 8u);
}

// Bytes a reader sent out of turn are gone before the next request goes out.
TEST_F(SerialLink, BytesBeforeTheRequestAreDiscarded) {
    ASSERT_EQ(gen_Open(2, 115200), 0);
    pty->sendRaw(reader->frameReply({0, 0x20, 0, {}}, {0x45, {9, 9}}));
    ASSERT_TRUE(waitForUnreadBytes(10));
    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {1, 2}};
    });
    uint8_t reply[2] = {};
    transact(0x20, 0, nullptr, 0, reply, sizeof reply, 1000);
    EXPECT_EQ(g_Status, 0);
    EXPECT_EQ(Bytes(reply, reply + 2), (Bytes{1, 2}));
}

// A reader that takes its time within the caller's time-out is heard on the first try.
TEST_F(SerialLink, SlowReaderWithinTheTimeOutIsHeard) {
    ASSERT_EQ(gen_Open(2, 115200), 0);
    pty->setReplyDelayMs(120);
    reader->setHandler([](const SimulatedReader::Request&) {
        return SimulatedReader::Reply{0, {7}};
    });
    uint8_t reply[1] = {};
    transact(0x20, 0, nullptr, 0, reply, 1, 500);
    EXPECT_EQ(g_Status, 0);
    EXPECT_EQ(reply[0], 7);
    EXPECT_EQ(reader->requests().size(), 1u);
}

// A header that announces more than the frame expected fails the try at once, and so does a body
// byte that keeps the line silent beyond its own wait, however long the body announced.
TEST_F(SerialLink, AnnouncedLengthsBeyondTheExpectedFrameFailAtOnce) {
    restoreLinkTimes();
    struct Case {
        const char* name;
        Protocol protocol;
        std::function<void(Bytes&)> tamper;
    };
    const Case cases[] = {
        {"100 data bytes announced, 4 sent", Protocol::Plain, [](Bytes& frame) { frame[5] = 100; }},
        {"0xFFFF announced, then silence", Protocol::Plain,
         [](Bytes& frame) {
             frame[4] = frame[5] = 0xFF;
             frame.resize(6);
         }},
        {"146 frame bytes announced, 50 sent", Protocol::Framed,
         [](Bytes& frame) { frame[3] = 146; }},
        {"0xFFFF frame bytes announced, then silence", Protocol::Framed,
         [](Bytes& frame) {
             frame[2] = frame[3] = 0xFF;
             frame.resize(40);
         }},
    };
    for (const Case& c : cases) {
        use(c.protocol);
        ASSERT_EQ(gen_Open(2, 115200), 0);
        reader->setHandler([](const SimulatedReader::Request&) {
            return SimulatedReader::Reply{0, {1, 2, 3, 4}};
        });
        reader->setTamper(c.tamper);
        uint8_t reply[4];
        auto start = Clock::now();
        transact(0x20, 0, nullptr, 0, reply, sizeof reply, 200);
        EXPECT_EQ(g_Status, StatusNoAnswer) << c.name;
        EXPECT_EQ(reader->requests().size(), 3u) << c.name;
        EXPECT_LT(msSince(start), 1500) << c.name;
    }
}

TEST_F(SerialLink, EveryBodyByteHasItsOwnWait) {
    restoreLinkTimes();
    for (Protocol protocol : {Protocol::Plain, Protocol::Framed}) {
        const size_t headerBytes = protocol == Protocol::Plain ? 6 : 40;
        struct Case {
            const char* name;
            std::function<int(size_t)> gapMs;
            bool heard;
        };
        const Case cases[] = {
            // Short gaps, well inside each byte's wait even on a loaded machine, that add up
            // to more than one wait.
            {"15 ms before every body byte", [=](size_t i) { return i >= headerBytes ? 15 : 0; },
             true},
            {"120 ms before one body byte",
             [=](size_t i) { return i == headerBytes + 3 ? 120 : 0; }, false},
        };
        for (const Case& c : cases) {
            use(protocol);
            ASSERT_EQ(gen_Open(2, 115200), 0);
            const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            // By value: the reader may still answer a late try after this case ends.
            reader->setHandler([data](const SimulatedReader::Request&) {
                return SimulatedReader::Reply{0, data};
            });
            pty->setReplyPacing(c.gapMs);
            Bytes reply(data.size());
            transact(0x20, 0, nullptr, 0, reply.data(), reply.size(), 500);
            EXPECT_EQ(g_Status, c.heard ? 0 : StatusNoAnswer) << c.name;
            // A reply given up is asked for again; on a loaded machine the late end of one
            // reply may take the place of the next try's, so the tries are not counted here.
            if (c.heard) {
                EXPECT_EQ(reader->requests().size(), 1u) << c.name;
            } else {
                EXPECT_GE(reader->requests().size(), 2u) << c.name;
            }
            if (c.heard) {
                EXPECT_EQ(reply, data) << c.name;
            }
        }
    }
}
