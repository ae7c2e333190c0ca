#!/usr/bin/env bash
# The desktop's double-click time and distance under a real X server, with presses made by
# xdotool: Net/DoubleClickTime and Net/DoubleClickDistance published by xsettingsd (changed, started
# and stopped while the game runs), and KDE's interval in kdeglobals under Plasma.
# usage: run_desktop_clicks.sh PATH/TO/timbrelka [SHOT_DIR]
# X displays are taken from REALX_DISPLAYS (default ":90 … :98"), the first free one.
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_desktop_clicks.sh PATH/TO/timbrelka [SHOT_DIR]}")
SHOTS=${2:-$(dirname "$(dirname "$BIN")")/realx-shots}/desktop-clicks
[ -x "$BIN" ] || { echo "desktop-clicks: no program at $BIN"; exit 1; }
WORK=$(mktemp -d)
DISPLAYS=${REALX_DISPLAYS:-":90 :91 :92 :93 :94 :95 :96 :97 :98"}
LOG_PREFIX=desktop-clicks
. "$(dirname "$0")/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xwininfo xdpyinfo xsettingsd dump_xsettings import convert awk)
if [ -n "$missing" ]; then
  echo "desktop-clicks: FAILED: needed tools are missing:$missing (scripts/setup.sh --tests installs them)"
  exit 1
fi
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_CURRENT_DESKTOP KDE_FULL_SESSION
PASSED=0 FAILED=0 XS_PID=""
pass() { PASSED=$((PASSED + 1)); log "PASS $1"; }
fail() { FAILED=$((FAILED + 1)); log "FAIL $1"; shot "failure-$FAILED" || true; return 1; }

stop_xsettings() { stop_pid "$XS_PID"; XS_PID=""; }
finish() { stop_xsettings; cleanup; }
trap finish EXIT

# xsettingsd with the settings in $@ ("Net/DoubleClickTime 1000" …), or those settings given to
# the running one; returns once the X server publishes them
xsettings() {
  printf '%s\n' "$@" >"$WORK/xsettingsd.conf"
  if [ -n "$XS_PID" ] && kill -0 "$XS_PID" 2>/dev/null; then
    kill -HUP "$XS_PID"
  else
    xsettingsd -c "$WORK/xsettingsd.conf" >"$WORK/xsettingsd.log" 2>&1 &
    XS_PID=$!
  fi
  local end=$((SECONDS + 5)) s
  while [ $SECONDS -le $end ]; do
    local all=1
    for s in "$@"; do dump_xsettings 2>/dev/null | grep -qxF "$s" || all=0; done
    if [ $all = 1 ]; then sleep 0.3; return 0; fi
    sleep 0.1
  done
  log "xsettingsd did not publish $*: $(cat "$WORK/xsettingsd.log")"
  return 1
}

# the program on a fresh X server, its splash closed and a game started; the brush stands at
# playfield (270, 210) 60x60
start_game() {
  start_x 1024x768x24 || return 1
  [ -n "${1:-}" ] && { xsettings "${@}" || return 1; }
  QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  MAIN=$(wait_window "Тимбрелка" 15) || { log "the main window did not appear: $(cat "$WORK/app.err")"; return 1; }
  wait_window "О программе" 5 >/dev/null
  wait_gone "О программе" 12 || return 1
  sleep 0.3
  client_origin
  key_to "$MAIN" Return
  sleep 0.7
}
# ends the program as a logout would: it must finish orderly (a sanitizer's finding fails it)
end_game() {
  if alive; then
    kill -TERM "$APP_PID"
    local end=$((SECONDS + 10)) rc
    while alive && [ $SECONDS -le $end ]; do sleep 0.1; done
    if alive; then
      fail "the program did not end on SIGTERM"
    else
      wait "$APP_PID"; rc=$?
      [ "$rc" = 0 ] || fail "the program ended with status $rc: $(tail -n 20 "$WORK/app.err")"
    fi
    APP_PID=""
  fi
  stop_xsettings
  stop_x
}

# two presses of the left button at playfield ($1, $2), the second $3 ms after the first and $4
# pixels to the right; each held 60 ms (one xdotool run, so that starting it adds nothing)
two_presses() {
  local gap=$3 dx=${4:-0}
  xdotool mousemove --sync "$(pf_x "$1")" "$(pf_y "$2")"
  xdotool mousedown 1 sleep 0.06 mouseup 1 sleep "$(awk -v g="$gap" 'BEGIN { print (g - 60) / 1000 }')" \
          mousemove "$(pf_x $(($1 + dx)))" "$(pf_y "$2")" mousedown 1 sleep 0.06 mouseup 1
}
# the brush's motion over 0.3 s: still, horizontal, vertical
motion() {
  local w h
  shot m1; sleep 0.3; shot m2
  read -r w h _ _ <<<"$(diff_box m1 m2)"
  if [ "$w" = 0 ]; then echo still; elif [ "$w" -gt "$h" ]; then echo horizontal; else echo vertical; fi
}
run_until_still() {
  local end=$((SECONDS + $1))
  while [ $SECONDS -le $end ]; do [ "$(motion)" = still ] && return 0; done
  return 1
}
# "moves": the brush set off; "turns": it changed its picture within its square and stands
after_presses() {
  local m w h x y
  m=$(motion)
  if [ "$m" != still ]; then echo moves; return; fi
  read -r w h x y <<<"$(diff_box before m2)"
  if [ "$w" -gt 0 ] && [ "$x" -ge "$BX" ] && [ $((x + w)) -le $((BX + 60)) ] && [ "$y" -ge "$BY" ] && [ $((y + h)) -le $((BY + 60)) ]; then
    echo turns
  else
    echo "still, changed ${w}x$h at $x,$y"
  fi
}
# presses ($1..$4 as two_presses) must make $5 ("moves" or "turns"); $6 says what is checked
check() {
  local got
  shot before
  two_presses "$1" "$2" "$3" "${4:-0}"
  sleep 0.25
  got=$(after_presses)
  if [ "$got" = "$5" ]; then pass "$6: the brush $got"; else fail "$6: the brush should have $5, it $got"; fi
}

# --- a desktop that publishes its settings before the game starts, and changes them -----------
log "xsettingsd before the start, then changed while the game runs"
if start_game "Net/DoubleClickTime 1000"; then
  BX=270 BY=210
  check 100 240 600 0 moves "Net/DoubleClickTime 1000, presses 600 ms apart"
  run_until_still 10 || fail "the brush did not reach the left border"
  BX=0
  if xsettings "Net/DoubleClickTime 250"; then
    check 400 240 300 0 turns "changed to Net/DoubleClickTime 250 while the game runs, presses 300 ms apart"
  else fail "xsettingsd could not be changed"; fi
  sleep 0.5
  if xsettings "Net/DoubleClickTime 400"; then
    check 30 400 150 15 turns "Net/DoubleClickTime 400 and no distance (Qt's 5 px), presses 15 px apart"
  else fail "xsettingsd could not be changed"; fi
  sleep 0.5
  if xsettings "Net/DoubleClickTime 400" "Net/DoubleClickDistance 20"; then
    check 30 400 150 15 moves "Net/DoubleClickDistance 20, presses 15 px and 150 ms apart"
  else fail "xsettingsd could not be changed"; fi
else
  fail "the game did not start with xsettingsd"
fi
end_game

# --- a manager that starts and ends while the game runs ---------------------------------------
log "xsettingsd started and stopped while the game runs"
if start_game; then
  BX=270 BY=210
  check 100 240 600 0 turns "no XSETTINGS manager (Qt's 400 ms), presses 600 ms apart"
  sleep 0.5
  if xsettings "Net/DoubleClickTime 1000"; then
    check 300 20 600 0 moves "xsettingsd started with Net/DoubleClickTime 1000, presses 600 ms apart"
    run_until_still 10 || fail "the brush did not reach the top border"
    BY=0
    stop_xsettings
    sleep 0.5
    check 300 470 600 0 turns "xsettingsd ended (Qt's 400 ms again), presses 600 ms apart"
  else fail "xsettingsd did not start"; fi
else
  fail "the game did not start"
fi
end_game

# --- Plasma without an XSETTINGS manager ------------------------------------------------------
log "KDE's interval in kdeglobals under Plasma"
mkdir -p "$WORK/kde-config"
printf '[KDE]\nDoubleClickInterval=1000\n' >"$WORK/kde-config/kdeglobals"
export XDG_CURRENT_DESKTOP=KDE XDG_CONFIG_HOME="$WORK/kde-config"
if start_game; then
  BX=270 BY=210
  check 100 240 600 0 moves "Plasma, kdeglobals DoubleClickInterval=1000, presses 600 ms apart"
  run_until_still 10 || fail "the brush did not reach the left border"
  BX=0
  # written as KDE writes it: a new file in place of the old
  printf '[KDE]\nDoubleClickInterval=250\n' >"$WORK/kde-config/kdeglobals.new"
  mv "$WORK/kde-config/kdeglobals.new" "$WORK/kde-config/kdeglobals"
  sleep 0.5
  check 400 240 300 0 turns "kdeglobals changed to DoubleClickInterval=250 while the game runs, presses 300 ms apart"
else
  fail "the game did not start under Plasma's settings"
fi
end_game
unset XDG_CURRENT_DESKTOP XDG_CONFIG_HOME

log "screenshots in $SHOTS"
echo "desktop-clicks: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
