/* Public interface of the cardvane card-reader library: exported data and functions (C linkage). */
#ifndef CARDVANE_H
#define CARDVANE_H

#ifdef __cplusplus
extern "C" {
#endif

/* g_ConnectType, g_ProtocolType and g_Status are 32-bit cells, each holding a byte value (0 to
   255); a host declares them as 32-bit integers. */
/* Link type: 0 USB, 1 serial. */
extern unsigned int g_ConnectType;
/* Frame protocol: 1 framed behind IPv4- and TCP-style headers, 0 plain with CRC-16. */
extern unsigned int g_ProtocolType;
/* Number of readers expected to answer a broadcast in protocol 1; never written by the library. */
extern int g_IPnumber;
/* Status byte of the last transaction: 0 success, 255 no valid answer, 33 request too long. */
extern unsigned int g_Status;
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

/* Link set-up; 0 success, 1 failure. gen_Open opens COM1 for a port outside 1 to 4 and uses
   115200 baud for a rate outside the list. gen_SetConnectType and gen_SetProtocol take the low
   byte of their argument; gen_SetProtocol refuses, unsent, a protocol other than 0 and 1. */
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
/* Sends the current card type's code image to the reader; 0 when the reader took it (protocol 1)
   or when it was sent (protocol 0, g_Status tells what the reader answered). */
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

/* Sharing a reader over TCP. Both sides need the same sharing key in CARDVANE_NET_SECRET: a key
   the library made (the command cardvane-key prints one, gen_net_MakeKey writes one), "cvk_" and
   32 digits and small letters holding 128 random bits and a check code. Neither side takes
   anything else, and each says in one line on the standard error stream why not (never quoting
   it). The server listens on CARDVANE_NET_ADDRESS (127.0.0.1 by default). Every message goes
   behind its 2-byte length. Server: gen_net_init (port, 0 to let the system choose; backlog) then
   gen_net_Thread (1 to 100 connection threads); gen_net_Close stops and joins them. 0 success, 1
   failure. */
#define CARDVANE_NET_KEY_LENGTH 36
/* A new key and its terminating zero into key (capacity at least CARDVANE_NET_KEY_LENGTH + 1):
   0, or 1 when it does not fit or the system gave no random bytes. */
int gen_net_MakeKey(char* key, int capacity);
int gen_net_init(int port, int backlog);
int gen_net_Port(void);
int gen_net_Thread(int count);
int gen_net_Close(void);
/* Client: connect and give the key; the server's greeting (its card name) is taken by
   gen_netclient_Thread or by the first request. Requests return 0, or 1 with g_NetErr one of the
   codes below (0 for arguments the request cannot carry). answer holds 999 bytes. */
enum {
    CARDVANE_NET_DONE = 0,
    /* The request ran and the reader refused it (its status 50, or another): the card or the
       request is at fault, not the connection. */
    CARDVANE_NET_READER_REFUSED = 1,
    CARDVANE_NET_READER_FAILED = 23,
    /* No card in the server's reader, or the reader did not answer: insert one, ask again. */
    CARDVANE_NET_NO_CARD = 16,
    CARDVANE_NET_GREETING = 17,
    /* Another client holds the reader, or (the connection then closed) every connection thread
       serves one: ask again later; after a closed connection, gen_netclient_init first. */
    CARDVANE_NET_BUSY = 18,
    /* The server's reader holds another card type, now current here: ask again for it. */
    CARDVANE_NET_OTHER_CARD = 19,
    /* The server took not this key and closed, or the client took none from CARDVANE_NET_SECRET
       (unset, or no key: a line on the standard error stream says why) and did not connect: give
       the client the server's key. */
    CARDVANE_NET_NOT_ALLOWED = 20,
    /* The request was malformed, or of a kind the server does not know: a fault of the caller. */
    CARDVANE_NET_MALFORMED = 21,
    CARDVANE_NET_UNKNOWN_REQUEST = 22,
    /* The connection is closed and the reader released; gen_netclient_close, then
       gen_netclient_init to go on. IDLE_CLOSED: the client sent nothing for the server's idle
       limit. HOLD_ENDED: its hold lasted the server's hold limit while another client waited.
       SERVER_LOST: the connection failed or the server closed it without a word (it stopped, the
       network failed, or an older server closed it for its idle or hold limit), or none was
       made; connecting may fail until the server is back. */
    CARDVANE_NET_IDLE_CLOSED = 24,
    CARDVANE_NET_HOLD_ENDED = 25,
    CARDVANE_NET_SERVER_LOST = 26
};
int gen_netclient_init(const char* serverAddress, int port);
int gen_netclient_Thread(void);
int gen_netclient_Data(const unsigned char* request, int length, unsigned char* answer);
int gen_netclient_Read(int functionId, const unsigned char* command, int commandLength,
                       const unsigned char* address, int addressLength, unsigned char* reply,
                       int replyLength);
int gen_netclient_Write(int functionId, const unsigned char* command, int commandLength,
                        const unsigned char* address, int addressLength, const unsigned char* data,
                        int dataLength);
int gen_netclient_Authen(int functionId, const unsigned char* command, int commandLength,
                         const unsigned char* address, int addressLength, const unsigned char* data,
                         int dataLength, unsigned char* reply, int replyLength);
int gen_netclient_close(void);

/* Card families. Every call makes its card type current (downloading its code when the type
   changes), returns 0 or -1 and leaves the last status in g_Status. Offsets, lengths and counts
   are checked against the card's memory before anything is sent; the device number is not used.
   A status 0x31 from the reader (its code was lost) is answered by downloading the code again. */

/* AT24C01A to AT24C64: offset + length within 128, 256, 512, 1024, 2048, 4096, 8192 bytes. */
#define CARDVANE_AT24_FAMILY(suffix)                                                               \
    short swr_##suffix(int device, short offset, short length, const unsigned char* data);         \
    short srd_##suffix(int device, short offset, short length, unsigned char* buffer);             \
    short chk_##suffix(int device);
CARDVANE_AT24_FAMILY(24c01a)
CARDVANE_AT24_FAMILY(24c02)
CARDVANE_AT24_FAMILY(24c04)
CARDVANE_AT24_FAMILY(24c08)
CARDVANE_AT24_FAMILY(24c16)
CARDVANE_AT24_FAMILY(24c32)
CARDVANE_AT24_FAMILY(24c64)
#undef CARDVANE_AT24_FAMILY

/* AT45D041 (2048 pages of 264 bytes) and AT45DB161 (4096 pages of 528 bytes): bytes inside one
   page, erased pages, and on the AT45D041 runs of whole pages (count * 264 bytes). */
short srd_45d041(int device, short page, short offset, short length, unsigned char* buffer);
short swr_45d041(int device, short page, short offset, short length, const unsigned char* data);
short ser_45d041(int device, short page, short count);
short srdp_45d041(int device, short page, short count, unsigned char* buffer);
short swrp_45d041(int device, short page, short count, const unsigned char* data);
short chk_45d041(int device);
short srd_45db161(int device, short page, short offset, short length, unsigned char* buffer);
short swr_45db161(int device, short page, short offset, short length, const unsigned char* data);
short ser_45db161(int device, short page, short count);
short chk_45db161(int device);

/* AT88SC102: zones 0 to 2 (22, 64 and 86 bytes), a 2-byte security code, erase keys of 6 (zone 1)
   and 4 bytes (zone 2). The length of a code or key is only checked not to be negative: code and
   key buffers hold the sizes given here. */
short chk_102(int device);
short srd_102(int device, short zone, short offset, short length, unsigned char* buffer);
short swr_102(int device, short zone, short offset, short length, const unsigned char* data);
short ser_102(int device, short zone, short offset, short length);
short csc_102(int device, short length, const unsigned char* code);
short wsc_102(int device, short length, const unsigned char* code);
short rsc_102(int device, short length, unsigned char* buffer);
short rsct_102(int device, short* counter);
short cesc_102(int device, short zone, short length, const unsigned char* key);
short wesc_102(int device, short zone, short length, const unsigned char* key);
short resc_102(int device, short zone, short length, unsigned char* buffer);
short resct_102(int device, short zone, short* counter);
short fakefus_102(int device, short value);
short clrrd_102(int device, short zone);
short clrpr_102(int device, short zone);
short psnl_102(int device);

/* AT88SC1604 and AT88SC1604B: zones 0 to 4, 2-byte codes and erase keys. */
#define CARDVANE_AT88SC1604_FAMILY(suffix)                                                         \
    short chk_##suffix(int device);                                                                \
    short srd_##suffix(int device, short zone, short offset, short length, unsigned char* buffer); \
    short swr_##suffix(int device, short zone, short offset, short length,                         \
                       const unsigned char* data);                                                 \
    short ser_##suffix(int device, short zone, short offset, short length);                        \
    short csc_##suffix(int device, short zone, short length, const unsigned char* code);           \
    short wsc_##suffix(int device, short zone, short length, const unsigned char* code);           \
    short rsc_##suffix(int device, short zone, short length, unsigned char* buffer);               \
    short rsct_##suffix(int device, short zone, short* counter);                                   \
    short cesc_##suffix(int device, short zone, short length, const unsigned char* key);           \
    short wesc_##suffix(int device, short zone, short length, const unsigned char* key);           \
    short resc_##suffix(int device, short zone, short length, unsigned char* buffer);              \
    short resct_##suffix(int device, short zone, short* counter);                                  \
    short fakefus_##suffix(int device, short value);                                               \
    short clrrd_##suffix(int device, short zone);                                                  \
    short clrpr_##suffix(int device, short zone);                                                  \
    short psnl_##suffix(int device);
CARDVANE_AT88SC1604_FAMILY(1604)
CARDVANE_AT88SC1604_FAMILY(1604b)
#undef CARDVANE_AT88SC1604_FAMILY

/* AT88SC153 (zones 0 to 2 of 64 bytes, password sets 0 and 1) and AT88SC1608 (zones 0 to 7 of
   256 bytes, sets 0 to 7): passwords are 3 bytes; rar fills 3 or 8 bytes. */
#define CARDVANE_AT88SC153_FAMILY(suffix)                                                          \
    short chk_##suffix(int device);                                                                \
    short srd_##suffix(int device, short zone, short offset, short length, unsigned char* buffer); \
    short swr_##suffix(int device, short zone, short offset, short length,                         \
                       const unsigned char* data);                                                 \
    short rcfg_##suffix(int device, short offset, short length, unsigned char* buffer);            \
    short crsc_##suffix(int device, short index, short length, const unsigned char* password);     \
    short cwsc_##suffix(int device, short index, short length, const unsigned char* password);     \
    short wrsc_##suffix(int device, short index, short length, const unsigned char* password);     \
    short wwsc_##suffix(int device, short index, short length, const unsigned char* password);     \
    short rrsc_##suffix(int device, short index, short length, unsigned char* buffer);             \
    short rwsc_##suffix(int device, short index, short length, unsigned char* buffer);             \
    short rrsct_##suffix(int device, short index, short* counter);                                 \
    short rwsct_##suffix(int device, short index, short* counter);                                 \
    short rar_##suffix(int device, unsigned char* buffer);                                         \
    short rfuse_##suffix(int device, unsigned char* buffer);                                       \
    short wronly_##suffix(int device, short zone, short flag);                                     \
    short wrprotect_##suffix(int device, short zone, short flag);                                  \
    short enrdpsw_##suffix(int device, short zone, short flag);                                    \
    short enwrpsw_##suffix(int device, short zone, short flag);                                    \
    short psnl_##suffix(int device);
CARDVANE_AT88SC153_FAMILY(153)
CARDVANE_AT88SC153_FAMILY(1608)
#undef CARDVANE_AT88SC153_FAMILY
short enlock_153(int device, short zone, short flag);
short pswto_153(int device, short zone, short flag);
/* The zone's password set (0 to 7). */
short pswto_1608(int device, short zone, short set);
/* 4 or 8 password sets. */
short setpswnums_153(int device, short number);
short setsupmag_153(int device, short flag);
short rdcr_153(int device, unsigned char* buffer);

/* SLE4428 (1024 bytes) and SLE4442 (256 bytes, protection area of 32). rdwpb_4428 fills
   2 * length bytes, each data byte followed by 0xFF when protected, 0 when not; rsc_4442 always
   fills 3 bytes; the counters count the attempts left. */
short chk_4428(int device);
short srd_4428(int device, short offset, short length, unsigned char* buffer);
short swr_4428(int device, short offset, short length, const unsigned char* data);
short rdwpb_4428(int device, short offset, short length, unsigned char* buffer);
short wrwpb_4428(int device, short offset, short length, const unsigned char* data);
short pwr_4428(int device, short offset, short length, const unsigned char* data);
short csc_4428(int device, short length, const unsigned char* code);
short wsc_4428(int device, short length, const unsigned char* code);
short rsc_4428(int device, short length, unsigned char* buffer);
short rsct_4428(int device, short* counter);
short chk_4442(int device);
short srd_4442(int device, short offset, short length, unsigned char* buffer);
short swr_4442(int device, short offset, short length, const unsigned char* data);
short pwr_4442(int device, short offset, short length, const unsigned char* data);
short prd_4442(int device, short length, unsigned char* buffer);
short csc_4442(int device, short length, const unsigned char* code);
short wsc_4442(int device, short length, const unsigned char* code);
short rsc_4442(int device, short length, unsigned char* buffer);
short rsct_4442(int device, short* counter);

#ifdef __cplusplus
}
#endif

#endif
