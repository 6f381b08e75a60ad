/* Wrong sharing secrets counted by address and minute, one line for each. */
#include "NetRefusalLog.h"

#include <arpa/inet.h>

static void count(RefusalCount* c, in_addr_t address, long nowMs, time_t wall) {
    if (!c->used) *c = (RefusalCount){.used = true, .address = address, .sinceMs = nowMs,
                                      .first = wall};
    ++c->count;
    c->last = wall;
}

void refusalLogNote(RefusalLog* log, in_addr_t address, long nowMs, time_t wall, FILE* out) {
    refusalLogWrite(log, nowMs, false, out);
    RefusalCount* empty = NULL;
    for (int i = 0; i < RefusalLogAddresses; ++i) {
        RefusalCount* c = &log->named[i];
        if (c->used && c->address == address) {
            count(c, address, nowMs, wall);
            return;
        }
        if (!c->used && !empty) empty = c;
    }
    count(empty ? empty : &log->others, address, nowMs, wall);
}

static long dueOf(const RefusalCount* c, long due) {
    long end = c->sinceMs + RefusalLogMinuteMs;
    return c->used && (due < 0 || end < due) ? end : due;
}

long refusalLogDue(const RefusalLog* log) {
    long due = dueOf(&log->others, -1);
    for (int i = 0; i < RefusalLogAddresses; ++i) due = dueOf(&log->named[i], due);
    return due;
}

static bool writeCount(RefusalCount* c, bool other, long nowMs, bool all, FILE* out) {
    if (!c->used || (!all && nowMs < c->sinceMs + RefusalLogMinuteMs)) return false;
    char from[INET_ADDRSTRLEN + 16] = "other addresses", first[32], last[32];
    struct in_addr address = {c->address};
    if (!other) inet_ntop(AF_INET, &address, from, sizeof from);
    struct tm t;
    strftime(first, sizeof first, "%Y-%m-%d %H:%M:%S", localtime_r(&c->first, &t));
    strftime(last, sizeof last, "%Y-%m-%d %H:%M:%S", localtime_r(&c->last, &t));
    if (c->count == 1)
        fprintf(out, "cardvane: 1 wrong sharing secret from %s at %s\n", from, first);
    else
        fprintf(out, "cardvane: %lu wrong sharing secrets from %s between %s and %s\n", c->count,
                from, first, last);
    c->used = false;
    c->count = 0;
    return true;
}

void refusalLogWrite(RefusalLog* log, long nowMs, bool all, FILE* out) {
    bool wrote = writeCount(&log->others, true, nowMs, all, out);
    for (int i = 0; i < RefusalLogAddresses; ++i)
        wrote |= writeCount(&log->named[i], false, nowMs, all, out);
    if (wrote) fflush(out);
}
