#!/usr/bin/env bash
# The main window under window managers that do not keep to its size hints: fluxbox maximises it
# on request, icewm resizes it or makes it full-screen on request, KWin makes it full-screen on request; the
# window must keep its size (792x554 client area and the menu bar). On an 800x600 screen with a
# 30-pixel panel (tint2 under openbox) the framed window cannot fit the work area: its title bar
# must stay on the work area (_NET_WORKAREA).
# usage: run_wm_hints.sh PATH/TO/timbrelka [SHOT_DIR]
# X displays are taken from REALX_DISPLAYS (default ":90 … :98"), the first free one. A window
# manager that is not installed fails the run, or is reported as skipped with WM_HINTS_MAY_SKIP=1
# (kwin_x11 is not part of the everyday setup: it is checked where it is installed).
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_wm_hints.sh PATH/TO/timbrelka [SHOT_DIR]}")
SHOTS=${2:-$(dirname "$(dirname "$BIN")")/realx-shots}
[ -x "$BIN" ] || { echo "wm-hints: no program at $BIN"; exit 1; }
WORK=$(mktemp -d)
DISPLAYS=${REALX_DISPLAYS:-":90 :91 :92 :93 :94 :95 :96 :97 :98"}
LOG_PREFIX=wm-hints
. "$(dirname "$0")/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xprop xwininfo xdpyinfo wmctrl openbox fluxbox icewm tint2 import awk)
if [ -n "$missing" ]; then
  echo "wm-hints: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi
mkdir -p "$SHOTS"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
PASSED=0 FAILED=0 SKIPPED=0
TABLE="$WORK/table"
: >"$TABLE"
DESKTOP=""

pass() { PASSED=$((PASSED + 1)); log "PASS $DESKTOP: $1"; printf '%s\t%s\tok\n' "$DESKTOP" "$1" >>"$TABLE"; }
fail() {
  FAILED=$((FAILED + 1)); log "FAIL $DESKTOP: $1: $2"; printf '%s\t%s\tFAIL\n' "$DESKTOP" "$1" >>"$TABLE"
  shot "wm-hints-failure-$FAILED" || true
}
card_prop() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ','; }

# starts the program under window manager $2 on screen $1; sets MAIN, waits out the splash
start_program() {
  start_x "$1" "$2" || return 1
  QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  MAIN=$(wait_window "Тимбрелка" 15) || return 1
  wait_window "О программе" 5 >/dev/null && wait_gone "О программе" 12
  sleep 0.5
}
# the main window's client size is still what it was some time after $4 was done to it
size_kept() { # $1 $2 the size it had, $3 check name, $4 what was done
  local w0=$1 h0=$2
  sleep 1.5
  geometry "$MAIN"
  if [ "$GW" = "$W0" ] && [ "$GH" = "$H0" ]; then
    pass "$3"
  else
    fail "$3" "after $4 the client area is ${GW}x$GH, not ${W0}x$H0"
  fi
}

# --- fluxbox: "Maximize" -----------------------------------------------------------------------
DESKTOP=fluxbox
if start_program 1024x768x24 fluxbox; then
  geometry "$MAIN"; W0=$GW H0=$GH
  wmctrl -i -r "$MAIN" -b add,maximized_vert,maximized_horz
  size_kept "$W0" "$H0" "keeps its size when maximised" "a maximise request"
  # the window manager's state must not stay maximised either
  if card_prop "$MAIN" _NET_WM_STATE | grep -q MAXIMIZED; then
    fail "not left maximised" "_NET_WM_STATE $(card_prop "$MAIN" _NET_WM_STATE)"
  else
    pass "not left maximised"
  fi
else
  fail "starts" "the program did not come up under fluxbox"
fi
stop_x

# --- icewm: the frame dragged larger ------------------------------------------------------------
DESKTOP=icewm
if start_program 1024x768x24 icewm; then
  geometry "$MAIN"; W0=$GW H0=$GH
  # icewm keeps to the hints when the frame is dragged, not when it is asked
  wmctrl -i -r "$MAIN" -b add,fullscreen
  size_kept "$W0" "$H0" "keeps its size when made full-screen" "a full-screen request"
  # a client that asks the window manager for another size itself
  xdotool windowsize "$MAIN" 900 650
  size_kept "$W0" "$H0" "keeps its size when asked to resize" "a resize request of 900x650"
else
  fail "starts" "the program did not come up under icewm"
fi
stop_x

# --- kwin_x11: full screen ----------------------------------------------------------------------
DESKTOP=kwin_x11
if ! command -v kwin_x11 >/dev/null 2>&1; then
  if [ -n "${WM_HINTS_MAY_SKIP:-}" ]; then
    SKIPPED=$((SKIPPED + 1)); log "SKIP kwin_x11: not installed"
    printf '%s\t%s\tn/a\n' "$DESKTOP" "keeps its size when made full-screen" >>"$TABLE"
  else
    fail "installed" "kwin_x11 is not installed"
  fi
elif KWIN_COMPOSE=N start_program 1024x768x24 kwin_x11; then
  geometry "$MAIN"; W0=$GW H0=$GH
  wmctrl -i -r "$MAIN" -b add,fullscreen
  size_kept "$W0" "$H0" "keeps its size when made full-screen" "a full-screen request"
else
  fail "starts" "the program did not come up under kwin_x11"
fi
stop_x

# --- openbox with a tint2 panel on an 800x600 screen ---------------------------------------------
DESKTOP="openbox+tint2 800x600"
TINT_PID=""
if start_x 800x600x24 openbox; then
  tint2 >"$WORK/tint2.log" 2>&1 &
  TINT_PID=$!
  # the panel has reserved its strip once the work area is smaller than the screen
  wait_until 10 sh -c "xprop -root _NET_WORKAREA 2>/dev/null | grep -qv '= 0, 0, 800, 600'"
  read -r ax ay aw ah _ <<<"$(card_prop "$(xwininfo -root | awk '/Window id:/ { print $4 }')" _NET_WORKAREA)"
  log "work area ${aw}x$ah at $ax,$ay"
  QT_QPA_PLATFORM=xcb "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  if MAIN=$(wait_window "Тимбрелка" 15); then
    sleep 1
    geometry "$MAIN"
    read -r l r t b <<<"$(card_prop "$MAIN" _NET_FRAME_EXTENTS)"
    fx=$((GX - ${l:-0})) fy=$((GY - ${t:-0}))
    log "main window's frame at $fx,$fy, title bar ${t:-0} pixels high"
    if [ "$fy" -ge "$ay" ] && [ $((fy + ${t:-0})) -le $((ay + ah)) ] && [ "$fx" -ge "$ax" ] && [ "$fx" -lt $((ax + aw)) ]; then
      pass "the title bar stands on the work area"
    else
      fail "the title bar stands on the work area" "the frame's top left corner is at $fx,$fy, the work area ${aw}x$ah at $ax,$ay"
    fi
  else
    fail "the title bar stands on the work area" "the main window did not appear"
  fi
else
  fail "the title bar stands on the work area" "no X server with openbox"
fi
stop_pid "$TINT_PID"
stop_x

awk -F'\t' '{ printf "%-24s %-44s %s\n", $1, $2, $3 }' "$TABLE"
echo "wm-hints: $PASSED passed, $FAILED failed, $SKIPPED skipped"
[ "$FAILED" = 0 ]
