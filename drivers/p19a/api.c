/* The exported entry points of the driver contract (drivers/include/plc_driver.h) over the Modbus RTU
 * frames of protocol.c: the four required ones and ReplyState. The last request is kept so that its
 * reply can be checked against it; the exchange calls from one thread only. */

#include "drivers/include/plc_driver.h"
#include "protocol.h"

#define P19A_EXPORT __attribute__((visibility("default")))

static struct p19a_pending g_pending;
/* The count of the last read asked for, to tell a refused block from a refused bit. */
static int g_last_count;
/* Stations whose coils ([0]) or discrete inputs ([1]) refused a block read: read exactly from then on,
 * for the run. */
static unsigned char g_exact_bits[2][256];

static int bit_kind(enum p19a_area area) {
    return area == P19A_COILS ? 0 : area == P19A_INPUTS ? 1 : -1;
}

P19A_EXPORT int ReadPLC(const char* area, int* address, int station, int count, unsigned char* request) {
    if (!request) return 0;
    uint8_t frame[P19A_MAX_FRAME];
    int kind = bit_kind(p19a_area_from_name(area));
    int exact = kind >= 0 && station >= 0 && station < 256 && g_exact_bits[kind][station];
    g_last_count = count;
    int length = exact ? p19a_build_exact_read(&g_pending, area, address, station, count, frame)
                       : p19a_build_read(&g_pending, area, address, station, count, frame);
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

P19A_EXPORT int ReplyState(const char* reply, int* exception) {
    uint8_t frame[P19A_MAX_FRAME];
    int length = p19a_hex_to_bytes(reply, frame, sizeof frame);
    if (length < 0) return P19A_REPLY_WHOLE; /* not hexadecimal bytes, or longer than any frame */
    int code = 0;
    int state = p19a_reply_state(&g_pending, frame, (size_t)length, &code);
    if (state == P19A_REPLY_EXCEPTION) {
        if (p19a_is_block_refusal(&g_pending, code, g_last_count))
            g_exact_bits[g_pending.function == P19A_FC_READ_COILS ? 0 : 1][g_pending.station & 0xFF] = 1;
        if (exception) *exception = code;
    }
    return state;
}
