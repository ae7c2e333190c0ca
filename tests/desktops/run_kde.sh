#!/usr/bin/env bash
# The dialogs under KWin, KDE's window manager, which lets a click on the blocked main window make
# it the active window, and on Wayland offers to minimise a dialog (Breeze draws the button) and
# tells the program nothing of it. Every dialog (the help window, the About window, the victory
# message) must come back, active, when the pupil then clicks the main window; under KWin on X11
# a click on the main window must leave the dialog with the keyboard.
# usage: run_kde.sh PATH/TO/desktop_probe
# X displays are taken from DESKTOP_DISPLAYS (default ":100 … :109"), the first free one; KWin's
# Wayland socket is named wayland-t26-*. KWin on Wayland is driven through its scripting interface
# on a private D-Bus session (a script minimises a dialog, activates the main window as a click
# does, and reports the windows' states). A KWin that is not installed fails the run, or is
# reported as skipped with DESKTOPS_MAY_SKIP=1.
set -uo pipefail

PROBE=$(readlink -f "${1:?usage: run_kde.sh PATH/TO/desktop_probe}")
[ -x "$PROBE" ] || { echo "kde: no probe at $PROBE"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
SHOTS=$WORK
DISPLAYS=${DESKTOP_DISPLAYS:-":100 :101 :102 :103 :104 :105 :106 :107 :108 :109"}
LOG_PREFIX=kde
. "$HERE/../xharness.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
PASSED=0 FAILED=0 SKIPPED=0
TABLE="$WORK/table"
: >"$TABLE"
DESKTOP=""
DIALOGS=("help:Справочная информация" "about:О программе" "victory:Победа!")

pass() { PASSED=$((PASSED + 1)); log "PASS $DESKTOP: $1"; printf '%s\t%s\tok\n' "$DESKTOP" "$1" >>"$TABLE"; }
fail() { FAILED=$((FAILED + 1)); log "FAIL $DESKTOP: $1: $2"; printf '%s\t%s\tFAIL\n' "$DESKTOP" "$1" >>"$TABLE"; }
skip() {
  if [ -n "${DESKTOPS_MAY_SKIP:-}" ]; then
    SKIPPED=$((SKIPPED + 1)); log "SKIP $DESKTOP: $1"; printf '%s\t%s\tn/a\n' "$DESKTOP" "all" >>"$TABLE"
  else
    fail "installed" "$1"
  fi
}

# --- the probe, driven through a pipe (see desktop_probe.cpp) -------------------------------------
start_probe() {
  rm -f "$WORK/in"
  mkfifo "$WORK/in"
  env "$@" "$PROBE" <"$WORK/in" >"$WORK/probe.out" 2>"$WORK/probe.err" &
  APP_PID=$!
  exec 3>"$WORK/in"
}
send() { echo "$1" >&3; }
stop_probe() {
  { echo quit >&3; } 2>/dev/null
  exec 3>&-
  local end=$((SECONDS + 5))
  while alive && [ $SECONDS -le $end ]; do sleep 0.1; done
  stop_pid "$APP_PID"; APP_PID=""
}
answers() {
  local before
  before=$(grep -c '^pong' "$WORK/probe.out")
  send ping
  wait_until "$1" sh -c "[ \$(grep -c '^pong' '$WORK/probe.out') -gt $before ]"
}

# --- KWin on X11 ----------------------------------------------------------------------------------
desktop_kwin_x11() {
  local entry command title dialog main active x y
  DESKTOP="kwin_x11"
  command -v kwin_x11 >/dev/null 2>&1 || { skip "kwin_x11 is not installed"; return; }
  start_x 1280x1024x24 none || { fail "starts" "no X server"; return; }
  KWIN_COMPOSE=N kwin_x11 >"$WORK/kwin_x11.log" 2>&1 &
  WM_PID=$!
  wait_until 15 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" \
    || { fail "starts" "kwin_x11 did not start: $(tail -n3 "$WORK/kwin_x11.log")"; stop_x; return; }
  start_probe QT_QPA_PLATFORM=xcb
  main=$(wait_window "Тимбрелка" 15) || { fail "starts" "no main window"; stop_probe; stop_x; return; }
  # the splash first, closed by itself
  wait_window "О программе" 5 >/dev/null && wait_gone "О программе" 12
  for entry in "${DIALOGS[@]}"; do
    command=${entry%%:*} title=${entry#*:}
    send "$command"
    dialog=$(wait_window "$title" 5) || { fail "$command: keyboard after a click on the main window" "did not appear"; continue; }
    sleep 0.8
    geometry "$main"
    # a click on a free spot of the right-hand column, beside the dialog
    x=$((GX + GW - 80)) y=$((GY + GH - 30))
    xdotool mousemove --sync "$x" "$y" click 1
    sleep 1.5
    active=$(xdotool getactivewindow 2>/dev/null)
    if [ "$((${active:-0}))" = "$((dialog))" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; then
      pass "$command: keyboard after a click on the main window"
    else
      fail "$command: keyboard after a click on the main window" "the active window is ${active:-none}, the focus $(xdotool getwindowfocus 2>/dev/null), the dialog $dialog"
    fi
    if [ "$command" = victory ]; then
      # Enter answers the message
      xdotool key Return
      if wait_gone "$title" 3; then pass "$command: Enter after a click on the main window"
      else fail "$command: Enter after a click on the main window" "the message stayed"; send close; fi
    else
      send close
    fi
    wait_gone "$title" 5
  done
  stop_probe
  stop_x
}

# --- KWin on Wayland --------------------------------------------------------------------------------
# kwin_wayland carries a file capability (CAP_SYS_NICE), which a container without it may refuse
# to run: a copy without it is the same program
kwin_wayland_program() {
  if /usr/bin/kwin_wayland --version >/dev/null 2>&1; then echo /usr/bin/kwin_wayland; return; fi
  cp /usr/bin/kwin_wayland "$WORK/kwin_wayland" && "$WORK/kwin_wayland" --version >/dev/null 2>&1 \
    && echo "$WORK/kwin_wayland"
}
# runs the KWin script $1 (JavaScript) once
kwin_script() {
  local file="$WORK/script-$RANDOM.js" id
  printf '%s\n' "$1" >"$file"
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$file" "string:t26-$RANDOM" 2>/dev/null | awk '/int32/ { print $2 }')
  [ -n "$id" ] || return 1
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1 \
    || dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1
  sleep 0.3
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.stop >/dev/null 2>&1 \
    || dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.stop >/dev/null 2>&1
  return 0
}
# the window titled $1 as KWin has it: "minimized=… active=…" (the last report)
kwin_state() {
  local tag="t26-$RANDOM"
  kwin_script "var cs = workspace.clientList();
for (var i = 0; i < cs.length; ++i) if (cs[i].caption == \"$1\") print(\"$tag minimized=\" + cs[i].minimized + \" active=\" + cs[i].active);"
  sed -n "s/.*$tag \(minimized=.*\)/\1/p" "$WORK/kwin_wayland.log" | tail -n1
}
kwin_minimise() {
  kwin_script "var cs = workspace.clientList();
for (var i = 0; i < cs.length; ++i) if (cs[i].caption == \"$1\") cs[i].minimized = true;"
}
# what a click on the main window does: KWin makes it the active window
kwin_activate_main() {
  kwin_script "var cs = workspace.clientList();
for (var i = 0; i < cs.length; ++i) if (cs[i].caption == \"Тимбрелка\") workspace.activeClient = cs[i];"
}
# inside a private D-Bus session
wayland_session() {
  local kwin=$1 socket="wayland-t26-$$" entry command title state
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  QT_LOGGING_RULES="kwin_scripting.debug=true" "$kwin" --virtual --socket "$socket" --width 1280 --height 1024 \
    --no-lockscreen --no-global-shortcuts >"$WORK/kwin_wayland.log" 2>&1 &
  WM_PID=$!
  wait_until 15 test -S "$XDG_RUNTIME_DIR/$socket" \
    || { fail "starts" "kwin_wayland did not start: $(tail -n3 "$WORK/kwin_wayland.log")"; stop_pid "$WM_PID"; return; }
  sleep 1
  start_probe QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket"
  wait_until 15 grep -q '^probe: up' "$WORK/probe.out" || { fail "starts" "the probe did not come up: $(head -c 300 "$WORK/probe.err")"; stop_probe; stop_pid "$WM_PID"; return; }
  # the splash closes by itself
  sleep 7
  for entry in "${DIALOGS[@]}"; do
    command=${entry%%:*} title=${entry#*:}
    send "$command"
    sleep 1.5
    state=$(kwin_state "$title")
    [ -n "$state" ] || { fail "$command: back after minimising" "KWin shows no window \"$title\""; send close; continue; }
    # a click on the main window: the dialog takes the keyboard back
    kwin_activate_main
    sleep 1.5
    state=$(kwin_state "$title")
    [ "$state" = "minimized=false active=true" ] && pass "$command: active again after a click on the main window" \
      || fail "$command: active again after a click on the main window" "the dialog is $state"
    # minimised from its title bar, then the pupil clicks the main window
    kwin_minimise "$title"
    sleep 0.5
    kwin_activate_main
    sleep 1.5
    state=$(kwin_state "$title")
    if [ "$state" = "minimized=false active=true" ]; then
      pass "$command: back after minimising"
    else
      fail "$command: back after minimising" "after the main window was clicked the dialog is $state"
    fi
    answers 3 && pass "$command: the program answers" || fail "$command: the program answers" "no answer to ping"
    send close
    sleep 0.8
  done
  stop_probe
  stop_pid "$WM_PID"; WM_PID=""
}
desktop_kwin_wayland() {
  local kwin
  DESKTOP="kwin_wayland, native Wayland"
  command -v kwin_wayland >/dev/null 2>&1 && command -v dbus-run-session >/dev/null 2>&1 \
    || { skip "kwin_wayland or dbus-run-session is not installed"; return; }
  kwin=$(kwin_wayland_program) || { fail "starts" "kwin_wayland does not run here"; return; }
  # the session's results come back through the table and the counts
  export -f wayland_session kwin_script kwin_state kwin_minimise kwin_activate_main start_probe send stop_probe \
    answers pass fail log alive stop_pid wait_until
  export WORK PROBE DESKTOP TABLE LOG_PREFIX APP_PID=""
  DIALOGS_LIST=$(printf '%s\n' "${DIALOGS[@]}") dbus-run-session -- bash -c \
    'mapfile -t DIALOGS <<<"$DIALOGS_LIST"; PASSED=0 FAILED=0; wayland_session "$1"; echo "$PASSED $FAILED" >"$WORK/counts"' \
    _ "$kwin" 2>"$WORK/dbus.err"
  local p=0 f=1
  [ -s "$WORK/counts" ] && read -r p f <"$WORK/counts"
  PASSED=$((PASSED + p)) FAILED=$((FAILED + f))
}

for desktop in ${KDE_DESKTOPS:-kwin_x11 kwin_wayland}; do
  "desktop_$desktop"
done
awk -F'\t' '{ printf "%-30s %-52s %s\n", $1, $2, $3 }' "$TABLE"
echo "kde: $PASSED passed, $FAILED failed, $SKIPPED skipped"
[ "$FAILED" = 0 ]
