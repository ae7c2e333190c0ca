#!/usr/bin/env bash
# Makes the README's pictures of the help window from the running program under its own X server
# (Xvfb and openbox): help.png with the pupil's help (F1) and teacher.png with the teacher's
# document ("Справка" → "Методические указания"), each the window's client area as shown.
# usage: scripts/make-previews.sh [PATH/TO/timbrelka] [OUT_DIR]
# defaults: build/app/timbrelka, assets/preview; PREVIEW_DISPLAYS lists the X displays to use,
# the first free one is taken (default ":90 :91 :92").
set -uo pipefail
cd "$(dirname "$0")/.."

BIN=$(readlink -f "${1:-build/app/timbrelka}")
OUT=$(readlink -m "${2:-assets/preview}")
[ -x "$BIN" ] || { echo "make-previews: no program at $BIN (build it first)"; exit 1; }
DISPLAYS=${PREVIEW_DISPLAYS:-":90 :91 :92"}
WORK=$(mktemp -d)
SHOTS=$WORK
LOG_PREFIX=make-previews
. tests/xharness.sh
missing=$(missing_tools Xvfb openbox xdotool xwininfo xprop xdpyinfo import)
[ -z "$missing" ] || { log "needed tools are missing:$missing (scripts/setup.sh --tests installs them)"; exit 1; }
fail() { log "FAILED: $*"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
start_x 1024x768x24 openbox || fail "no X server"
QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
APP_PID=$!
MAIN=$(wait_window "Тимбрелка" 15) || fail "the main window did not appear"
wait_window "О программе" 5 >/dev/null || fail "the splash did not appear"
wait_gone "О программе" 12 || fail "the splash did not close"
sleep 0.5

# shows window $1 (a title), waits for its text to be drawn, saves it as $2 and closes it with its
# "ОК" button (client (125, 325), 150 x 40)
capture() {
  local id
  id=$(wait_window "$1" 5) || fail "\"$1\" did not open"
  sleep 1
  import -window "$id" "$OUT/$2" || fail "no picture of \"$1\""
  geometry "$id"
  xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
  wait_id_gone "$id" 5 || fail "\"$1\" did not close on its \"ОК\" button"
  log "$OUT/$2: $(identify -format '%wx%h' "$OUT/$2" 2>/dev/null)"
}

mkdir -p "$OUT"
key_to "$MAIN" F1
capture "Справочная информация" help.png

# the menu "Справка" (the second of the menu bar), its first item "Методические указания"
focus "$MAIN"
geometry "$MAIN"
xdotool mousemove --sync $((GX + 120)) $((GY + (GH - 554) / 2)) click 1
sleep 0.5
xdotool key Down Return
capture "Методические указания" teacher.png
