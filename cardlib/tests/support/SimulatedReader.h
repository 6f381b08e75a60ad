// A card reader in software: it parses the library's frames in either protocol and answers them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct UsbTransport;

using Bytes = std::vector<uint8_t>;

class SimulatedReader {
public:
    enum class Protocol { Plain, Framed };
    struct Request {
        uint8_t sequence = 0;
        uint8_t command = 0;
        uint8_t functionIndex = 0;
        Bytes payload;
    };
    struct Reply {
        uint8_t status = 0;
        Bytes data;
    };
    struct Fragment {
        uint16_t identification = 0;
        uint16_t flagsAndOffset = 0;
        uint8_t kind = 0;
        uint32_t sequence = 0;
        size_t messageBytes = 0;
    };
    // No reply: the reader stays silent for this request.
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    static constexpr uint32_t HostAddress = 0xC0A80A01; // the library's default address
    static constexpr uint32_t ReaderAddress = 0xC0A80A02;

    explicit SimulatedReader(Protocol protocol);

    void setHandler(Handler handler);
    // Changes every reply frame before it goes out (to corrupt or reshape it).
    void setTamper(std::function<void(Bytes&)> tamper);
    void setSourceAddress(uint32_t address) { source_ = address; }
    // Protocol 1: this many readers answer every frame to all readers (a card check, a beep, a
    // code download, the broadcast), reader i from the source address + i, or from the address
    // the broadcast gave it. The handler runs once for all of them.
    void setReaderCount(int count) { readerCount_ = count; }
    static Bytes identityOf(int reader) { return {0x52, 0x44, 0x52, 0, 0, uint8_t(reader + 1)}; }
    // What the broadcast's address message gave each reader (0 while nothing).
    std::vector<uint32_t> assignedAddresses() const;
    // A reader that ignores link checks, or takes fragments without acknowledging them.
    void setAnswersLinkChecks(bool answers) { answersLinkChecks_ = answers; }
    void setAcknowledgesFragments(bool acknowledges) { acknowledgesFragments_ = acknowledges; }
    // In protocol 0 the link check is the lone byte 0x02, which a request could begin with: the
    // reader takes a lone 0x02 for one only when told to expect link checks.
    void setExpectsPlainLinkChecks(bool expects) { expectsPlainLinkChecks_ = expects; }

    // Takes bytes the library wrote; returns what the reader sends back.
    Bytes receive(const uint8_t* bytes, size_t length);

    // What the reader saw, in order.
    std::vector<Request> requests() const;
    std::vector<Bytes> frames() const;
    std::vector<Fragment> fragments() const;
    int linkChecks() const;

    // The reader's own framing, written apart from the library's.
    Bytes frameReply(const Request& request, const Reply& reply) const;
    Bytes frameMessage(const Bytes& message, uint8_t kind) const;
    Bytes frameMessageFrom(const Bytes& message, uint8_t kind, uint32_t source) const;
    static uint16_t crc(const uint8_t* bytes, size_t length);
    static uint16_t onesComplement(const Bytes& bytes);

private:
    Bytes takeFrames();
    Bytes answer(const Bytes& message, bool toAllReaders = false);
    Bytes answerBroadcast(const Bytes& message);
    uint32_t sourceOf(int reader) const;

    Protocol protocol_;
    uint32_t source_ = ReaderAddress;
    int readerCount_ = 1;
    std::map<int, uint32_t> assigned_;
    bool answersLinkChecks_ = true;
    bool acknowledgesFragments_ = true;
    bool expectsPlainLinkChecks_ = false;
    Handler handler_;
    std::function<void(Bytes&)> tamper_;
    Bytes input_;
    Bytes assembled_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<Bytes> frames_;
    std::vector<Fragment> fragments_;
    int linkChecks_ = 0;
};

// The reader behind the library's USB transport, in process: a read gets what the reader has
// answered so far, or fails at once.
class InProcessUsb {
public:
    explicit InProcessUsb(SimulatedReader& reader);
    ~InProcessUsb();
    std::vector<size_t> writeSizes() const { return writeSizes_; }
    // Bytes the reader has sent that nobody asked for (before a request).
    void pushUnrequested(const Bytes& bytes);

private:
    static int write(void* context, const uint8_t* bytes, size_t length, int timeoutMs);
    static int read(void* context, uint8_t* bytes, size_t length, int timeoutMs);
    static void discard(void* context);

    SimulatedReader& reader_;
    Bytes output_;
    std::vector<size_t> writeSizes_;
};

// The reader on the far side of a pseudo-terminal, answering from a thread of its own.
class PtyReader {
public:
    explicit PtyReader(SimulatedReader& reader);
    ~PtyReader();
    const std::string& devicePath() const { return path_; }
    int masterDescriptor() const { return master_; }
    // Writes bytes to the library's side at once, as a reader would that talks out of turn.
    void sendRaw(const Bytes& bytes);
    // Holds back every answer this long.
    void setReplyDelayMs(int delayMs) { delayMs_ = delayMs; }
    // Sends every answer a byte at a time, byte i after a pause of gapMs(i) milliseconds, as a
    // slow or stalling reader would; none sends answers whole.
    void setReplyPacing(std::function<int(size_t)> gapMs);

private:
    void serve();

    SimulatedReader& reader_;
    int master_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
    std::atomic<int> delayMs_{0};
    std::mutex pacingMutex_;
    std::function<int(size_t)> pacing_;
    std::thread thread_;
};
