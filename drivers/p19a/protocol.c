/* Modbus RTU frames: building the master's requests and checking the slave's replies. */

#include "protocol.h"

#include <string.h>

/* A slave address is 1 to 247; 0 is broadcast, which no slave answers (Serial Line v1.02, 2.2). */
#define P19A_MIN_STATION 1
/* Every request builder refuses a station outside 1 to 247, so no request is ever built or
   recorded for broadcast. */
#define P19A_MAX_STATION 247
/* The 16-bit address field of a request; each builder keeps start plus quantity within it. */
#define P19A_ADDRESS_SPACE 65536
/* The caller's request buffer (drivers/include/plc_driver.h): the longest RTU frame. */
#define P19A_REQUEST_ROOM 256

/* Works bit by bit, low bit first, XORing the reflected polynomial whenever a 1 shifts out;
   append_crc and both reply checks run it over the frame without its last two bytes. */
uint16_t p19a_crc16(const uint8_t* bytes, size_t length) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; i++) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

enum p19a_area p19a_area_from_name(const char* name) {
    static const struct {
        const char* name;
        enum p19a_area area;
    } names[] = {
        {"0x", P19A_COILS},
        {"1x", P19A_INPUTS},
        {"3x", P19A_INPUT_REGS},
        {"4x", P19A_HOLDING_REGS},
        {"3x_Bit", P19A_INPUT_REG_BITS},
        {"4x_Bit", P19A_HOLDING_REG_BITS},
    };
    /* A null name and any name not matched exactly, case included ("4x_bit"), give P19A_NO_AREA,
       which every builder and the decoder refuse. */
    if (!name) return P19A_NO_AREA;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; i++)
        if (strcmp(name, names[i].name) == 0) return names[i].area;
    return P19A_NO_AREA;
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/* An empty text converts to zero bytes and returns 0, not -1; p19a_reply_state then reports
   INCOMPLETE, and the decoder refuses it as shorter than five bytes. */
int p19a_hex_to_bytes(const char* text, uint8_t* out, size_t capacity) {
    if (!text) return -1;
    size_t length = strlen(text);
    /* The capacity check comes before any byte is written, so `out` is never filled past
       `capacity`. */
    if (length % 2 != 0 || length / 2 > capacity) return -1;
    for (size_t i = 0; i < length / 2; i++) {
        int high = hex_digit(text[2 * i]);
        int low = hex_digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return -1;
        out[i] = (uint8_t)(high << 4 | low);
    }
    return (int)(length / 2);
}

/* Writes the CRC low byte first after `length` bytes; the caller must leave two bytes of room. */
static int append_crc(uint8_t* frame, int length) {
    uint16_t crc = p19a_crc16(frame, (size_t)length);
    frame[length] = (uint8_t)(crc & 0xFF);
    frame[length + 1] = (uint8_t)(crc >> 8);
    return length + 2;
}

/* Big-endian, as every Modbus address and quantity travels; bits above 16 are dropped. */
static void put16(uint8_t* at, int value) {
    at[0] = (uint8_t)((value >> 8) & 0xFF);
    at[1] = (uint8_t)(value & 0xFF);
}

/* Keeps a copy of the frame as sent so that p19a_check_write can compare an echo byte for byte;
   returns the length so each builder can end with it. */
static int record(struct p19a_pending* pending, int station, int function, int address, int quantity,
                  const uint8_t* frame, int length) {
    pending->valid = 1;
    pending->station = station;
    pending->function = function;
    pending->address = address;
    pending->quantity = quantity;
    memcpy(pending->frame, frame, (size_t)length);
    pending->length = length;
    return length;
}

static int build_read(struct p19a_pending* pending, const char* area, int* address, int station, int count,
                      uint8_t* out, int exact) {
    enum p19a_area kind = p19a_area_from_name(area);
    /* Invalidated before any check, so a refused request leaves no earlier request for a late
       reply to match. */
    pending->valid = 0;
    if (kind == P19A_NO_AREA || !address || station < P19A_MIN_STATION || station > P19A_MAX_STATION ||
        count < 1)
        return 0;
    int start = *address, quantity, function;
    switch (kind) {
        case P19A_COILS:
        case P19A_INPUTS:
            /* A whole block of bits, so one request covers the grouped entry's neighbours too; an exact
             * read asks for the bits counted only (a slave with fewer refuses the block). */
            if (start < 0 || start >= P19A_ADDRESS_SPACE || count > P19A_MAX_READ_BITS) return 0;
            /* Rounded up to a whole block unless exact: count 5 gives 16, count 17 gives 32. */
            quantity = exact ? count : (count + P19A_BIT_BLOCK - 1) / P19A_BIT_BLOCK * P19A_BIT_BLOCK;
            if (quantity > P19A_MAX_READ_BITS) quantity = P19A_MAX_READ_BITS;
            /* Near the top of the address space the block shrinks: start 65530 with count 5 gives
               16, cut to 6; the refusal below fires only when even the counted bits do not fit. */
            if (start + quantity > P19A_ADDRESS_SPACE) quantity = P19A_ADDRESS_SPACE - start;
            if (quantity < count) return 0;
            function = kind == P19A_COILS ? P19A_FC_READ_COILS : P19A_FC_READ_INPUTS;
            break;
        case P19A_INPUT_REGS:
        case P19A_HOLDING_REGS:
            /* Comparing start with 65536 - count keeps the last register inside the address space
               without computing start + count. */
            if (start < 0 || count > P19A_MAX_READ_REGISTERS || start > P19A_ADDRESS_SPACE - count) return 0;
            quantity = count;
            function = kind == P19A_INPUT_REGS ? P19A_FC_READ_INPUT_REGS : P19A_FC_READ_HOLDING;
            break;
        default: {
            /* Bits of registers: read the registers that hold them; the reply is stored from the first
             * bit of the first register. */
            if (start < 0 || count > P19A_MAX_READ_REGISTERS * 16) return 0;
            /* Address 35 with count 20 is bit 3 of register 2: quantity (3 + 20 + 15) / 16 = 2
               registers, and *address becomes 32, the first bit of register 2. */
            int bit = start % 16;
            start /= 16;
            quantity = (bit + count + 15) / 16;
            if (quantity > P19A_MAX_READ_REGISTERS || start > P19A_ADDRESS_SPACE - quantity) return 0;
            function = kind == P19A_INPUT_REG_BITS ? P19A_FC_READ_INPUT_REGS : P19A_FC_READ_HOLDING;
            *address = start * 16;
            break;
        }
    }
    /* Every read request is eight bytes: station, function, start, quantity, CRC. */
    uint8_t frame[8];
    frame[0] = (uint8_t)station;
    frame[1] = (uint8_t)function;
    put16(frame + 2, start);
    put16(frame + 4, quantity);
    int length = append_crc(frame, 6);
    memcpy(out, frame, (size_t)length);
    return record(pending, station, function, start, quantity, frame, length);
}

int p19a_build_read(struct p19a_pending* pending, const char* area, int* address, int station, int count,
                    uint8_t* out) {
    return build_read(pending, area, address, station, count, out, 0);
}

int p19a_build_exact_read(struct p19a_pending* pending, const char* area, int* address, int station,
                          int count, uint8_t* out) {
    return build_read(pending, area, address, station, count, out, 1);
}

/* The length of the whole reply to `pending`, not counting an exception. */
static size_t expected_length(const struct p19a_pending* pending) {
    switch (pending->function) {
        case P19A_FC_READ_COILS:
        case P19A_FC_READ_INPUTS:
            /* Station, function, byte count, packed bits, CRC: 16 coils give 3 + 2 + 2 = 7 bytes. */
            return (size_t)(3 + (pending->quantity + 7) / 8 + 2);
        case P19A_FC_READ_HOLDING:
        case P19A_FC_READ_INPUT_REGS:
            /* Two bytes per register: 10 registers give 3 + 20 + 2 = 25 bytes. */
            return (size_t)(3 + 2 * pending->quantity + 2);
        case P19A_FC_WRITE_COILS:
        case P19A_FC_WRITE_REGISTERS:
            /* Station, function, start, quantity, CRC. */
            return 8;
        default: /* the echo of the request */
            /* Single coil, single register and mask write replies echo the request, so the
               recorded length is the answer. */
            return (size_t)pending->length;
    }
}

int p19a_reply_state(const struct p19a_pending* pending, const uint8_t* frame, size_t length,
                     int* exception) {
    /* With no recorded request there is nothing to wait for; answering WHOLE hands the bytes to
       the decoder, which refuses them. */
    if (!pending || !pending->valid) return P19A_REPLY_WHOLE;
    /* Nothing received yet: keep collecting. */
    if (length == 0) return P19A_REPLY_INCOMPLETE;
    if (!frame) return P19A_REPLY_WHOLE;
    /* Bytes from another station or for another function never become this reply. */
    if (frame[0] != pending->station) return P19A_REPLY_WHOLE;
    if (length < 2) return P19A_REPLY_INCOMPLETE;
    if (frame[1] == (pending->function | 0x80)) {
        /* An exception frame is exactly five bytes; one that is longer or fails its CRC is
           reported WHOLE so the decoder rejects it instead of waiting. */
        if (length < P19A_EXCEPTION_LENGTH) return P19A_REPLY_INCOMPLETE;
        uint16_t crc = p19a_crc16(frame, 3);
        if (length != P19A_EXCEPTION_LENGTH || frame[3] != (crc & 0xFF) || frame[4] != (crc >> 8))
            return P19A_REPLY_WHOLE;
        if (exception) *exception = frame[2];
        return P19A_REPLY_EXCEPTION;
    }
    /* A function byte matching neither the request nor its exception cannot become this reply. */
    if (frame[1] != pending->function) return P19A_REPLY_WHOLE;
    /* Only the length is judged here; CRC and byte count are left to p19a_decode_read and
       p19a_check_write. */
    return length < expected_length(pending) ? P19A_REPLY_INCOMPLETE : P19A_REPLY_WHOLE;
}

/* An exact read records quantity equal to count, so once a station reads exactly, a later
   exception 2 is never taken for a block refusal again. */
int p19a_is_block_refusal(const struct p19a_pending* pending, int exception, int count) {
    return pending && pending->valid && exception == P19A_EXCEPTION_ILLEGAL_ADDRESS &&
           (pending->function == P19A_FC_READ_COILS || pending->function == P19A_FC_READ_INPUTS) &&
           pending->quantity > count;
}

/* The checks every reply passes before a byte of it is used: a whole frame with a good CRC, from the
 * station asked, for the function asked, not an exception. Returns 1 when they hold. */
static int reply_matches(const struct p19a_pending* pending, const uint8_t* frame, size_t length) {
    /* Five bytes is the shortest frame: station, function, one byte, CRC; frames over
       P19A_MAX_FRAME are refused before the CRC runs. */
    if (!pending->valid || !frame || length < 5 || length > P19A_MAX_FRAME) return 0;
    uint16_t crc = p19a_crc16(frame, length - 2);
    if (frame[length - 2] != (crc & 0xFF) || frame[length - 1] != (crc >> 8)) return 0;
    if (frame[0] != pending->station) return 0;
    /* An exception reply (function | 0x80, one exception code; Application Protocol v1.1b3, 7). */
    if (frame[1] != pending->function) return 0;
    return 1;
}

int p19a_decode_read(const struct p19a_pending* pending, const char* area, int address, int count,
                     const uint8_t* frame, size_t length, uint8_t* values, size_t capacity) {
    enum p19a_area kind = p19a_area_from_name(area);
    if (!pending || kind == P19A_NO_AREA || count < 1 || !values) return 0;
    int bits = kind == P19A_COILS || kind == P19A_INPUTS;
    int expected_function;
    int expected_address;
    switch (kind) {
        case P19A_COILS:
            expected_function = P19A_FC_READ_COILS;
            break;
        case P19A_INPUTS:
            expected_function = P19A_FC_READ_INPUTS;
            break;
        case P19A_INPUT_REGS:
        case P19A_INPUT_REG_BITS:
            expected_function = P19A_FC_READ_INPUT_REGS;
            break;
        default:
            expected_function = P19A_FC_READ_HOLDING;
            break;
    }
    /* Register-bit replies are stored from bit address start * 16, the value build_read moved
       *address to, so the exchange must pass that moved address back. */
    expected_address = (kind == P19A_INPUT_REG_BITS || kind == P19A_HOLDING_REG_BITS) ? pending->address * 16
                                                                                      : pending->address;
    /* The reply belongs to the request this register was built into, not to an earlier one. */
    if (pending->function != expected_function || address != expected_address) return 0;
    if (!reply_matches(pending, frame, length)) return 0;
    /* Sized from the recorded quantity, not from `count`: a 16-bit block read for count 5 still
       yields 2 bytes, the whole block. */
    int byte_count = bits ? (pending->quantity + 7) / 8 : pending->quantity * 2;
    /* The slave's byte count, the frame length and the caller's capacity must all agree before
       anything is copied; the largest register reply, 125 registers, is 250 bytes. */
    if (frame[2] != byte_count || length != (size_t)(3 + byte_count + 2) || (size_t)byte_count > capacity)
        return 0;
    if (bits) {
        /* Coils and inputs travel packed, lowest address in bit 0 (6.1, 6.2): the store layout. */
        memcpy(values, frame + 3, (size_t)byte_count);
    } else {
        /* Registers travel high byte first (4.2); the panel keeps words low byte first. */
        for (int i = 0; i < byte_count; i += 2) {
            /* Swaps each pair: wire bytes 12 34 are stored as 34 12. */
            values[i] = frame[3 + i + 1];
            values[i + 1] = frame[3 + i];
        }
    }
    return byte_count;
}

int p19a_build_write(struct p19a_pending* pending, const char* area, int address, int station, int count,
                     const uint8_t* data, uint8_t* out) {
    enum p19a_area kind = p19a_area_from_name(area);
    /* As in build_read, invalidated before any check. */
    pending->valid = 0;
    if (!data || station < P19A_MIN_STATION || station > P19A_MAX_STATION || count < 1 || address < 0)
        return 0;
    /* Sized to the caller's request buffer; the length checks below keep the frame and its CRC
       inside it. */
    uint8_t frame[P19A_REQUEST_ROOM];
    int length = 0, function, start = address, quantity = count;
    /* The function byte at frame[1] is written after the switch, once a case has chosen it. */
    frame[0] = (uint8_t)station;
    switch (kind) {
        case P19A_COILS:
            if (address > P19A_ADDRESS_SPACE - count) return 0;
            /* A single coil goes as FC05 rather than a one-bit FC15. */
            if (count == 1) {
                function = P19A_FC_WRITE_COIL;
                put16(frame + 2, address);
                put16(frame + 4, data[0] ? 0xFF00 : 0x0000); /* ON is FF 00, OFF 00 00 (6.5) */
                length = 6;
            } else {
                /* Ten coils need two data bytes, an 11-byte frame with CRC; at the 1968-coil
                   limit, 246 bytes, the frame is 255 bytes. */
                int bytes = (count + 7) / 8;
                if (count > P19A_MAX_WRITE_COILS || 7 + bytes + 2 > P19A_REQUEST_ROOM) return 0;
                function = P19A_FC_WRITE_COILS;
                put16(frame + 2, address);
                put16(frame + 4, count);
                frame[6] = (uint8_t)bytes;
                memset(frame + 7, 0, (size_t)bytes);
                /* Packed lowest address in bit 0 of the first byte; any non-zero data byte counts
                   as ON. */
                for (int i = 0; i < count; i++)
                    if (data[i]) frame[7 + i / 8] |= (uint8_t)(1u << (i % 8));
                length = 7 + bytes;
            }
            break;
        case P19A_HOLDING_REGS:
            if (address > P19A_ADDRESS_SPACE - count) return 0;
            if (count == 1) {
                function = P19A_FC_WRITE_REGISTER;
                put16(frame + 2, address);
                /* The caller's word is low byte first; the frame carries it high byte first. */
                frame[4] = data[1];
                frame[5] = data[0];
                length = 6;
            } else {
                /* 123 registers make 7 + 246 + 2 = 255 bytes, within the room. */
                if (count > P19A_MAX_WRITE_REGISTERS || 7 + 2 * count + 2 > P19A_REQUEST_ROOM) return 0;
                function = P19A_FC_WRITE_REGISTERS;
                put16(frame + 2, address);
                put16(frame + 4, count);
                frame[6] = (uint8_t)(2 * count);
                for (int i = 0; i < count; i++) {
                    frame[7 + 2 * i] = data[2 * i + 1];
                    frame[8 + 2 * i] = data[2 * i];
                }
                length = 7 + 2 * count;
            }
            break;
        case P19A_HOLDING_REG_BITS: {
            /* One bit of a register: AND mask clears it, OR mask sets it to the value (6.16). */
            if (count != 1 || address / 16 >= P19A_ADDRESS_SPACE) return 0;
            /* Address 37 is bit 5 of register 2: AND mask 0xFFDF, OR mask 0x0020 for ON or 0 for
               OFF. */
            int bit = address % 16;
            start = address / 16;
            function = P19A_FC_MASK_WRITE;
            put16(frame + 2, start);
            put16(frame + 4, ~(1 << bit) & 0xFFFF);
            put16(frame + 6, data[0] ? 1 << bit : 0);
            length = 8;
            break;
        }
        default: /* inputs and input registers are read-only */
            return 0;
    }
    frame[1] = (uint8_t)function;
    length = append_crc(frame, length);
    memcpy(out, frame, (size_t)length);
    /* For a mask write the register number is recorded as the start, with quantity 1. */
    return record(pending, station, function, start, quantity, frame, length);
}

/* A null pending is refused; an invalid one fails reply_matches in each echoing case below. */
int p19a_check_write(const struct p19a_pending* pending, const uint8_t* frame, size_t length) {
    if (!pending) return 0;
    switch (pending->function) {
        case P19A_FC_WRITE_COIL:
        case P19A_FC_WRITE_REGISTER:
        case P19A_FC_MASK_WRITE:
            /* These replies echo the request (6.5, 6.6, 6.16). */
            return reply_matches(pending, frame, length) && length == (size_t)pending->length &&
                   memcmp(frame, pending->frame, length) == 0;
        /* The address and quantity are compared with the recorded frame, so a reply for another
           count is refused. */
        case P19A_FC_WRITE_COILS:
        case P19A_FC_WRITE_REGISTERS:
            /* These echo the start address and the quantity (6.11, 6.12). */
            return reply_matches(pending, frame, length) && length == 8 &&
                   memcmp(frame + 2, pending->frame + 2, 4) == 0;
        /* A recorded read request never acknowledges a write. */
        default:
            return 0;
    }
}
