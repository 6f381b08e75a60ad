// Crowds against the sharing server: connections that give no secret, opened at a steady rate
// and renewed as the server closes them, and guessers that send wrong secrets as fast as they are
// answered; each from the loopback addresses it is given.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class Flood {
public:
    // Silent connections send nothing; slow ones send the first byte of a length and no more.
    enum class Kind { Silent, Slow };
    // perSecond new connections, from the addresses in turn (host order, 127.x.y.z).
    Flood(int port, Kind kind, int perSecond, std::vector<uint32_t> from);
    ~Flood();
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    // Connections opened so far, renewals with them, and how many the server told 18.
    long opened() const { return opened_; }
    long toldBusy() const { return toldBusy_; }

private:
    void run(int port, Kind kind, int perSecond, std::vector<uint32_t> from);

    std::atomic<bool> stop_{false};
    std::atomic<long> opened_{0}, toldBusy_{0};
    std::thread thread_;
};

class Guessers {
public:
    // threads guessers, each keeping one wrong secret outstanding at a time, from the addresses
    // in turn, and waiting pauseMs after each answer (0: guessing as fast as it is answered).
    Guessers(int port, int threads, std::vector<uint32_t> from, int pauseMs = 0);
    ~Guessers();
    Guessers(const Guessers&) = delete;
    Guessers& operator=(const Guessers&) = delete;

    void stop();
    // Answers heard: 20 (refused), 17 (greeted) and anything else, the close without an answer
    // among them.
    long refused() const { return refused_; }
    long greeted() const { return greeted_; }
    long other() const { return other_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> refused_{0}, greeted_{0}, other_{0};
    std::atomic<unsigned> next_{0};
    std::vector<std::thread> threads_;
};

// count addresses 127.b.c.d from first on (host order), for crowds over many addresses.
std::vector<uint32_t> loopbackRange(uint32_t first, int count);

// Raises this process's descriptor limit to at least count (as far as the hard limit allows);
// whether it now is at least count.
bool descriptorsAtLeast(long count);
