/* The log of connections the sharing server turned away: wrong secrets, and connections displaced
 * or timed out before they gave one, counted by address and minute, so that however fast and from
 * however many addresses they come, the log grows by a few lines a minute. */
#ifndef CARDVANE_NETREFUSALLOG_H
#define CARDVANE_NETREFUSALLOG_H

#include <netinet/in.h>
#include <stdbool.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Addresses counted by name in a minute; the connections of any others are counted together. */
enum { RefusalLogAddresses = 16, RefusalLogMinuteMs = 60000 };

/* Why a connection was turned away. */
typedef enum RefusalKind {
    RefusedSecret,    /* it gave a wrong secret */
    RefusedDisplaced, /* a newcomer to a full door took its place before it gave one */
    RefusedTimedOut,  /* it gave none within the time-out */
    RefusalKinds
} RefusalKind;

typedef struct RefusalCount {
    bool used;
    in_addr_t address;
    unsigned long counts[RefusalKinds];
    long sinceMs;       /* the first refusal, on the monotonic clock: its minute starts there */
    time_t first, last; /* the first and last, on the wall clock */
} RefusalCount;

/* Where the lines go: one line at a time, without its line break. */
typedef void RefusalLogSink(const char* line, void* context);

typedef struct RefusalLog {
    RefusalCount named[RefusalLogAddresses];
    RefusalCount others;
    RefusalLogSink* sink;
    void* context;
} RefusalLog;

/* Counts one connection from address turned away at nowMs (monotonic) and wall (its time of day),
   once the lines of the counts whose minute has ended are written. */
void refusalLogNote(RefusalLog* log, RefusalKind kind, in_addr_t address, long nowMs, time_t wall);
/* When the first count's minute ends (monotonic ms), or -1 when nothing is counted. */
long refusalLogDue(const RefusalLog* log);
/* Writes a line for each count whose minute has ended by nowMs (every count when all is set)
   and forgets it. */
void refusalLogWrite(RefusalLog* log, long nowMs, bool all);

#ifdef __cplusplus
}
#endif

#endif
