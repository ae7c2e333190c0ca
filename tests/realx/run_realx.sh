#!/usr/bin/env bash
# Checks that only show on a real X server, with human timing: clicks held on the moving brush,
# window titles as the X properties carry them, refused screens, dialogs under a window manager,
# termination signals, and a start without any display.
# usage: run_realx.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]
# X displays are taken from REALX_DISPLAYS (default ":90 … :98"), the first free ones;
# REALX_STEPS picks steps (default: program window_manager screens no_display, then scaled screens
# and window managers that ignore size hints, each a script of its own: "scaled", "wm_hints").
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_realx.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]}")
PROBE=$(readlink -f "${2:?usage: run_realx.sh PATH/TO/timbrelka PATH/TO/realx_window_probe [SHOT_DIR]}")
SHOTS=${3:-$(dirname "$(dirname "$BIN")")/realx-shots}
for f in "$BIN" "$PROBE"; do
  [ -x "$f" ] || { echo "realx: no program at $f"; exit 1; }
done
WORK=$(mktemp -d)
DISPLAYS=${REALX_DISPLAYS:-":90 :91 :92 :93 :94 :95 :96 :97 :98"}
LOG_PREFIX=realx
. "$(dirname "$0")/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xprop xwininfo xdpyinfo openbox import convert awk env)
if [ -n "$missing" ]; then
  echo "realx: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi

mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
PASSED=0 FAILED=0

pass() { PASSED=$((PASSED + 1)); log "PASS $1"; }
# records a failure and returns 1, so a step can end with `fail … ; return`
fail() {
  FAILED=$((FAILED + 1))
  log "FAIL $1"
  shot "failure-$FAILED" || true
  return 1
}

# starts the program (or $PROBE with START=probe); output in $WORK/app.out / app.err
start_app() {
  local prog=$BIN
  [ "${1:-}" = probe ] && prog=$PROBE
  # a script's background job starts with SIGINT ignored; the program gets it as from a terminal
  QT_QPA_PLATFORM=xcb env --default-signal=INT "$prog" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
}
# waits at most $1 seconds for the program to end; sets RC
wait_end() {
  local end=$((SECONDS + $1))
  while alive && [ $SECONDS -le $end ]; do sleep 0.1; done
  if alive; then RC=none; return 1; fi
  wait "$APP_PID"; RC=$?
  APP_PID=""
  return 0
}

# a text property of window $1 as xprop decodes it
text_prop() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# both title properties of window $2 must be exactly $1
check_title() {
  local net wm
  net=$(text_prop "$2" _NET_WM_NAME)
  wm=$(text_prop "$2" WM_NAME)
  if [ "$net" != "$1" ] || [ "$wm" != "$1" ]; then
    fail "title of \"$1\": _NET_WM_NAME \"$net\", WM_NAME \"$wm\""
    return 1
  fi
  return 0
}
# cardinal list of property $2 of window $1, comma-free
card_prop() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ','; }
# outer geometry (frame included, from _NET_FRAME_EXTENTS) into OX OY OW OH
outer() {
  local l=0 r=0 t=0 b=0 ext
  geometry "$1"
  ext=$(card_prop "$1" _NET_FRAME_EXTENTS)
  [ -n "$ext" ] && read -r l r t b <<<"$ext"
  OX=$((GX - l)) OY=$((GY - t)) OW=$((GW + l + r)) OH=$((GH + t + b))
}

# --- the main window's playfield --------------------------------------------------------------
point() { xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")"; }
fast_dblclick() { point "$1" "$2"; xdotool click --repeat 2 --delay 60 1; }
# a child's double click: held 90 ms, 120 ms between release and press (one xdotool run, so
# that starting processes adds nothing to the timing)
human_dblclick() {
  point "$1" "$2"
  xdotool mousedown 1 sleep 0.09 mouseup 1 sleep 0.12 mousedown 1 sleep 0.09 mouseup 1
}
# a press held $3 seconds
held_click() { point "$1" "$2"; xdotool mousedown 1 sleep "$3" mouseup 1; }
# the brush's motion over 0.3 s: "still", "horizontal", "vertical" or "unclear"; a hint pass
# tints the whole field between two shots, so such a pair is taken again
motion() {
  local w h x y
  for _ in 1 2 3 4 5 6; do
    shot m1; sleep 0.3; shot m2
    read -r w h x y <<<"$(diff_box m1 m2)"
    if [ "$w" = 0 ]; then echo still; return; fi
    if [ "$w" -le 140 ] && [ "$h" -le 140 ]; then
      if [ "$w" -gt "$h" ]; then echo horizontal; else echo vertical; fi
      return
    fi
    sleep 0.1
  done
  echo unclear
}
# waits until the playfield stops changing (the brush at a border), at most $1 s
run_until_still() {
  local end=$((SECONDS + $1)) m
  while [ $SECONDS -le $end ]; do
    m=$(motion)
    [ "$m" = still ] && return 0
  done
  return 1
}
# the brush's square in playfield pixels from the path it made since shot $1: the path's box
# minus the 60-pixel square at its start (X0, Y0); into BX BY
brush_after() {
  local w h x y
  shot after
  read -r w h x y <<<"$(diff_box "$1" after)"
  [ "$w" = 0 ] && { BX=$X0 BY=$Y0; return; }
  if [ "$x" -lt "$X0" ]; then BX=$x; else BX=$((x + w - 60)); fi
  if [ "$y" -lt "$Y0" ]; then BY=$y; else BY=$((y + h - 60)); fi
  [ $BX -lt 0 ] && BX=0
  [ $BY -lt 0 ] && BY=0
  BX=$(( (BX + 5) / 10 * 10 )) BY=$(( (BY + 5) / 10 * 10 ))
}

# --- step 1: the program on a plain X server ------------------------------------------------
# titles, then clicks on the moving brush, then SIGTERM
brush_trials() {
  local hold m t0 before
  key_to "$MAIN" Return
  sleep 0.7
  # to the top left corner: left, then up
  fast_dblclick 272 240
  run_until_still 10 || { fail "the brush did not reach the left border"; return 1; }
  fast_dblclick 30 212
  run_until_still 10 || { fail "the brush did not reach the top border"; return 1; }
  X0=0 Y0=0
  # held clicks on the brush moving right along the top row: each must stop it at once
  for hold in 0.05 0.05 0.1 0.1 0.15 0.15 hint-0.1 hint-0.15; do
    shot before
    if [ "${hold#hint-}" != "$hold" ]; then
      hold=${hold#hint-}
      # the hint button, client (632, 180) 150x40; its first pass comes a second later
      xdotool mousemove --sync $((CX + 707)) $((CY + 200)) click 1
      t0=$(now)
      sleep 0.55
      fast_dblclick $((X0 + 50)) 30
      sleep 0.2
      held_click $((X0 + 55)) 30 "$hold"
      m=$(motion)
      [ "$m" = still ] || { fail "a ${hold} s press on the brush did not stop it during a hint (motion: $m)"; return 1; }
      # the fourth pass restores the tints: then the path shows
      sleep "$(awk -v t0="$t0" -v t="$(now)" 'BEGIN { d = 4.6 - (t - t0); print (d > 0 ? d : 0) }')"
      log "held ${hold} s during a hint: stopped"
    else
      fast_dblclick $((X0 + 50)) 30
      sleep 0.2
      held_click $((X0 + 55)) 30 "$hold"
      m=$(motion)
      [ "$m" = still ] || { fail "a ${hold} s press on the moving brush did not stop it (motion: $m)"; return 1; }
      log "held ${hold} s: stopped"
    fi
    brush_after before
    [ $BX -gt $X0 ] || { fail "the brush did not move right from $X0 before the press (now at $BX)"; return 1; }
    [ $BX -le $((X0 + 90)) ] || { fail "the brush ran on from $X0 to $BX before stopping"; return 1; }
    log "  brush now at playfield x $BX"
    X0=$BX
  done
  pass "presses held 50, 100 and 150 ms on the moving brush, also during a hint, stopped it each time"

  # a child's double click on the moving brush, at its lower edge: it turns down and moves on
  shot before
  fast_dblclick $((X0 + 50)) 30
  sleep 0.2
  human_dblclick $((X0 + 60)) 57
  m=$(motion)
  [ "$m" = vertical ] || { fail "a double click (90 ms holds, 120 ms apart) on the moving brush did not turn it down (motion: $m)"; return 1; }
  run_until_still 10 || { fail "the brush did not reach the bottom border"; return 1; }
  brush_after before
  [ $BY = 420 ] || { fail "the brush did not go down to the bottom border after the double click (at $BX,$BY)"; return 1; }
  X0=$BX Y0=$BY
  # on the stopped brush, left of its centre: it moves left
  shot before
  human_dblclick $((X0 + 12)) $((Y0 + 30))
  m=$(motion)
  [ "$m" = horizontal ] || { fail "a double click (90 ms holds, 120 ms apart) on the stopped brush did not set it moving left (motion: $m)"; return 1; }
  run_until_still 10 || { fail "the brush did not reach the left border"; return 1; }
  brush_after before
  [ $BX = 0 ] || { fail "the brush did not go left to the border (at $BX,$BY)"; return 1; }
  X0=0
  # during a hint, above its centre: it moves up
  shot before
  xdotool mousemove --sync $((CX + 707)) $((CY + 200)) click 1
  sleep 0.75
  human_dblclick 30 $((Y0 + 8))
  m=$(motion)
  [ "$m" = vertical ] || { fail "a double click (90 ms holds, 120 ms apart) on the brush during a hint did not set it moving up (motion: $m)"; return 1; }
  sleep 4.5
  run_until_still 10 || { fail "the brush did not reach the top border"; return 1; }
  brush_after before
  [ $BY = 0 ] || { fail "the brush did not go up to the border (at $BX,$BY)"; return 1; }
  pass "double clicks with 90 ms holds and 120 ms gaps reached the brush moving, stopped and during a hint"
}

step_program() {
  log "step 1: the program without a window manager"
  start_x 1024x768x24 || { fail "no X server"; return; }
  start_app
  MAIN=$(wait_window "Тимбрелка" 15) || { fail "the main window did not appear"; return; }
  SPLASH=$(wait_window "О программе" 5) || { fail "the splash did not appear"; return; }
  check_title "Тимбрелка" "$MAIN" && check_title "О программе" "$SPLASH" \
    && pass "titles of the main window and the splash are exactly their captions"
  # the icon a task bar or switcher takes: the 32 px pixel art and the renders up to 256 px
  local sizes
  sizes=$(xprop -len 2000000 -id "$MAIN" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | sort -n | tr '\n' ' ')
  local size missing_sizes=""
  for size in 32x32 48x48 64x64 128x128 256x256; do
    [[ " $sizes" == *" $size "* ]] || missing_sizes="$missing_sizes $size"
  done
  if [ -z "$missing_sizes" ]; then
    pass "the main window carries the icon at $sizes"
  else
    fail "the main window's _NET_WM_ICON holds sizes '$sizes', lacking$missing_sizes"
  fi
  wait_gone "О программе" 12 || { fail "the splash did not close"; return; }
  sleep 0.5
  client_origin
  key_to "$MAIN" F1
  HELP=$(wait_window "Справочная информация" 5) || { fail "F1 did not open the help window"; return; }
  check_title "Справочная информация" "$HELP" && pass "title of the help window is exactly its caption"
  geometry "$HELP"
  xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
  wait_gone "Справочная информация" 5 || { fail "the help window's \"ОК\" did not close it"; return; }
  client_origin

  brush_trials

  alive || { fail "the program ended during the trials"; return; }
  kill -TERM "$APP_PID"
  wait_end 5
  if [ "$RC" = 0 ]; then
    pass "SIGTERM during a game ended the program through its orderly finish (status 0)"
  else
    fail "SIGTERM during a game: status $RC, expected an orderly finish with status 0"
  fi
  stop_x
}

# --- step 2: dialogs under a window manager -------------------------------------------------
# The About window asks for a title bar without buttons: Motif hints with border and title as
# its only decorations and moving as its only function, which window managers that follow them
# draw with no buttons. openbox follows them only in part (no resizing or maximising; it keeps
# close and minimise on every titled window by its own rule), so that is what is checked of it.
bare_title_bar() {
  local hints actions ext
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^[^=]*= //p')
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^[^=]*= //p')
  ext=$(card_prop "$1" _NET_FRAME_EXTENTS)
  read -r _ _ t b <<<"${ext:-0 0 0 0}"
  if [ "$hints" != "0x3, 0x4, 0xa, 0x0, 0x0" ]; then
    fail "$2 does not ask for a title bar without buttons: _MOTIF_WM_HINTS $hints"
  elif grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" \
       || ! grep -q '_NET_WM_ACTION_MOVE' <<<"$actions"; then
    fail "$2: openbox allows $actions"
  elif [ "${t:-0}" -le "${b:-0}" ]; then
    fail "$2 has no title bar (frame extents $ext)"
  else
    pass "$2 asks for a bare title bar (move only); openbox keeps: $(echo "$actions" | grep -o 'CLOSE\|MINIMIZE' | tr '\n' ' ')"
  fi
}
step_window_manager() {
  local first second l r t b main_cx main_cy actions
  log "step 2: the windows under openbox"
  start_x 1024x768x24 openbox || { fail "no X server with openbox"; stop_x; return; }
  # the program's splash is its About window: openbox may offer it no action but moving
  start_app
  MAIN=$(wait_window "Тимбрелка" 15) || { fail "the main window did not appear under openbox"; stop_x; return; }
  SPLASH=$(wait_window "О программе" 5) || { fail "the splash did not appear under openbox"; stop_x; return; }
  sleep 0.3
  check_title "О программе" "$SPLASH"
  bare_title_bar "$SPLASH" "the splash"
  # the main window: fixed size, minimise and close, never maximised or resized
  actions=$(xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^[^=]*= //p')
  if grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" \
     || ! grep -q '_NET_WM_ACTION_MINIMIZE' <<<"$actions" || ! grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions"; then
    fail "the main window: openbox allows $actions"
  else
    pass "the main window can be minimised and closed, not maximised or resized"
  fi
  outer "$MAIN"; main_cx=$((OX + OW / 2)) main_cy=$((OY + OH / 2))
  outer "$SPLASH"
  if [ $(( OX + OW / 2 - main_cx )) -ge -1 ] && [ $(( OX + OW / 2 - main_cx )) -le 1 ] \
     && [ $(( OY + OH / 2 - main_cy )) -ge -1 ] && [ $(( OY + OH / 2 - main_cy )) -le 1 ]; then
    pass "the splash is centred over the main window under openbox"
  else
    fail "the splash at $OX,$OY ${OW}x$OH is not centred over the main window (centre $main_cx,$main_cy)"
  fi
  # SIGINT while the splash's own loop runs
  kill -INT "$APP_PID"
  wait_end 5
  [ "$RC" = 0 ] && pass "SIGINT during the splash ended the program orderly (status 0)" \
    || fail "SIGINT during the splash: status $RC, expected 0"

  # the probe: long messages, a victory over the help window, the About window
  start_app probe
  MAIN=$(wait_window "Тимбрелка" 15) || { fail "the probe's main window did not appear"; stop_x; return; }
  centred() { # $1: window id, $2: what; the outer frame centred over the main window's
    outer "$MAIN"; main_cx=$((OX + OW / 2)) main_cy=$((OY + OH / 2))
    outer "$1"
    local dx=$((OX + OW / 2 - main_cx)) dy=$((OY + OH / 2 - main_cy))
    if [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ]; then return 0; fi
    fail "$2 at $OX,$OY ${OW}x$OH is off the main window's centre by $dx,$dy"
  }
  for n in 1 2; do
    W=$(wait_window "Сообщение $n" 15) || { fail "message $n did not appear"; stop_x; return; }
    sleep 0.4
    outer "$W"
    log "message $n: outer ${OW}x$OH at $OX,$OY"
    if [ "$OW" = 800 ]; then
      centred "$W" "message $n" && pass "message $n, too long for the screen, is 800 pixels wide outside and centred over the main window"
    else
      fail "message $n, too long for the screen, is $OW pixels wide outside, expected 800"
    fi
    check_title "Сообщение $n" "$W"
    key_to "$W" Return
    wait_gone "Сообщение $n" 5 || { fail "Enter did not close message $n"; stop_x; return; }
  done
  HELP=$(wait_window "Справочная информация" 5) || { fail "the probe's help window did not appear"; stop_x; return; }
  W=$(wait_window "Победа!" 5) || { fail "no victory over the help window"; stop_x; return; }
  sleep 0.4
  centred "$W" "the victory shown over the help window" && pass "a victory while the help window is open is centred over the main window"
  check_title "Победа!" "$W"
  key_to "$W" Return
  wait_gone "Победа!" 5 || { fail "Enter did not close the victory"; stop_x; return; }
  W=$(wait_window "О программе" 5) || { fail "the About window did not appear"; stop_x; return; }
  sleep 0.4
  bare_title_bar "$W" "the About window"
  centred "$W" "the About window" && pass "the About window is centred over the main window"
  check_title "О программе" "$W" && pass "titles of the messages and the About window are exactly their captions"
  key_to "$W" Return
  wait_end 5 || fail "the probe did not end after the About window's \"ОК\""
  stop_x
}

# --- step 3: screens of other depths and sizes ----------------------------------------------
step_screens() {
  local depth
  log "step 3: a 15-bit and an 8-bit screen"
  if start_x 800x600x15; then
    depth=$(xdpyinfo | awk '/depth of root window/ { print $5; exit }')
    start_app
    if MAIN=$(wait_window "Тимбрелка" 15) && [ -z "$(find_window "Неприемлемый.*")" ]; then
      sleep 1
      if [ -z "$(find_window "Неприемлемый.*")" ] && alive; then
        pass "a ${depth}-plane screen at 16 bits per pixel is accepted"
      else
        fail "a ${depth}-plane 16-bit screen is refused"
      fi
    else
      fail "a ${depth}-plane 16-bit screen is refused: $(cat "$WORK/app.err")"
    fi
    stop_x
  else
    fail "no 15-bit X server"
  fi

  start_x 640x480x8 || { fail "no 8-bit X server"; return; }
  start_app
  W=$(wait_window "Неприемлемый.*" 15) || { fail "no refusal on an 8-bit 640x480 screen"; stop_x; return; }
  check_title "Неприемлемый режим экрана" "$W" && pass "the refusal's title is exactly its caption"
  grep -q "16-разрядный цвет" "$WORK/app.err" \
    && pass "the colour refusal is also written to standard error" \
    || fail "the colour refusal is not on standard error"
  key_to "$W" Return
  sleep 0.5
  W=$(wait_window "Неприемлемый.*" 5) || { fail "no second refusal (screen size)"; stop_x; return; }
  key_to "$W" Return
  wait_end 5 || { fail "the program still runs after both refusals"; stop_x; return; }
  grep -q "разрешение экрана 800х600" "$WORK/app.err" \
    && pass "both refusals shown in order and written to standard error; status $RC" \
    || fail "the size refusal is not on standard error"
  stop_x
}

# --- step 4: no display at all --------------------------------------------------------------
step_no_display() {
  local rc err
  log "step 4: no display"
  local unserved="" d
  # one of our display numbers that nobody serves
  for d in $DISPLAYS; do
    [ -e "/tmp/.X${d#:}-lock" ] || [ -e "/tmp/.X11-unix/X${d#:}" ] || { unserved=$d; break; }
  done
  for how in unset $unserved; do
    if [ "$how" = unset ]; then
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$BIN" >/dev/null 2>"$WORK/nodisplay.err" &
    else
      env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$how" "$BIN" >/dev/null 2>"$WORK/nodisplay.err" &
    fi
    APP_PID=$!
    wait_end 10 || { fail "with DISPLAY $how the program still runs after 10 s"; stop_pid "$APP_PID"; APP_PID=""; continue; }
    err=$(cat "$WORK/nodisplay.err")
    if [ "$RC" = 1 ] && grep -qi "графическ" <<<"$err" && grep -qi "display" <<<"$err" \
       && ! grep -q "Reinstalling" <<<"$err"; then
      # a display that was named but not reached is named back, with Qt's reason
      if [ "$how" != unset ] && ! { grep -qF "DISPLAY=$how" <<<"$err" && grep -qF "could not connect to display $how" <<<"$err"; }; then
        fail "with DISPLAY $how: the message does not name the display and Qt's reason: $err"
        continue
      fi
      pass "with DISPLAY $how: status 1 and a plain message"
    else
      fail "with DISPLAY $how: status $RC, message: $err"
    fi
  done
}

for step in ${REALX_STEPS:-program window_manager screens no_display}; do
  "step_$step"
done

# the desktop's double-click time and distance (xsettingsd, kdeglobals): a script of its own
case " ${REALX_STEPS:-desktop_clicks} " in *" desktop_clicks "*) bash "$(dirname "$0")/run_desktop_clicks.sh" "$BIN" "$SHOTS" || fail "the desktop's double-click settings (run_desktop_clicks.sh)" ;; esac
# scaled screens: a script of their own, with its own table (REALX_STEPS names it "scaled")
case " ${REALX_STEPS:-scaled} " in *" scaled "*) bash "$(dirname "$0")/run_scaled.sh" "$BIN" "$PROBE" "$SHOTS" || fail "scaled screens (run_scaled.sh)" ;; esac
# window managers that do not keep to the size hints, and a panel on a small screen
case " ${REALX_STEPS:-wm_hints} " in *" wm_hints "*) bash "$(dirname "$0")/run_wm_hints.sh" "$BIN" "$SHOTS" || fail "window managers that ignore hints (run_wm_hints.sh)" ;; esac

log "screenshots in $SHOTS"
echo "realx: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
