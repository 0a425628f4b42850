#!/usr/bin/env bash
# Checks that includes point down the layers and that no file or function of product code outgrows
# what can be read at once (scripts/check-sizes.py), builds the sanitizer test build (the benchmarks are
# compiled too, not run) and runs every test through CTest, runs the tests that start threads again
# under ThreadSanitizer, then the fuzz harnesses briefly, and last builds the Debian package and runs
# it from a temporary root (scripts/package-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-includes.sh
scripts/setup.sh
python3 scripts/check-sizes.py
cmake --preset asan >/dev/null
cmake --build --preset asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset asan

# The ThreadSanitizer pass builds only the test programs labelled `threads` (the tsan build preset's
# target `thread_tests`) and runs only their cases; the tsan test preset filters on the label and sets
# TSAN_OPTIONS (stop at the first report, suppressions in tests/support/tsan.supp).
# g++ 12's ThreadSanitizer runtime stops with "unexpected memory mapping" when the kernel spreads
# mmap addresses over more random bits than it knows (vm.mmap_rnd_bits = 32 on newer kernels), so its
# programs, the test discovery included, run without address randomisation where the machine allows.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then no_aslr=(setarch "$(uname -m)" -R); fi
cmake --preset tsan >/dev/null
cmake --build --preset tsan
listed=$("${no_aslr[@]}" ctest --preset tsan -N)
if grep -q '^Total Tests: 0$' <<<"$listed"; then
    echo "tsan: no test is labelled threads; nothing to run"
else
    "${no_aslr[@]}" ctest --preset tsan
fi

scripts/fuzz.sh "${HMI_FUZZ_SECONDS:-10}"

# The Debian package of a release build, unpacked into a temporary root and run from there; lintian.
scripts/package-test.sh
