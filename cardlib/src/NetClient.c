/* The client side of reader sharing: one connection to a server, its greeting, and requests that
 * run on the server's reader. A connection that ends says why to every request until the next
 * connect: the server's word (busy, not allowed, idle, hold ended) or, without one, the server
 * lost. */
#include "CardFile.h"
#include "NetKey.h"
#include "NetMessages.h"
#include "cardvane.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <stdbool.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static int server = -1;
static pthread_mutex_t clientLock = PTHREAD_MUTEX_INITIALIZER; /* the socket and the greeting */
static bool greetingTaken;
/* Under clientLock: why there is no connection, 0 while there is one. */
static uint8_t closedBecause = NetServerLost;
static pthread_t greetingThread;
static bool greetingThreadStarted;

/* Closes the connection for why, unless an earlier word since the connect says why already. */
static void closeConnection(uint8_t why) {
    if (server >= 0) close(server);
    __atomic_store_n(&server, -1, __ATOMIC_SEQ_CST);
    g_Connect = 0;
    if (!closedBecause) closedBecause = why;
}

int gen_netclient_init(const char* serverAddress, int port) {
    /* A mistyped key is told here, not by a refusal of the server's; the requests then say what
       the server would have said, that the client needs its key, since no retry can mend it. */
    const char* key = netUsableKey("no sharing connection",
                                   "set it to the server's key (cardvane-key makes one)");
    if (!key) {
        pthread_mutex_lock(&clientLock);
        if (server < 0) closedBecause = NetNotAllowed;
        pthread_mutex_unlock(&clientLock);
        return 1;
    }
    if (!serverAddress || port <= 0 || port > 0xFFFF) return 1;
    struct sockaddr_in address = {0};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)port);
    if (inet_pton(AF_INET, serverAddress, &address.sin_addr) != 1) return 1;
    pthread_mutex_lock(&clientLock);
    int result = 1;
    if (server < 0) {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        uint8_t message[1 + NetKeyLength];
        message[0] = NetKeyGiven;
        memcpy(message + 1, key, NetKeyLength);
        if (s >= 0 && connect(s, (struct sockaddr*)&address, sizeof address) == 0 &&
            netWriteMessage(s, message, sizeof message) == 0) {
            __atomic_store_n(&server, s, __ATOMIC_SEQ_CST);
            greetingTaken = false;
            closedBecause = 0;
            g_Connect = 1;
            result = 0;
        } else if (s >= 0) {
            close(s);
        }
    }
    pthread_mutex_unlock(&clientLock);
    return result;
}

/* Takes the server's first message once, with the lock held. */
static void takeGreeting(void) {
    if (greetingTaken || server < 0) return;
    uint8_t message[NetMessageCapacity];
    size_t length;
    int timeoutMs = netTimeoutMs();
    greetingTaken = true;
    if (netReadMessage(server, message, sizeof message, &length, timeoutMs, timeoutMs, NULL) !=
            NetReadWhole ||
        length == 0) {
        g_WorkFlag = 0;
        closeConnection(NetServerLost);
        return;
    }
    g_WorkFlag = message[0] == NetGreeting || message[0] == NetDone;
    if (!g_WorkFlag) {
        /* 20 refused, 18 every serving thread taken: the server closed. */
        closeConnection(message[0]);
        return;
    }
    if (message[0] == NetGreeting && length - 1 < CardNameSlot) {
        memcpy(g_szCurCardName, message + 1, length - 1);
        g_szCurCardName[length - 1] = 0;
    }
}

static void* greetingMain(void* unused) {
    (void)unused;
    pthread_mutex_lock(&clientLock);
    takeGreeting();
    pthread_mutex_unlock(&clientLock);
    return NULL;
}

int gen_netclient_Thread(void) {
    pthread_mutex_lock(&clientLock);
    int result = 1;
    if (server >= 0 && !greetingThreadStarted &&
        pthread_create(&greetingThread, NULL, greetingMain, NULL) == 0) {
        greetingThreadStarted = true;
        result = 0;
    }
    pthread_mutex_unlock(&clientLock);
    return result;
}

/* A word the server sent unasked, before it closed (idle, hold ended), or the close alone: either
   ends the connection. False when nothing came. */
static bool closedMeanwhile(void) {
    struct pollfd p = {server, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    uint8_t word[NetMessageCapacity];
    size_t length = 0;
    int timeoutMs = netTimeoutMs();
    bool told = netReadMessage(server, word, sizeof word, &length, timeoutMs, timeoutMs, NULL) ==
                    NetReadWhole &&
                length > 0 && word[0] != NetDone;
    closeConnection(told ? word[0] : NetServerLost);
    return true;
}

/* One request and its answer (at most NetMessageCapacity bytes); -1 when there is no connection
   or it ended, closedBecause telling why. */
static int exchange(const uint8_t* request, size_t length, uint8_t* answer, size_t* answerLength) {
    pthread_mutex_lock(&clientLock);
    takeGreeting();
    int result = -1;
    if (server >= 0 && !closedMeanwhile()) {
        NetReadResult r = NetReadClosed;
        if (netWriteMessage(server, request, length) == 0) {
            int timeoutMs = netTimeoutMs();
            r = netReadMessage(server, answer, NetMessageCapacity, answerLength, timeoutMs,
                               timeoutMs, NULL);
        }
        bool whole = r == NetReadWhole && *answerLength > 0;
        /* The server closed for a limit as the request went. */
        if (whole && (answer[0] == NetIdleClosed || answer[0] == NetHoldEnded))
            closeConnection(answer[0]);
        else if (whole)
            result = 0;
        else
            closeConnection(NetServerLost);
    }
    pthread_mutex_unlock(&clientLock);
    return result;
}

/* Why there is no connection, 0 while there is one. */
static uint8_t whyClosed(void) {
    pthread_mutex_lock(&clientLock);
    uint8_t why = server >= 0 ? 0 : closedBecause ? closedBecause : NetServerLost;
    pthread_mutex_unlock(&clientLock);
    return why;
}

/* The answer's first byte decides: 0 succeeds; a wrong card makes the server's card current. */
static int takeAnswer(const uint8_t* answer, size_t length) {
    if (answer[0] == NetDone) {
        g_WorkFlag = 1;
        return 0;
    }
    if (answer[0] == NetWrongCard && length - 1 < CardNameSlot) {
        memcpy(g_szCurCardName, answer + 1, length - 1);
        g_szCurCardName[length - 1] = 0;
        g_WorkFlag = 1;
    }
    return 1;
}

int gen_netclient_Data(const unsigned char* request, int length, unsigned char* answer) {
    if (!request || !answer || length < 1 || length > NetMessageCapacity) return 1;
    size_t answerLength;
    if (exchange(request, (size_t)length, answer, &answerLength) != 0) {
        answer[0] = whyClosed();
        return 1;
    }
    return takeAnswer(answer, answerLength);
}

static int request(uint8_t type, int functionId, const unsigned char* command, int commandLength,
                   const unsigned char* address, int addressLength, const unsigned char* data,
                   int dataLength, unsigned char* reply, int replyLength) {
    g_NetErr = 0;
    /* The greeting names the server's card, which the request must carry. */
    pthread_mutex_lock(&clientLock);
    takeGreeting();
    pthread_mutex_unlock(&clientLock);
    uint8_t closed = whyClosed();
    if (closed) {
        g_NetErr = closed;
        return 1;
    }
    size_t name = strnlen(g_szCurCardName, CardNameSlot - 1);
    if (commandLength < 0 || commandLength > NetMaxCommand || addressLength < 0 ||
        addressLength > NetMaxAddress || dataLength < 0 || replyLength < 0 ||
        replyLength > NetMessageCapacity - 1 || (commandLength && !command) ||
        (addressLength && !address) || (dataLength && !data) || (replyLength && !reply) ||
        (size_t)NetRequestHeader + (size_t)commandLength + (size_t)addressLength +
                (size_t)dataLength + name >
            NetMessageCapacity)
        return 1;
    uint8_t message[NetMessageCapacity], answer[NetMessageCapacity];
    uint8_t header[NetRequestHeader] = {NetRequest,
                                        type,
                                        1,
                                        (uint8_t)commandLength,
                                        (uint8_t)addressLength,
                                        (uint8_t)(dataLength >> 8),
                                        (uint8_t)dataLength,
                                        (uint8_t)(replyLength >> 8),
                                        (uint8_t)replyLength,
                                        (uint8_t)functionId};
    size_t n = 0;
    memcpy(message, header, sizeof header);
    n += sizeof header;
    if (commandLength) memcpy(message + n, command, (size_t)commandLength);
    n += (size_t)commandLength;
    if (addressLength) memcpy(message + n, address, (size_t)addressLength);
    n += (size_t)addressLength;
    if (dataLength) memcpy(message + n, data, (size_t)dataLength);
    n += (size_t)dataLength;
    memcpy(message + n, g_szCurCardName, name);
    n += name;
    size_t answerLength;
    if (exchange(message, n, answer, &answerLength) != 0) {
        g_NetErr = whyClosed();
        return 1;
    }
    if (takeAnswer(answer, answerLength) != 0) {
        g_NetErr = answer[0];
        return 1;
    }
    /* A success must carry exactly the reply asked for. */
    if (answerLength != (size_t)replyLength + 1) {
        g_NetErr = NetMalformed;
        return 1;
    }
    if (replyLength) memcpy(reply, answer + 1, (size_t)replyLength);
    return 0;
}

int gen_netclient_Read(int functionId, const unsigned char* command, int commandLength,
                       const unsigned char* address, int addressLength, unsigned char* reply,
                       int replyLength) {
    return request(NetRead, functionId, command, commandLength, address, addressLength, NULL, 0,
                   reply, replyLength);
}

int gen_netclient_Write(int functionId, const unsigned char* command, int commandLength,
                        const unsigned char* address, int addressLength, const unsigned char* data,
                        int dataLength) {
    return request(NetWrite, functionId, command, commandLength, address, addressLength, data,
                   dataLength, NULL, 0);
}

int gen_netclient_Authen(int functionId, const unsigned char* command, int commandLength,
                         const unsigned char* address, int addressLength, const unsigned char* data,
                         int dataLength, unsigned char* reply, int replyLength) {
    return request(NetPresent, functionId, command, commandLength, address, addressLength, data,
                   dataLength, reply, replyLength);
}

int gen_netclient_close(void) {
    /* Wakes a greeting thread that waits for the server with the lock held. */
    int open = __atomic_load_n(&server, __ATOMIC_SEQ_CST);
    if (open >= 0) shutdown(open, SHUT_RDWR);
    pthread_mutex_lock(&clientLock);
    bool joinGreeting = greetingThreadStarted;
    greetingThreadStarted = false;
    pthread_mutex_unlock(&clientLock);
    if (joinGreeting) pthread_join(greetingThread, NULL);
    pthread_mutex_lock(&clientLock);
    int result = server >= 0 ? close(server) : 0;
    __atomic_store_n(&server, -1, __ATOMIC_SEQ_CST);
    g_Connect = 0;
    closedBecause = NetServerLost;
    pthread_mutex_unlock(&clientLock);
    return result == 0 ? 0 : 1;
}
