#!/usr/bin/env bash
# Builds the Debian packages and checks them as a school's administrator and a pupil would meet them:
#  1. lintian -EvIL +pedantic on both packages: no error or warning;
#  2. apt installs them with --no-install-recommends into a fresh copy of a clean root of the
#     release (made once by debootstrap and kept in BASE);
#  3. the installed files are there and valid (desktop-file-validate, appstreamcli with and
#     without network checks), and so are Qt's Russian texts;
#  4. an ordinary user starts the game from the desktop entry's Exec line under Xvfb: the game is
#     played a moment, the help text's context menu is read back (Russian, not "Copy / Select All"),
#     the program ends cleanly with status 0 and has written nothing into the user's home;
#     formconv answers --help;
#  5. apt-get remove --purge leaves none of the packages' files behind.
# A screenshot of the running game is written to SHOT.
# usage: sudo scripts/package-check.sh [RELEASE] [ROOT] [DISPLAY_NUMBER] [SHOT]
# RELEASE is bookworm (Debian 12) or trixie (Debian 13), by default this machine's. The packages
# are built, linted and checked on that release: for another than this machine's, all of it runs
# in a root of that release (scripts/in-debian-root.sh --copy), ROOT, SHOT and BUILD inside it.
# BUILD=<dir> packages an already configured build instead of the release preset's build-release/;
# BASE=<dir> is where the clean root is kept between runs (default ROOT.base).
set -euo pipefail
cd "$(dirname "$0")/.."
START=$(date +%s)
HOST_RELEASE=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
RELEASE=$HOST_RELEASE
case "${1:-}" in
  bookworm|trixie) RELEASE=$1; shift ;;
esac
case "$RELEASE" in
  bookworm|trixie) ;;
  *) echo "package-check: this machine's release '$RELEASE' is neither bookworm nor trixie; name one" >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || { echo "package-check: needs root (debootstrap, chroot)"; exit 1; }
if [ "$RELEASE" != "$HOST_RELEASE" ]; then
  echo "package-check: building and checking on $RELEASE, in a root of it"
  bash scripts/setup.sh --roots
  exec bash scripts/in-debian-root.sh --copy "$RELEASE" bash scripts/package-check.sh "$RELEASE" "$@"
fi
BUILD=${BUILD:-build-release}
ROOT=$(readlink -m "${1:-$BUILD/clean-root}")
BASE=$(readlink -m "${BASE:-$ROOT.base}")
DNUM=${2:-65}
SHOT=$(readlink -m "${3:-$BUILD/installed-package.png}")
WORK=$(readlink -m "$BUILD/package-check")
# ROOT is removed and made again: never / or a folder holding this tree
for r in "$ROOT" "$BASE"; do
  case "$PWD/" in "$r"/*) echo "package-check: refusing $r as the clean root: it holds this tree" >&2; exit 2 ;; esac
  [ "$r" != / ] || { echo "package-check: refusing / as the clean root" >&2; exit 2; }
done
fail() { echo "package-check: FAILED: $*"; exit 1; }
step() { echo "package-check: [$(( $(date +%s) - START ))s] $*"; }

bash scripts/setup.sh --package

# --- 1. the packages and lintian ----------------------------------------------------------------
[ "$BUILD" = build-release ] && cmake --preset release >/dev/null
cmake --build "$BUILD" -j"${TIMBRELKA_JOBS:-$(nproc)}"
rm -f "$BUILD"/timbrelka*_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
GAME_DEB=$(ls "$BUILD"/timbrelka_*_*.deb)
TOOLS_DEB=$(ls "$BUILD"/timbrelka-tools_*_*.deb)
step "built $GAME_DEB $TOOLS_DEB"
rm -rf "$WORK"; mkdir -p "$WORK"
rc=0
lintian -EvIL +pedantic --fail-on error,warning "$GAME_DEB" "$TOOLS_DEB" >"$WORK/lintian.txt" 2>&1 || rc=$?
cat "$WORK/lintian.txt"
[ $rc = 0 ] || fail "lintian: errors or warnings (above), or it could not run (status $rc)"
step "lintian: no errors or warnings; $(grep -c '^[IPX]: ' "$WORK/lintian.txt") info, pedantic or experimental tags (above)"

# --- 2. a fresh copy of the clean root, the packages installed ---------------------------------
cleanup() {
  for pid in ${APP_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  for m in tmp/.X11-unix dev/pts proc; do mountpoint -q "$ROOT/$m" && umount "$ROOT/$m"; done
  true
}
trap cleanup EXIT
if [ ! -x "$BASE/bin/sh" ]; then
  step "making the clean $RELEASE root $BASE (debootstrap, once)"
  rm -rf "$BASE"
  debootstrap --variant=minbase "$RELEASE" "$BASE" http://deb.debian.org/debian >"$WORK/debootstrap.log"
fi
for m in tmp/.X11-unix dev/pts proc; do mountpoint -q "$ROOT/$m" && umount "$ROOT/$m"; done
grep -q " $ROOT/" /proc/mounts && fail "something is still mounted under $ROOT"
rm -rf "$ROOT"
cp -a "$BASE" "$ROOT"
mount -t proc proc "$ROOT/proc"
mount -t devpts -o newinstance devpts "$ROOT/dev/pts" 2>/dev/null || true   # for apt's terminal log
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
cp "$GAME_DEB" "$TOOLS_DEB" "$ROOT/tmp/"
chroot "$ROOT" apt-get update -q >"$WORK/apt.log"
chroot "$ROOT" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$GAME_DEB")" "/tmp/$(basename "$TOOLS_DEB")" >>"$WORK/apt.log" \
  || { tail -n 30 "$WORK/apt.log"; fail "apt-get install"; }
step "installed with --no-install-recommends: $(grep -c '^Setting up' "$WORK/apt.log") packages set up"

# --- 3. the installed files ---------------------------------------------------------------------
ENTRY=usr/share/applications/org.timbrelka.Timbrelka.desktop
METAINFO=usr/share/metainfo/org.timbrelka.Timbrelka.metainfo.xml
for f in usr/games/timbrelka "$ENTRY" "$METAINFO" usr/share/icons/hicolor/scalable/apps/org.timbrelka.Timbrelka.svg \
         usr/share/man/man6/timbrelka.6.gz usr/share/man/ru/man6/timbrelka.6.gz usr/share/doc/timbrelka/lessons/lesson-grade-2.html usr/share/doc/timbrelka/copyright usr/share/doc/timbrelka/changelog.gz \
         usr/bin/formconv usr/share/man/man1/formconv.1.gz usr/share/doc/timbrelka-tools/copyright \
         usr/share/qt6/translations/qtbase_ru.qm; do
  [ -e "$ROOT/$f" ] || fail "/$f is not installed"
done
for size in 32 48 64 128 256; do
  f=usr/share/icons/hicolor/${size}x$size/apps/org.timbrelka.Timbrelka.png
  [ "$(file -b "$ROOT/$f" 2>/dev/null | grep -o "$size x $size")" = "$size x $size" ] \
    || fail "/$f is not a ${size}x$size picture"
done
desktop-file-validate "$ROOT/$ENTRY" || fail "desktop-file-validate /$ENTRY"
bash packaging/check-metainfo.sh --no-net "$ROOT/$METAINFO" || fail "appstreamcli validate --no-net /$METAINFO"
bash packaging/check-metainfo.sh "$ROOT/$METAINFO" || fail "appstreamcli validate (with network checks) /$METAINFO"
EXEC=$(sed -n 's/^Exec=//p' "$ROOT/$ENTRY")
[ -x "$ROOT/$EXEC" ] || fail "the desktop entry's Exec=$EXEC is not an installed program"
step "installed files present and valid; Exec=$EXEC"

# --- 4. a pupil starts it from the desktop entry ------------------------------------------------
chroot "$ROOT" useradd --create-home --shell /bin/sh pupil
PUPIL=$(chroot "$ROOT" id -u pupil):$(chroot "$ROOT" id -g pupil)
home_listing() { (cd "$ROOT/home/pupil" && find . -printf '%p %s %T@\n' | sort); }
home_listing >"$WORK/home-before.txt"
as_pupil() {
  chroot --userspec="$PUPIL" "$ROOT" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/home/pupil \
    USER=pupil LOGNAME=pupil LANG=C.UTF-8 DISPLAY=":$DNUM" SDL_AUDIODRIVER=dummy "$@"
}
as_pupil formconv --help >"$WORK/formconv.txt" || fail "formconv --help as an ordinary user"

[ -e "/tmp/.X11-unix/X$DNUM" ] && fail "display :$DNUM is taken"
Xvfb ":$DNUM" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & XVFB_PID=$!
export DISPLAY=":$DNUM"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & WM_PID=$!; sleep 0.5; }
mkdir -p "$ROOT/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$ROOT/tmp/.X11-unix"

step "starting \"$EXEC\" from /$ENTRY as pupil"
# a script's background job starts with SIGINT ignored; give the program the default back
as_pupil env --default-signal=INT sh -c "exec $EXEC" >"$WORK/app.out" 2>"$WORK/app.err" & APP_PID=$!
MAIN=""
for _ in $(seq 150); do
  MAIN=$(xdotool search --onlyvisible --name '^Тимбрелка$' 2>/dev/null | head -n1) || true
  [ -n "$MAIN" ] && break; sleep 0.1
done
[ -n "$MAIN" ] || { cat "$WORK/app.err"; fail "no main window"; }
sleep 8   # the splash closes by itself
xdotool windowfocus "$MAIN"; xdotool key Return; sleep 1
origin() { xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/AX=\1/p; s/.*Absolute upper-left Y: *\([0-9-]*\)/AY=\1/p'; }
eval "$(origin "$MAIN")"
xdotool mousemove $((AX + 298)) $((AY + 253)) click --repeat 2 --delay 80 1; sleep 2.5
mkdir -p "$(dirname "$SHOT")"
import -window root "$SHOT"

# Qt's own texts: the context menu of the help text
xdotool windowfocus "$MAIN"; xdotool key F1
HELP=""
for _ in $(seq 50); do
  HELP=$(xdotool search --onlyvisible --name '^Справочная информация$' 2>/dev/null | head -n1) || true
  [ -n "$HELP" ] && break; sleep 0.1
done
[ -n "$HELP" ] || fail "F1 showed no help window"
sleep 0.5
eval "$(origin "$HELP")"
MX=$((AX + 190)); MY=$((AY + 150))
xdotool mousemove "$MX" "$MY" click 3; sleep 1
import -window root "$WORK/context-menu.png"
convert "$WORK/context-menu.png" -crop "360x200+$MX+$MY" +repage -colorspace gray -resize 400% "$WORK/menu-ocr.png"
tesseract "$WORK/menu-ocr.png" - -l rus+eng --psm 6 >"$WORK/menu.txt" 2>/dev/null || true
xdotool key Escape; sleep 0.3
# "Копировать" is greyed out while nothing is selected; "Выделить всё" reads back reliably
python3 tests/e2e/ocr_match.py has "выделить" <"$WORK/menu.txt" \
  && python3 tests/e2e/ocr_match.py lacks "select all" "copy" <"$WORK/menu.txt" \
  || { cat "$WORK/menu.txt"; fail "the help text's context menu is not in Russian (read back above; $WORK/context-menu.png)"; }
grep -q 'qtbase_ru' "$WORK/app.err" && { cat "$WORK/app.err"; fail "the program did not find Qt's Russian texts"; }
step "the help text's context menu reads: $(tr -s '\n' ' ' <"$WORK/menu.txt")"
xdotool windowfocus "$HELP"; xdotool key --clearmodifiers alt+F4; sleep 0.5

xdotool windowfocus "$MAIN"; xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
rc=0; wait "$APP_PID" || rc=$?; APP_PID=""
[ $rc = 0 ] || { cat "$WORK/app.err"; fail "exit status $rc"; }
home_listing >"$WORK/home-after.txt"
diff "$WORK/home-before.txt" "$WORK/home-after.txt" || fail "the program wrote into the user's home (above)"
step "started from the desktop entry as pupil, ended with status 0, nothing written to /home/pupil"

# --- 5. removal ---------------------------------------------------------------------------------
chroot "$ROOT" dpkg -L timbrelka timbrelka-tools | sort -u >"$WORK/installed-files.txt"
chroot "$ROOT" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q timbrelka timbrelka-tools >>"$WORK/apt.log"
dpkg --root="$ROOT" -l timbrelka timbrelka-tools 2>/dev/null | grep -E '^(ii|rc)' && fail "packages still known to dpkg"
left=()
while read -r f; do
  case "$f" in ""|/.) continue ;; esac
  [ -e "$ROOT$f" ] || [ -L "$ROOT$f" ] || continue
  # a directory another package owns stays
  [ -d "$ROOT$f" ] && [ ! -L "$ROOT$f" ] && chroot "$ROOT" dpkg -S "$f" >/dev/null 2>&1 && continue
  left+=("$f")
done <"$WORK/installed-files.txt"
[ ${#left[@]} -eq 0 ] || fail "left after apt-get remove --purge: ${left[*]}"
step "apt-get remove --purge left none of the $(wc -l <"$WORK/installed-files.txt") installed paths"

echo "package-check: $RELEASE: passed in $(( $(date +%s) - START ))s: lintian clean, installed into $ROOT without recommends, started from the desktop entry as an ordinary user with Russian Qt texts, ended cleanly, purged without a trace; screenshot $SHOT"
