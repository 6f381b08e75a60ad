/* The library's exported data, loading and unloading, and the generic link set-up functions. */
#include "cardvane.h"

#include "CardFile.h"
#include "Frames.h"
#include "Link.h"
#include "NetLog.h"
#include "SerialPort.h"
#include "UsbLink.h"

unsigned int g_ConnectType = LinkUsb;
unsigned int g_ProtocolType = 1;
int g_IPnumber = 1;
unsigned int g_Status;
unsigned char g_SendNr;
unsigned int g_RecNr;
char g_SourceIP[32];
char g_DesIP[32];
char g_szCurCardName[52];
char g_szCardType[100][50];
char g_szCardAB[100][50];
char g_szCardName[100][50];
int g_nAllCard;
int g_nAllCardType;
char g_szBuff[1000];
unsigned int g_WorkFlag;
unsigned int g_CheckCard;
unsigned int g_Connect;
unsigned int g_NetErr;

/* Time-out of the reader's answer to a change of protocol. */
enum { SetProtocolTimeoutMs = 50, SetProtocolCommand = 67 };

/* The headers start from their real values, so that a frame sent before the first broadcast
   carries the library's address rather than an empty header. The log takes the standard error
   stream before the code of a host linked with the library can have closed it. */
__attribute__((constructor)) static void loadLibrary(void) {
    netLogTakeStream();
    loadAddressSetting();
    initFrameHeaders();
}

/* A host that unloads the library without gen_FileClose leaves nothing of the file behind. */
__attribute__((destructor)) static void unloadLibrary(void) {
    closeCardFile();
    serialClose(&serialPort);
    closeUsbDevice();
}

/* A port outside COM1 to COM4 opens COM1, and a rate outside the list 115200 baud, as hosts that
   pass a stale setting expect the reader's usual port and speed. */
int gen_Open(int port, int baudRate) {
    if (g_ConnectType == LinkUsb) return 0;
    if (g_ConnectType != LinkSerial) return 1;
    if (serialIsOpen(&serialPort)) return 1;
    serialSelectPort(&serialPort, port);
    serialSelectBaudRate(&serialPort, baudRate);
    return serialOpen(&serialPort) == 0 ? 0 : 1;
}

int gen_Close(void) {
    if (g_ConnectType == LinkSerial) serialClose(&serialPort);
    return 0;
}

/* The low byte is the link type; one that is neither link reaches no reader (Link.c). */
int gen_SetConnectType(int linkType) {
    g_ConnectType = (unsigned)linkType & 0xFF;
    return 0;
}

/* The low byte is the protocol. The reader is asked first and the library follows only when it
   agreed; a protocol the library does not speak is refused unsent, since after a reader agreed
   to it not even a change back could reach the reader. */
int gen_SetProtocol(int protocol) {
    uint8_t payload = (uint8_t)protocol;
    if (payload > 1) return 1;
    transact(SetProtocolCommand, 0, &payload, 1, NULL, 0, SetProtocolTimeoutMs);
    if (g_Status != 0) return 1;
    g_ProtocolType = payload;
    return 0;
}

int gen_GetStatus(void) {
    return (int)(g_Status & 0xFF);
}
