# Shared by the scripts that drive the program under their own X server (sourced, not run).
# The sourcing script sets LOG_PREFIX, DISPLAYS (the X displays it may use, the first free one is
# taken), WORK (a scratch folder) and SHOTS (where screenshots go).

XVFB_PID="" WM_PID="" APP_PID=""

log() { echo "$LOG_PREFIX: $*"; }

# prints the tools of $@ that are not installed
missing_tools() {
  local tool missing=""
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  echo "$missing"
}

# --- processes and the X server -------------------------------------------------------------
stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  return 0
}
stop_x() {
  stop_pid "$APP_PID"; APP_PID=""
  stop_pid "$WM_PID"; WM_PID=""
  stop_pid "$XVFB_PID"; XVFB_PID=""
}
cleanup() { stop_x; rm -rf "$WORK"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

# starts Xvfb with screen $1 (WxHxD) on the first free display of $DISPLAYS, then the window
# manager $2 unless it is empty or "none"; sets DISPLAY. Whatever ran before is stopped first.
start_x() {
  local d n wm=${2:-none}
  stop_x
  for d in $DISPLAYS; do
    n=${d#:}
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb "$d" -screen 0 "$1" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
      if DISPLAY=$d xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=$d
        break
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    [ "${DISPLAY:-}" = "$d" ] && kill -0 "$XVFB_PID" 2>/dev/null && break
    stop_pid "$XVFB_PID"; XVFB_PID=""
  done
  [ -n "$XVFB_PID" ] || { log "no X server could be started on $DISPLAYS with screen $1: $(cat "$WORK/xvfb.log" 2>/dev/null)"; return 1; }
  if [ "$wm" != none ]; then
    "$wm" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    # the window manager owns the screen once it has set _NET_SUPPORTING_WM_CHECK
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
    kill -0 "$WM_PID" 2>/dev/null || { log "$wm did not start: $(cat "$WORK/wm.log")"; return 1; }
  fi
  log "X server on $DISPLAY ($1), window manager: $wm"
}

# --- the program's windows ------------------------------------------------------------------
alive() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }
# first visible window of the program whose whole title matches the regular expression $1
find_window() { xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null | head -n1; }
# runs "$2 …" every 0.1 s until it succeeds, at most $1 seconds
wait_until() {
  local end=$((SECONDS + $1))
  shift
  while [ $SECONDS -le $end ]; do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# prints the id of such a window when one is visible
window_shown() { local id; id=$(find_window "$1"); [ -n "$id" ] && echo "$id"; }
no_window() { [ -z "$(find_window "$1")" ]; }
not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# waits until such a window is visible, at most $2 seconds; prints its id
wait_window() { wait_until "$2" window_shown "$1"; }
# waits until no such window is visible, at most $2 seconds
wait_gone() { wait_until "$2" no_window "$1"; }
# waits until window $1 (an id) is unmapped or destroyed, at most $2 seconds; a window shown
# right after it with the same title does not count
wait_id_gone() { wait_until "$2" not_viewable "$1"; }
# the client's absolute place and size into GX GY GW GH (xwininfo: also right inside a window
# manager's frame, where xdotool counts the offset in the frame twice)
geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "GX=" $NF } /Absolute upper-left Y/ { print "GY=" $NF }
                                   /^ *Width:/ { print "GW=" $NF } /^ *Height:/ { print "GH=" $NF }')"
}
# the main window's ($MAIN) client area origin, below the menu bar, into CX CY
client_origin() {
  geometry "$MAIN"
  CX=$GX
  CY=$((GY + GH - 554))
}
# screen point of a playfield point (600x480 at client (13, 13))
pf_x() { echo $((CX + 13 + $1)); }
pf_y() { echo $((CY + 13 + $1)); }

# gives window $1 the keyboard. Without a window manager the X focus can stay on the main window
# while a modal window of the program is up; Qt then never reactivates the main window, and its
# shortcuts stay off. So a window that has the focus gets it anew, by way of the root window.
# An activation's --sync waits for the window manager's active window to change: where it already
# names this window (openbox keeps it while the X focus visits the root) the X focus is set
# directly, and any other wait is bounded.
focus() {
  if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then
    xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ { print $4 }')" 2>/dev/null
  fi
  if [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ]; then
    timeout 3 xdotool windowactivate --sync "$1" 2>/dev/null
  fi
  # no window manager, or one that counted the window active already
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}
key_to() { focus "$1"; xdotool key --clearmodifiers "$2"; }
now() { date +%s.%N; }

# --- screenshots ----------------------------------------------------------------------------
shot() { import -window root "$SHOTS/$1.png" 2>/dev/null; }
# box of the playfield pixels that differ between two shots: "W H X Y", W = 0 when none
# (the black border: %@ trims the colour of the corners, so a change over a corner, or over the
# whole playfield, came out as the unchanged part or as none)
diff_box() {
  convert \( "$SHOTS/$1.png" -crop "600x480+$(pf_x 0)+$(pf_y 0)" +repage \) \
          \( "$SHOTS/$2.png" -crop "600x480+$(pf_x 0)+$(pf_y 0)" +repage \) \
          -compose difference -composite -colorspace gray -threshold 0 \
          -bordercolor black -border 1 -format '%@' info: 2>/dev/null \
    | sed 's/[x+]/ /g' | awk '{ if ($1 > 0) print $1, $2, $3 - 1, $4 - 1; else print 0, 0, 0, 0 }'
}
