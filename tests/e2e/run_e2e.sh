#!/usr/bin/env bash
# End-to-end run of the game under its own X server, driven only by mouse, keys and screenshots.
# usage: run_e2e.sh PATH/TO/timbrelka [SHOT_DIR]
set -uo pipefail

BIN=${1:?usage: run_e2e.sh PATH/TO/timbrelka [SHOT_DIR]}
BIN=$(readlink -f "$BIN")
if [ ! -x "$BIN" ]; then
  echo "e2e: no program at $BIN"
  exit 1
fi
# default: <build tree>/e2e-shots
if [ $# -ge 2 ]; then
  SHOTS=$2
else
  d=$(dirname "$BIN")
  while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  [ "$d" = / ] && d=$(dirname "$BIN")
  SHOTS=$d/e2e-shots
fi

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "e2e: skipped: $tool is not installed"
    exit 0
  fi
done
IM_IMPORT=$(command -v import || true)
IM_CONVERT=/usr/bin/convert
[ -x "$IM_CONVERT" ] || IM_CONVERT=$(command -v convert-im6.q16 || true)
if [ -z "$IM_IMPORT" ] || [ -z "$IM_CONVERT" ]; then
  echo "e2e: skipped: ImageMagick (import, convert) is not installed"
  exit 0
fi

mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
export LANG=C.UTF-8 LC_ALL=C.UTF-8
WORK=$(mktemp -d)
XVFB_PID=""
WM_PID=""
APP_PID=""
PASSED=0
FAILED=0

cleanup() {
  for pid in $APP_PID $WM_PID $XVFB_PID; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null
    fi
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

log() { echo "e2e: $*"; }
pass() { PASSED=$((PASSED + 1)); log "PASS step $1: $2"; }
fail() {
  FAILED=$((FAILED + 1))
  log "FAIL step $1: $2"
  shot "failure-step$1" || true
  log "screenshots in $SHOTS"
  echo "e2e: $PASSED passed, $FAILED failed"
  exit 1
}

# --- X server -------------------------------------------------------------------------------
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.05
done
if [ ! -s "$WORK/display" ]; then
  log "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  echo "e2e: 0 passed, 1 failed"
  exit 1
fi
export DISPLAY=:$(head -n1 "$WORK/display")
log "X server on $DISPLAY"

# a small window manager when one is installed; everything below works without one
for wm in matchbox-window-manager openbox twm; do
  if command -v "$wm" >/dev/null 2>&1; then
    "$wm" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    log "window manager: $wm"
    sleep 0.5
    break
  fi
done

# --- helpers --------------------------------------------------------------------------------
shot() { "$IM_IMPORT" -window root "$SHOTS/$1.png" 2>/dev/null; }
# checksum of a region of a screenshot: FILE X Y W H
region_sum() { "$IM_CONVERT" "$SHOTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage rgb:- | md5sum | cut -c1-32; }
# number of distinct colours in a region: FILE X Y W H
region_colours() { "$IM_CONVERT" "$SHOTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -format %k info:; }
# first visible window whose whole title is $1
find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
# waits until a window titled $1 is visible, at most $2 seconds; prints its id
wait_window() {
  local end=$((SECONDS + $2)) id
  while [ $SECONDS -le $end ]; do
    id=$(find_window "$1")
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
# waits until no window titled $1 is visible, at most $2 seconds
wait_gone() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -le $end ]; do
    [ -z "$(find_window "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
alive() { kill -0 "$APP_PID" 2>/dev/null; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
key_to() { focus "$1"; xdotool key --clearmodifiers "$2"; }

# window geometry into GX GY GW GH
geometry() {
  # xwininfo: xdotool counts a reparented window's offset in its frame twice
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "GX=" $NF } /Absolute upper-left Y/ { print "GY=" $NF }
                                   /^ *Width:/ { print "GW=" $NF } /^ *Height:/ { print "GH=" $NF }')"
}
# the main window's client area origin (below the menu bar) into CX CY
client_origin() {
  geometry "$MAIN"
  CX=$GX
  CY=$((GY + GH - 554))
}
# screen point of a playfield point (600x480 at client (13, 13))
pf_x() { echo $((CX + 13 + $1)); }
pf_y() { echo $((CY + 13 + $1)); }
click_pf() { xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")" click 1; }
dblclick_pf() { xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")" click --repeat 2 --delay 80 1; }
# checksum of the playfield, or of a part of it given in playfield pixels
playfield_sum() { region_sum "$1" "$(pf_x "${2:-0}")" "$(pf_y "${3:-0}")" "${4:-600}" "${5:-480}"; }
# the answer area of the right-hand column (client (630, 325), 155x171)
answer_sum() { region_sum "$1" $((CX + 630)) $((CY + 325)) 155 100; }
answer_colours() { region_colours "$1" $((CX + 632)) $((CY + 325)) 150 40; }

# --- step 1: the splash closes by itself, the start screen shows "ОК" ----------------------
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
T0=$(now)
log "program started, pid $APP_PID"

MAIN=$(wait_window "Тимбрелка" 15) || fail 1 "the main window \"Тимбрелка\" did not appear within 15 s"
focus "$MAIN"
SPLASH=$(wait_window "О программе" 5) || fail 1 "the splash \"О программе\" did not appear"
T_SPLASH=$(now)
shot 01-splash
wait_gone "О программе" 12 || fail 1 "the splash \"О программе\" is still shown 12 s after it appeared"
T_GONE=$(now)
SPLASH_S=$(elapsed "$T_SPLASH" "$T_GONE")
log "splash shown for ${SPLASH_S} s (program start to close $(elapsed "$T0" "$T_GONE") s)"
if awk -v s="$SPLASH_S" 'BEGIN { exit !(s < 4.0 || s > 8.0) }'; then
  fail 1 "the splash closed after ${SPLASH_S} s, expected about 5.5 s"
fi
sleep 0.5
alive || fail 1 "the program ended after the splash"
[ -n "$(find_window "Тимбрелка")" ] || fail 1 "the main window is not mapped after the splash"
client_origin
shot 02-start
START_COLOURS=$(answer_colours 02-start)
[ "$START_COLOURS" -ge 3 ] || fail 1 "no \"ОК\" button drawn at the answer area of the start screen ($START_COLOURS colours)"
pass 1 "splash closed by itself after ${SPLASH_S} s; start screen with \"ОК\" (main window at $CX,$CY)"

# --- step 2: Enter starts a game ------------------------------------------------------------
START_FIELD=$(playfield_sum 02-start)
key_to "$MAIN" Return
sleep 0.7
shot 03-game
GAME_FIELD=$(playfield_sum 03-game)
[ "$GAME_FIELD" != "$START_FIELD" ] || fail 2 "Enter did not replace the cover picture with the playfield"
# the brush stands still before the first double click
sleep 0.4
shot 03-game-still
[ "$(playfield_sum 03-game-still)" = "$GAME_FIELD" ] || fail 2 "the playfield changes before any double click"
pass 2 "Enter showed the playfield"

# --- step 3: a double click sets the brush moving, a single click stops it -------------------
# brush at playfield (270..330, 210..270); a point on it left of its centre steers it left
dblclick_pf 285 240
sleep 0.35
shot 04-moving-a
sleep 0.35
shot 04-moving-b
# the row the brush travels along
ROW_A=$(playfield_sum 04-moving-a 0 200 600 80)
ROW_B=$(playfield_sum 04-moving-b 0 200 600 80)
[ "$ROW_A" != "$ROW_B" ] || fail 3 "the brush does not move after a double click on it"
[ "$(playfield_sum 03-game 0 200 600 80)" != "$ROW_A" ] || fail 3 "nothing changed under the brush's path"
click_pf 5 240
sleep 0.3
shot 05-stopped-a
sleep 0.6
shot 05-stopped-b
[ "$(playfield_sum 05-stopped-a)" = "$(playfield_sum 05-stopped-b)" ] || fail 3 "the brush keeps moving after a single click"
pass 3 "double click set the brush moving, single click stopped it"

# --- step 4: sweep the whole picture --------------------------------------------------------
victory() { find_window "Победа!"; }
# run until the brush stops at a border, or the game is won
run_until_border() {
  local last="" cur n=0
  while [ $n -lt 80 ]; do
    sleep 0.5
    [ -n "$(victory)" ] && return 0
    shot sweep
    cur=$(playfield_sum sweep)
    [ "$cur" = "$last" ] && return 0
    last=$cur
    n=$((n + 1))
  done
  return 1
}
# left to the border, then up to the border
dblclick_pf 5 240
run_until_border || fail 4 "the brush did not reach the left border"
dblclick_pf 30 5
run_until_border || fail 4 "the brush did not reach the top border"
shot 06-corner
X=0          # estimated left edge of the brush
AT_TOP=1
STEP=4       # cells moved between vertical runs (timed, so less than the brush's 6)
WON=""
for pass_no in 1 2; do
  for _ in $(seq 30); do
    [ -n "$(victory)" ] && { WON=1; break; }
    # full vertical run
    if [ $AT_TOP = 1 ]; then dblclick_pf $((X + 30)) 475; AT_TOP=0; else dblclick_pf $((X + 30)) 5; AT_TOP=1; fi
    run_until_border || fail 4 "the brush did not reach the border on a vertical run"
    [ -n "$(victory)" ] && { WON=1; break; }
    if [ $pass_no = 1 ]; then
      [ $X -ge 540 ] && break
      if [ $AT_TOP = 1 ]; then ROWY=30; else ROWY=450; fi
      dblclick_pf 595 $ROWY
      if [ $X -ge $((540 - STEP * 10)) ]; then
        # the last column: on to the right border
        run_until_border || fail 4 "the brush did not reach the right border"
        X=540
      else
        sleep "$(awk -v n="$STEP" 'BEGIN { print n * 0.1 - 0.02 }')"
        X=$((X + STEP * 10))
      fi
    else
      # back leftwards in shorter steps for anything left over
      [ $X -le 0 ] && break
      if [ $AT_TOP = 1 ]; then ROWY=30; else ROWY=450; fi
      dblclick_pf 5 $ROWY
      sleep 0.28
      X=$((X - 30)); [ $X -lt 0 ] && X=0
    fi
  done
  [ -n "$WON" ] && break
  log "sweep $pass_no over, no victory yet"
done
WIN=$(wait_window "Победа!" 5) || fail 4 "no \"Победа!\" window after sweeping the whole picture"
shot 07-victory
geometry "$WIN"
log "victory window $GW x $GH at $GX,$GY"
VICTORY_ANSWER=$(answer_sum 07-victory)
key_to "$WIN" Return
wait_gone "Победа!" 5 || fail 4 "Enter did not close the \"Победа!\" window"
sleep 0.5
shot 08-question
QUESTION_ANSWER=$(answer_sum 08-question)
[ "$QUESTION_ANSWER" != "$VICTORY_ANSWER" ] || fail 4 "no \"Да\"/\"Нет\" buttons appeared in the right-hand column"
[ "$QUESTION_ANSWER" != "$(answer_sum 02-start)" ] || fail 4 "the right-hand column still shows the start screen's answer area"
[ "$(region_colours 08-question $((CX + 632)) $((CY + 375)) 150 40)" -ge 3 ] || fail 4 "no second answer button (\"Нет\") drawn"
pass 4 "picture cleared, \"Победа!\" shown and closed by Enter, the question with two answers shown"

# --- step 5: help and exit ------------------------------------------------------------------
key_to "$MAIN" F1
HELP=$(wait_window "Справочная информация" 5) || fail 5 "F1 did not open \"Справочная информация\""
sleep 0.5
shot 09-help
geometry "$HELP"
# its "ОК": client (125, 325), 150x40; the window has no menu bar
xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
wait_gone "Справочная информация" 5 || fail 5 "the help window's \"ОК\" did not close it"
client_origin
# menu "Настройка": the first title of the menu bar
focus "$MAIN"
xdotool mousemove --sync $((GX + 40)) $((GY + (GH - 554) / 2)) click 1
sleep 0.6
shot 10-menu
# the opened menu: the override-redirect window that appeared below the menu bar
MENU=""
for w in $(xdotool search --onlyvisible --name '' 2>/dev/null) $(xdotool search --onlyvisible --class '' 2>/dev/null); do
  [ "$w" = "$MAIN" ] && continue
  eval "$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/M\1=/p')"
  if [ "$MY" -ge $((CY - 5)) ] && [ "$MY" -le $((CY + 10)) ] && [ "$MX" -ge $((GX - 5)) ] && [ "$MX" -le $((GX + 100)) ] \
     && [ "$MHEIGHT" -gt 40 ] && [ "$MHEIGHT" -lt 300 ]; then
    MENU=$w
    break
  fi
done
[ -n "$MENU" ] || fail 5 "the menu \"Настройка\" did not open"
# "Выход" is its last item
xdotool mousemove --sync $((MX + 40)) $((MY + MHEIGHT - 14)) click 1
END=$((SECONDS + 10))
while alive && [ $SECONDS -le $END ]; do sleep 0.1; done
alive && fail 5 "the program still runs 10 s after \"Выход\""
wait "$APP_PID"
RC=$?
APP_PID=""
[ $RC = 0 ] || fail 5 "the program ended with exit code $RC"
[ -z "$(xdotool search --name '^(Тимбрелка|О программе|Справочная информация|Победа!)$' 2>/dev/null)" ] \
  || fail 5 "windows of the program are left on the X server"
for p in /proc/[0-9]*; do
  if [ "$(readlink "$p/exe" 2>/dev/null)" = "$BIN" ]; then fail 5 "a process of the program is left running (${p#/proc/})"; fi
done
pass 5 "F1 opened help, its \"ОК\" closed it, \"Выход\" ended the program"

log "screenshots in $SHOTS"
echo "e2e: $PASSED passed, $FAILED failed"
