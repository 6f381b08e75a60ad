/* Connections the sharing server turned away, counted by address and minute, one line for each. */
#include "NetRefusalLog.h"

#include <arpa/inet.h>
#include <stdio.h>

static void count(RefusalCount* c, RefusalKind kind, in_addr_t address, long nowMs, time_t wall) {
    if (!c->used)
        *c = (RefusalCount){.used = true, .address = address, .sinceMs = nowMs, .first = wall};
    ++c->counts[kind];
    c->last = wall;
}

void refusalLogNote(RefusalLog* log, RefusalKind kind, in_addr_t address, long nowMs, time_t wall) {
    refusalLogWrite(log, nowMs, false);
    RefusalCount* empty = NULL;
    for (int i = 0; i < RefusalLogAddresses; ++i) {
        RefusalCount* c = &log->named[i];
        if (c->used && c->address == address) {
            count(c, kind, address, nowMs, wall);
            return;
        }
        if (!c->used && !empty) empty = c;
    }
    count(empty ? empty : &log->others, kind, address, nowMs, wall);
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

static void writeCount(RefusalLog* log, RefusalCount* c, bool other, long nowMs, bool all) {
    if (!c->used || (!all && nowMs < c->sinceMs + RefusalLogMinuteMs)) return;
    char from[INET_ADDRSTRLEN + 16] = "other addresses", first[32], last[32];
    struct in_addr address = {c->address};
    if (!other) inet_ntop(AF_INET, &address, from, sizeof from);
    struct tm t;
    strftime(first, sizeof first, "%Y-%m-%d %H:%M:%S", localtime_r(&c->first, &t));
    strftime(last, sizeof last, "%Y-%m-%d %H:%M:%S", localtime_r(&c->last, &t));
    /* "3 wrong sharing secrets, 1 connection displaced before its secret and 40 that sent none in
       time from 127.0.0.5 between ...". */
    static const char* const singular[RefusalKinds] = {"wrong sharing secret",
                                                       "connection displaced before its secret",
                                                       "connection that sent no secret in time"};
    static const char* const plural[RefusalKinds] = {"wrong sharing secrets",
                                                     "connections displaced before their secret",
                                                     "connections that sent no secret in time"};
    unsigned long total = 0;
    int kinds = 0, written = 0;
    for (int k = 0; k < RefusalKinds; ++k) {
        total += c->counts[k];
        kinds += c->counts[k] > 0;
    }
    char line[384];
    size_t length = 0;
    for (int k = 0; k < RefusalKinds; ++k) {
        if (!c->counts[k]) continue;
        ++written;
        const char* separator = written == 1 ? "" : written == kinds ? " and " : ", ";
        length += (size_t)snprintf(line + length, sizeof line - length, "%s%lu %s", separator,
                                   c->counts[k], c->counts[k] == 1 ? singular[k] : plural[k]);
    }
    if (total == 1)
        snprintf(line + length, sizeof line - length, " from %s at %s", from, first);
    else
        snprintf(line + length, sizeof line - length, " from %s between %s and %s", from, first,
                 last);
    *c = (RefusalCount){0};
    if (log->sink) log->sink(line, log->context);
}

void refusalLogWrite(RefusalLog* log, long nowMs, bool all) {
    writeCount(log, &log->others, true, nowMs, all);
    for (int i = 0; i < RefusalLogAddresses; ++i)
        writeCount(log, &log->named[i], false, nowMs, all);
}
