#!/usr/bin/env bash
# The program on scaled screens: the desktop's 200 % (Xft.dpi 192) on 1920x1080 and 2560x1440, its
# 150 % (Xft.dpi 144) on 1366x768, and QT_SCALE_FACTOR 1.5 and 2 on 2048x1536, each without a window manager and under openbox. The
# program must start; the splash, the help window, the victory message and the About window must
# lie wholly on the screen; the centred ones within 2 device pixels of the main window's centre,
# the help window with its frame at 193,109 of the program's own (logical) pixels.
# usage: run_scaled.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]
# X displays are taken from REALX_DISPLAYS (default ":90 … :98"), the first free one.
# Ends with a table setting x check.
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_scaled.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]}")
PROBE=$(readlink -f "${2:?usage: run_scaled.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]}")
SHOTS=${3:-$(dirname "$(dirname "$BIN")")/realx-shots}
for f in "$BIN" "$PROBE"; do
  [ -x "$f" ] || { echo "scaled: no program at $f"; exit 1; }
done
WORK=$(mktemp -d)
DISPLAYS=${REALX_DISPLAYS:-":90 :91 :92 :93 :94 :95 :96 :97 :98"}
LOG_PREFIX=scaled
. "$(dirname "$0")/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xprop xwininfo xdpyinfo xrdb openbox import awk env)
if [ -n "$missing" ]; then
  echo "scaled: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi
mkdir -p "$SHOTS"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
PASSED=0 FAILED=0
TABLE="$WORK/table"
: >"$TABLE"
SETTING=""

pass() { PASSED=$((PASSED + 1)); log "PASS $SETTING: $1"; }
fail() { FAILED=$((FAILED + 1)); log "FAIL $SETTING: $1"; shot "scaled-failure-$FAILED" || true; return 1; }
cell() { printf '%s\t%s\t%s\n' "$SETTING" "$1" "$2" >>"$TABLE"; }
# a check's result into the log and the table: $1 check, $2 what failed (empty when it held)
verdict() {
  if [ -z "$2" ]; then pass "$1"; cell "$1" ok; else fail "$1: $2"; cell "$1" FAIL; fi
}

card_prop() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ','; }
# outer geometry (frame included) into OX OY OW OH, in device pixels
outer() {
  local l=0 r=0 t=0 b=0 ext
  geometry "$1"
  ext=$(card_prop "$1" _NET_FRAME_EXTENTS)
  [ -n "$ext" ] && read -r l r t b <<<"$ext"
  OX=$((GX - l)) OY=$((GY - t)) OW=$((GW + l + r)) OH=$((GH + t + b))
}
# what is wrong with the frame of window $1 ("" when nothing): off the screen, or (with $2 = centred)
# more than 2 device pixels off the main window's centre
placement() {
  local problem="" dx dy mcx2 mcy2
  outer "$MAIN"; mcx2=$((2 * OX + OW)) mcy2=$((2 * OY + OH))
  outer "$1"
  if [ $OX -lt 0 ] || [ $OY -lt 0 ] || [ $((OX + OW)) -gt "$SW" ] || [ $((OY + OH)) -gt "$SH" ]; then
    problem="${OW}x$OH at $OX,$OY is not wholly on the ${SW}x$SH screen"
  fi
  if [ "${2:-}" = centred ]; then
    # twice the offset of the centres, to stay in whole numbers
    dx=$((2 * OX + OW - mcx2)) dy=$((2 * OY + OH - mcy2))
    if [ ${dx#-} -gt 4 ] || [ ${dy#-} -gt 4 ]; then
      problem="${problem:+$problem; }its centre is off the main window's by $((dx / 2)),$((dy / 2)) device pixels"
    fi
  fi
  echo "$problem"
}

# $1 screen, $2 Xft.dpi or -, $3 QT_SCALE_FACTOR or -, $4 window manager (none, openbox)
one_setting() {
  local screen=$1 dpi=$2 factor=$3 wm=$4 ratio w problem
  SETTING="$screen${dpi#-}${factor#-}/$wm"
  [ "$dpi" != - ] && SETTING="$screen Xft.dpi $dpi, $wm"
  [ "$factor" != - ] && SETTING="$screen QT_SCALE_FACTOR $factor, $wm"
  SW=${screen%x*} SH=${screen#*x}
  start_x "${screen}x24" "$wm" || { verdict starts "no X server with window manager $wm"; stop_x; return; }
  if [ "$dpi" != - ]; then echo "Xft.dpi: $dpi" | xrdb -merge; fi
  if [ "$factor" != - ]; then
    QT_SCALE_FACTOR=$factor QT_QPA_PLATFORM=xcb "$PROBE" >"$WORK/app.out" 2>"$WORK/app.err" &
  else
    QT_QPA_PLATFORM=xcb "$PROBE" >"$WORK/app.out" 2>"$WORK/app.err" &
  fi
  APP_PID=$!
  if ! MAIN=$(wait_window "Тимбрелка" 15) || [ -n "$(find_window "Неприемлемый.*")" ]; then
    verdict starts "no main window, or a refusal: $(head -c 300 "$WORK/app.err")"
    stop_x; return
  fi
  # the scale the main window came out at: its client is 792 wide at scale 1
  geometry "$MAIN"
  ratio=$(awk -v w="$GW" 'BEGIN { printf "%.2f", w / 792 }')
  log "$SETTING: main window ${GW}x$GH at $GX,$GY (scale $ratio)"
  problem=$(placement "$MAIN")
  verdict starts "${problem:+the main window $problem}"

  w=$(wait_window "О программе" 5) && sleep 0.4
  if [ -n "$w" ]; then
    problem=$(placement "$w" centred)
    verdict "splash" "$problem"
  else
    verdict "splash" "did not appear"
  fi
  wait_gone "О программе" 12
  for n in 1 2; do
    w=$(wait_window "Сообщение $n" 15) || { verdict "message" "message $n did not appear"; stop_x; return; }
    sleep 0.4
    [ $n = 2 ] && { problem=$(placement "$w" centred); verdict "message" "$problem"; }
    key_to "$w" Return
    wait_gone "Сообщение $n" 5
  done
  w=$(wait_window "Справочная информация" 5)
  if [ -n "$w" ]; then
    outer "$w"
    problem=$(placement "$w")
    # the frame's corner at 193,109 logical, as far as device pixels allow
    awk -v x="$OX" -v y="$OY" -v r="$ratio" 'BEGIN { dx = x - 193 * r; dy = y - 109 * r; exit !(dx < -2 || dx > 2 || dy < -2 || dy > 2) }' \
      && problem="${problem:+$problem; }its frame is at $OX,$OY, not at 193,109 logical ($(awk -v r="$ratio" 'BEGIN { printf "%d,%d", 193 * r, 109 * r }') device)"
    verdict "help window" "$problem"
  else
    verdict "help window" "did not appear"
  fi
  w=$(wait_window "Победа!" 5)
  if [ -n "$w" ]; then
    sleep 0.4
    problem=$(placement "$w" centred)
    verdict "victory" "$problem"
    key_to "$w" Return
    wait_gone "Победа!" 5
  else
    verdict "victory" "did not appear"
  fi
  w=$(wait_window "О программе" 5)
  if [ -n "$w" ]; then
    sleep 0.4
    problem=$(placement "$w" centred)
    verdict "About" "$problem"
    key_to "$w" Return
  else
    verdict "About" "did not appear"
  fi
  wait_end_or_stop
  stop_x
}
wait_end_or_stop() { wait_until 5 sh -c "! kill -0 $APP_PID 2>/dev/null"; }

for wm in none openbox; do
  one_setting 1920x1080 192 - $wm
  one_setting 2560x1440 192 - $wm
  one_setting 1366x768 144 - $wm
  one_setting 2048x1536 - 1.5 $wm
  one_setting 2048x1536 - 2 $wm
done

# the table: one row a setting, one column a check
awk -F'\t' '
  { if (!($1 in seen)) { seen[$1] = 1; rows[++nr] = $1 } if (!($2 in cseen)) { cseen[$2] = 1; cols[++nc] = $2 } v[$1, $2] = $3 }
  END {
    printf "%-40s", "setting"; for (c = 1; c <= nc; c++) printf " %-11s", cols[c]; print ""
    for (r = 1; r <= nr; r++) { printf "%-40s", rows[r]; for (c = 1; c <= nc; c++) printf " %-11s", ((rows[r], cols[c]) in v ? v[rows[r], cols[c]] : "-"); print "" }
  }' "$TABLE"
echo "scaled: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
