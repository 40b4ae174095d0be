#!/usr/bin/env bash
# Installs the package that scripts/package.sh built, checks it the way a
# customer meets it, and removes it again:
#   - the programs, the shared files and the desktop integration are in place,
#     the desktop entry is valid, ".dsn" files and "qvlt://" links go to the
#     program;
#   - /usr/bin/corvessa --screenshot and /usr/bin/corvessa-cli render work from
#     a folder outside the source tree with a fresh home; the tool draws a card
#     exactly as the build folder's tool does (the same profiles and font
#     map), and differently from a copy of it that finds no files;
#   - the first run wrote no desktop files of its own, and the user's template
#     folder received the built-in templates;
#   - purging the package leaves none of its files behind.
# It installs into the system and needs root, so CTest does not run it.
# Usage: scripts/check-package.sh [PACKAGE.deb] [PICTURE.png]
#   PICTURE.png keeps the installed program's screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
package="$(realpath "${1:-$(ls "$root"/build/package/corvessa_*.deb)}")"
keep_shot="${2:-}"
build_cli="$root/build/package/src/app/corvessa-cli"
work="$(mktemp -d /tmp/corvessa-package-check.XXXXXX)"
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq corvessa >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
step() { echo "== $*"; }

[[ $(id -u) -eq 0 ]] || fail "needs root to install the package"
if dpkg-query -W -f='${Status}' corvessa 2>/dev/null | grep -q "install ok installed"; then
  fail "corvessa is installed already; purge it first"
fi

step "install $package"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt could not install the package"; }
installed=1
dpkg -L corvessa | sort >"$work/files"
echo "$(grep -c . "$work/files") paths"

step "files in place"
for path in /usr/bin/corvessa /usr/bin/corvessa-cli \
  /usr/share/corvessa/corvessa-fonts.conf /usr/share/corvessa/AdobeRGB1998.icc \
  /usr/share/corvessa/USWebCoatedSWOP.icc /usr/share/corvessa/manual/index.html \
  /usr/share/corvessa/manual/pictures/window-new.png \
  /usr/share/applications/corvessa.desktop /usr/share/mime/packages/corvessa.xml \
  /usr/share/icons/hicolor/scalable/apps/corvessa.svg \
  /usr/share/icons/hicolor/48x48/apps/corvessa.png \
  /usr/share/man/man1/corvessa.1.gz /usr/share/man/man1/corvessa-cli.1.gz \
  /usr/share/doc/corvessa/copyright /usr/share/doc/corvessa/changelog.gz; do
  [[ -e "$path" ]] || fail "missing $path"
done
templates=(/usr/share/corvessa/template/*.dst)
[[ -e "${templates[0]}" ]] || fail "no built-in templates"
echo "${#templates[@]} built-in templates"

step "desktop integration"
desktop-file-validate /usr/share/applications/corvessa.desktop
default="$(xdg-mime query default application/x-corvessa-design)"
echo "application/x-corvessa-design -> $default"
[[ "$default" == corvessa.desktop ]] || fail "designs open with '$default'"
scheme="$(xdg-mime query default x-scheme-handler/qvlt)"
echo "x-scheme-handler/qvlt -> $scheme"
[[ "$scheme" == corvessa.desktop ]] || fail "qvlt links open with '$scheme'"
for glob in dsn:application/x-corvessa-design dst:application/x-corvessa-template; do
  grep -q ":${glob#*:}:\*\.${glob%%:*}$" /usr/share/mime/globs2 ||
    fail "shared-mime-info does not know *.${glob%%:*} as ${glob#*:}"
  echo "*.${glob%%:*} is ${glob#*:}"
done

step "the programs run as a customer runs them"
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen
/usr/bin/corvessa --screenshot "$work/shot.png"
[[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
  fail "the screenshot is no PNG"
[[ -z "$keep_shot" ]] || cp "$work/shot.png" "$keep_shot"
[[ ! -e "$HOME/.local/share/applications/corvessa.desktop" &&
   ! -e "$HOME/.local/share/mime/packages/corvessa.xml" ]] ||
  fail "the first run wrote desktop files although the package registered them"
own_templates=("$HOME"/.local/share/Corvessa/Corvessa/template/*.dst)
[[ ${#own_templates[@]} -eq ${#templates[@]} && -e "${own_templates[0]}" ]] ||
  fail "the user's template folder did not receive the built-in templates"
echo "first run: no desktop copies; ${#own_templates[@]} templates in the user's folder"

/usr/bin/corvessa-cli render "${templates[0]}" -o installed.png >/dev/null
"$build_cli" render "${templates[0]}" -o build.png >/dev/null
cmp -s installed.png build.png || fail "the installed tool draws the card unlike the build's"
mkdir -p bare
cp /usr/bin/corvessa-cli bare/
bare/corvessa-cli render "${templates[0]}" -o bare.png >/dev/null 2>&1 || true
if [[ -f bare.png ]] && cmp -s installed.png bare.png; then
  fail "a tool without profiles and font map draws the same: the comparison proves nothing"
fi
echo "corvessa-cli render: same picture as the build folder's tool, unlike a tool without its files"
cd /

step "purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq corvessa >/dev/null
installed=0
left=0
while read -r path; do
  if [[ -d "$path" && ! -L "$path" ]]; then
    # A folder may stay only when another package owns it too.
    dpkg -S "$path" >/dev/null 2>&1 || { echo "left behind: $path/"; left=1; }
  elif [[ -e "$path" || -L "$path" ]]; then
    echo "left behind: $path"
    left=1
  fi
done <"$work/files"
((left == 0)) || fail "purging left files behind"
default="$(xdg-mime query default application/x-corvessa-design)"
[[ -z "$default" ]] || fail "designs still open with '$default'"
[[ ! -e /usr/share/mime/application/x-corvessa-design.xml ]] ||
  fail "the design type is still in the shared-mime-info database"
echo "purged: none of the $(grep -c . "$work/files") paths is left"
