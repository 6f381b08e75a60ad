/* The sharing server's door. Its only job is to keep connections that have not given the key
 * from using up the server: the key's 128 random bits keep guessers out, so every first message is
 * judged as soon as it has come whole, a right one handed to a serving thread and a wrong one
 * refused at once. The door holds a bounded number of connections without a verdict; a newcomer
 * to a full door takes the place of the one that came first, once what that one has sent is read:
 * a connection whose secret has come is judged, never displaced. */
#include "NetDoor.h"

#include "NetKey.h"
#include "NetLog.h"
#include "NetMessages.h"
#include "NetRefusalLog.h"

#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

/* The first message the server takes holds its code and a key; one of another length is wrong once
   its length is known. */
enum { FirstMessageCapacity = 1 + NetKeyLength };
/* Newcomers taken per round, so that the door reads the connections it holds between them. */
enum { NewcomersPerRound = 64 };

typedef struct Arrival {
    bool used;
    int socket;
    in_addr_t address;
    long since;    /* accepted; the first to come is the first displaced */
    long deadline; /* its whole first message must have come by then */
    size_t got;
    uint8_t frame[2 + FirstMessageCapacity];
} Arrival;

/* Set by netDoorStart, the door thread's own afterwards. */
static Arrival* arrivals;
static struct pollfd* polls;
static Arrival** polled;
static int places, placesLimit;
static int listener = -1, timeoutMs;
static const char* key;
static const volatile int* stopFlag;
static RefusalLog refusals;
static pthread_t thread;
static bool started;
/* The log's clock runs this many times as fast as the door's (tests of an hour of refusals). */
static long logClockRate = 1, nextLogClockRate = 1;
static long startedMs;

static long nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

/* The log's time at a time of the door's, and the door's time when the log's has come. */
static long logTime(long ms) {
    return startedMs + (ms - startedMs) * logClockRate;
}

static long doorTime(long logMs) {
    return startedMs + (logMs - startedMs + logClockRate - 1) / logClockRate;
}

void netDoorLogClockRate(long rate) {
    nextLogClockRate = rate > 0 ? rate : 1;
}

static void writeLogLine(const char* line, void* unused) {
    (void)unused;
    netLog("%s", line);
}

int netDoorPlaces(void) {
    long most = placesLimit > 0 && placesLimit < DoorMostPlaces ? placesLimit : DoorMostPlaces;
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        long share = ((long)limit.rlim_cur - DescriptorsLeftToTheHost) / 2;
        if (share < most) most = share;
    }
    return most < DoorLeastPlaces ? DoorLeastPlaces : (int)most;
}

/* A process starts with a soft limit of 1,024 descriptors on most systems, which would give the
   door 480 places; as servers do, it raises its soft limit toward the hard one, as far as the
   door's places need and no further. */
static void raiseDescriptorLimit(void) {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    rlim_t wanted = 2 * (rlim_t)DoorMostPlaces + DescriptorsLeftToTheHost;
    if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) wanted = limit.rlim_max;
    if (wanted <= limit.rlim_cur) return;
    limit.rlim_cur = wanted;
    (void)setrlimit(RLIMIT_NOFILE, &limit);
}

void netLimitDoorPlaces(int most) {
    placesLimit = most;
}

/* Into a socket of its own that has had nothing from the door: it goes at once, never waits. */
static void answerCode(int socket, uint8_t code) {
    (void)netSendAtOnce(socket, &code, 1);
}

static void closeArrival(Arrival* a) {
    close(a->socket);
    a->used = false;
}

static void judge(Arrival* a, size_t length) {
    const uint8_t* message = a->frame + 2;
    bool right =
        length >= 1 && message[0] == NetKeyGiven && netSameKey(message + 1, length - 1, key);
    if (right) {
        a->used = false;
        if (!netHandOver(a->socket)) {
            answerCode(a->socket, NetBusy);
            close(a->socket);
        }
        return;
    }
    answerCode(a->socket, NetNotAllowed);
    refusalLogNote(&refusals, RefusedSecret, a->address, logTime(nowMs()), time(NULL));
    closeArrival(a);
}

/* Takes all the socket holds of the first message (a single recv may bring only its length), and
   judges it once it is whole; a length other than a key's is judged at once. */
static void drain(Arrival* a) {
    while (a->used) {
        size_t want = 2;
        if (a->got >= 2) {
            size_t length = (size_t)a->frame[0] << 8 | a->frame[1];
            if (length != FirstMessageCapacity) {
                judge(a, 0);
                return;
            }
            want += length;
            if (a->got == want) {
                judge(a, length);
                return;
            }
        }
        ssize_t n = recv(a->socket, a->frame + a->got, want - a->got, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            closeArrival(a);
            return;
        }
        a->got += (size_t)n;
    }
}

/* The connection that came first among those the door holds, or NULL when it holds none. */
static Arrival* firstCome(void) {
    Arrival* first = NULL;
    for (int i = 0; i < places; ++i)
        if (arrivals[i].used && (!first || arrivals[i].since < first->since)) first = &arrivals[i];
    return first;
}

/* Frees a place by displacing the connection that came first, once what it sent is read: a whole
   secret there is judged instead, which frees its place too. False when the door holds none. */
static bool displaceFirstCome(void) {
    Arrival* first = firstCome();
    if (!first) return false;
    drain(first);
    if (first->used) {
        answerCode(first->socket, NetBusy);
        refusalLogNote(&refusals, RefusedDisplaced, first->address, logTime(nowMs()), time(NULL));
        closeArrival(first);
    }
    return true;
}

static Arrival* freePlace(void) {
    for (;;) {
        for (int i = 0; i < places; ++i)
            if (!arrivals[i].used) return &arrivals[i];
        (void)displaceFirstCome();
    }
}

/* Takes waiting connections in, each with what it has sent already. False when accept failed
   for want of descriptors with nothing left to displace. */
static bool admit(void) {
    for (int taken = 0; taken < NewcomersPerRound; ++taken) {
        struct sockaddr_in from = {0};
        socklen_t size = sizeof from;
        int client = accept4(listener, (struct sockaddr*)&from, &size, SOCK_CLOEXEC);
        if (client < 0 && (errno == EMFILE || errno == ENFILE)) {
            if (displaceFirstCome()) continue;
            return false;
        }
        if (client < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        /* A client that stops reading cannot hold a thread in a send for ever. */
        struct timeval wait = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        long now = nowMs();
        Arrival* a = freePlace();
        *a = (Arrival){.used = true,
                       .socket = client,
                       .address = from.sin_addr.s_addr,
                       .since = now,
                       .deadline = now + timeoutMs};
        drain(a);
    }
    return true;
}

static void* doorMain(void* unused) {
    (void)unused;
    long listenerPausedUntil = 0; /* after a failed accept (no descriptors left) */
    while (!*stopFlag) {
        long now = nowMs(), next = now + NetPollMs;
        refusalLogWrite(&refusals, logTime(now), false);
        long logDue = refusalLogDue(&refusals);
        if (logDue >= 0 && doorTime(logDue) < next) next = doorTime(logDue);
        int count = 0;
        if (now >= listenerPausedUntil) polls[count++] = (struct pollfd){listener, POLLIN, 0};
        for (int i = 0; i < places; ++i) {
            Arrival* a = &arrivals[i];
            if (!a->used) continue;
            if (now >= a->deadline) {
                /* One deadline for the whole first message. */
                refusalLogNote(&refusals, RefusedTimedOut, a->address, logTime(now), time(NULL));
                closeArrival(a);
                continue;
            }
            if (a->deadline < next) next = a->deadline;
            polled[count] = a;
            polls[count++] = (struct pollfd){a->socket, POLLIN, 0};
        }
        if (poll(polls, (nfds_t)count, next > now ? (int)(next - now) : 0) <= 0) continue;
        /* The connections held first, so that a secret that came is read before any newcomer. */
        bool listenerReady = false;
        for (int i = 0; i < count; ++i) {
            if (!polls[i].revents) continue;
            if (polls[i].fd == listener)
                listenerReady = true;
            else if (polled[i]->used && polled[i]->socket == polls[i].fd)
                drain(polled[i]);
        }
        if (listenerReady && !admit()) listenerPausedUntil = nowMs() + NetPollMs;
    }
    refusalLogWrite(&refusals, logTime(nowMs()), true);
    for (int i = 0; i < places; ++i)
        if (arrivals[i].used) closeArrival(&arrivals[i]);
    return NULL;
}

static void freeTables(void) {
    free(arrivals);
    free(polls);
    free(polled);
    arrivals = NULL;
    polls = NULL;
    polled = NULL;
}

bool netDoorStart(int listening, const char* theKey, int timeout, const volatile int* stop) {
    if (started || strlen(theKey) > NetKeyLength) return false;
    raiseDescriptorLimit();
    places = netDoorPlaces();
    if (places < DoorMostPlaces && (placesLimit <= 0 || places < placesLimit)) {
        /* The crowd that fills the door, every place taken for the whole time-out. */
        long perSecond = timeout > 0 ? places * 1000L / timeout : places;
        struct rlimit limit = {0, 0};
        (void)getrlimit(RLIMIT_NOFILE, &limit);
        netLog("the sharing server holds %d connections without a key, not %d, so a crowd of %ld "
               "connections a second fills them: its hard limit of open files (RLIMIT_NOFILE) is "
               "%llu; raise it to %d or more (ulimit -Hn as root, or LimitNOFILE= of its service)",
               places, DoorMostPlaces, perSecond, (unsigned long long)limit.rlim_max,
               2 * DoorMostPlaces + DescriptorsLeftToTheHost);
    }
    arrivals = calloc((size_t)places, sizeof *arrivals);
    polls = calloc((size_t)places + 1, sizeof *polls);
    polled = calloc((size_t)places + 1, sizeof *polled);
    listener = listening;
    key = theKey;
    timeoutMs = timeout;
    stopFlag = stop;
    memset(&refusals, 0, sizeof refusals);
    refusals.sink = writeLogLine;
    logClockRate = nextLogClockRate;
    startedMs = nowMs();
    started = arrivals && polls && polled && pthread_create(&thread, NULL, doorMain, NULL) == 0;
    if (!started) freeTables();
    return started;
}

void netDoorJoin(void) {
    if (!started) return;
    pthread_join(thread, NULL);
    started = false;
    freeTables();
}
