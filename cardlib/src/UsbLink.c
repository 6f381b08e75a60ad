/* USB transfers to the reader through libusb-1.0: the first bulk endpoints of interface 0. */
#include "UsbLink.h"

#include <libusb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { PacketCapacity = 512 };

typedef struct UsbDevice {
    libusb_context* context;
    libusb_device_handle* handle;
    uint8_t outEndpoint;
    uint8_t inEndpoint;
    uint16_t vendorId;
    uint16_t productId;
    bool idsSet;
    /* Bytes of a packet beyond what a read asked for, kept for the next read. */
    uint8_t pending[PacketCapacity];
    size_t pendingLength;
} UsbDevice;

static UsbDevice device;

void setUsbDeviceIds(uint16_t vendorId, uint16_t productId) {
    closeUsbDevice();
    device.vendorId = vendorId;
    device.productId = productId;
    device.idsSet = true;
}

static bool deviceIds(uint16_t* vendorId, uint16_t* productId) {
    if (device.idsSet) {
        *vendorId = device.vendorId;
        *productId = device.productId;
        return true;
    }
    const char* text = getenv("CARDVANE_USB_DEVICE");
    unsigned vendor, product;
    char rest;
    if (!text || sscanf(text, "%4x:%4x%c", &vendor, &product, &rest) != 2) return false;
    *vendorId = (uint16_t)vendor;
    *productId = (uint16_t)product;
    return true;
}

static bool findBulkEndpoints(libusb_device* usbDevice) {
    struct libusb_config_descriptor* config;
    if (libusb_get_active_config_descriptor(usbDevice, &config) != 0) return false;
    bool found = false;
    if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
        const struct libusb_interface_descriptor* interface = &config->interface[0].altsetting[0];
        for (int i = 0; i < interface->bNumEndpoints; ++i) {
            const struct libusb_endpoint_descriptor* endpoint = &interface->endpoint[i];
            if ((endpoint->bmAttributes & 3) != LIBUSB_TRANSFER_TYPE_BULK) continue;
            if (endpoint->bEndpointAddress & LIBUSB_ENDPOINT_IN) {
                if (!device.inEndpoint) device.inEndpoint = endpoint->bEndpointAddress;
            } else if (!device.outEndpoint) {
                device.outEndpoint = endpoint->bEndpointAddress;
            }
        }
        found = device.inEndpoint && device.outEndpoint;
    }
    libusb_free_config_descriptor(config);
    return found;
}

/* Opens the reader on first use, as the link has no open step of its own for USB. */
static bool openDevice(void) {
    if (device.handle) return true;
    uint16_t vendorId, productId;
    if (!deviceIds(&vendorId, &productId)) return false;
    if (!device.context && libusb_init(&device.context) != 0) {
        device.context = NULL;
        return false;
    }
    device.handle = libusb_open_device_with_vid_pid(device.context, vendorId, productId);
    if (!device.handle) return false;
    libusb_set_auto_detach_kernel_driver(device.handle, 1);
    device.inEndpoint = device.outEndpoint = 0;
    if (!findBulkEndpoints(libusb_get_device(device.handle)) ||
        libusb_claim_interface(device.handle, 0) != 0) {
        libusb_close(device.handle);
        device.handle = NULL;
        return false;
    }
    device.pendingLength = 0;
    return true;
}

void closeUsbDevice(void) {
    if (device.handle) {
        libusb_release_interface(device.handle, 0);
        libusb_close(device.handle);
        device.handle = NULL;
    }
    if (device.context) {
        libusb_exit(device.context);
        device.context = NULL;
    }
    device.pendingLength = 0;
}

static int libusbWrite(void* context, const uint8_t* bytes, size_t length, int timeoutMs) {
    (void)context;
    if (!openDevice()) return 1;
    int sent = 0;
    int result = libusb_bulk_transfer(device.handle, device.outEndpoint, (unsigned char*)bytes,
                                      (int)length, &sent, (unsigned)timeoutMs);
    return result == 0 && sent == (int)length ? 0 : 1;
}

static int libusbRead(void* context, uint8_t* bytes, size_t length, int timeoutMs) {
    (void)context;
    if (!openDevice()) return 1;
    size_t done = device.pendingLength < length ? device.pendingLength : length;
    memcpy(bytes, device.pending, done);
    memmove(device.pending, device.pending + done, device.pendingLength - done);
    device.pendingLength -= done;
    while (done < length) {
        /* Whole packets are asked for, so that a packet longer than the rest is no overflow. */
        uint8_t packet[PacketCapacity];
        int got = 0;
        int result = libusb_bulk_transfer(device.handle, device.inEndpoint, packet, sizeof packet,
                                          &got, (unsigned)timeoutMs);
        if (result != 0 || got <= 0) return 1;
        size_t take = (size_t)got < length - done ? (size_t)got : length - done;
        memcpy(bytes + done, packet, take);
        done += take;
        memcpy(device.pending, packet + take, (size_t)got - take);
        device.pendingLength = (size_t)got - take;
    }
    return 0;
}

static void libusbDiscardInput(void* context) {
    (void)context;
    device.pendingLength = 0;
}

static const UsbTransport libusbTransport = {NULL, libusbWrite, libusbRead, libusbDiscardInput};
static UsbTransport currentTransport = {NULL, libusbWrite, libusbRead, libusbDiscardInput};

void setUsbTransport(const UsbTransport* transport) {
    currentTransport = transport ? *transport : libusbTransport;
}

const UsbTransport* usbTransport(void) {
    return &currentTransport;
}
