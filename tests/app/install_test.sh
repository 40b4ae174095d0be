#!/usr/bin/env bash
# `cmake --install` of the build, without the package switch, into a fresh
# prefix: the programs and every file they read are in place, and the
# installed command-line tool, run from elsewhere with a fresh home, finds
# its files: it names its version, and draws and exports a card exactly as
# the build folder's tool does, unlike a copy of it that finds no files.
set -uo pipefail
build="$1"
build_cli="$2"
design_xml="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
data="$prefix/share/corvessa"
for path in bin/corvessa bin/corvessa-cli share/corvessa/corvessa-fonts.conf \
  share/corvessa/AdobeRGB1998.icc share/corvessa/USWebCoatedSWOP.icc \
  share/corvessa/manual/index.html share/applications/corvessa.desktop \
  share/mime/packages/corvessa.xml share/icons/hicolor/scalable/apps/corvessa.svg \
  share/icons/hicolor/48x48/apps/corvessa.png share/man/man1/corvessa.1.gz \
  share/man/man1/corvessa-cli.1.gz; do
  # -s follows the profiles' links to the files they stand for.
  [[ -s "$prefix/$path" ]] || fail "missing $path"
done
templates=("$data"/template/*.dst)
[[ -e "${templates[0]}" ]] || fail "no built-in templates"

mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache"
installed="$prefix/bin/corvessa-cli"
expected="$("$build_cli" --version)"
[[ "$("$installed" --version)" == "$expected" ]] || fail "installed --version: not '$expected'"

"$installed" pack "$design_xml" card.dsn >/dev/null || fail "pack"
for tool in installed build; do
  cli="$installed"
  [[ $tool == build ]] && cli="$build_cli"
  "$cli" render "${templates[0]}" -o "$tool-template.png" >/dev/null || fail "$tool render"
  "$cli" export-png card.dsn --dpi 300 -o "$tool-card.png" >/dev/null || fail "$tool export-png"
done
cmp -s installed-template.png build-template.png ||
  fail "the installed tool draws the template unlike the build's"
cmp -s installed-card.png build-card.png || fail "the installed tool exports the card unlike the build's"

mkdir bare
cp "$installed" bare/
bare/corvessa-cli render "${templates[0]}" -o bare.png >/dev/null 2>&1
if [[ -f bare.png ]] && cmp -s installed-template.png bare.png; then
  fail "a tool without profiles and font map draws the same: the comparison proves nothing"
fi
echo "installed: $expected, draws and exports as the build's tool"
