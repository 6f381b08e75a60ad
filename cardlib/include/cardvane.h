/* Public interface of the cardvane card-reader library: exported data and functions (C linkage). */
#ifndef CARDVANE_H
#define CARDVANE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Link type: 0 USB, 1 serial. */
extern unsigned char g_ConnectType;
/* Frame protocol: 1 framed behind IPv4- and TCP-style headers, 0 plain with CRC-16. */
extern unsigned char g_ProtocolType;
/* Number of readers expected to answer a broadcast in protocol 1; never written by the library. */
extern int g_IPnumber;
/* Status byte of the last transaction: 0 success, 255 no valid answer, 33 request too long. */
extern unsigned char g_Status;
/* Sequence number, incremented (modulo 256) before each request. */
extern unsigned char g_SendNr;
/* Kept for the host; the library does not use these. */
extern unsigned int g_RecNr;
extern char g_SourceIP[32];
extern char g_DesIP[32];
/* Current card name, at most 49 characters. */
extern char g_szCurCardName[52];
/* Lists of the card-definition file. */
extern char g_szCardType[100][50];
extern char g_szCardAB[100][50];
extern char g_szCardName[100][50];
extern int g_nAllCard;
extern int g_nAllCardType;
/* Network sharing state. */
extern char g_szBuff[1000];
extern unsigned int g_WorkFlag;
extern unsigned int g_CheckCard;
extern unsigned int g_Connect;
extern unsigned int g_NetErr;

/* Link set-up; 0 success, 1 failure. */
int gen_Open(int port, int baudRate);
int gen_Close(void);
int gen_SetConnectType(int linkType);
int gen_SetProtocol(int protocol);
int gen_GetStatus(void);

/* DES in electronic-codebook mode. The schedule is 64 words the caller owns; data are whole
   8-byte blocks, changed in place. A block count of 0 or less does nothing. */
void des_key(unsigned int schedule[64], const unsigned char key[8]);
void des_enc(const unsigned int schedule[64], unsigned char* data, int blockCount);
void des_dec(const unsigned int schedule[64], unsigned char* data, int blockCount);

#ifdef __cplusplus
}
#endif

#endif
