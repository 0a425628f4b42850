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
 * Buffers are owned by the caller; the driver never keeps a pointer to one after it returns. */

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the caller's request buffer; a driver never writes more. */
#define PLC_DRIVER_REQUEST_BYTES 199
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

/* The exported names, bound in this order. */
#define PLC_DRIVER_READ_REQUEST "ReadPLC"
#define PLC_DRIVER_READ_REPLY "RRecFromComm"
#define PLC_DRIVER_WRITE_REQUEST "WriteToPLC"
#define PLC_DRIVER_WRITE_REPLY "WRecFromComm"

#ifdef __cplusplus
}
#endif
