/* Whole messages over a TCP stream, and the sharing settings. */
#include "NetMessages.h"

#include "NetKey.h"
#include "NetLog.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>

static long nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

/* Reads exactly count bytes by deadline (a time of nowMs; negative: until stop). */
static NetReadResult readBy(int socket, uint8_t* out, size_t count, long deadline,
                            const volatile int* stop) {
    size_t got = 0;
    while (got < count) {
        if (stop && *stop) return NetReadStopped;
        long left = deadline < 0 ? NetPollMs : deadline - nowMs();
        if (left <= 0) return NetReadTimedOut;
        struct pollfd p = {socket, POLLIN, 0};
        int ready = poll(&p, 1, left < NetPollMs ? (int)left : NetPollMs);
        if (ready < 0 && errno != EINTR) return NetReadClosed;
        if (ready <= 0) continue;
        ssize_t n = recv(socket, out + got, count - got, 0);
        if (n == 0) return NetReadClosed;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return NetReadClosed;
        }
        got += (size_t)n;
    }
    return NetReadWhole;
}

/* The second length byte and the body share the deadline of the message's first byte, so a
   peer that sends a byte at a time cannot stretch one message over several time-outs. */
NetReadResult netReadMessage(int socket, uint8_t* buffer, size_t capacity, size_t* length,
                             int idleMs, int timeoutMs, const volatile int* stop) {
    uint8_t prefix[2];
    NetReadResult r = readBy(socket, prefix, 1, idleMs < 0 ? -1 : nowMs() + idleMs, stop);
    if (r == NetReadTimedOut) return NetReadIdle;
    long deadline = nowMs() + timeoutMs;
    if (r == NetReadWhole) r = readBy(socket, prefix + 1, 1, deadline, stop);
    if (r != NetReadWhole) return r;
    size_t n = (size_t)prefix[0] << 8 | prefix[1];
    if (n > capacity || n > NetMessageCapacity) return NetReadTooLong;
    *length = n;
    return n == 0 ? NetReadWhole : readBy(socket, buffer, n, deadline, stop);
}

/* The message behind its length in frame (2 + NetMessageCapacity bytes); its size, 0 when too long.
 */
static size_t framed(const uint8_t* message, size_t length, uint8_t* frame) {
    if (length > NetMessageCapacity) return 0;
    frame[0] = (uint8_t)(length >> 8);
    frame[1] = (uint8_t)length;
    if (length) memcpy(frame + 2, message, length);
    return length + 2;
}

int netWriteMessage(int socket, const uint8_t* message, size_t length) {
    uint8_t frame[2 + NetMessageCapacity];
    size_t sent = 0, total = framed(message, length, frame);
    if (!total) return -1;
    while (sent < total) {
        ssize_t n = send(socket, frame + sent, total - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        sent += (size_t)n;
    }
    return 0;
}

int netSendAtOnce(int socket, const uint8_t* message, size_t length) {
    uint8_t frame[2 + NetMessageCapacity];
    size_t total = framed(message, length, frame);
    ssize_t n;
    do n = send(socket, frame, total, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return total && n == (ssize_t)total ? 0 : -1;
}

const char* netKeySetting(void) {
    const char* secret = getenv("CARDVANE_NET_SECRET");
    return secret && *secret ? secret : NULL;
}

const char* netUsableKey(const char* what, const char* remedy) {
    const char* key = netKeySetting();
    char why[512];
    NetKeyVerdict verdict = key ? netJudgeKey(key, why, sizeof why) : NetKeyRefused;
    if (!key)
        netLog("%s: CARDVANE_NET_SECRET is not set; %s", what, remedy);
    else if (verdict == NetKeyCopiedWith)
        netLog("%s: CARDVANE_NET_SECRET is no sharing key as it stands (%s); set it to the key "
               "alone, cvk_ and the 32 characters after it",
               what, why);
    else if (verdict == NetKeyRefused)
        netLog("%s: CARDVANE_NET_SECRET is no sharing key (%s); %s", what, why, remedy);
    else
        return key;
    return NULL;
}

const char* netBindAddress(void) {
    const char* address = getenv("CARDVANE_NET_ADDRESS");
    return address && *address ? address : "127.0.0.1";
}

/* A time in milliseconds from the environment: a whole number from 1 to most, else fallback. */
static int settingMs(const char* name, int fallback, long most) {
    const char* text = getenv(name);
    if (!text || !*text) return fallback;
    char* end;
    long value = strtol(text, &end, 10);
    return *end == 0 && value > 0 && value <= most ? (int)value : fallback;
}

int netTimeoutMs(void) {
    return settingMs("CARDVANE_NET_TIMEOUT_MS", NetDefaultTimeoutMs, 600000);
}

int netIdleMs(void) {
    return settingMs("CARDVANE_NET_IDLE_MS", NetDefaultIdleMs, 86400000);
}

int netHoldMs(void) {
    return settingMs("CARDVANE_NET_HOLD_MS", NetDefaultHoldMs, 86400000);
}

bool netSameKey(const uint8_t* given, size_t length, const char* key) {
    if (length == 0) return false;
    size_t expected = strlen(key);
    unsigned difference = length != expected;
    for (size_t i = 0; i < expected; ++i)
        difference |= (unsigned)(given[i < length ? i : 0] ^ (uint8_t)key[i]);
    return difference == 0;
}
