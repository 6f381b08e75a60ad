/* The reader shared over TCP. One door thread takes every connection until it has given the
 * shared secret, so that peers who never give it hold no serving thread and wrong guesses wait for
 * their refusal without holding up anyone else; each serving thread then takes one greeted client,
 * and one client's requests at a time run on the generic card functions. Every length that comes
 * from the network is checked against what arrived and against the buffers. Peers without the
 * secret never keep out one that has it: a full door makes room by closing the connection that
 * has waited longest without a verdict. */
#include "CardFile.h"
#include "NetMessages.h"
#include "cardvane.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

enum { MaxSlots = 100, NoHolder = -1, StatusReaderRefused = 50, StatusNoCard = 255 };
enum { CheckFunction = 1 };
/* Connections without a verdict on their secret, in all and from one address; a newcomer beyond
   either takes the place of one that has waited longest. The door's table also holds the
   refusals and the displaced waiting for their time, which are told early when it is full. */
enum { MaxGreetings = 16, MaxGreetingsPerAddress = 4, DoorCapacity = 64 };
/* A displaced connection hears "busy" this much later, so that a crowd that comes back as soon
   as it is told cannot displace others faster than a client's secret arrives. */
enum { DisplacedNoticeMs = 100 };
/* Addresses whose wrong secrets are counted; one quiet this long starts again from the first
   wait. */
enum { RememberedAddresses = 64, ForgetRefusalsMs = 600000 };

typedef struct Slot {
    pthread_t thread;
    int client; /* -1 while free */
} Slot;

typedef enum ArrivalState {
    ArrivalFree,
    ArrivalReading, /* its secret is on its way */
    ArrivalHeld,    /* its secret came while its address waits for an earlier refusal */
    ArrivalTelling, /* refused or displaced: told its answer when its time comes, then closed */
} ArrivalState;

typedef struct Arrival {
    ArrivalState state;
    int socket;
    in_addr_t address;
    long since; /* accepted */
    /* Its deadline. Reading: the end of its greeting; held: the end of the wait its address was
       in when the secret came, when it is judged at the latest; telling: when its answer goes. */
    long time;
    unsigned long order; /* held: when its secret came, in the door's count of secrets */
    uint8_t answer;      /* telling: 20 for a wrong secret, 18 for a connection displaced */
    size_t got;
    uint8_t frame[2 + NetMessageCapacity];
} Arrival;

typedef struct Guesser {
    in_addr_t address;
    unsigned refusals; /* in a row; 0 for a free entry */
    long waitUntil;    /* no secret from this address is judged before */
    long lastRefusal;
} Guesser;

static int listener = -1;
static Slot slots[MaxSlots];
static int startedSlots;
static pthread_t doorThread;
static bool doorStarted;
static volatile int stopFlag;
static pthread_mutex_t serverLock = PTHREAD_MUTEX_INITIALIZER; /* slots, holder */
static pthread_cond_t slotWake = PTHREAD_COND_INITIALIZER;     /* a client handed to a slot */
static pthread_mutex_t readerLock = PTHREAD_MUTEX_INITIALIZER; /* one request on the reader */
static int holder = NoHolder;
static char serverSecret[256];
static int timeoutMs, idleMs, holdMs, refusalMs; /* taken from the environment by gen_net_init */
static unsigned long busyAnswers; /* under serverLock: requests that found another holder */
/* The door thread's own. */
static Arrival arrivals[DoorCapacity];
static Guesser guessers[RememberedAddresses];
static unsigned long secretsCome;

static long nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

int gen_net_init(int port, int backlog) {
    const char* secret = netSecret();
    if (listener >= 0 || !secret || strlen(secret) >= sizeof serverSecret || port < 0 ||
        port > 0xFFFF)
        return 1;
    struct sockaddr_in address = {0};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)port);
    if (inet_pton(AF_INET, netBindAddress(), &address.sin_addr) != 1) return 1;
    /* Non-blocking: threads that all saw a connection race for it, and the losers go back to
       waiting instead of blocking in accept. */
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return 1;
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(s, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(s, backlog > 0 ? backlog : 1) != 0) {
        close(s);
        return 1;
    }
    strcpy(serverSecret, secret);
    timeoutMs = netTimeoutMs();
    idleMs = netIdleMs();
    holdMs = netHoldMs();
    refusalMs = netRefusalMs();
    memset(guessers, 0, sizeof guessers);
    listener = s;
    return 0;
}

/* The port the server listens on (0 when it does not): the host asked for port 0 to let the
   system choose. */
int gen_net_Port(void) {
    struct sockaddr_in address;
    socklen_t size = sizeof address;
    if (listener < 0 || getsockname(listener, (struct sockaddr*)&address, &size) != 0) return 0;
    return ntohs(address.sin_port);
}

static void answerCode(int client, uint8_t code) {
    (void)netWriteMessage(client, &code, 1);
}

static void answerWithName(int client, uint8_t code) {
    uint8_t message[1 + CardNameSlot];
    message[0] = code;
    size_t length = strnlen(g_szCurCardName, CardNameSlot - 1);
    memcpy(message + 1, g_szCurCardName, length);
    (void)netWriteMessage(client, message, length + 1);
}

/* Runs a well-formed request on the reader; the answer goes to answer, its length is returned. */
static size_t relay(const uint8_t* message, size_t length, uint8_t* answer) {
    uint8_t type = message[1];
    size_t commandLength = message[3], addressLength = message[4];
    size_t dataLength = (size_t)message[5] << 8 | message[6];
    size_t replyLength = (size_t)message[7] << 8 | message[8];
    int functionId = message[9];
    /* Zero-filled, as wide as the generic layer may read whatever the definition asks for. */
    uint8_t command[CARDVANE_MAX_COMMAND_BYTES] = {0}, address[CARDVANE_MAX_ADDRESS_BYTES] = {0};
    const uint8_t* at = message + NetRequestHeader;
    memcpy(command, at, commandLength);
    memcpy(address, at + commandLength, addressLength);
    const uint8_t* data = at + commandLength + addressLength;
    const uint8_t* name = data + dataLength;
    size_t nameLength = length - (size_t)(name - message);

    if (length > sizeof g_szBuff) return 0;
    memcpy(g_szBuff, message, length);
    /* A card byte other than present or absent keeps the last verdict. */
    if (gen_CheckCard(CheckFunction) != 0 || g_Status == StatusNoCard) {
        g_CheckCard = 0;
        answer[0] = NetNoCard;
        return 1;
    }
    if (g_Status == 0) {
        g_CheckCard = 1;
    } else if (!g_CheckCard) {
        answer[0] = NetNoCard;
        return 1;
    }
    size_t current = strnlen(g_szCurCardName, CardNameSlot - 1);
    if (nameLength != current || memcmp(name, g_szCurCardName, current) != 0) {
        answer[0] = NetWrongCard;
        memcpy(answer + 1, g_szCurCardName, current);
        return current + 1;
    }
    int failed;
    size_t answerLength = 1;
    if (type == NetPresent) {
        failed = gen_Authentication(functionId, command, address, data, (int)dataLength, answer + 1,
                                    (int)replyLength);
        answerLength = replyLength + 1;
    } else if (type == NetRead) {
        failed = gen_Read(functionId, command, address, answer + 1, (int)replyLength);
        answerLength = replyLength + 1;
    } else {
        failed = gen_Write(functionId, command, address, data, (int)dataLength);
    }
    if (!failed && g_Status == 0) return answer[0] = NetDone, answerLength;
    answer[0] = g_Status == StatusReaderRefused ? NetReaderRefused
                : g_Status == StatusNoCard      ? NetNoCard
                                                : NetReaderFailed;
    return 1;
}

/* The answer code for a request that cannot run, or NetDone when it is well formed: its parts
   must add up to exactly what arrived and fit the answer buffer. */
static uint8_t checkRequest(const uint8_t* message, size_t length) {
    if (length < NetRequestHeader) return NetMalformed;
    uint8_t type = message[1];
    if (type != NetPresent && type != NetRead && type != NetWrite) return NetUnknownRequest;
    size_t commandLength = message[3], addressLength = message[4];
    size_t dataLength = (size_t)message[5] << 8 | message[6];
    size_t replyLength = (size_t)message[7] << 8 | message[8];
    if (commandLength > NetMaxCommand || addressLength > NetMaxAddress) return NetMalformed;
    if ((type == NetRead && dataLength != 0) || (type == NetWrite && replyLength != 0))
        return NetMalformed;
    if (replyLength > NetMessageCapacity - 1) return NetMalformed;
    size_t fixed = NetRequestHeader + commandLength + addressLength + dataLength;
    if (fixed > length || length - fixed >= CardNameSlot) return NetMalformed;
    return NetDone;
}

static bool takeHold(int slot) {
    pthread_mutex_lock(&serverLock);
    bool mine = holder == NoHolder || holder == slot;
    if (mine) holder = slot;
    if (!mine) ++busyAnswers;
    pthread_mutex_unlock(&serverLock);
    return mine;
}

static unsigned long busyAnswersSoFar(void) {
    pthread_mutex_lock(&serverLock);
    unsigned long count = busyAnswers;
    pthread_mutex_unlock(&serverLock);
    return count;
}

static void releaseHold(int slot) {
    pthread_mutex_lock(&serverLock);
    if (holder == slot) holder = NoHolder;
    pthread_mutex_unlock(&serverLock);
}

/* One greeted client, to its last message or until it stays silent for the idle limit, which
   ends its hold with its connection; so does a hold that has lasted the hold limit once another
   client asked for the reader, as a holder that keeps sending and never reads its answers is
   never silent. The greeting needs no reader: it goes before any request of another runs. */
static void serveClient(int slot, int client) {
    uint8_t message[NetMessageCapacity], answer[NetMessageCapacity];
    size_t length;
    answerWithName(client, NetGreeting);
    long heard = nowMs(), holdStart = -1;
    unsigned long busyAtHoldStart = 0;
    for (;;) {
        long now = nowMs(), wait = idleMs - (now - heard);
        if (holdStart >= 0) {
            long holdLeft = holdMs - (now - holdStart);
            if (holdLeft <= 0 && busyAnswersSoFar() != busyAtHoldStart) break;
            /* Past the limit the hold is looked at again each poll, for a client that asks. */
            long look = holdLeft > 0 ? holdLeft : NetPollMs;
            if (look < wait) wait = look;
        }
        if (wait <= 0) break;
        NetReadResult r = netReadMessage(client, message, sizeof message, &length, (int)wait,
                                         timeoutMs, &stopFlag);
        if (r == NetReadIdle && nowMs() - heard < idleMs) continue;
        if (r == NetReadTooLong) answerCode(client, NetMalformed);
        if (r != NetReadWhole) break;
        heard = nowMs();
        if (length == 0) {
            answerCode(client, NetMalformed);
            continue;
        }
        if (message[0] == NetRelease) break;
        if (message[0] != NetRequest) {
            answerCode(client, NetUnknownRequest);
            continue;
        }
        uint8_t problem = checkRequest(message, length);
        if (problem != NetDone) {
            answerCode(client, problem);
            continue;
        }
        if (holdStart < 0) {
            /* A new hold: its clock starts, and only later requests for the reader contest it. */
            unsigned long busyBefore = busyAnswersSoFar();
            if (!takeHold(slot)) {
                answerCode(client, NetBusy);
                continue;
            }
            holdStart = heard;
            busyAtHoldStart = busyBefore;
        }
        pthread_mutex_lock(&readerLock);
        size_t answerLength = relay(message, length, answer);
        pthread_mutex_unlock(&readerLock);
        if (answerLength == 0) answer[0] = NetMalformed, answerLength = 1;
        if (netWriteMessage(client, answer, answerLength) != 0) break;
    }
    releaseHold(slot);
}

static void* slotMain(void* argument) {
    int slot = (int)(intptr_t)argument;
    pthread_mutex_lock(&serverLock);
    for (;;) {
        while (slots[slot].client < 0 && !stopFlag) pthread_cond_wait(&slotWake, &serverLock);
        if (stopFlag) break; /* gen_net_Close closes a client handed over but not served */
        int client = slots[slot].client;
        pthread_mutex_unlock(&serverLock);
        serveClient(slot, client);
        pthread_mutex_lock(&serverLock);
        slots[slot].client = -1;
        close(client);
    }
    pthread_mutex_unlock(&serverLock);
    return NULL;
}

/* The address's count of wrong secrets in a row, or NULL when it has none. */
static Guesser* findGuesser(in_addr_t address, long now) {
    for (int i = 0; i < RememberedAddresses; ++i) {
        Guesser* g = &guessers[i];
        if (g->refusals && now - g->lastRefusal > ForgetRefusalsMs) g->refusals = 0;
        if (g->refusals && g->address == address) return g;
    }
    return NULL;
}

/* A count for a new address, in a free entry or in place of the one refused longest ago. */
static Guesser* newGuesser(in_addr_t address) {
    Guesser* chosen = &guessers[0];
    for (int i = 0; i < RememberedAddresses && chosen->refusals; ++i)
        if (!guessers[i].refusals || guessers[i].lastRefusal < chosen->lastRefusal)
            chosen = &guessers[i];
    *chosen = (Guesser){.address = address};
    return chosen;
}

static void closeArrival(Arrival* a) {
    close(a->socket);
    a->state = ArrivalFree;
}

/* A greeted client goes to a free serving thread; with none free it hears "busy" at once. */
static void handOver(Arrival* a) {
    int chosen = -1;
    pthread_mutex_lock(&serverLock);
    for (int i = 0; i < startedSlots && chosen < 0; ++i)
        if (slots[i].client < 0) chosen = i;
    if (chosen >= 0) {
        slots[chosen].client = a->socket;
        pthread_cond_broadcast(&slotWake);
    }
    pthread_mutex_unlock(&serverLock);
    if (chosen >= 0) {
        a->state = ArrivalFree;
    } else {
        answerCode(a->socket, NetBusy);
        closeArrival(a);
    }
}

/* The verdict on a whole first message. A wrong one is answered only after a wait that doubles
   with each wrong one in a row from its address, and secrets from the address that come during
   the wait are judged when it ends, so that neither a refusal nor a greeting comes quicker. */
static void judge(Arrival* a, long now) {
    const uint8_t* message = a->frame + 2;
    size_t length = a->got - 2;
    bool right = length >= 1 && message[0] == NetSecret &&
                 netSameSecret(message + 1, length - 1, serverSecret);
    Guesser* g = findGuesser(a->address, now);
    if (right) {
        if (g) g->refusals = 0;
        handOver(a);
        return;
    }
    if (!g) g = newGuesser(a->address);
    ++g->refusals;
    long wait = refusalMs;
    for (unsigned i = 1; i < g->refusals && wait < NetMaxRefusalMs; ++i) wait *= 2;
    if (wait > NetMaxRefusalMs) wait = NetMaxRefusalMs;
    g->lastRefusal = now;
    g->waitUntil = now + wait;
    a->state = ArrivalTelling;
    a->answer = NetNotAllowed;
    a->time = now + wait;
    char text[INET_ADDRSTRLEN] = "?";
    struct in_addr from = {a->address};
    inet_ntop(AF_INET, &from, text, sizeof text);
    fprintf(stderr, "cardvane: wrong sharing secret from %s (%u in a row), refused after %ld ms\n",
            text, g->refusals, wait);
}

/* Whether the held secret is to be judged now: its address waits for no refusal, or the wait
   it came in has ended (a wrong secret judged since makes only later secrets wait longer). */
static bool judgedNow(const Arrival* a, long now) {
    if (now >= a->time) return true;
    const Guesser* g = findGuesser(a->address, now);
    return !g || now >= g->waitUntil;
}

/* Judges every held secret whose time has come, in the order the secrets came. */
static void judgeHeld(long now) {
    for (;;) {
        Arrival* first = NULL;
        for (int i = 0; i < DoorCapacity; ++i) {
            Arrival* a = &arrivals[i];
            if (a->state == ArrivalHeld && (!first || a->order < first->order) && judgedNow(a, now))
                first = a;
        }
        if (!first) return;
        judge(first, now);
    }
}

/* Takes what the connection sent of its first message. */
static void readArrival(Arrival* a, long now) {
    size_t want = 2;
    if (a->got >= 2) want += (size_t)a->frame[0] << 8 | a->frame[1];
    ssize_t n = recv(a->socket, a->frame + a->got, want - a->got, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) {
        closeArrival(a);
        return;
    }
    a->got += (size_t)n;
    if (a->got < 2) return;
    size_t length = (size_t)a->frame[0] << 8 | a->frame[1];
    if (length > NetMessageCapacity) {
        closeArrival(a);
    } else if (a->got == 2 + length) {
        const Guesser* g = findGuesser(a->address, now);
        a->state = ArrivalHeld;
        a->order = ++secretsCome;
        a->time = g && g->waitUntil > now ? g->waitUntil : now;
    }
}

static bool withoutVerdict(const Arrival* a) {
    return a->state == ArrivalReading || a->state == ArrivalHeld;
}

/* How many connections from the address wait without a verdict. */
static int waitingFrom(in_addr_t address) {
    int count = 0;
    for (int i = 0; i < DoorCapacity; ++i)
        count += withoutVerdict(&arrivals[i]) && arrivals[i].address == address;
    return count;
}

/* The connection without a verdict that a newcomer from address displaces, or NULL while the
   door has room: the longest waiting of the address when it has its most, else when the door has
   its most, the longest waiting of the address that has the most of them (so that a crowd from a
   few addresses, however fast it comes back, makes room before a lone client). */
static Arrival* displacedBy(in_addr_t address) {
    int waiting = 0, most = 0;
    for (int i = 0; i < DoorCapacity; ++i) waiting += withoutVerdict(&arrivals[i]);
    bool addressFull = waitingFrom(address) >= MaxGreetingsPerAddress;
    if (!addressFull && waiting < MaxGreetings) return NULL;
    Arrival* displaced = NULL;
    for (int i = 0; i < DoorCapacity; ++i) {
        Arrival* a = &arrivals[i];
        if (!withoutVerdict(a) || (addressFull && a->address != address)) continue;
        int count = addressFull ? 0 : waitingFrom(a->address);
        if (!displaced || count > most || (count == most && a->since < displaced->since))
            displaced = a, most = count;
    }
    return displaced;
}

/* The place for a connection from address. The one displaced hears "busy" a little later, but
   first what it has sent is read: a secret that came just now is judged rather than lost to a
   crowd that comes back as fast as it is closed. With no free place, the connection whose answer
   is due first is told at once: its verdict is given, and its address's next secret still waits. */
static Arrival* makeRoom(in_addr_t address, long now) {
    for (Arrival* displaced; (displaced = displacedBy(address)) != NULL;) {
        if (displaced->state == ArrivalReading) {
            readArrival(displaced, now);
            judgeHeld(now);
            if (displaced->state != ArrivalReading) continue;
        }
        displaced->state = ArrivalTelling;
        displaced->answer = NetBusy;
        displaced->time = now + DisplacedNoticeMs;
    }
    Arrival* first = NULL;
    for (int i = 0; i < DoorCapacity; ++i) {
        Arrival* a = &arrivals[i];
        if (a->state == ArrivalFree) return a;
        if (a->state == ArrivalTelling && (!first || a->time < first->time)) first = a;
    }
    answerCode(first->socket, first->answer);
    closeArrival(first);
    return first;
}

/* Takes the waiting connections into the door, with what each has sent already, so that a
   secret that came with its connection is judged before any later newcomer could take its place.
   At most a table's worth at a time: peers that come back as fast as they are displaced must not
   keep the door from reading the secrets of those already in. */
static bool admit(void) {
    for (int taken = 0; taken < DoorCapacity; ++taken) {
        struct sockaddr_in from = {0};
        socklen_t size = sizeof from;
        int client = accept4(listener, (struct sockaddr*)&from, &size, SOCK_CLOEXEC);
        if (client < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        /* A client that stops reading cannot hold a thread in a send for ever. */
        struct timeval wait = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        long now = nowMs();
        Arrival* room = makeRoom(from.sin_addr.s_addr, now);
        *room = (Arrival){.state = ArrivalReading,
                          .socket = client,
                          .address = from.sin_addr.s_addr,
                          .since = now,
                          .time = now + timeoutMs};
        readArrival(room, now);
        judgeHeld(now);
    }
    return true;
}

static void* doorMain(void* unused) {
    (void)unused;
    struct pollfd polls[1 + DoorCapacity];
    Arrival* polled[1 + DoorCapacity];
    long listenerPausedUntil = 0; /* after a failed accept (no descriptors left) */
    while (!stopFlag) {
        long now = nowMs(), next = now + NetPollMs;
        for (int i = 0; i < DoorCapacity; ++i) {
            Arrival* a = &arrivals[i];
            if (a->state == ArrivalReading && now >= a->time) {
                closeArrival(a); /* one deadline for the whole greeting */
            } else if (a->state == ArrivalTelling && now >= a->time) {
                answerCode(a->socket, a->answer);
                closeArrival(a);
            }
        }
        judgeHeld(now);
        for (int i = 0; i < DoorCapacity; ++i) {
            const Arrival* a = &arrivals[i];
            if (a->state == ArrivalHeld) {
                /* Its address's wait may end before the deadline, after a right secret. */
                const Guesser* g = findGuesser(a->address, now);
                long due = g && g->waitUntil < a->time ? g->waitUntil : a->time;
                if (due < next) next = due;
            } else if (a->state != ArrivalFree && a->time < next) {
                next = a->time;
            }
        }
        int count = 0;
        if (now >= listenerPausedUntil) polls[count++] = (struct pollfd){listener, POLLIN, 0};
        for (int i = 0; i < DoorCapacity; ++i)
            if (arrivals[i].state == ArrivalReading) {
                polled[count] = &arrivals[i];
                polls[count++] = (struct pollfd){arrivals[i].socket, POLLIN, 0};
            }
        if (poll(polls, (nfds_t)count, next > now ? (int)(next - now) : 0) <= 0) continue;
        for (int i = 0; i < count; ++i) {
            if (!polls[i].revents) continue;
            if (polls[i].fd == listener && !admit())
                listenerPausedUntil = nowMs() + NetPollMs;
            else if (polls[i].fd != listener && polled[i]->state == ArrivalReading &&
                     polled[i]->socket == polls[i].fd)
                readArrival(polled[i], nowMs());
        }
    }
    for (int i = 0; i < DoorCapacity; ++i)
        if (arrivals[i].state != ArrivalFree) closeArrival(&arrivals[i]);
    return NULL;
}

int gen_net_Thread(int count) {
    if (listener < 0 || startedSlots > 0 || count < 1 || count > MaxSlots) return 1;
    stopFlag = 0;
    for (int i = 0; i < count; ++i) {
        slots[i].client = -1;
        if (pthread_create(&slots[i].thread, NULL, slotMain, (void*)(intptr_t)i) != 0) break;
        startedSlots = i + 1;
    }
    doorStarted = startedSlots == count && pthread_create(&doorThread, NULL, doorMain, NULL) == 0;
    return doorStarted ? 0 : 1;
}

int gen_net_Close(void) {
    stopFlag = 1;
    pthread_mutex_lock(&serverLock);
    pthread_cond_broadcast(&slotWake);
    for (int i = 0; i < startedSlots; ++i)
        if (slots[i].client >= 0) shutdown(slots[i].client, SHUT_RDWR);
    pthread_mutex_unlock(&serverLock);
    if (doorStarted) pthread_join(doorThread, NULL);
    doorStarted = false;
    for (int i = 0; i < startedSlots; ++i) {
        pthread_join(slots[i].thread, NULL);
        if (slots[i].client >= 0) close(slots[i].client);
        slots[i].client = -1;
    }
    startedSlots = 0;
    holder = NoHolder;
    int result = 0;
    if (listener >= 0) result = close(listener);
    listener = -1;
    return result;
}
