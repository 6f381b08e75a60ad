/* The reader shared over TCP. The door (NetDoor.c) takes every connection until it has given the
 * sharing key; each serving thread then takes one greeted client, and one client's requests at a
 * time run on the generic card functions. Every length that comes from the network is checked
 * against what arrived and against the buffers. */
#include "CardFile.h"
#include "NetDoor.h"
#include "NetKey.h"
#include "NetLog.h"
#include "NetMessages.h"
#include "cardvane.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <pthread.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

enum { MaxSlots = 100, NoHolder = -1, StatusReaderRefused = 50, StatusNoCard = 255 };
enum { CheckFunction = 1 };

typedef struct Slot {
    pthread_t thread;
    int client; /* -1 while free */
} Slot;

static int listener = -1;
static Slot slots[MaxSlots];
static int startedSlots;
static bool doorStarted;
static volatile int stopFlag;
static pthread_mutex_t serverLock = PTHREAD_MUTEX_INITIALIZER; /* slots, holder */
static pthread_cond_t slotWake = PTHREAD_COND_INITIALIZER;     /* a client handed to a slot */
static pthread_mutex_t readerLock = PTHREAD_MUTEX_INITIALIZER; /* one request on the reader */
static int holder = NoHolder;
static char serverKey[NetKeyLength + 1];
static int timeoutMs, idleMs, holdMs; /* taken from the environment by gen_net_init */
static unsigned long busyAnswers;     /* under serverLock: requests that found another holder */

static long nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

int gen_net_init(int port, int backlog) {
    static const char* const noServer = "no sharing server";
    if (listener >= 0) {
        netLog("%s started again: one already listens (gen_net_Close ends it)", noServer);
        return 1;
    }
    /* Only a key the library made keeps guessers out, and its check code tells a mistyped one. */
    const char* key = netUsableKey(noServer, "make a key with cardvane-key and give it to the "
                                             "server and every client");
    if (!key) return 1;
    if (port < 0 || port > 0xFFFF) {
        netLog("%s: port %d is outside 0 to 65535", noServer, port);
        return 1;
    }
    struct sockaddr_in address = {0};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)port);
    if (inet_pton(AF_INET, netBindAddress(), &address.sin_addr) != 1) {
        netLog("%s: CARDVANE_NET_ADDRESS is no IPv4 address such as 127.0.0.1", noServer);
        return 1;
    }
    /* Non-blocking: threads that all saw a connection race for it, and the losers go back to
       waiting instead of blocking in accept. */
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int on = 1;
    if (s >= 0) setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (s < 0 || bind(s, (struct sockaddr*)&address, sizeof address) != 0 ||
        listen(s, backlog > 0 ? backlog : 1) != 0) {
        netLog("%s: cannot listen on %s port %d (%s)", noServer, netBindAddress(), port,
               strerror(errno));
        if (s >= 0) close(s);
        return 1;
    }
    strcpy(serverKey, key);
    timeoutMs = netTimeoutMs();
    idleMs = netIdleMs();
    holdMs = netHoldMs();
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

/* Tells a served client why its connection ends, when it ends for a limit of the server: it goes
   only if the socket takes it at once (a holder that never reads has no room left). What the client
   sent meanwhile is read away first, so that the close ends the stream in order rather than with a
   reset that could overtake the word. */
static void tellWhyClosed(int client, uint8_t why) {
    uint8_t unread[NetMessageCapacity];
    int reads = 64; /* a holder that keeps sending is not read for ever */
    while (reads-- > 0 && recv(client, unread, sizeof unread, MSG_DONTWAIT) > 0) continue;
    (void)netSendAtOnce(client, &why, 1);
}

/* One greeted client, to its last message or until it stays silent for the idle limit, which
   ends its hold with its connection; so does a hold that has lasted the hold limit once another
   client asked for the reader, as a holder that keeps sending and never reads its answers is
   never silent. Each of those two is told to the client before the close. The greeting needs no
   reader: it goes before any request of another runs. */
static void serveClient(int slot, int client) {
    uint8_t message[NetMessageCapacity], answer[NetMessageCapacity];
    size_t length;
    answerWithName(client, NetGreeting);
    long heard = nowMs(), holdStart = -1;
    unsigned long busyAtHoldStart = 0;
    uint8_t closedFor = 0; /* the limit that ended the connection */
    for (;;) {
        long now = nowMs(), wait = idleMs - (now - heard);
        if (holdStart >= 0) {
            long holdLeft = holdMs - (now - holdStart);
            if (holdLeft <= 0 && busyAnswersSoFar() != busyAtHoldStart) {
                closedFor = NetHoldEnded;
                break;
            }
            /* Past the limit the hold is looked at again each poll, for a client that asks. */
            long look = holdLeft > 0 ? holdLeft : NetPollMs;
            if (look < wait) wait = look;
        }
        if (wait <= 0) {
            closedFor = NetIdleClosed;
            break;
        }
        NetReadResult r = netReadMessage(client, message, sizeof message, &length, (int)wait,
                                         timeoutMs, &stopFlag);
        if (r == NetReadIdle) continue; /* the limits are looked at again above */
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
    if (closedFor) tellWhyClosed(client, closedFor);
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

/* A greeted client goes to a free serving thread, if there is one. */
bool netHandOver(int client) {
    int chosen = -1;
    pthread_mutex_lock(&serverLock);
    for (int i = 0; i < startedSlots && chosen < 0; ++i)
        if (slots[i].client < 0) chosen = i;
    if (chosen >= 0) {
        slots[chosen].client = client;
        pthread_cond_broadcast(&slotWake);
    }
    pthread_mutex_unlock(&serverLock);
    return chosen >= 0;
}

int gen_net_Thread(int count) {
    if (listener < 0 || startedSlots > 0 || count < 1 || count > MaxSlots) return 1;
    stopFlag = 0;
    for (int i = 0; i < count; ++i) {
        slots[i].client = -1;
        if (pthread_create(&slots[i].thread, NULL, slotMain, (void*)(intptr_t)i) != 0) break;
        startedSlots = i + 1;
    }
    doorStarted = startedSlots == count && netDoorStart(listener, serverKey, timeoutMs, &stopFlag);
    return doorStarted ? 0 : 1;
}

int gen_net_Close(void) {
    stopFlag = 1;
    pthread_mutex_lock(&serverLock);
    pthread_cond_broadcast(&slotWake);
    for (int i = 0; i < startedSlots; ++i)
        if (slots[i].client >= 0) shutdown(slots[i].client, SHUT_RDWR);
    pthread_mutex_unlock(&serverLock);
    if (doorStarted) netDoorJoin();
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
