// A memory card in the simulated reader: its definition, memory and transfer log.
#include "SimulatedCard.h"

#include "CodeImage.h"

#include <algorithm>
#include <cstdio>

namespace {

long addressOf(const Bytes& payload, int width) {
    if (width == 0) return -1;
    long value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | payload[static_cast<size_t>(i)];
    return value;
}

int lengthAt(const Bytes& payload, size_t at) {
    return payload[at] << 8 | payload[at + 1];
}

} // namespace

SimulatedCard::SimulatedCard(std::string name, uint8_t command, std::vector<Function> functions,
                             size_t memoryBytes)
    : memory(memoryBytes, 0), name_(std::move(name)), command_(command),
      functions_(std::move(functions)) {}

std::string SimulatedCard::section() const {
    std::string text = "[" + name_ + "]\n";
    char head[96];
    for (const Function& f : functions_) {
        std::snprintf(head, sizeof head, "ID=%d FUNC_INDEX=0x%02X CMDTOMSR=0x%02X ", f.id, f.id,
                      command_);
        std::string fields;
        int count = 0;
        auto add = [&](const std::string& field) {
            char number[16];
            std::snprintf(number, sizeof number, " $%02d", ++count);
            fields += number + field;
        };
        if (f.kind != Kind::Check && f.addressWidth > 0)
            add("ADDRESS:a:" + std::to_string(f.addressWidth));
        if (f.kind == Kind::Write || f.kind == Kind::Authenticate) add("SENDBUFF:d:0");
        if (f.kind == Kind::Write || f.kind == Kind::Erase) add("SENDBUFF_LEN:n:=2");
        if (f.kind == Kind::Read) add("RECBUFF_LEN:r:=2");
        text +=
            head + std::string("SEND(") + std::to_string(count) + ")" + fields + " TIMEOUT=100\n";
    }
    return text + "END\n";
}

std::optional<SimulatedReader::Reply>
SimulatedCard::answer(const SimulatedReader::Request& request) {
    if (request.command != command_) return std::nullopt;
    auto f = std::find_if(functions_.begin(), functions_.end(),
                          [&](const Function& g) { return g.id == request.functionIndex; });
    if (f == functions_.end()) return SimulatedReader::Reply{0x45, {}};
    if (f->kind == Kind::Check) return SimulatedReader::Reply{0, {cardByte}};
    const Bytes& p = request.payload;
    size_t width = static_cast<size_t>(f->addressWidth);
    Transfer t{f->id, f->kind, addressOf(p, f->addressWidth), 0, {}};
    int replyLength = 0;
    if (f->kind == Kind::Read) {
        t.length = replyLength = lengthAt(p, width);
    } else if (f->kind == Kind::Erase) {
        t.length = lengthAt(p, width);
    } else {
        // A write ends in its length; a presentation sends no reply length.
        size_t tail = f->kind == Kind::Write ? 2 : 0;
        t.data.assign(p.begin() + static_cast<long>(width), p.end() - static_cast<long>(tail));
        t.length = static_cast<int>(t.data.size());
    }
    transfers.push_back(t);
    uint8_t status = statusFor ? statusFor(t) : 0;
    if (status != 0) return SimulatedReader::Reply{status, {}};
    SimulatedReader::Reply reply{0, Bytes(static_cast<size_t>(replyLength), 0)};
    // A function without address reads from the start of the memory.
    long first = t.address < 0 ? 0 : t.address;
    auto at = [&](long i) -> uint8_t& {
        static uint8_t beyond;
        return i >= 0 && static_cast<size_t>(i) < memory.size() ? memory[static_cast<size_t>(i)]
                                                                : beyond;
    };
    switch (f->kind) {
    case Kind::Read:
        for (int i = 0; i < replyLength; ++i) reply.data[static_cast<size_t>(i)] = at(first + i);
        break;
    case Kind::Write:
        for (int i = 0; i < t.length; ++i) at(t.address + i) = t.data[static_cast<size_t>(i)];
        break;
    case Kind::Erase:
        for (int i = 0; i < t.length; ++i) at(t.address + i) = 0xFF;
        break;
    case Kind::Authenticate: {
        // The library takes what it asked for from a longer reply.
        auto given = presentationReplies.find(f->id);
        reply.data = given != presentationReplies.end() ? given->second : Bytes{0, 0};
        break;
    }
    case Kind::Check:
        break;
    }
    return reply;
}

SimulatedReader::Handler CardReaderHandler::handler() {
    return
        [this](const SimulatedReader::Request& request) -> std::optional<SimulatedReader::Reply> {
            if (request.command == DownloadCommand) {
                ++downloads;
                return SimulatedReader::Reply{0, {}};
            }
            if (request.command == 3) {
                ++infoQueries;
                Bytes info(72, 0);
                info[70] = static_cast<uint8_t>(infoValue >> 8);
                info[71] = static_cast<uint8_t>(infoValue);
                return SimulatedReader::Reply{0, info};
            }
            for (SimulatedCard* card : cards_)
                if (auto reply = card->answer(request)) return reply;
            return SimulatedReader::Reply{0x45, {}};
        };
}

std::string CardReaderHandler::definitions() const {
    std::string text = "% CARDSERIES=END:X %%";
    for (const SimulatedCard* card : cards_) text += " CARDTYPE=" + card->name() + ":c.hex:100";
    text += " CARDTYPE=END:x\n";
    for (const SimulatedCard* card : cards_) text += card->section();
    return text;
}

SimulatedCard::Transfer readOf(int function, long address, int length) {
    return {function, SimulatedCard::Kind::Read, address, length, {}};
}

SimulatedCard::Transfer writeOf(int function, long address, const Bytes& data) {
    return {function, SimulatedCard::Kind::Write, address, static_cast<int>(data.size()), data};
}

SimulatedCard::Transfer eraseOf(int function, long address, int length) {
    return {function, SimulatedCard::Kind::Erase, address, length, {}};
}
