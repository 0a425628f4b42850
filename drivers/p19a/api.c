/* The four exported entry points of the driver contract (drivers/include/plc_driver.h) over the
 * Modbus RTU frames of protocol.c. The last request is kept so that its reply can be checked against
 * it; the exchange calls from one thread only. */

#include "drivers/include/plc_driver.h"
#include "protocol.h"

#define P19A_EXPORT __attribute__((visibility("default")))

static struct p19a_pending g_pending;

P19A_EXPORT int ReadPLC(const char* area, int* address, int station, int count, unsigned char* request) {
    if (!request) return 0;
    uint8_t frame[P19A_MAX_FRAME];
    int length = p19a_build_read(&g_pending, area, address, station, count, frame);
    for (int i = 0; i < length; i++) request[i] = frame[i];
    return length;
}

P19A_EXPORT int RRecFromComm(const char* area, int address, int count, const char* reply,
                             unsigned char* values) {
    uint8_t frame[P19A_MAX_FRAME];
    int length = p19a_hex_to_bytes(reply, frame, sizeof frame);
    if (length < 0) return 0;
    return p19a_decode_read(&g_pending, area, address, count, frame, (size_t)length, values,
                            PLC_DRIVER_VALUE_BYTES);
}

P19A_EXPORT int WriteToPLC(const char* area, int address, int station, int count, const unsigned char* data,
                           unsigned char* request) {
    if (!request) return 0;
    uint8_t frame[P19A_MAX_FRAME];
    int length = p19a_build_write(&g_pending, area, address, station, count, data, frame);
    for (int i = 0; i < length; i++) request[i] = frame[i];
    return length;
}

P19A_EXPORT int WRecFromComm(const char* reply) {
    uint8_t frame[P19A_MAX_FRAME];
    int length = p19a_hex_to_bytes(reply, frame, sizeof frame);
    if (length < 0) return 0;
    return p19a_check_write(&g_pending, frame, (size_t)length);
}
