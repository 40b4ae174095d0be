#!/usr/bin/env bash
# Builds the Debian package of Corvessa: a Release build of both programs,
# packed by CPack's DEB generator into
# build/package/corvessa_VERSION_ARCH.deb with its dependencies computed by
# dpkg-shlibdeps, then checked with lintian, which must report no error.
# Run as root on a fresh machine: the first step installs what is missing.
# CORVESSA_JOBS sets the number of compile jobs (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/package"
umask 022

"$root/scripts/install-deps.sh"

cd "$root"
# The project's own Release flags, so that the compiler cache serves this build
# and the project's other Release builds alike; the linker adds Debian's
# hardening (read-only relocations, immediate binding).
LDFLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
export LDFLAGS
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCORVESSA_SANITIZE=OFF -DCORVESSA_BUILD_TESTS=OFF -DCORVESSA_BUILD_BENCH=OFF \
  -DCORVESSA_PACKAGE=ON "${launcher[@]}" >/dev/null
cmake --build "$dir" -j"${CORVESSA_JOBS:-$(nproc)}"

rm -f "$dir"/corvessa_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package="$(ls "$dir"/corvessa_*.deb)"
echo "package: $package"
dpkg-deb --field "$package" Package Version Architecture Depends Recommends
echo "lintian:"
lintian --fail-on error --info "$package"
echo "lintian: no errors"
