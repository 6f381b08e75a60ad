/* The library's log on the standard error stream: a line is written at once or not at all, so that
 * a stream nobody reads (a full pipe, a paused terminal) never holds up the thread that writes, and
 * only into the stream the host had on descriptor 2 when the library was loaded. */
#ifndef CARDVANE_NETLOG_H
#define CARDVANE_NETLOG_H

#ifdef __cplusplus
extern "C" {
#endif

/* Lines are cut to this length; under a pipe's atomic write, so that a line is never torn. */
enum { NetLogLineCapacity = 1024 };

/* Writes "cardvane: ", the text and a line break, or counts the line as left out when the stream
   cannot take it at once. The next line that goes out is preceded by one telling how many were
   left out. */
void netLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
/* Takes the stream on descriptor 2 now as the host's: done when the library is loaded, and by
   tests that put another stream there. Lines go only to that stream, while descriptor 2 holds it;
   if it was closed, none goes anywhere. */
void netLogTakeStream(void);
/* Lines left out so far. */
unsigned long netLogLeftOut(void);

#ifdef __cplusplus
}
#endif

#endif
