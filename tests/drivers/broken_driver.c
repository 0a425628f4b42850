/* A driver library that lacks three of its four entry points, to test that the exchange names the
 * missing one and never calls it. */

__attribute__((visibility("default"))) int ReadPLC(const char* area, int* address, int station, int count,
                                                   unsigned char* request) {
    (void)area, (void)address, (void)station, (void)count, (void)request;
    return 0;
}
