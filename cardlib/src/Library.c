/* The library's exported data, loading and unloading, and the generic link set-up functions. */
#include "cardvane.h"

#include "CardFile.h"
#include "Frames.h"
#include "Link.h"
#include "SerialPort.h"
#include "UsbLink.h"

unsigned char g_ConnectType = LinkUsb;
unsigned char g_ProtocolType = 1;
int g_IPnumber = 1;
unsigned char g_Status;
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
   carries the library's address rather than an empty header. */
__attribute__((constructor)) static void loadLibrary(void) {
    loadAddressSetting();
    initFrameHeaders();
}

/* A host that unloads the library without gen_FileClose leaves nothing of the file behind. */
__attribute__((destructor)) static void unloadLibrary(void) {
    closeCardFile();
    serialClose(&serialPort);
    closeUsbDevice();
}

/* A port or rate outside the lists is refused; nothing is opened in its place. */
int gen_Open(int port, int baudRate) {
    if (g_ConnectType == LinkUsb) return 0;
    if (g_ConnectType != LinkSerial) return 1;
    if (port < 1 || port > SerialPortCount || !isSerialBaudRate(baudRate)) return 1;
    if (serialIsOpen(&serialPort)) return 1;
    serialSelectPort(&serialPort, port);
    serialSelectBaudRate(&serialPort, baudRate);
    return serialOpen(&serialPort) == 0 ? 0 : 1;
}

int gen_Close(void) {
    if (g_ConnectType == LinkSerial) serialClose(&serialPort);
    return 0;
}

/* Only the two links there are can be chosen. */
int gen_SetConnectType(int linkType) {
    if (linkType != LinkUsb && linkType != LinkSerial) return 1;
    g_ConnectType = (unsigned char)linkType;
    return 0;
}

/* The reader is asked first; the library follows only when it agreed, and only to a protocol it
   speaks. */
int gen_SetProtocol(int protocol) {
    if (protocol != 0 && protocol != 1) return 1;
    uint8_t payload = (uint8_t)protocol;
    transact(SetProtocolCommand, 0, &payload, 1, NULL, 0, SetProtocolTimeoutMs);
    if (g_Status != 0) return 1;
    g_ProtocolType = payload;
    return 0;
}

int gen_GetStatus(void) {
    return g_Status;
}
