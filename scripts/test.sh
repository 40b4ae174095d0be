#!/usr/bin/env bash
# Installs everything, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# once with GCC and once with clang, and runs every test of each build through
# CTest: each compiler's sanitizers find faults the other misses.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
for flavour in test test-clang; do
  "$root/scripts/build.sh" "$flavour"
  (cd "$root/build/$flavour" && ctest --output-on-failure -j"$(nproc)")
done
