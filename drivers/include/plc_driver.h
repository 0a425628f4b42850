#pragma once
/* The PLC driver contract: one shared library per PLC family and model, loaded by file name from the
 * run folder's plcdrv/ (for example "plcdrv//p19a.dll", an ELF shared object despite its name) and
 * bound by the four entry point names below. Plain C calling convention, 8-bit zero-terminated texts,
 * 32-bit signed integers.
 *
 * Thread: every entry point is called from the simulator's exchange thread only, one call at a time.
 * A driver may keep state between the calls (the request a reply is checked against); the exchange
 * calls ReadPLC / WriteToPLC before the matching RRecFromComm / WRecFromComm.
 *
 * Buffers are owned by the caller; the driver never keeps a pointer to one after it returns.
 *
 * Four entry points are required; a fifth, ReplyState, is optional (see below). */

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the caller's request buffer; a driver never writes more. It holds the longest Modbus RTU
 * frame, so a write of 123 registers fits; a driver written for the older 199-byte buffer still fits. */
#define PLC_DRIVER_REQUEST_BYTES 256
/* Size of the caller's value buffer for RRecFromComm; a driver never writes more. */
#define PLC_DRIVER_VALUE_BYTES 400

/* Builds the request that reads `count` units of `area` from `*address` on at `station` into
 * `request` (PLC_DRIVER_REQUEST_BYTES). The driver may move `*address` to the start of the block it
 * reads; the reply is decoded and stored from that address. Returns the request length in bytes, or 0
 * when no request can be built for this register (unknown area, count or station out of range). */
typedef int (*PlcReadRequestFn)(const char* area, int* address, int station, int count,
                                unsigned char* request);

/* Decodes the reply to the last read request. `reply` is every received byte as two upper-case
 * hexadecimal digits, in arrival order. Values go into `values` (PLC_DRIVER_VALUE_BYTES): bits packed
 * eight to a byte, lowest address in bit 0 of the first byte; words two bytes each, low byte first.
 * Returns the number of value bytes, or 0 when the reply is incomplete, negative or wrong; on 0
 * nothing has been written into `values`. */
typedef int (*PlcReadReplyFn)(const char* area, int address, int count, const char* reply,
                              unsigned char* values);

/* Builds the request that writes `count` units to `area` from `address` on at `station`. `data` holds
 * the values: a bit write one byte per bit (0 or 1), a word write each word low byte first. Returns the
 * request length in bytes, or 0 when no request can be built (the write is then dropped). */
typedef int (*PlcWriteRequestFn)(const char* area, int address, int station, int count,
                                 const unsigned char* data, unsigned char* request);

/* Checks the reply to the last write request (hexadecimal text as above). Non-zero: acknowledged. */
typedef int (*PlcWriteReplyFn)(const char* reply);

/* Optional. Says whether `reply` (hexadecimal text as above, every byte received since the last
 * request went out) holds the whole reply to the last request the driver built, read or write:
 *   PLC_REPLY_INCOMPLETE  more bytes are due; the exchange keeps collecting while they keep coming.
 *   PLC_REPLY_WHOLE       the reply is whole, or the bytes can never become a reply to that request
 *                         (another station, another function): decode it now (the decoder judges it).
 *   PLC_REPLY_EXCEPTION   a whole, well-formed exception reply: the PLC refused the request. The
 *                         exception code goes to `*exception` when `exception` is not null.
 * It never writes anywhere else and keeps no pointer to `reply`. Called on the exchange thread, between
 * ReadPLC / WriteToPLC and the matching RRecFromComm / WRecFromComm, once per burst of received bytes.
 * A driver without it is decoded a fixed delay after the first burst of its reply, and an exception
 * reply is then taken for a wrong one. */
#define PLC_REPLY_INCOMPLETE 0
#define PLC_REPLY_WHOLE 1
#define PLC_REPLY_EXCEPTION 2
typedef int (*PlcReplyStateFn)(const char* reply, int* exception);

/* The exported names, the required four bound in this order, then the optional one. */
#define PLC_DRIVER_READ_REQUEST "ReadPLC"
#define PLC_DRIVER_READ_REPLY "RRecFromComm"
#define PLC_DRIVER_WRITE_REQUEST "WriteToPLC"
#define PLC_DRIVER_WRITE_REPLY "WRecFromComm"
#define PLC_DRIVER_REPLY_STATE "ReplyState"

#ifdef __cplusplus
}
#endif
