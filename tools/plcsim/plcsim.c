/* plcsim: the demo PLC, a Modbus RTU slave on a serial device whose registers move, so that a panel
 * talking to it has something to show (115200 baud, 8N1; the online demo project's settings).
 * It answers several stations on one line, as a multi-drop plant does, each with a memory of its own:
 *   holding register 0   seconds since the start
 *   holding register 1   a level running 0..100 and back, one step every 200 ms
 *   holding register 3   a fixed value to look for on the screen: 4242 on station 1, 5252 on station 2,
 *                        1010 more on each further station
 *   holding register 4   how many of coils 0..3 are set (the panel's switches reached the PLC)
 *   coil 10              the heartbeat: on and off once a second
 * Every change of coils 0..3 and of holding register 5 (what the panel writes) is written to stdout
 * as "coil N = V" or "register 5 = V" (with " @S" after the number on stations other than the first),
 * one line each, so that a user or a test sees the panel's writes. A request for a station it does not
 * serve gets no answer, as on a real line.
 * With "tcp:PORT" for the device it is a Modbus TCP server on that port of the loopback address, one
 * connection at a time (COM1=modbus-tcp:127.0.0.1:PORT for the panel); the unit id picks the station.
 * Usage: plcsim DEVICE|tcp:PORT [STATIONS]   (STATIONS: a list such as 1,2; by default 1,2) */

#include <errno.h>
#include <modbus.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kRegisters = 100, kCoils = 100, kWatchedCoils = 4, kSetPoint = 5, kMaxStations = 8 };

/* One station of the line: its number, its memory and what of the panel's writes it has reported. */
typedef struct {
    int number;
    modbus_mapping_t* map;
    uint8_t seenCoils[kWatchedCoils];
    uint16_t seenSetPoint;
} Station;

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

/* Reads "1,2,5" into station numbers 1..247; returns how many, 0 for a list that is not one. */
static int parse_stations(const char* text, Station* stations) {
    int count = 0;
    const char* p = text;
    while (*p && count < kMaxStations) {
        char* end;
        long n = strtol(p, &end, 10);
        if (end == p || n < 1 || n > 247 || (*end && *end != ',')) return 0;
        stations[count++].number = (int)n;
        p = *end ? end + 1 : end;
    }
    return *p ? 0 : count;
}

static Station* find_station(Station* stations, int count, int number) {
    for (int k = 0; k < count; k++)
        if (stations[k].number == number) return &stations[k];
    return NULL;
}

/* Prints what the panel changed on this station and keeps the coil count in register 4. */
static void report_writes(Station* s, int first) {
    char at[8] = "";
    if (!first) snprintf(at, sizeof at, " @%d", s->number);
    int set = 0;
    for (int k = 0; k < kWatchedCoils; k++) {
        if (s->map->tab_bits[k] != s->seenCoils[k]) {
            s->seenCoils[k] = s->map->tab_bits[k];
            printf("coil %d%s = %d\n", k, at, s->seenCoils[k]);
        }
        set += s->map->tab_bits[k] != 0;
    }
    s->map->tab_registers[4] = (uint16_t)set;
    if (s->map->tab_registers[kSetPoint] != s->seenSetPoint) {
        s->seenSetPoint = s->map->tab_registers[kSetPoint];
        printf("register %d%s = %u\n", kSetPoint, at, s->seenSetPoint);
    }
}

/* Length of an RTU request from its first bytes (Modbus over serial line, 2.5.1.1: address, function,
 * data, CRC); 0 while more bytes are needed to tell, -1 for a function this slave does not frame. */
static int rtu_request_length(const uint8_t* frame, int have) {
    if (have < 2) return 0;
    switch (frame[1]) {
    case 1: case 2: case 3: case 4: case 5: case 6: return 8;
    case 15: case 16: return have < 7 ? 0 : 9 + frame[6];
    case 22: return 10;
    case 23: return have < 11 ? 0 : 13 + frame[10];
    default: return -1;
    }
}

/* The CRC of an RTU frame (Modbus over serial line, 6.2.2): polynomial 0xA001, low byte first on the line. */
static int rtu_crc_holds(const uint8_t* frame, int length) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < length - 2; i++) {
        crc ^= frame[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}

/* Reads one RTU request from the line, whatever station it is for. A frame this slave cannot frame is
 * dropped with what follows it until the line falls silent, so the next request starts clean. Returns
 * the frame's length, or 0 when nothing whole came within 100 ms (so the registers move meanwhile). */
static int read_rtu_request(int fd, uint8_t* frame, int capacity) {
    int have = 0;
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, have ? 20 : 100) <= 0) return 0; /* idle, or a frame cut short */
        ssize_t n = read(fd, frame + have, (size_t)(capacity - have));
        if (n <= 0) return 0;
        have += (int)n;
        int length = rtu_request_length(frame, have);
        if (length < 0 || length > capacity) { /* not ours to frame: skip to the next silence */
            have = 0;
            continue;
        }
        if (length > 0 && have >= length) {
            if (rtu_crc_holds(frame, length)) return length; /* a trailing byte is the next frame's: rare */
            have = 0; /* a damaged request gets no answer, as on a real line */
        }
    }
}

/* Picks the station a request is for; NULL when it is for one this slave does not serve. */
static Station* station_of(modbus_t* ctx, const uint8_t* query, int tcp, Station* stations, int count) {
    int number = tcp ? query[6] : query[0];
    Station* s = find_station(stations, count, number);
    if (s) modbus_set_slave(ctx, number);
    return s;
}

static const char kUsage[] =
    "usage: plcsim DEVICE|tcp:PORT [STATIONS]\n"
    "The demo PLC: a Modbus RTU slave on the serial device DEVICE (115200 baud, 8N1), or a Modbus TCP\n"
    "server on PORT of the loopback address, answering STATIONS (a list such as 1,2; by default 1,2).\n"
    "Holding register 0 counts seconds, 1 runs 0..100 and back, 3 holds 4242 on station 1 and 5252 on\n"
    "station 2, 4 counts coils 0..3 set; coil 10 is a heartbeat. The panel's writes to coils 0..3 and\n"
    "to holding register 5 are printed, one a line.\n";

int main(int argc, char** argv) {
    if (argc >= 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(kUsage, stdout);
        return 0;
    }
    /* A device name never starts with a dash: such a word is an option this program does not have. */
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2) fprintf(stderr, "plcsim: unknown option %s\n", argv[1]);
        fputs(kUsage, stderr);
        return 2;
    }
    Station stations[kMaxStations];
    memset(stations, 0, sizeof stations);
    const int count = parse_stations(argc > 2 ? argv[2] : "1,2", stations);
    if (count == 0) {
        fprintf(stderr, "plcsim: %s: stations are numbers 1 to 247, as in 1,2\n", argv[2]);
        return 2;
    }
    const int tcp = strncmp(argv[1], "tcp:", 4) == 0;
    modbus_t* ctx =
        tcp ? modbus_new_tcp("127.0.0.1", atoi(argv[1] + 4)) : modbus_new_rtu(argv[1], 115200, 'N', 8, 1);
    int listener = -1;
    if (!ctx || modbus_set_slave(ctx, stations[0].number) != 0 ||
        (tcp ? (listener = modbus_tcp_listen(ctx, 1)) < 0 || modbus_tcp_accept(ctx, &listener) < 0
             : modbus_connect(ctx) != 0)) {
        fprintf(stderr, "plcsim: %s: %s\n", argv[1], modbus_strerror(errno));
        return 1;
    }
    for (int k = 0; k < count; k++) {
        stations[k].map = modbus_mapping_new(kCoils, kCoils, kRegisters, kRegisters);
        if (!stations[k].map) return 1;
        stations[k].map->tab_registers[3] = (uint16_t)(4242 + 1010 * k);
    }
    /* Wake up at least every 100 ms, so that the registers move between requests. */
    modbus_set_indication_timeout(ctx, 0, 100000);
    const long long start = now_ms();
    setvbuf(stdout, NULL, _IOLBF, 0);
    fprintf(stderr, "plcsim: station%s %s on %s%s\n", count > 1 ? "s" : "", argc > 2 ? argv[2] : "1,2", argv[1],
            tcp ? "" : ", 115200 8N1");
    for (;;) {
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        int rc;
        if (tcp) {
            rc = modbus_receive(ctx, query);
            if (rc < 0 && errno != ETIMEDOUT) {
                /* The panel went away: wait for it to connect again. */
                close(modbus_get_socket(ctx));
                if (modbus_tcp_accept(ctx, &listener) < 0) return 1;
                continue;
            }
        } else {
            /* libmodbus's own receive filters on one station; this line has several. */
            rc = read_rtu_request(modbus_get_socket(ctx), query, MODBUS_RTU_MAX_ADU_LENGTH);
        }
        if (rc <= 0) continue;
        Station* s = station_of(ctx, query, tcp, stations, count);
        if (!s) continue;
        advance(s->map, now_ms() - start);
        modbus_reply(ctx, query, rc, s->map);
        report_writes(s, s == &stations[0]);
    }
}
