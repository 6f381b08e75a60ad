// A memory card in the simulated reader: the functions of its section of info.inf, its memory,
// and a log of every transfer, so tests see the addresses and pieces the library chose.
#pragma once

#include "SimulatedReader.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SimulatedCard {
public:
    enum class Kind { Check, Read, Write, Erase, Authenticate };
    struct Function {
        int id;
        Kind kind;
        int addressWidth; // 0: the definition has no ADDRESS field
    };
    struct Transfer {
        int function = 0;
        Kind kind = Kind::Read;
        long address = -1; // -1 without address
        int length = 0;    // bytes read, written, erased, or sent to a presentation
        Bytes data;        // what a write or presentation sent
        bool operator==(const Transfer& other) const {
            return function == other.function && kind == other.kind && address == other.address &&
                   length == other.length && data == other.data;
        }
    };

    SimulatedCard(std::string name, uint8_t command, std::vector<Function> functions,
                  size_t memoryBytes);

    const std::string& name() const { return name_; }
    // The card's section of info.inf: function n has FUNC_INDEX n, lengths are 2 bytes wide.
    std::string section() const;
    // Answers a request of this card's command; nothing for other requests.
    std::optional<SimulatedReader::Reply> answer(const SimulatedReader::Request& request);

    Bytes memory;
    std::vector<Transfer> transfers;
    // What a presentation answers, by function (two zeros when not given).
    std::map<int, Bytes> presentationReplies;
    // The status of a transfer, decided before it touches the memory (0 by default).
    std::function<uint8_t(const Transfer&)> statusFor;
    uint8_t cardByte = 0;

private:
    std::string name_;
    uint8_t command_;
    std::vector<Function> functions_;
};

// A reader with the given cards: it takes every code download and answers the reader
// information query with infoValue in bytes 70 and 71.
class CardReaderHandler {
public:
    explicit CardReaderHandler(std::vector<SimulatedCard*> cards) : cards_(std::move(cards)) {}
    SimulatedReader::Handler handler();
    int downloads = 0;
    int infoQueries = 0;
    uint16_t infoValue = 768;
    // The definition file of all the cards, with an image for each in the folder.
    std::string definitions() const;

private:
    std::vector<SimulatedCard*> cards_;
};

// Shorthand for expected transfers.
SimulatedCard::Transfer readOf(int function, long address, int length);
SimulatedCard::Transfer writeOf(int function, long address, const Bytes& data);
SimulatedCard::Transfer eraseOf(int function, long address, int length);
