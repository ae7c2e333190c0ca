#!/usr/bin/env bash
# End-to-end runs of the game under its own X server, driven only by mouse, keys and screenshots:
# a whole game to the victory (its score read back and checked), the game going on behind the help
# and About windows, the ways out ("Нет", Esc at the question, the close box, "Выход"), and the
# refusal of an unfit screen (readable on an 8-bit one, and ended by SIGTERM).
# usage: run_e2e.sh PATH/TO/timbrelka [SHOT_DIR]
# E2E_WM=openbox runs everything under openbox (default: no window manager);
# E2E_DISPLAYS lists the X displays to use, the first free ones (default ":50 … :58");
# E2E_HOLD=SECONDS keeps a failed run (program and X server) that long for a look.
set -uo pipefail

BIN=${1:?usage: run_e2e.sh PATH/TO/timbrelka [SHOT_DIR]}
BIN=$(readlink -f "$BIN")
if [ ! -x "$BIN" ]; then
  echo "e2e: FAILED: no program at $BIN"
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
WM=${E2E_WM:-none}
DISPLAYS=${E2E_DISPLAYS:-":50 :51 :52 :53 :54 :55 :56 :57 :58"}
HERE=$(cd "$(dirname "$0")" && pwd)

WORK=$(mktemp -d)
LOG_PREFIX=e2e
. "$HERE/../xharness.sh"
needed="Xvfb xdotool xwininfo xprop xdpyinfo import convert tesseract python3 awk md5sum"
[ "$WM" != none ] && needed="$needed $WM"
missing=$(missing_tools $needed)
if ! tesseract --list-langs 2>/dev/null | grep -qx rus; then missing="$missing tesseract-ocr-rus"; fi
if [ -n "$missing" ]; then
  echo "e2e: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi

mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
PASSED=0
FAILED=0

pass() { PASSED=$((PASSED + 1)); log "PASS step $1: $2"; }
fail() {
  FAILED=$((FAILED + 1))
  log "FAIL step $1: $2"
  [ -n "${E2E_HOLD:-}" ] && sleep "$E2E_HOLD"
  shot "failure-step$1" || true
  [ -s "$WORK/app.err" ] && { log "the program's standard error:"; tail -n 30 "$WORK/app.err"; }
  log "screenshots in $SHOTS"
  echo "e2e: $PASSED passed, $FAILED failed"
  exit 1
}

# --- helpers --------------------------------------------------------------------------------
# checksum of a region of a screenshot: FILE X Y W H
region_sum() { convert "$SHOTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage rgb:- | md5sum | cut -c1-32; }
# number of distinct colours in a region: FILE X Y W H
region_colours() { convert "$SHOTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -format %k info:; }
# text in a region of a screenshot: FILE X Y W H PAGE_MODE; enlarged, grey, Russian and English
ocr() {
  convert "$SHOTS/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -resize 400% "$WORK/ocr.png" \
    && tesseract "$WORK/ocr.png" - -l rus+eng --psm "$6" 2>/dev/null
}
# whether OCR text on stdin holds the words, within the small edit distance engines' readings differ by
ocr_has() { python3 "$HERE/ocr_match.py" has "$@"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

start_app() {
  # a script's background job starts with SIGINT ignored; the program gets it as from a terminal
  QT_QPA_PLATFORM=xcb env --default-signal=INT "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  T0=$(now)
  log "program started, pid $APP_PID"
}
# waits at most $2 seconds for the program to end; step $1 fails unless it ends with status 0
# and leaves no window or process behind
expect_end() {
  local end=$((SECONDS + $2)) rc
  while alive && [ $SECONDS -le $end ]; do sleep 0.1; done
  alive && fail "$1" "the program still runs $2 s later"
  wait "$APP_PID"
  rc=$?
  APP_PID=""
  [ $rc = 0 ] || fail "$1" "the program ended with status $rc"
  [ -z "$(xdotool search --name '^(Тимбрелка|О программе|Справочная информация|Победа!)$' 2>/dev/null)" ] \
    || fail "$1" "windows of the program are left on the X server"
  # a process of this program on this X server (another run may use the same program elsewhere)
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/exe" 2>/dev/null)" = "$BIN" ] && tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
      fail "$1" "a process of the program is left running (${p#/proc/})"
    fi
  done
}

click_pf() { xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")" click 1; }
dblclick_pf() { xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")" click --repeat 2 --delay 80 1; }
click_client() { xdotool mousemove --sync $((CX + $1)) $((CY + $2)) click 1; }
# checksum of the playfield, or of a part of it given in playfield pixels
playfield_sum() { region_sum "$1" "$(pf_x "${2:-0}")" "$(pf_y "${3:-0}")" "${4:-600}" "${5:-480}"; }
# the answer area of the right-hand column (client (630, 325), 155x171)
answer_sum() { region_sum "$1" $((CX + 630)) $((CY + 325)) 155 100; }
answer_colours() { region_colours "$1" $((CX + 632)) $((CY + 325)) 150 40; }
# the game clock (client (667, 75), 80x20) as seconds, read from shot $1; empty when unreadable
# (read as digits and a colon only: read as any Russian or English text, "01:52" came out as "91:52")
clock_seconds() {
  convert "$SHOTS/$1.png" -crop "80x20+$((CX + 667))+$((CY + 75))" +repage -colorspace gray -resize 400% "$WORK/clock.png" \
    && tesseract "$WORK/clock.png" - -l eng --psm 7 -c tessedit_char_whitelist=0123456789: 2>/dev/null \
    | tr -d ' ' | sed -n 's/^\([0-9][0-9]\):\([0-9][0-9]\)$/\1 \2/p' | awk '{ print $1 * 60 + $2 }'
}
# An input that is lost although the window it went to was seen ready for it is sent again, at most
# MAX_RETRIES times in a run; each retry is printed, and one more fails the run.
MAX_RETRIES=2
RETRIES=0
retry() {
  RETRIES=$((RETRIES + 1))
  log "retry $RETRIES: $2; focus on \"$(xdotool getwindowfocus getwindowname 2>&1)\""
  shot "retry-$RETRIES"
  [ $RETRIES -le $MAX_RETRIES ] || fail "$1" "more than $MAX_RETRIES inputs were lost (screenshots retry-*.png)"
}
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# opens menu $1 (1: "Настройка", 2: "Справка") of the main window and picks an item with keys $2
# (Down: the first enabled item, Up: the last); step $3. The click goes to a main window that has
# the focus, the keys only to a menu seen open.
menu_pick() {
  local menu=""
  while :; do
    focus "$MAIN"
    wait_until 5 focus_on "$MAIN" || retry "$3" "the main window did not take the focus"
    client_origin
    xdotool mousemove --sync $((GX + 40 + ($1 - 1) * 80)) $((GY + (GH - 554) / 2)) click 1
    menu=$(wait_until 3 open_menu) && break
    retry "$3" "menu $1 did not open on a click"
  done
  sleep 0.2
  xdotool key "$2" Return
}
# the program's open menu: a shown override-redirect window of it
open_menu() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
  done
  return 1
}
# waits for the splash to close by itself; step $1
# the splash is shown just after the main window: wait for it first, or a slow start (the
# sanitizer build) lets the step act while the splash is still to come and blocks the input
splash_gone() {
  local id
  id=$(wait_window "О программе" 5) || fail "$1" "the splash \"О программе\" did not appear"
  wait_id_gone "$id" 12 || fail "$1" "the splash \"О программе\" is still shown 12 s later"
  sleep 0.3
}

# --- run 1: a whole game -------------------------------------------------------------------
start_x 1024x768x24 "$WM" || fail 0 "no X server"

# step 1: the splash closes by itself, the start screen shows "ОК"
start_app
MAIN=$(wait_window "Тимбрелка" 15) || fail 1 "the main window \"Тимбрелка\" did not appear within 15 s"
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
pass 1 "splash closed by itself after ${SPLASH_S} s; start screen with \"ОК\" (client area at $CX,$CY)"

# step 2: Enter starts a game
START_FIELD=$(playfield_sum 02-start)
focus "$MAIN"
# the game starts after this moment
T_GAME=$(now)
xdotool key --clearmodifiers Return
sleep 0.7
shot 03-game
GAME_FIELD=$(playfield_sum 03-game)
[ "$GAME_FIELD" != "$START_FIELD" ] || fail 2 "Enter did not replace the cover picture with the playfield"
# the brush stands still before the first double click
sleep 0.4
shot 03-game-still
[ "$(playfield_sum 03-game-still)" = "$GAME_FIELD" ] || fail 2 "the playfield changes before any double click"
pass 2 "Enter showed the playfield"

# step 3: a double click left of the brush's centre sends it left, a single click stops it
# brush at playfield (270..330, 210..270)
dblclick_pf 285 240
sleep 0.8
shot 04-moving
read -r W H X Y <<<"$(diff_box 03-game-still 04-moving)"
log "changed after the double click: ${W}x$H at $X,$Y"
[ "$W" != 0 ] || fail 3 "the brush does not move after a double click on it"
# leftwards: the change reaches left of the start square and stays in its rows
{ [ "$X" -lt 260 ] && [ $((X + W)) -le 332 ] && [ "$Y" -ge 208 ] && [ $((Y + H)) -le 272 ]; } \
  || fail 3 "the brush did not go left: the playfield changed over ${W}x$H at $X,$Y"
click_pf 5 240
sleep 0.3
shot 05-stopped-a
sleep 0.6
shot 05-stopped-b
[ "$(playfield_sum 05-stopped-a)" = "$(playfield_sum 05-stopped-b)" ] || fail 3 "the brush keeps moving after a single click"
pass 3 "a double click left of the brush's centre sent it left (changed ${W}x$H at $X,$Y), a single click stopped it"

# step 4: sweep the whole picture; every vertical run goes on behind the help window, so the
# victory arrives while the help is open
T_WON=""
# true once "Победа!" is shown; T_WON is the first moment it was seen
won() {
  [ -n "$T_WON" ] && return 0
  [ -n "$(find_window "Победа!")" ] || return 1
  T_WON=$(now)
}
# runs until the brush stops at a border (two shots alike), or the game is won
run_until_border() {
  local last="" cur n=0
  while [ $n -lt 80 ]; do
    sleep 0.3
    won && return 0
    shot sweep
    cur=$(playfield_sum sweep)
    [ "$cur" = "$last" ] && return 0
    last=$cur
    n=$((n + 1))
  done
  return 1
}
# checksum of the playfield's border row $1 (0: top, 470: bottom) where the window $2 (an id) leaves
# it in sight, from shot $3; empty when none of it is in sight
border_sum() {
  local y=$1 sx0 sx1 top bottom l r
  geometry "$2"
  sx0=$(pf_x 0) sx1=$(pf_x 600) top=$(pf_y "$y") bottom=$(pf_y $((y + 10)))
  # the window's frame too: 30 px above its client area, 10 px round the rest
  if [ "$bottom" -le $((GY - 30)) ] || [ "$top" -ge $((GY + GH + 10)) ]; then
    region_sum "$3" "$sx0" "$top" 600 10
    return
  fi
  l=$((GX - 10 < sx1 ? GX - 10 : sx1)) r=$((GX + GW + 10 > sx0 ? GX + GW + 10 : sx0))
  { [ "$l" -gt "$sx0" ] && region_sum "$3" "$sx0" "$top" $((l - sx0)) 10
    [ "$r" -lt "$sx1" ] && region_sum "$3" "$r" "$top" $((sx1 - r)) 10; } | tr -d '\n'
}
# "LEFT RIGHT" playfield columns of the pixels that differ between shots $1 and $2 in the border
# row $3 (0 or 470); empty when none differ
# (the black border: %@ trims the colour of the corners, so a change reaching column 0 came out as
# the unchanged columns after it)
strip_change() {
  convert \( "$SHOTS/$1.png" -crop "600x10+$(pf_x 0)+$(pf_y "$3")" +repage \) \
          \( "$SHOTS/$2.png" -crop "600x10+$(pf_x 0)+$(pf_y "$3")" +repage \) \
          -compose difference -composite -colorspace gray -threshold 0 \
          -bordercolor black -border 1 -format '%@' info: 2>/dev/null \
    | sed 's/[x+]/ /g' | awk '$1 > 0 { print $3 - 1, $3 - 1 + $1 }'
}
HELP_RUNS=0
START_SHOT=""
SIDEWAYS=""
LATERAL=""   # "SHOT ROW right" of the last sideways move, measured after the next vertical run
# a vertical run to playfield row $1 (5: the top, 475: the bottom) with the help window open (F1)
# over the moving brush; waits until the brush stands at that border, which the screen shows as
# its border row changed and then still; WON=1 when the victory arrives meanwhile
vertical_run_behind_help() {
  local help row before cur last="" n=0
  row=$([ "$1" -lt 240 ] && echo 0 || echo 470)
  # the target row before the run: taken before a sideways move (a shot takes time, during
  # which the brush would run on sideways), else now
  [ -n "$START_SHOT" ] || { shot sweep-start; START_SHOT=sweep-start; }
  # the sideways move, if any, and the turn in one xdotool call: starting a process may take
  # longer than the move itself on a busy machine
  # shellcheck disable=SC2086
  xdotool $SIDEWAYS mousemove --sync "$(pf_x $((X + 30)))" "$(pf_y "$1")" click --repeat 2 --delay 80 1
  SIDEWAYS=""
  key_to "$MAIN" F1
  help=$(wait_window "Справочная информация" 5) \
    || fail 4 "F1 did not open \"Справочная информация\" during the sweep (focus on $(xdotool getwindowfocus getwindowname 2>&1))"
  HELP_RUNS=$((HELP_RUNS + 1))
  [ $HELP_RUNS = 1 ] && shot 06-help-over-game
  # moved, as a person drags it, into the playfield's middle rows, so both border rows are in sight
  xdotool windowmove --sync "$help" "$(pf_x 100)" "$(pf_y 60)" 2>/dev/null || xdotool windowmove "$help" "$(pf_x 100)" "$(pf_y 60)"
  before=$(border_sum "$row" "$help" "$START_SHOT")
  START_SHOT=""
  [ -n "$before" ] || fail 4 "the playfield's border row $row is hidden by the help window"
  # border to border is 43 cells at 100 ms; 15 s allows for a slow machine
  while [ $n -lt 50 ]; do
    if won; then
      [ -n "$(find_window "Справочная информация")" ] || fail 4 "the help window closed by itself"
      WON=1
      return 0
    fi
    shot sweep
    cur=$(border_sum "$row" "$help" sweep)
    [ "$cur" != "$before" ] && [ "$cur" = "$last" ] && break
    last=$cur
    n=$((n + 1))
    sleep 0.2
  done
  [ $n -lt 50 ] || fail 4 "the brush did not come to rest at the border row $row within 15 s"
  # where the sideways move before this run took the brush, read from its border row: no estimate
  # carries over to the next run
  if [ -n "$LATERAL" ]; then
    local from lrow l r
    read -r from lrow _ <<<"$LATERAL"
    read -r l r <<<"$(strip_change "$from" sweep "$lrow")"
    # the click that stopped the move left the brush's front column covered
    if [ -n "$r" ]; then
      X=$((r - 50))
      [ $X -lt 0 ] && X=0
      [ $X -gt 540 ] && X=540
    fi
    LATERAL=""
  fi
  geometry "$help"
  # its "ОК": client (125, 325), 150x40
  xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
  wait_gone "Справочная информация" 5 || fail 4 "the help window's \"ОК\" did not close it"
  focus "$MAIN"
  client_origin
}
# left to the border, then up to the border
dblclick_pf 5 240
run_until_border || fail 4 "the brush did not reach the left border"
dblclick_pf 30 5
run_until_border || fail 4 "the brush did not reach the top border"
shot 06-corner
X=0          # left edge of the brush, read from the screen after each sideways move to the right
AT_TOP=1
WON=""
GAPS=0
# a sideways move toward playfield x $1 (595: right, 5: left) along the border row the brush rests
# at, turned into the next vertical run after $2 seconds (sent with that run's double click); a
# move to the right is measured after the run
sideways() {
  if [ $AT_TOP = 1 ]; then ROWY=30; LROW=0; else ROWY=450; LROW=470; fi
  shot lateral-start
  START_SHOT=lateral-start
  SIDEWAYS="mousemove --sync $(pf_x "$1") $(pf_y $ROWY) click --repeat 2 --delay 80 1 sleep $2"
  if [ "$1" -gt 300 ]; then LATERAL="lateral-start $LROW right"; else LATERAL=""; fi
}
vertical_run() {
  if [ $AT_TOP = 1 ]; then AT_TOP=0; vertical_run_behind_help 475; else AT_TOP=1; vertical_run_behind_help 5; fi
}
for _ in $(seq 40); do
  won && break
  LAST=$X
  vertical_run
  log "run $HELP_RUNS ended $(elapsed "$T_GAME" "$(now)") s into the game, the brush's left edge at x $X"
  { [ -n "$WON" ] || won; } && break
  [ $X -ge 540 ] && break
  if [ $X -gt $((LAST + 60)) ]; then
    # the move went past the brush's width and left a band of columns covered: a short move
    # back (the turn's double click alone takes it a cell or more) and a run over it
    GAPS=$((GAPS + 1))
    log "sideways move to $X left columns $((LAST + 60))..$X covered; going back over them"
    sideways 5 0
    vertical_run
    { [ -n "$WON" ] || won; } && break
  fi
  if [ $X -ge 480 ]; then
    # the last columns: on to the right border
    sideways 595 0
    LATERAL="" SIDEWAYS=""
    dblclick_pf 595 $ROWY
    run_until_border || fail 4 "the brush did not reach the right border"
    X=540
  else
    # about five cells (one brush is six): the turn's double click takes time of its own; the
    # next run reads where the brush really went, and a band left covered is gone back over
    sideways 595 0.5
  fi
done
WIN=$(wait_window "Победа!" 5) || fail 4 "no \"Победа!\" window after sweeping the whole picture"
won
[ -n "$WON" ] || fail 4 "the victory came while no help window was open (on a horizontal move); the check did not run"
[ -n "$(find_window "Справочная информация")" ] || fail 4 "the help window is gone under the victory"
sleep 0.5
shot 07-victory
client_origin
# the clock stopped at the victory; the score follows from it and the hints used (none)
SECONDS_SHOWN=$(clock_seconds 07-victory)
GAME_S=$(elapsed "$T_GAME" "$T_WON")
[ -n "$SECONDS_SHOWN" ] || fail 4 "the game clock could not be read: \"$(ocr 07-victory $((CX + 667)) $((CY + 75)) 80 20 7)\""
# The clock counts the real time of the game in whole seconds. Against this script's wall clock
# (from Enter to the victory window first seen) it may lag by the part second it does not show and
# by the time the script takes to see the window, at most 3 s together; it never runs ahead.
awk -v c="$SECONDS_SHOWN" -v g="$GAME_S" 'BEGIN { exit !(c >= g - 3 && c <= g) }' \
  || fail 4 "the clock shows $SECONDS_SHOWN s, the game took $GAME_S s by the wall clock (allowed: 3 s behind, never ahead)"
EXPECTED=$(awk -v s="$SECONDS_SHOWN" -v h=0 'BEGIN {
  score = 100; if (h < 5) score += 100 - 20 * h
  if (s < 120) score += 100; else if (s < 320) score += int((320 - s) / 2)
  print score }')
geometry "$WIN"
# its message: right of the button column (client x 160), the whole height
TEXT=$(ocr 07-victory $((GX + 160)) "$GY" $((GW - 160)) "$GH" 6)
log "victory window ${GW}x$GH at $GX,$GY reads: $(tr '\n' ' ' <<<"$TEXT")"
ocr_has "Поздравляем с успехом" <<<"$TEXT" || fail 4 "the victory message does not read \"Поздравляем с успехом!\""
SCORE=$(python3 "$HERE/ocr_match.py" number-after "очки" <<<"$TEXT") || true
[ "$SCORE" = "$EXPECTED" ] || fail 4 "the victory message gives the score \"$SCORE\", expected $EXPECTED (clock $SECONDS_SHOWN s, wall clock $GAME_S s, no hints)"
VICTORY_ANSWER=$(answer_sum 07-victory)
key_to "$WIN" Return
wait_gone "Победа!" 5 || fail 4 "Enter did not close the \"Победа!\" window"
HELP=$(find_window "Справочная информация")
if [ -n "$HELP" ]; then
  geometry "$HELP"
  xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
  wait_gone "Справочная информация" 5 || fail 4 "the help window's \"ОК\" did not close it after the victory"
fi
sleep 0.5
client_origin
shot 08-question
QUESTION_ANSWER=$(answer_sum 08-question)
[ "$QUESTION_ANSWER" != "$VICTORY_ANSWER" ] || fail 4 "no \"Да\"/\"Нет\" buttons appeared in the right-hand column"
[ "$QUESTION_ANSWER" != "$(answer_sum 02-start)" ] || fail 4 "the right-hand column still shows the start screen's answer area"
[ "$(region_colours 08-question $((CX + 632)) $((CY + 375)) 150 40)" -ge 3 ] || fail 4 "no second answer button (\"Нет\") drawn"
pass 4 "picture cleared in $GAME_S s with $HELP_RUNS runs behind the help window; \"Победа!\" arrived over it with the score $SCORE (clock $SECONDS_SHOWN s, no hints); the question shown"

# step 5: "Нет" ends the program
click_client $((632 + 75)) $((375 + 20))
expect_end 5 10
pass 5 "\"Нет\" ended the program with status 0"

# --- run 2: the game behind the About window, Esc at the question -----------------------------
start_x 1024x768x24 "$WM" || fail 6 "no X server"
start_app
MAIN=$(wait_window "Тимбрелка" 15) || fail 6 "the main window did not appear"
wait_window "О программе" 5 >/dev/null || fail 6 "the splash did not appear"
splash_gone 6
client_origin
key_to "$MAIN" Return
sleep 0.5
shot 11-game
# step 6: the brush runs on and the clock goes on while the About window is open
dblclick_pf 285 240
menu_pick 2 Up 6
ABOUT=$(wait_window "О программе" 5) || fail 6 "\"О программе\" did not open from the menu"
sleep 0.3
shot 12-about-a
sleep 2
shot 12-about-b
A=$(clock_seconds 12-about-a) B=$(clock_seconds 12-about-b)
[ -n "$A" ] && [ -n "$B" ] && [ "$B" -ge $((A + 1)) ] || fail 6 "the clock did not go on behind the About window ($A, then $B)"
# the brush went on left to the border, in the playfield's left part the About window leaves free
read -r W H X Y <<<"$(diff_box 11-game 12-about-b)"
{ [ "$W" != 0 ] && [ "$X" -le 10 ]; } || fail 6 "the brush did not run on to the left border behind the About window (changed ${W}x$H at $X,$Y)"
key_to "$ABOUT" Return
wait_gone "О программе" 5 || fail 6 "Enter did not close the About window"
pass 6 "behind the About window the clock went on ($A s, then $B s) and the brush ran on to the border"

# step 7: "Начать заново" asks the question; Esc at it ends the program
sleep 0.3
menu_pick 1 Down 7
sleep 0.5
shot 13-question
[ "$(region_colours 13-question $((CX + 632)) $((CY + 375)) 150 40)" -ge 3 ] || fail 7 "\"Начать заново\" did not show the question's \"Нет\""
key_to "$MAIN" Escape
expect_end 7 10
pass 7 "\"Начать заново\" asked the question, Esc at it ended the program with status 0"

# --- run 3: the close box ---------------------------------------------------------------------
start_x 1024x768x24 "$WM" || fail 8 "no X server"
start_app
MAIN=$(wait_window "Тимбрелка" 15) || fail 8 "the main window did not appear"
splash_gone 8
if [ "$WM" = none ]; then
  # what a window manager's close box sends
  python3 "$HERE/close_window.py" "$MAIN" || fail 8 "could not send WM_DELETE_WINDOW"
  HOW="WM_DELETE_WINDOW (what a close box sends)"
else
  # the frame's close button: the title bar's right end
  geometry "$MAIN"
  read -r L R T B <<<"$(xprop -id "$MAIN" _NET_FRAME_EXTENTS | sed -n 's/^[^=]*= //p' | tr -d ',')"
  shot 14-frame
  xdotool mousemove --sync $((GX + GW + R - 12)) $((GY - T / 2)) click 1
  HOW="the close button of $WM's frame"
fi
expect_end 8 10
pass 8 "$HOW ended the program with status 0"

# --- run 4: "Выход" ---------------------------------------------------------------------------
start_x 1024x768x24 "$WM" || fail 9 "no X server"
start_app
MAIN=$(wait_window "Тимбрелка" 15) || fail 9 "the main window did not appear"
splash_gone 9
menu_pick 1 Up 9
expect_end 9 10
pass 9 "\"Выход\" ended the program with status 0"

# --- run 5: an 8-bit 640x480 screen is refused, the main window never shown -------------------
start_x 640x480x8 "$WM" || fail 10 "no 8-bit X server"
start_app
REFUSALS=0
MAIN_SEEN=""
TEXTS=""
END=$((SECONDS + 60))
while alive && [ $SECONDS -le $END ]; do
  [ -n "$(find_window "Тимбрелка")" ] && MAIN_SEEN=1
  W=$(find_window "Неприемлемый режим экрана")
  if [ -n "$W" ]; then
    REFUSALS=$((REFUSALS + 1))
    shot "15-refusal-$REFUSALS"
    geometry "$W"
    TEXT=$(ocr "15-refusal-$REFUSALS" "$GX" "$GY" "$GW" "$GH" 6 | tr '\n' ' ')
    log "refusal box $REFUSALS reads: $TEXT"
    TEXTS="$TEXTS $TEXT"
    # Return goes to a box that has the focus
    while :; do
      focus "$W"
      wait_until 5 focus_on "$W" || retry 10 "refusal box $REFUSALS did not take the focus"
      xdotool key --clearmodifiers Return
      wait_id_gone "$W" 5 && break
      alive || break
      retry 10 "Return did not close refusal box $REFUSALS"
    done
  fi
  sleep 0.1
done
[ "$REFUSALS" -ge 1 ] || fail 10 "no refusal box \"Неприемлемый режим экрана\" on an 8-bit 640x480 screen"
expect_end 10 5
# both messages must be readable on the 8-bit screen, where the toolkit itself paints nothing
ocr_has "16-" "цвет" "ОК" <<<"$TEXTS" || fail 10 "the colour message cannot be read in the refusal boxes"
ocr_has "разрешение экрана 800" <<<"$TEXTS" || fail 10 "the screen size message cannot be read in the refusal boxes"
[ -z "$MAIN_SEEN" ] || fail 10 "the main window was shown on a refused screen"
pass 10 "$REFUSALS refusal box(es) shown, the main window never shown, status 0"

# --- run 6: a logout (SIGTERM) while the refusal is up ends the program, no second box --------
start_app
W=$(wait_window "Неприемлемый режим экрана" 15) || fail 11 "no refusal box"
kill -TERM "$APP_PID"
SECOND=""
END=$((SECONDS + 5))
while alive && [ $SECONDS -le $END ]; do
  X=$(find_window "Неприемлемый режим экрана")
  [ -n "$X" ] && [ "$X" != "$W" ] && SECOND=1
  sleep 0.1
done
expect_end 11 1
[ -z "$SECOND" ] || fail 11 "a second refusal box came after SIGTERM"
pass 11 "SIGTERM closed the refusal box and ended the program with status 0"

stop_x
log "screenshots in $SHOTS"
echo "e2e: $PASSED passed, $FAILED failed, $RETRIES retries"
