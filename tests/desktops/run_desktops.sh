#!/usr/bin/env bash
# The dialogs on the desktops schools run: under openbox, xfwm4, mutter (GNOME's window manager, on
# X11) and weston (with XWayland, and natively on Wayland) every dialog - the splash, the help
# window, the About window, the message window - must be a transient of the main window, offer no
# minimising, stay out of the task bar, stay above the main window when the main window is clicked
# or the dialog is asked to minimise, leave the program answering, and hand the keyboard back to
# the main window when it closes.
# usage: run_desktops.sh PATH/TO/timbrelka PATH/TO/desktop_probe
# The probe is the program's own windows, wired as the program wires them, opening a dialog on a
# command; it makes the round quick. X displays are taken from DESKTOP_DISPLAYS (default ":100 …
# :109"), the first free ones; weston's sockets are named wayland-t18-*. DESKTOPS picks desktops
# (default: weston none openbox xfwm4 mutter; "none" is a bare X server; weston and none run beside
# the others); a desktop whose programs are not installed fails the run, or is reported as skipped
# with DESKTOPS_MAY_SKIP=1. Ends with a
# table desktop x check.
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_desktops.sh PATH/TO/timbrelka PATH/TO/desktop_probe}")
PROBE=$(readlink -f "${2:?usage: run_desktops.sh PATH/TO/timbrelka PATH/TO/desktop_probe}")
for f in "$BIN" "$PROBE"; do
  [ -x "$f" ] || { echo "desktops: no program at $f"; exit 1; }
done
HERE=$(cd "$(dirname "$0")" && pwd)
SELF="$HERE/$(basename "$0")"

WORK=$(mktemp -d)
SHOTS=$WORK
DISPLAYS=${DESKTOP_DISPLAYS:-":100 :101 :102 :103 :104 :105 :106 :107 :108 :109"}
LOG_PREFIX=desktops
. "$HERE/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xprop xwininfo xdpyinfo awk)
if [ -n "$missing" ]; then
  echo "desktops: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
PASSED=0 FAILED=0
TABLE="$WORK/table"
: >"$TABLE"

pass() { PASSED=$((PASSED + 1)); log "PASS $1"; }
fail() { FAILED=$((FAILED + 1)); log "FAIL $1"; return 1; }
WM_NAME=""
# one cell of the table: desktop, check, result (ok, FAIL, n/a)
cell() { printf '%s\t%s\t%s\n' "$DESKTOP" "$1" "$2" >>"$TABLE"; }
# a check with its cell: $1 check name, $2 what failed (empty when it held)
verdict() {
  if [ -z "$2" ]; then
    [ -n "${CELL_OK[$1]:-}" ] || CELL_OK[$1]=1
  else
    CELL_FAIL[$1]="${CELL_FAIL[$1]:-}$2; "
    fail "$DESKTOP: $1: $2"
  fi
}
declare -A CELL_OK CELL_FAIL CELL_NA
not_applicable() { CELL_NA[$1]="$2"; }
flush_cells() {
  local check
  for check in "${CHECKS[@]}"; do
    if [ -n "${CELL_FAIL[$check]:-}" ]; then cell "$check" "FAIL"
    elif [ -n "${CELL_OK[$check]:-}" ]; then cell "$check" "ok"; pass "$DESKTOP: $check"
    elif [ -n "${CELL_NA[$check]:-}" ]; then cell "$check" "n/a (${CELL_NA[$check]})"
    else cell "$check" "not run"; fi
  done
  CELL_OK=() CELL_FAIL=() CELL_NA=()
}
CHECKS=("transient for main" "no minimise offered" "out of task bar" "above main after click"
        "above main after minimise" "program answers" "focus back after close" "splash centred" "help at 193,109")

# --- the probe: the program's windows, driven through a pipe ----------------------------------
start_probe() {
  rm -f "$WORK/in"
  mkfifo "$WORK/in"
  env --default-signal=INT "$@" "$PROBE" <"$WORK/in" >"$WORK/probe.out" 2>"$WORK/probe.err" &
  APP_PID=$!
  exec 3>"$WORK/in"
  # the splash stays up until its checks are done
  send hold
}
stop_probe() {
  { echo quit >&3; } 2>/dev/null
  exec 3>&-
  local end=$((SECONDS + 5))
  while alive && [ $SECONDS -le $end ]; do sleep 0.1; done
  stop_pid "$APP_PID"; APP_PID=""
}
send() { echo "$1" >&3; }
# sends "ping" and waits at most $1 s for the answer
answers() {
  local before after
  before=$(grep -c '^pong' "$WORK/probe.out")
  send ping
  local end=$((SECONDS + $1))
  while [ $SECONDS -le $end ]; do
    after=$(grep -c '^pong' "$WORK/probe.out")
    [ "$after" -gt "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
# the probe's answer to "state"
probe_state() {
  local before
  before=$(grep -c '^state' "$WORK/probe.out")
  send state
  for _ in $(seq 30); do
    [ "$(grep -c '^state' "$WORK/probe.out")" -gt "$before" ] && break
    sleep 0.1
  done
  grep '^state' "$WORK/probe.out" | tail -n1
}

# pointer and keys go to INPUT_DISPLAY when the program's X server takes its input from elsewhere
# (XWayland: from the compositor, which here reads it from a window on an Xvfb)
INPUT_DISPLAY=""
input() { DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool "$@"; }

# --- X properties -----------------------------------------------------------------------------
hex() { printf '0x%x' "$1"; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
atoms() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'; }
# a window id xwininfo can take: given 0 or nothing it waits for a click on a window instead
valid_id() { [ -n "${1:-}" ] && [ "$(($1))" -gt 1 ] 2>/dev/null; }
viewable() { valid_id "$1" && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# the child of the root window that holds window $1 (its frame under a window manager)
toplevel() {
  local w=$1 parent root
  valid_id "$w" || { echo "${w:-0}"; return; }
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  for _ in 1 2 3 4 5 6; do
    parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ { print $4 }')
    valid_id "$parent" || break
    [ $((parent)) = $((root)) ] && break
    w=$parent
  done
  echo "$w"
}
# true when window $1 stands above window $2: by the window manager's stacking list when it keeps
# one, else by the X stacking order of their frames
above() {
  local list a b i pos_a="" pos_b=""
  list=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/^[^#]*# //p' | tr -d ',')
  if [ -n "$list" ]; then
    a=$(hex "$1") b=$(hex "$2") i=0
    for w in $list; do
      i=$((i + 1))
      [ "$(hex "$w")" = "$a" ] && pos_a=$i
      [ "$(hex "$w")" = "$b" ] && pos_b=$i
    done
  else
    # xwininfo lists the root's children top first
    a=$(hex "$(toplevel "$1")") b=$(hex "$(toplevel "$2")") i=0
    for w in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
      i=$((i - 1))
      [ "$(hex "$w")" = "$a" ] && pos_a=$i
      [ "$(hex "$w")" = "$b" ] && pos_b=$i
    done
  fi
  [ -n "$pos_a" ] && [ -n "$pos_b" ] && [ "$pos_a" -gt "$pos_b" ]
}
# outer geometry (frame included) into OX OY OW OH
outer() {
  local l=0 r=0 t=0 b=0 ext
  geometry "$1"
  ext=$(atoms "$1" _NET_FRAME_EXTENTS | tr -d ',')
  [ -n "$ext" ] && read -r l r t b <<<"$ext"
  OX=$((GX - l)) OY=$((GY - t)) OW=$((GW + l + r)) OH=$((GH + t + b))
}

# --- the checks on one open dialog ------------------------------------------------------------
# $1: what, $2: the dialog's window id
dialog_checks() {
  local what=$1 id=$2 tf actions state t0=$SECONDS
  sleep 0.2
  tf=$(transient_for "$id")
  if [ -n "$tf" ] && [ $((tf)) = $((MAIN)) ]; then verdict "transient for main" ""
  else verdict "transient for main" "$what: WM_TRANSIENT_FOR ${tf:-none}, main window $(hex "$MAIN")"; fi

  # what the program asks for: Motif hints whose functions leave out minimising (0x8), not "all" (0x1)
  local hints flags functions
  hints=$(atoms "$id" _MOTIF_WM_HINTS | tr -d ',')
  read -r flags functions _ <<<"${hints:-0 0}"
  if [ $((flags & 1)) = 0 ] || [ $((functions & 9)) != 0 ]; then
    verdict "no minimise offered" "$what asks for minimising: _MOTIF_WM_HINTS ${hints:-none}"
  fi
  # what the window manager grants
  actions=$(atoms "$id" _NET_WM_ALLOWED_ACTIONS)
  if [ -z "$actions" ]; then not_applicable "no minimise offered" "the window manager lists no actions"
  elif ! grep -q MINIMIZE <<<"$actions"; then verdict "no minimise offered" ""
  elif [ "$WM_NAME" = Openbox ]; then
    # openbox lets no hint remove minimise or close; minimising a transient takes its main window
    # along, and the dialog comes straight back (checked below)
    not_applicable "no minimise offered" "asked for none; openbox keeps minimise on every window"
  else verdict "no minimise offered" "$what: $actions"; fi

  state=$(atoms "$id" _NET_WM_STATE)
  if ! xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    not_applicable "out of task bar" "the window manager keeps no task list"
  elif grep -q SKIP_TASKBAR <<<"$state"; then verdict "out of task bar" ""
  else verdict "out of task bar" "$what: _NET_WM_STATE ${state:-empty}"; fi

  # a click on the main window, in its right-hand column below the buttons, where no dialog lies
  if [ -n "$NO_POINTER" ]; then
    not_applicable "above main after click" "$NO_POINTER"
  else
    geometry "$MAIN"
    input mousemove $((GX + 710)) $((GY + GH - 60)) sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
    sleep 0.4
    if viewable "$id" && above "$id" "$MAIN"; then verdict "above main after click" ""
    else verdict "above main after click" "$what is not above the main window after a click on it"; fi
  fi

  # asked to minimise, as a task bar or a key binding would
  xdotool windowminimize "$id" 2>/dev/null
  sleep 0.6
  if viewable "$id" && viewable "$MAIN" && above "$id" "$MAIN"; then verdict "above main after minimise" ""
  else verdict "above main after minimise" "$what after a request to minimise: viewable $(viewable "$id" && echo yes || echo no), main viewable $(viewable "$MAIN" && echo yes || echo no)"; fi

  if answers 3; then verdict "program answers" ""
  else verdict "program answers" "no answer while $what is open"; fi
  log "$DESKTOP: $what checked in $((SECONDS - t0)) s"
}
# after dialog $1 closed: the keyboard is the main window's, for X and for the program
focus_back() {
  local focus state
  sleep 0.3
  focus=$(xdotool getwindowfocus 2>/dev/null)
  state=$(probe_state)
  if [ -n "$focus" ] && [ "$(hex "$(toplevel "$focus")")" = "$(hex "$(toplevel "$MAIN")")" ] && grep -q 'active=Form1' <<<"$state"; then
    verdict "focus back after close" ""
  elif [ "$WM_NAME" = weston ] && [ $((${focus:-0})) = 0 ]; then
    # weston gives the focus to no X window when a transient closes, and its window manager
    # ignores activation requests (_NET_ACTIVE_WINDOW) from X clients: there the user's click
    # on the main window gives the keyboard back
    not_applicable "focus back after close" "weston focuses no window then and ignores activation requests"
  else
    verdict "focus back after close" "after $1: X focus on $(hex "${focus:-0}"), main window $(hex "$MAIN"); $state"
  fi
}
# clicks at client point $2,$3 of window $1
click_in() {
  geometry "$1"
  input mousemove $((GX + $2)) $((GY + $3)) sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
RETRIES=0
# the reason the pointer cannot be used, where it cannot; empty elsewhere
NO_POINTER=""
# Under weston the pointer goes to the Xvfb that shows weston's output, and weston passes it on
# to XWayland. On some machines weston's X11 backend takes no pointer motion from its window at
# all: its pointer stays at 0,0, on the panel's terminal launcher, and every click starts a
# terminal over the dialogs. Whether it arrives is seen from XWayland's own pointer, moved over
# the main window; where it does not, the checks that need the pointer are not applicable.
pointer_reaches_xwayland() {
  local main x y px py
  NO_POINTER=""
  main=$(wait_window "Тимбрелка" 15) || return 0
  geometry "$main"
  x=$((GX + GW - 60)) y=$((GY + GH - 40))
  input mousemove $((x - 5)) $((y - 5)) sleep 0.1 mousemove "$x" "$y"
  sleep 0.5
  read -r px py <<<"$(xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/p')"
  if [ "${px:-}" = "$x" ] && [ "${py:-}" = "$y" ]; then
    log "$DESKTOP: the pointer reaches XWayland (at $px,$py)"
  else
    NO_POINTER="weston took no pointer motion from its window here: XWayland's pointer at ${px:-?},${py:-?}, sent to $x,$y"
    log "$DESKTOP: $NO_POINTER; the checks that need the pointer are not applicable"
  fi
}
# clicks the button at client point $2,$3 of window $1 and waits for the window to close; true
# when it did. Under weston the pointer reaches XWayland through the compositor's own window on
# the Xvfb; there, on a loaded machine, about one run in three lost the click on the help window's
# "ОК" that every other desktop took: one more click is sent, and printed; elsewhere one must do.
click_closes() {
  if [ -n "$NO_POINTER" ]; then
    # no pointer to click with: the dialog is closed by command, and what follows its closing is
    # still checked
    send close
    wait_id_gone "$1" 5
    return
  fi
  click_in "$1" "$2" "$3"
  wait_id_gone "$1" 3 && return 0
  [ "$WM_NAME" = weston ] || { wait_id_gone "$1" 2; return; }
  RETRIES=$((RETRIES + 1))
  log "RETRY $DESKTOP: a click at $2,$3 did not close window $(hex "$1"); clicking once more"
  click_in "$1" "$2" "$3"
  wait_id_gone "$1" 5
}

# the four dialogs in turn; $1 says whether the splash's centring is checked (X positions count)
dialogs_round() {
  local placed=$1 main_cx main_cy dx dy
  MAIN=$(wait_window "Тимбрелка" 15) || { verdict "program answers" "the main window did not appear"; return; }
  local splash
  splash=$(wait_window "О программе" 5) || { verdict "program answers" "the splash did not appear"; return; }
  if [ "$placed" = yes ]; then
    sleep 0.3
    outer "$MAIN"; main_cx=$((OX + OW / 2)) main_cy=$((OY + OH / 2))
    outer "$splash"; dx=$((OX + OW / 2 - main_cx)) dy=$((OY + OH / 2 - main_cy))
    if [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ]; then verdict "splash centred" ""
    else verdict "splash centred" "the splash's centre is off the main window's by $dx,$dy"; fi
  fi
  dialog_checks "the splash" "$splash"
  send release
  wait_id_gone "$splash" 10 || { verdict "focus back after close" "the splash did not close"; return; }
  focus_back "the splash"
  # the keyboard really is the main window's: F1, sent to whatever has the focus, opens the help
  local help=""
  # (weston gives the keyboard to no window after the splash: there the help comes by command)
  if [ "$WM_NAME" != weston ]; then
    input key F1
    help=$(wait_window "Справочная информация" 3) || verdict "focus back after close" "F1 after the splash opened no help window"
  fi
  if [ -z "$help" ]; then
    send help
    help=$(wait_window "Справочная информация" 5) || { verdict "program answers" "the help window did not appear"; return; }
  fi
  # the help window keeps its own place on the screen
  sleep 0.2
  outer "$help"
  if [ "$placed" = no ]; then not_applicable "help at 193,109" "weston places top-level windows itself"
  elif [ "$OX,$OY" = "193,109" ]; then verdict "help at 193,109" ""
  else verdict "help at 193,109" "its frame stands at $OX,$OY"; fi
  dialog_checks "the help window" "$help"
  click_closes "$help" 200 345 || { verdict "focus back after close" "the help window's \"ОК\" did not close it"; return; }
  focus_back "the help window"

  send about
  local about
  about=$(wait_window "О программе" 5) || { verdict "program answers" "the About window did not appear"; return; }
  dialog_checks "the About window" "$about"
  click_closes "$about" 236 245 || { verdict "focus back after close" "the About window's \"ОК\" did not close it"; return; }
  focus_back "the About window"

  send victory
  local message
  message=$(wait_window "Победа!" 5) || { verdict "program answers" "the message window did not appear"; return; }
  dialog_checks "the message window" "$message"
  click_closes "$message" 85 78 || { verdict "focus back after close" "the message window's button did not close it"; return; }
  focus_back "the message window"
}

# --- desktops on Xvfb -------------------------------------------------------------------------
mutter_x11() { exec dbus-run-session -- mutter --x11 --replace --sm-disable; }
xfwm4_plain() { exec dbus-run-session -- xfwm4 --compositor=off; }
desktop_on_xvfb() {
  DESKTOP=$1
  local wm=$2 t0=$SECONDS
  log "--- $DESKTOP"
  if ! start_x 1024x768x24 "$wm"; then
    fail "$DESKTOP: no X server with its window manager"
    flush_cells
    return
  fi
  WM_NAME=$(xprop -id "$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# //p')" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
  start_probe
  dialogs_round yes
  stop_probe
  stop_x
  flush_cells
  log "$DESKTOP took $((SECONDS - t0)) s"
}

# --- weston ---------------------------------------------------------------------------------
# Runs inside its own mount and network namespace (see the end of the script), on the X11 backend
# in an Xvfb, so that the pointer and keys given to that Xvfb reach weston as a seat's input.
desktop_weston() {
  local t0=$SECONDS wayland=wayland-t18-$$ help state x=""
  export XDG_RUNTIME_DIR="$WORK/xdg"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  DESKTOP="weston, XWayland"
  start_x 1024x768x24 none || { fail "no X server for weston's output"; flush_cells; return; }
  INPUT_DISPLAY=$DISPLAY
  weston --backend=x11-backend.so --xwayland --socket="$wayland" --width=1024 --height=768 --idle-time=0 \
    >"$WORK/weston.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    x=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log")
    [ -n "$x" ] && [ -S "$XDG_RUNTIME_DIR/$wayland" ] && break
    sleep 0.1
  done
  if [ -z "$x" ]; then
    fail "weston did not start: $(tail -n3 "$WORK/weston.log")"; flush_cells
    DESKTOP="weston, native Wayland"; flush_cells
    stop_x
    return
  fi

  # a Wayland session that offers XWayland: the program runs on X
  log "--- $DESKTOP (XWayland on $x, WAYLAND_DISPLAY $wayland, input through $INPUT_DISPLAY)"
  export DISPLAY=$x WAYLAND_DISPLAY=$wayland XDG_SESSION_TYPE=wayland
  WM_NAME=weston
  start_probe
  # weston's shell places top-level windows itself: the program's own places are not checked
  not_applicable "splash centred" "weston places top-level windows itself"
  pointer_reaches_xwayland
  dialogs_round no
  state=$(probe_state)
  grep -q 'platform=xcb' <<<"$state" && pass "$DESKTOP: the program chose X ($state)" \
    || fail "$DESKTOP: the program did not choose X: $state"
  stop_probe
  flush_cells
  NO_POINTER=""

  # Wayland only: the program runs natively; what the compositor does with the windows cannot
  # be read from outside, so the program reports its own view
  DESKTOP="weston, native Wayland"
  log "--- $DESKTOP"
  unset DISPLAY
  if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    for c in "${CHECKS[@]}"; do not_applicable "$c" "qt6-wayland is not installed"; done
  else
    start_probe
    for step in splash help about victory; do
      [ "$step" = splash ] || send "$step"
      case $step in
        splash | about) name=Form4 ;; help) name=Form7 ;; victory) name=Form8 ;;
      esac
      # until the dialog has its window
      for _ in $(seq 20); do
        sleep 0.25
        state=$(probe_state)
        grep -q "$name:" <<<"$state" && break
      done
      if grep -q 'platform=wayland' <<<"$state" && grep -q "$name:yes" <<<"$state"; then verdict "transient for main" ""
      else verdict "transient for main" "$step: $state"; fi
      if answers 3; then verdict "program answers" ""
      else verdict "program answers" "no answer during $step"; fi
      [ "$step" = splash ] && send release || send close
    done
    log "$DESKTOP: $state"
    stop_probe
    for c in "no minimise offered" "out of task bar" "above main after click" "above main after minimise" \
             "focus back after close" "splash centred" "help at 193,109"; do
      not_applicable "$c" "not readable from outside a Wayland compositor"
    done
  fi
  flush_cells
  stop_pid "$WM_PID"; WM_PID=""
  stop_x
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  log "weston took $((SECONDS - t0)) s"
}

# --- run --------------------------------------------------------------------------------------
# what each desktop needs installed, and its window manager as start_x takes it
need_for() {
  case $1 in
    none) echo "" ;;
    openbox) echo openbox ;;
    xfwm4) echo "xfwm4 dbus-run-session" ;;
    mutter) echo "mutter dbus-run-session" ;;
    weston) echo "weston Xwayland" ;;
    *) return 1 ;;
  esac
}
wm_for() {
  case $1 in
    xfwm4) echo xfwm4_plain ;;
    mutter) echo mutter_x11 ;;
    *) echo "$1" ;;
  esac
}
run_desktops() {
  local desktop need
  for desktop in "$@"; do
    need=$(need_for "$desktop") || { fail "unknown desktop $desktop"; continue; }
    if [ -n "$(missing_tools $need)" ] && [ -z "${DESKTOPS_MAY_SKIP:-}" ]; then
      fail "$desktop: not installed:$(missing_tools $need) (scripts/setup.sh installs it; DESKTOPS_MAY_SKIP=1 skips it)"
    elif [ -n "$(missing_tools $need)" ]; then
      DESKTOP=$desktop
      for c in "${CHECKS[@]}"; do not_applicable "$c" "not installed:$(missing_tools $need)"; done
      flush_cells
      log "SKIP $desktop: not installed:$(missing_tools $need)"
    elif [ "$desktop" = weston ]; then
      desktop_weston
    else
      desktop_on_xvfb "$desktop" "$(wm_for "$desktop")"
    fi
  done
}

if [ -n "${DESKTOPS_INSIDE:-}" ]; then
  # a lane run by the outer script, in its own namespace: report the table on stdout
  run_desktops $DESKTOPS_INSIDE
  cat "$TABLE"
  echo "inside: $PASSED passed, $FAILED failed"
  [ "$FAILED" = 0 ]
  exit
fi

START=$SECONDS
# Two lanes at once. The first runs in a private /tmp/.X11-unix and network namespace, so that
# XWayland's display number, which weston picks itself, cannot be one someone else's X server
# takes; the second in this shell.
LANE_PID=""
DESKTOPS=${DESKTOPS:-weston none openbox xfwm4 mutter}
lane1="" lane2=""
for desktop in $DESKTOPS; do
  case $desktop in weston | none) lane1="$lane1 $desktop" ;; *) lane2="$lane2 $desktop" ;; esac
done
if [ -n "$lane1" ]; then
  inner=(env DESKTOPS_INSIDE="$lane1" DESKTOP_DISPLAYS="$DISPLAYS" bash "$SELF" "$BIN" "$PROBE")
  if command -v unshare >/dev/null && unshare --mount --net --propagation private true 2>/dev/null; then
    mkdir -p /tmp/.X11-unix
    inner=(unshare --mount --net --propagation private sh -c 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec "$@"' sh "${inner[@]}")
  fi
  "${inner[@]}" >"$WORK/lane.out" 2>&1 &
  LANE_PID=$!
fi
run_desktops $lane2
if [ -n "$LANE_PID" ]; then
  wait "$LANE_PID"
  sed -n '/^desktops: /p' "$WORK/lane.out"
  grep -P '\t' "$WORK/lane.out" | grep -v '^desktops: ' >>"$TABLE"
  PASSED=$((PASSED + $(grep -c '^desktops: PASS' "$WORK/lane.out")))
  FAILED=$((FAILED + $(grep -c '^desktops: FAIL' "$WORK/lane.out")))
  RETRIES=$((RETRIES + $(grep -c '^desktops: RETRY' "$WORK/lane.out")))
  grep -q '^inside: ' "$WORK/lane.out" || { FAILED=$((FAILED + 1)); log "FAIL the lane of$lane1 ended early: $(tail -n5 "$WORK/lane.out")"; }
fi

# the table: one row per desktop, one column per check
awk -F'\t' -v checks="$(IFS='|'; echo "${CHECKS[*]}")" '
  BEGIN { n = split(checks, c, "|") }
  { if (!($1 in seen)) { seen[$1] = 1; order[++rows] = $1 } r[$1, $2] = $3 }
  END {
    printf "| desktop |"; for (i = 1; i <= n; i++) printf " %s |", c[i]; print ""
    printf "|---|"; for (i = 1; i <= n; i++) printf "---|"; print ""
    for (j = 1; j <= rows; j++) {
      printf "| %s |", order[j]; for (i = 1; i <= n; i++) printf " %s |", r[order[j], c[i]]; print ""
    }
  }' "$TABLE"
# KWin, on X11 and natively on Wayland: a script of its own, with its own table
bash "$HERE/run_kde.sh" "$PROBE" || { FAILED=$((FAILED + 1)); log "FAIL KWin (run_kde.sh)"; }
log "took $((SECONDS - START)) s"
echo "desktops: $PASSED passed, $FAILED failed, $RETRIES clicks sent again under weston"
[ "$FAILED" = 0 ]
