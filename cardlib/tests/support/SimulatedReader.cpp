// The simulated reader: frame parsing, fragment reassembly, replies, and its USB and pty
// transports.
#include "support/SimulatedReader.h"

#include "UsbLink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

uint16_t be16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

void put16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void put32(Bytes& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value >> 16));
    put16(out, static_cast<uint16_t>(value));
}

Bytes pseudoHeaderAndSegment(const Bytes& frame) {
    Bytes sum(frame.begin() + 12, frame.begin() + 20);
    sum.push_back(0);
    sum.push_back(frame[9]);
    put16(sum, static_cast<uint16_t>(frame.size() - 20));
    sum.insert(sum.end(), frame.begin() + 20, frame.end());
    return sum;
}

} // namespace

SimulatedReader::SimulatedReader(Protocol protocol) : protocol_(protocol) {
    handler_ = [](const Request& request) -> std::optional<Reply> {
        return Reply{0, request.payload};
    };
}

void SimulatedReader::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void SimulatedReader::setTamper(std::function<void(Bytes&)> tamper) {
    std::lock_guard lock(mutex_);
    tamper_ = std::move(tamper);
}

uint16_t SimulatedReader::crc(const uint8_t* bytes, size_t length) {
    uint16_t value = 0xFFFF;
    for (size_t i = 0; i < length; ++i) {
        value ^= static_cast<uint16_t>(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            value = static_cast<uint16_t>((value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1);
        if (bytes[i] == 0x10 && i + 1 < length && bytes[i + 1] == 0x10) ++i;
    }
    return value;
}

uint16_t SimulatedReader::onesComplement(const Bytes& bytes) {
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2)
        sum += (static_cast<uint32_t>(bytes[i]) << 8) | (i + 1 < bytes.size() ? bytes[i + 1] : 0);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

Bytes SimulatedReader::frameMessage(const Bytes& message, uint8_t kind) const {
    return frameMessageFrom(message, kind, source_);
}

Bytes SimulatedReader::frameMessageFrom(const Bytes& message, uint8_t kind, uint32_t source) const {
    Bytes frame{0x45, 0};
    put16(frame, static_cast<uint16_t>(40 + message.size()));
    put16(frame, 0);
    put16(frame, 0);
    frame.push_back(32);
    frame.push_back(6);
    put16(frame, 0);
    put32(frame, source);
    put32(frame, HostAddress);
    uint16_t headerSum = onesComplement(frame);
    frame[10] = static_cast<uint8_t>(headerSum >> 8);
    frame[11] = static_cast<uint8_t>(headerSum);
    put32(frame, 0);
    put32(frame, 0);
    put32(frame, 1);
    frame.push_back(0x50);
    frame.push_back(kind);
    put16(frame, 0xFFFF);
    put16(frame, 0);
    put16(frame, 0);
    frame.insert(frame.end(), message.begin(), message.end());
    uint16_t segmentSum = onesComplement(pseudoHeaderAndSegment(frame));
    frame[36] = static_cast<uint8_t>(segmentSum >> 8);
    frame[37] = static_cast<uint8_t>(segmentSum);
    return frame;
}

Bytes SimulatedReader::frameReply(const Request& request, const Reply& reply) const {
    Bytes message{request.sequence, request.command, request.functionIndex, reply.status};
    put16(message, static_cast<uint16_t>(reply.data.size()));
    message.insert(message.end(), reply.data.begin(), reply.data.end());
    if (protocol_ == Protocol::Framed) return frameMessage(message, 1);
    put16(message, crc(message.data(), message.size()));
    return message;
}

uint32_t SimulatedReader::sourceOf(int reader) const {
    auto found = assigned_.find(reader);
    return found != assigned_.end() ? found->second : source_ + static_cast<uint32_t>(reader);
}

std::vector<uint32_t> SimulatedReader::assignedAddresses() const {
    std::lock_guard lock(mutex_);
    std::vector<uint32_t> addresses(static_cast<size_t>(readerCount_), 0);
    for (const auto& [reader, address] : assigned_)
        addresses[static_cast<size_t>(reader)] = address;
    return addresses;
}

Bytes SimulatedReader::answer(const Bytes& message, bool toAllReaders) {
    if (message.size() < 6) return {};
    Request request{message[0], message[1], message[2], Bytes(message.begin() + 6, message.end())};
    requests_.push_back(request);
    std::optional<Reply> reply = handler_(request);
    if (!reply) return {};
    Bytes out;
    for (int reader = 0; reader < (toAllReaders ? readerCount_ : 1); ++reader) {
        Bytes frame = frameReply(request, *reply);
        if (protocol_ == Protocol::Framed) {
            Bytes replyMessage(frame.begin() + 40, frame.end());
            frame = frameMessageFrom(replyMessage, 1, sourceOf(reader));
        }
        if (tamper_) tamper_(frame);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

// The find message (the lone byte 5) and the address message (command 71) of the broadcast.
Bytes SimulatedReader::answerBroadcast(const Bytes& message) {
    Bytes out;
    if (message.size() == 1) {
        for (int reader = 0; reader < readerCount_; ++reader) {
            Bytes found{0, 5, 0, 0, 0, 6};
            Bytes identity = identityOf(reader);
            found.insert(found.end(), identity.begin(), identity.end());
            Bytes frame = frameMessageFrom(found, 1, sourceOf(reader));
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    }
    requests_.push_back(
        {message[0], message[1], message[2], Bytes(message.begin() + 6, message.end())});
    for (int reader = 0; reader < readerCount_; ++reader) {
        Bytes identity = identityOf(reader);
        for (size_t at = 6; at + 10 <= message.size(); at += 10) {
            if (!std::equal(identity.begin(), identity.end(),
                            message.begin() + static_cast<long>(at)))
                continue;
            const uint8_t* address = &message[at + 6];
            assigned_[reader] = (static_cast<uint32_t>(be16(address)) << 16) | be16(address + 2);
            Bytes confirm{message[0], message[1], 0, 0, 0, 6};
            confirm.insert(confirm.end(), identity.begin(), identity.end());
            Bytes frame = frameMessageFrom(confirm, 1, assigned_[reader]);
            if (tamper_) tamper_(frame);
            out.insert(out.end(), frame.begin(), frame.end());
        }
    }
    return out;
}

Bytes SimulatedReader::takeFrames() {
    Bytes out;
    for (;;) {
        if (protocol_ == Protocol::Plain) {
            if (expectsPlainLinkChecks_ && input_.size() == 1 && input_[0] == 0x02) {
                input_.clear();
                ++linkChecks_;
                if (answersLinkChecks_) out.push_back(0x10);
                break;
            }
            if (input_.size() < 6) break;
            size_t length = be16(&input_[4]) + 8u;
            if (input_.size() < length) break;
            Bytes frame(input_.begin(), input_.begin() + length);
            input_.erase(input_.begin(), input_.begin() + length);
            frames_.push_back(frame);
            if (crc(frame.data(), length - 2) != be16(&frame[length - 2])) continue;
            Bytes reply = answer(Bytes(frame.begin(), frame.end() - 2));
            out.insert(out.end(), reply.begin(), reply.end());
            continue;
        }
        if (input_.size() < 40) break;
        size_t total = be16(&input_[2]);
        if (total < 40) {
            input_.clear();
            break;
        }
        if (input_.size() < total) break;
        Bytes frame(input_.begin(), input_.begin() + total);
        input_.erase(input_.begin(), input_.begin() + total);
        frames_.push_back(frame);
        if (onesComplement(Bytes(frame.begin(), frame.begin() + 20)) != 0 ||
            onesComplement(pseudoHeaderAndSegment(frame)) != 0)
            continue;
        uint8_t kind = frame[33];
        uint16_t flags = be16(&frame[6]);
        Bytes message(frame.begin() + 40, frame.end());
        uint32_t sequence = (static_cast<uint32_t>(be16(&frame[24])) << 16) | be16(&frame[26]);
        fragments_.push_back({be16(&frame[4]), flags, kind, sequence, message.size()});
        if (kind == 2) {
            ++linkChecks_;
            if (!answersLinkChecks_) continue;
            Bytes ready = frameMessage({0x10}, 1);
            out.insert(out.end(), ready.begin(), ready.end());
            continue;
        }
        if (flags & 0x3FFF) {
            size_t offset = (flags & 0x1FFFu) * 8u;
            if (assembled_.size() < offset + message.size())
                assembled_.resize(offset + message.size());
            std::copy(message.begin(), message.end(), assembled_.begin() + offset);
            if (flags & 0x2000) {
                if (!acknowledgesFragments_) continue;
                Bytes ack = frameMessage({0, 0, 0, 0, 0, 0}, 1);
                out.insert(out.end(), ack.begin(), ack.end());
                continue;
            }
            message.swap(assembled_);
            assembled_.clear();
        }
        if ((kind == 0 && message.size() == 1 && message[0] == 5) ||
            (message.size() >= 6 && message[1] == 71)) {
            Bytes reply = answerBroadcast(message);
            out.insert(out.end(), reply.begin(), reply.end());
            continue;
        }
        Bytes reply = answer(message, kind == 3);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

Bytes SimulatedReader::receive(const uint8_t* bytes, size_t length) {
    std::lock_guard lock(mutex_);
    input_.insert(input_.end(), bytes, bytes + length);
    return takeFrames();
}

std::vector<SimulatedReader::Request> SimulatedReader::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<Bytes> SimulatedReader::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<SimulatedReader::Fragment> SimulatedReader::fragments() const {
    std::lock_guard lock(mutex_);
    return fragments_;
}

int SimulatedReader::linkChecks() const {
    std::lock_guard lock(mutex_);
    return linkChecks_;
}

InProcessUsb::InProcessUsb(SimulatedReader& reader) : reader_(reader) {
    UsbTransport transport{this, &InProcessUsb::write, &InProcessUsb::read, &InProcessUsb::discard};
    setUsbTransport(&transport);
}

InProcessUsb::~InProcessUsb() {
    setUsbTransport(nullptr);
}

void InProcessUsb::pushUnrequested(const Bytes& bytes) {
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

int InProcessUsb::write(void* context, const uint8_t* bytes, size_t length, int) {
    auto* self = static_cast<InProcessUsb*>(context);
    self->writeSizes_.push_back(length);
    Bytes reply = self->reader_.receive(bytes, length);
    self->output_.insert(self->output_.end(), reply.begin(), reply.end());
    return 0;
}

int InProcessUsb::read(void* context, uint8_t* bytes, size_t length, int) {
    auto* self = static_cast<InProcessUsb*>(context);
    if (self->output_.size() < length) return 1;
    std::copy(self->output_.begin(), self->output_.begin() + length, bytes);
    self->output_.erase(self->output_.begin(), self->output_.begin() + length);
    return 0;
}

void InProcessUsb::discard(void* context) {
    static_cast<InProcessUsb*>(context)->output_.clear();
}

PtyReader::PtyReader(SimulatedReader& reader) : reader_(reader) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    path_ = ptsname(master_);
    if (pipe(wake_) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this] { serve(); });
}

PtyReader::~PtyReader() {
    char stop = 1;
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    close(master_);
}

void PtyReader::sendRaw(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<size_t>(count);
        } else {
            pollfd entry{master_, POLLOUT, 0};
            poll(&entry, 1, 100);
        }
    }
}

void PtyReader::serve() {
    for (;;) {
        pollfd entries[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        poll(entries, 2, -1);
        if (entries[1].revents) return;
        if (!(entries[0].revents & POLLIN)) {
            // The library has not opened its side (or closed it): nothing to read yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        uint8_t buffer[4096];
        ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0) continue;
        Bytes reply = reader_.receive(buffer, static_cast<size_t>(count));
        if (reply.empty()) continue;
        if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        std::function<int(size_t)> pacing;
        {
            std::lock_guard lock(pacingMutex_);
            pacing = pacing_;
        }
        if (!pacing) {
            sendRaw(reply);
            continue;
        }
        for (size_t i = 0; i < reply.size(); ++i) {
            if (int gap = pacing(i); gap > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(gap));
            sendRaw({reply[i]});
        }
    }
}

void PtyReader::setReplyPacing(std::function<int(size_t)> gapMs) {
    std::lock_guard lock(pacingMutex_);
    pacing_ = std::move(gapMs);
}
