#!/usr/bin/env bash
# Configures and builds one flavour of the tree.
#   scripts/build.sh release   -> build/release   (optimised program, no tests)
#   scripts/build.sh test      -> build/test      (AddressSanitizer + UBSan, tests, GCC)
#   scripts/build.sh test-clang -> build/test-clang (the same with clang)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
case "$flavour" in
  release) dir="$root/build/release"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVESSA_SANITIZE=OFF
                                             -DCORVESSA_BUILD_TESTS=OFF -DCORVESSA_BUILD_BENCH=OFF) ;;
  test)    dir="$root/build/test";    args=(-DCMAKE_BUILD_TYPE=Debug -DCORVESSA_SANITIZE=ON) ;;
  test-clang) dir="$root/build/test-clang"
              args=(-DCMAKE_BUILD_TYPE=Debug -DCORVESSA_SANITIZE=ON
                    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "usage: build.sh release|test|test-clang" >&2; exit 2 ;;
esac
# Rebuilds reuse what an earlier build of the same sources compiled, from
# this clone or another one: paths are hashed relative to the clone's root.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
