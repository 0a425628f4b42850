/* A Modbus slave on libmodbus for the online run tests, Modbus RTU on a serial device or Modbus TCP on
 * a port of the loopback address, with a few registers that make it misbehave on purpose, the way a
 * real PLC on a bad line would:
 *   holding register 10   1234 from the start (the value the panel must show)
 *   holding register 11   follows coil 5 after every request (the panel's switch reached the slave)
 *   holding register 13   missing: a read that covers it is refused with exception 2 (illegal data
 *                         address), as by a PLC whose register map has a hole there
 *   holding register 14   1414 from the start
 *   holding register 15   MARKER from the command line (tells one run of the slave from another)
 *   coil 7                once set: the slave goes silent for 8 s (a dead line), then answers again
 *   coil 8                once set (RTU only): the next requests get, six each, a bad CRC, a wrong byte
 *                         count, an exception and garbage, every bad reply carrying 9999 where a value
 *                         is; then holding register 12 becomes 1
 * Modbus TCP takes one connection at a time; when it ends the slave waits for the next.
 * Usage: modbus_slave DEVICE|tcp:PORT [STATION [MARKER]] */

#include <errno.h>
#include <modbus.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kSilenceMs = 8000, kBadEach = 6, kMissingRegister = 13 };

static long long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static uint16_t crc16(const uint8_t* bytes, int length) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < length; i++) {
        crc ^= bytes[i];
        for (int b = 0; b < 8; b++) crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

/* A reply to a read of `quantity` units that claims 9999 everywhere, spoiled as `mode` says. */
static void send_bad(int fd, const uint8_t* query, int mode) {
    uint8_t frame[300];
    int length = 0;
    int function = query[1];
    int quantity = query[4] << 8 | query[5];
    frame[length++] = query[0];
    if (mode == 2) { /* exception 4, slave device failure */
        frame[length++] = (uint8_t)(function | 0x80);
        frame[length++] = 4;
    } else if (mode == 3) { /* garbage */
        const uint8_t junk[] = {0x55, 0xAA, 0x13, 0x37, 0x00, 0xFF, 0x42};
        if (write(fd, junk, sizeof junk) < 0) return;
        return;
    } else {
        frame[length++] = (uint8_t)function;
        int bytes = function <= 2 ? (quantity + 7) / 8 : 2 * quantity;
        if (bytes > 250) bytes = 250;
        frame[length++] = (uint8_t)(mode == 1 ? bytes + 2 : bytes);
        for (int i = 0; i < bytes; i += 2) {
            frame[length++] = 0x27; /* 9999 */
            frame[length++] = 0x0F;
        }
        length = 3 + bytes;
    }
    uint16_t crc = crc16(frame, length);
    frame[length++] = (uint8_t)(crc & 0xFF);
    frame[length++] = (uint8_t)((crc >> 8) ^ (mode == 0 ? 0xA5 : 0));
    if (write(fd, frame, (size_t)length) < 0) return;
}

/* 1 when `query` reads holding registers over the missing one. */
static int reads_missing(modbus_t* ctx, const uint8_t* query) {
    int at = modbus_get_header_length(ctx);
    if (query[at] != MODBUS_FC_READ_HOLDING_REGISTERS) return 0;
    int address = query[at + 1] << 8 | query[at + 2], quantity = query[at + 3] << 8 | query[at + 4];
    return address <= kMissingRegister && kMissingRegister < address + quantity;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: modbus_slave DEVICE|tcp:PORT [STATION [MARKER]]\n");
        return 2;
    }
    int station = argc > 2 ? atoi(argv[2]) : 1;
    int tcp = strncmp(argv[1], "tcp:", 4) == 0;
    modbus_t* ctx =
        tcp ? modbus_new_tcp("127.0.0.1", atoi(argv[1] + 4)) : modbus_new_rtu(argv[1], 115200, 'N', 8, 1);
    modbus_mapping_t* map = modbus_mapping_new(1000, 1000, 1000, 1000);
    int listener = -1;
    if (!ctx || !map || modbus_set_slave(ctx, station) != 0 ||
        (tcp ? (listener = modbus_tcp_listen(ctx, 1)) < 0 : modbus_connect(ctx) != 0)) {
        fprintf(stderr, "modbus_slave: %s\n", modbus_strerror(errno));
        return 1;
    }
    if (tcp && modbus_tcp_accept(ctx, &listener) < 0) {
        fprintf(stderr, "modbus_slave: %s\n", modbus_strerror(errno));
        return 1;
    }
    modbus_set_indication_timeout(ctx, 0, 200000);
    map->tab_registers[10] = 1234;
    map->tab_registers[14] = 1414;
    map->tab_registers[15] = (uint16_t)(argc > 3 ? atoi(argv[3]) : 0);
    map->tab_input_registers[3] = 4321;
    long long silentUntil = 0;
    int bad = -1; /* index into the bad replies, -1 when answering well */
    fprintf(stderr, "modbus_slave: serving station %d on %s\n", station, argv[1]);
    for (;;) {
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        int rc = modbus_receive(ctx, query);
        if (rc < 0 && tcp && errno != ETIMEDOUT) {
            /* The master went away: wait for the next connection. */
            close(modbus_get_socket(ctx));
            if (modbus_tcp_accept(ctx, &listener) < 0) return 1;
            continue;
        }
        if (rc <= 0) continue; /* time-out or a frame meant for another station */
        if (now_ms() < silentUntil) continue;
        int function = query[modbus_get_header_length(ctx)];
        int isRead = function >= 1 && function <= 4;
        if (reads_missing(ctx, query)) {
            modbus_reply_exception(ctx, query, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
            continue;
        }
        if (bad >= 0 && isRead && !tcp) {
            send_bad(modbus_get_socket(ctx), query, bad / kBadEach);
            if (++bad == 4 * kBadEach) {
                bad = -1;
                map->tab_registers[12] = 1;
            }
            continue;
        }
        modbus_reply(ctx, query, rc, map);
        map->tab_registers[11] = map->tab_bits[5];
        if (map->tab_bits[7]) {
            map->tab_bits[7] = 0;
            silentUntil = now_ms() + kSilenceMs;
        }
        if (map->tab_bits[8]) {
            map->tab_bits[8] = 0;
            bad = 0;
        }
    }
}
