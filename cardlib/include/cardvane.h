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

/* The card-definition file info.inf, looked for in the folder `datfiles` beside the library (or
   in CARDVANE_DATA_DIR when set), then in the installed data folder. 0, or 1 when there is none or
   it is malformed: then no file is open and the lists are empty. */
int gen_FileOpen(void);
int gen_FileClose(void);
/* Sends the current card type's code image to the reader; 0 when the reader took it. */
int gen_Init(void);
/* The reader's beep (function 9 of the SLE4442 section). */
int gen_Beep(void);
/* Card check by the current card's function ID; after 0, g_Status is 0 with a card, 255 without. */
int gen_CheckCard(int functionId);

/* Requests built from the current card's definition of functionId. The command and address bytes
   are as many as the definition's COMMAND and ADDRESS fields ask for: at most
   CARDVANE_MAX_COMMAND_BYTES and CARDVANE_MAX_ADDRESS_BYTES; a definition asking for more, or a
   payload that does not fit (100 bytes for a read or presentation, the data and 14 bytes for a
   write), fails with g_Status 33 and nothing sent. A negative length fails. */
#define CARDVANE_MAX_COMMAND_BYTES 8
#define CARDVANE_MAX_ADDRESS_BYTES 4
int gen_Read(int functionId, const unsigned char* command, const unsigned char* address,
             unsigned char* reply, int replyLength);
int gen_Write(int functionId, const unsigned char* command, const unsigned char* address,
              const unsigned char* data, int dataLength);
int gen_Authentication(int functionId, const unsigned char* command, const unsigned char* address,
                       const unsigned char* data, int dataLength, unsigned char* reply,
                       int replyLength);

/* The current card name. Get copies it with its zero into name (52 bytes hold any); Set takes a
   name of at most 49 characters and refuses a longer one with 0. Both return length + 1. */
int gen_GetCurCardName(char* name);
int gen_SetCurCardName(const char* name);
/* The lists of the definition file, copied into consecutive 50-byte slots (5000 bytes hold any
   list); they return length + 1 of the last name copied. */
int gen_GetAllCardName(char* buffer);
int gen_GetCardNameNum(void);
int gen_GetAllCardType(char* buffer);
int gen_GetCardTypeNum(void);
int gen_GetAllCardAB(char* buffer);
/* The same copies into a buffer of capacity bytes: -1, with nothing written, when it is too
   small. */
int gen_GetCurCardName_n(char* name, int capacity);
int gen_GetAllCardName_n(char* buffer, int capacity);
int gen_GetAllCardType_n(char* buffer, int capacity);
int gen_GetAllCardAB_n(char* buffer, int capacity);

/* Reader information: 72 bytes; the reader's memory query; a function's code information
   (24-byte name, four 32-bit numbers as they arrive, 24 and 80 further bytes). */
int gen_GetInfo(unsigned char* info);
int gen_GetMemory(int unused);
int gen_GetHexInfo(int functionId, char* name, unsigned int* numbers, unsigned char* first,
                   unsigned char* second);
/* Protocol 1: finds the g_IPnumber readers and gives them host numbers 2, 3, ... on the network of
   the library's own address. 1 in protocol 0. */
int gen_BroadcastIP(void);

/* Device interface. ic_init and auto_init open the definition file and the link and return 1 when
   readers answered the broadcast (protocol 1 only), else 0; ic_init also makes the current card
   name " ". The device argument is not used. Results are 0 or -1 unless said otherwise. */
short ic_init(short port, int baudRate);
short auto_init(short port, int baudRate);
short ic_exit(int device);
/* *status := 1 with a card in the reader, 0 without; the current card name is kept. */
short get_status(int device, short* status);
short dv_beep(int device, short duration);
/* Switch the card contacts; 0, or 1 when the reader refused or there is no definition. */
short turn_on(int device);
short turn_off(int device);
/* Writes the two characters "21", without a zero. */
short lib_ver(char* text);
/* DES in electronic-codebook mode over length bytes (a multiple of 8) into output. */
short ic_encrypt(const unsigned char* key, const unsigned char* input, short length,
                 unsigned char* output);
short ic_decrypt(const unsigned char* key, const unsigned char* input, short length,
                 unsigned char* output);
/* Hexadecimal text (an even number of digits) to bytes; bytes to two capital digits each, without
   a zero; a text copied with its zero, and the same into a buffer of capacity bytes. */
short asc_hex(const char* text, unsigned char* output, short unused);
short hex_asc(const unsigned char* bytes, char* text, short count);
short asc_asc(const char* source, char* destination, short unused);
short asc_asc_n(const char* source, char* destination, int capacity);

/* Kept for callers of the device interface: they do nothing and return 0. */
int chk_baud(int device);
short auto_pull(int device);
short chk_card(int device);
short set_baud(int device, long rate);
short setsc_md(int device, int mode);
short val_dec(int device, long value);
short val_inc(int device, long value);
short val_read(int device, long* value);
short val_set(int device, long value);
short cmp_dvsc(int device, int length, const unsigned char* data);
short srd_dvsc(int device, int length, unsigned char* data);
short srd_snr(int device, int length, unsigned char* data);
short srd_ver(int device, int length, unsigned char* data);
short swr_dvsc(int device, int length, const unsigned char* data);
short srd_eeprom(int device, int offset, int length, unsigned char* data);
short swr_eeprom(int device, int offset, int length, const unsigned char* data);

/* DES in electronic-codebook mode. The schedule is 64 words the caller owns; data are whole
   8-byte blocks, changed in place. A block count of 0 or less does nothing. */
void des_key(unsigned int schedule[64], const unsigned char key[8]);
void des_enc(const unsigned int schedule[64], unsigned char* data, int blockCount);
void des_dec(const unsigned int schedule[64], unsigned char* data, int blockCount);

#ifdef __cplusplus
}
#endif

#endif
