#pragma once
/* Modbus RTU master: request building and strict reply checking. Pure functions over an explicit
 * `p19a_pending` record, so the tests and the fuzz harness drive them without the library's state.
 *
 * Register numbers are 0-based: the panel's address is the protocol address of the PDU (Modbus
 * Application Protocol v1.1b3, 4.4). "4x 0" is the first holding register, which mbpoll shows as
 * reference 1 (`mbpoll -r 1`, or `-0 -r 0`).
 *
 * Areas (the names of the address converters' table):
 *   0x      coils              read FC01 in blocks of 16, write FC05 (one) / FC15 (many)
 *   1x      discrete inputs    read FC02 in blocks of 16, read-only
 *   3x      input registers    read FC04, read-only
 *   4x      holding registers  read FC03, write FC06 (one) / FC16 (many)
 *   3x_Bit  bit b of input register w, address 16 w + b: read FC04 from register w, read-only
 *   4x_Bit  bit b of holding register w: read FC03 from register w, written with FC22 (mask write
 *           register, 6.16), which changes the one bit on the slave without a read-modify-write
 *           race against the PLC program. A slave without FC22 answers exception 1; the exchange
 *           then writes the bit by reading and writing the whole register (FC03 + FC06).
 *
 * A slave with fewer bits than a block answers exception 2 (illegal address) to the block read. The
 * library then reads that station's bits of that area exactly as asked, one request per entry, for
 * the rest of the run. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum p19a_area {
    P19A_NO_AREA = -1,
    P19A_COILS,
    P19A_INPUTS,
    P19A_INPUT_REGS,
    P19A_HOLDING_REGS,
    P19A_INPUT_REG_BITS,
    P19A_HOLDING_REG_BITS
};

/* Function codes (Modbus Application Protocol v1.1b3, 6.1 to 6.16). */
enum {
    P19A_FC_READ_COILS = 0x01,
    P19A_FC_READ_INPUTS = 0x02,
    P19A_FC_READ_HOLDING = 0x03,
    P19A_FC_READ_INPUT_REGS = 0x04,
    P19A_FC_WRITE_COIL = 0x05,
    P19A_FC_WRITE_REGISTER = 0x06,
    P19A_FC_WRITE_COILS = 0x0F,
    P19A_FC_WRITE_REGISTERS = 0x10,
    P19A_FC_MASK_WRITE = 0x16
};

/* Limits of one PDU (6.1 to 6.12): quantities a slave must accept. */
#define P19A_MAX_READ_BITS 2000
#define P19A_MAX_READ_REGISTERS 125
#define P19A_MAX_WRITE_COILS 1968
#define P19A_MAX_WRITE_REGISTERS 123
/* Bit areas are read in blocks of this many, the poll-list grouping of the family. */
#define P19A_BIT_BLOCK 16
/* The longest RTU frame: 256 bytes (Modbus over Serial Line v1.02, 2.5.1). */
#define P19A_MAX_FRAME 256
/* An exception reply: station, function | 0x80, code, CRC. */
#define P19A_EXCEPTION_LENGTH 5
#define P19A_EXCEPTION_ILLEGAL_FUNCTION 1
#define P19A_EXCEPTION_ILLEGAL_ADDRESS 2

/* What p19a_reply_state says of the bytes received so far (the values of plc_driver.h). */
enum { P19A_REPLY_INCOMPLETE = 0, P19A_REPLY_WHOLE = 1, P19A_REPLY_EXCEPTION = 2 };

/* The request a reply is checked against. */
struct p19a_pending {
    int valid;
    int station;
    int function;
    int address;  /* protocol address of the request */
    int quantity; /* bits or registers */
    uint8_t frame[P19A_MAX_FRAME];
    int length;
};

/* CRC-16 of Modbus RTU (polynomial 0xA001 reflected, initial 0xFFFF; Serial Line v1.02, 6.2.2). The
 * frame carries it low byte first. */
uint16_t p19a_crc16(const uint8_t* bytes, size_t length);

enum p19a_area p19a_area_from_name(const char* name);

/* Turns the exchange's hexadecimal reply text into bytes. Returns the byte count, or -1 for an odd
 * length, a character that is not a hexadecimal digit, or more than `capacity` bytes. */
int p19a_hex_to_bytes(const char* text, uint8_t* out, size_t capacity);

/* Builds a read request into `out` (at least P19A_MAX_FRAME bytes) and records it in `pending`.
 * May move `*address` to the first address the reply covers. Returns the length, 0 if refused. */
int p19a_build_read(struct p19a_pending* pending, const char* area, int* address, int station, int count,
                    uint8_t* out);

/* The same for an exact read: bits are read `count` at a time, not in blocks. */
int p19a_build_exact_read(struct p19a_pending* pending, const char* area, int* address, int station,
                          int count, uint8_t* out);

/* Whether `frame` holds the whole reply to `pending`: incomplete while more bytes are due (the length
 * follows from the request), whole when complete or when the bytes cannot be a reply to it, exception
 * for a well-formed exception frame (its code in `*exception` when not null). */
int p19a_reply_state(const struct p19a_pending* pending, const uint8_t* frame, size_t length, int* exception);

/* 1 when `exception` answered a block read of bits wider than the `count` asked: the slave has fewer
 * bits than the block, and exact reads will serve it. */
int p19a_is_block_refusal(const struct p19a_pending* pending, int exception, int count);

/* Checks `frame` against `pending` (station, function, exception, byte count, length, CRC) before any
 * byte is copied, then writes the values in the exchange's layout. Returns the value byte count, 0 if
 * the frame is refused (nothing written). `capacity` bounds `values`. */
int p19a_decode_read(const struct p19a_pending* pending, const char* area, int address, int count,
                     const uint8_t* frame, size_t length, uint8_t* values, size_t capacity);

/* Builds a write request; returns the length, 0 if refused. */
int p19a_build_write(struct p19a_pending* pending, const char* area, int address, int station, int count,
                     const uint8_t* data, uint8_t* out);

/* Checks a write reply against `pending`: 1 acknowledged, 0 not. */
int p19a_check_write(const struct p19a_pending* pending, const uint8_t* frame, size_t length);

#ifdef __cplusplus
}
#endif
