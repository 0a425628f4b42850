// AddressSanitizer settings of the harnesses that start a panel on every input.
//
// A panel takes its memory areas and recipe words as large zeroed blocks (several MB each start). By
// default AddressSanitizer clears the shadow of a block of 64 KB or more by mapping fresh pages over
// it, and every such remap flushes the TLB of every core: on two cores that was a quarter of each run.
// Clearing the shadow with memset instead (it is an eighth of the block) keeps what is checked the same.

extern "C" const char* __asan_default_options() {
    return "clear_shadow_mmap_threshold=1073741824";
}
