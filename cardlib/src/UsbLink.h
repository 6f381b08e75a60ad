/* The USB link to the reader: whole transfers of exact lengths over a replaceable transport. */
#ifndef CARDVANE_USBLINK_H
#define CARDVANE_USBLINK_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the link layer needs of USB: a write of up to 64 bytes that reports whether it went out,
   and a read that delivers exactly the requested bytes within the time-out or fails. Both return
   0 for success. discardInput drops what was received and not read yet. */
typedef struct UsbTransport {
    void* context;
    int (*write)(void* context, const uint8_t* bytes, size_t length, int timeoutMs);
    int (*read)(void* context, uint8_t* bytes, size_t length, int timeoutMs);
    void (*discardInput)(void* context);
} UsbTransport;

/* Replaces the transport (tests put an in-process reader here); NULL restores libusb. */
void setUsbTransport(const UsbTransport* transport);
const UsbTransport* usbTransport(void);

/* The reader's USB identity for the libusb transport; CARDVANE_USB_DEVICE=vvvv:pppp (hex) in the
   environment sets it too. With neither, USB transfers fail: there is no default device. */
void setUsbDeviceIds(uint16_t vendorId, uint16_t productId);
/* Releases the libusb device if one is open. */
void closeUsbDevice(void);

#ifdef __cplusplus
}
#endif

#endif
