/* The current card type and whether the reader holds its code: the rule every card operation
 * starts with. */
#ifndef CARDVANE_CARDSELECTION_H
#define CARDVANE_CARDSELECTION_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Set only by a download the reader took; cleared when the card type changes or is reset. */
extern bool codeLoaded;

/* Downloads the current card type's code unless the reader holds it; 0, or -1 when the download
   failed (the flag stays clear, so the next call tries again). */
int ensureInit(void);
/* Forgets the download and makes it again; 0 or -1 as ensureInit. */
int resetInit(void);
/* Makes cardName current (clearing the flag when it differs from the current name), then
   ensureInit; -1 for a name that does not fit. */
int selectCard(const char* cardName);

/* The reader's information value (bytes 70 and 71 of gen_GetInfo), which picks the size of the
   flash cards' long transfers; 768 until fetched. */
enum { ReaderInfoDefault = 768 };
extern unsigned readerInfoValue;
extern bool readerInfoRead;
/* Fetches the value unless it was fetched from the reader of this session; a failed fetch keeps
   the value and is tried again next time. */
void ensureReaderInfo(void);
/* A new session (ic_init, auto_init) may face another reader: its value is fetched afresh. */
void forgetReaderInfo(void);

#ifdef __cplusplus
}
#endif

#endif
