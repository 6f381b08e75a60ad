/* The sharing server's door: one thread that takes every connection until it has given the sharing
 * key, so that peers without it hold none of the serving threads. */
#ifndef CARDVANE_NETDOOR_H
#define CARDVANE_NETDOOR_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Connections without a verdict the door holds at most, and at least however few descriptors
   the process may open. */
enum { DoorMostPlaces = 4096, DoorLeastPlaces = 16, DescriptorsLeftToTheHost = 64 };

/* Starts the door on listener (non-blocking) until *stop is set; false when it could not. */
bool netDoorStart(int listener, const char* key, int timeoutMs, const volatile int* stop);
/* Waits for a started door to end; it closes the connections it holds and writes what its log
   still counts. */
void netDoorJoin(void);
/* The places a door started now has: DoorMostPlaces, fewer when the process may not open twice
   as many descriptors (half are left for the host and the served clients). */
int netDoorPlaces(void);
/* For tests of a full door: at most this many places from the next start (0: no limit). */
void netLimitDoorPlaces(int most);
/* For tests of the log over hours: from the next start, the log's minute passes rate times as
   fast (1: at the door's pace). */
void netDoorLogClockRate(long rate);

/* The server's side: gives a greeted connection to a free serving thread, or returns false when
   every one serves (the door then answers busy and closes it). */
bool netHandOver(int socket);

#ifdef __cplusplus
}
#endif

#endif
