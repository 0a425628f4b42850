/* plcsim: the demo PLC, a Modbus RTU slave on a serial device whose registers move, so that a panel
 * talking to it has something to show (115200 baud, 8N1; the online demo project's settings):
 *   holding register 0   seconds since the start
 *   holding register 1   a level running 0..100 and back, one step every 200 ms
 *   holding register 3   4242, fixed (a value to look for on the screen)
 *   holding register 4   how many of coils 0..3 are set (the panel's switches reached the PLC)
 *   coil 10              the heartbeat: on and off once a second
 * Every change of coils 0..3 and of holding register 5 (what the panel writes) is written to stdout
 * as "coil N = V" or "register 5 = V", one line each, so that a user or a test sees the panel's writes.
 * With "tcp:PORT" for the device it is a Modbus TCP server on that port of the loopback address, one
 * connection at a time (COM1=modbus-tcp:127.0.0.1:PORT for the panel).
 * Usage: plcsim DEVICE|tcp:PORT [STATION] */

#include <errno.h>
#include <modbus.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kRegisters = 100, kCoils = 100, kWatchedCoils = 4, kSetPoint = 5 };

static long long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* The registers that follow the clock. */
static void advance(modbus_mapping_t* map, long long elapsed) {
    long long step = elapsed / 200 % 200; /* 0..199: up for 100 steps, down for 100 */
    map->tab_registers[0] = (uint16_t)(elapsed / 1000 % 65536);
    map->tab_registers[1] = (uint16_t)(step <= 100 ? step : 200 - step);
    map->tab_bits[10] = (uint8_t)(elapsed / 1000 % 2);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: plcsim DEVICE|tcp:PORT [STATION]\n");
        return 2;
    }
    const int station = argc > 2 ? atoi(argv[2]) : 1;
    const int tcp = strncmp(argv[1], "tcp:", 4) == 0;
    modbus_t* ctx =
        tcp ? modbus_new_tcp("127.0.0.1", atoi(argv[1] + 4)) : modbus_new_rtu(argv[1], 115200, 'N', 8, 1);
    modbus_mapping_t* map = modbus_mapping_new(kCoils, kCoils, kRegisters, kRegisters);
    int listener = -1;
    if (!ctx || !map || modbus_set_slave(ctx, station) != 0 ||
        (tcp ? (listener = modbus_tcp_listen(ctx, 1)) < 0 || modbus_tcp_accept(ctx, &listener) < 0
             : modbus_connect(ctx) != 0)) {
        fprintf(stderr, "plcsim: %s: %s\n", argv[1], modbus_strerror(errno));
        return 1;
    }
    /* Wake up at least every 100 ms, so that the registers move between requests. */
    modbus_set_indication_timeout(ctx, 0, 100000);
    map->tab_registers[3] = 4242;
    uint8_t seenCoils[kWatchedCoils] = {0};
    uint16_t seenSetPoint = 0;
    const long long start = now_ms();
    setvbuf(stdout, NULL, _IOLBF, 0);
    fprintf(stderr, "plcsim: station %d on %s%s\n", station, argv[1], tcp ? "" : ", 115200 8N1");
    for (;;) {
        advance(map, now_ms() - start);
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        int rc = modbus_receive(ctx, query);
        if (rc < 0 && tcp && errno != ETIMEDOUT) {
            /* The panel went away: wait for it to connect again. */
            close(modbus_get_socket(ctx));
            if (modbus_tcp_accept(ctx, &listener) < 0) return 1;
            continue;
        }
        if (rc <= 0) continue; /* a time-out, or a frame for another station */
        advance(map, now_ms() - start);
        modbus_reply(ctx, query, rc, map);
        int set = 0;
        for (int k = 0; k < kWatchedCoils; k++) {
            if (map->tab_bits[k] != seenCoils[k]) {
                seenCoils[k] = map->tab_bits[k];
                printf("coil %d = %d\n", k, seenCoils[k]);
            }
            set += map->tab_bits[k] != 0;
        }
        map->tab_registers[4] = (uint16_t)set;
        if (map->tab_registers[kSetPoint] != seenSetPoint) {
            seenSetPoint = map->tab_registers[kSetPoint];
            printf("register %d = %u\n", kSetPoint, seenSetPoint);
        }
    }
}
