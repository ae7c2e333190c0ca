#!/usr/bin/env bash
# Real-X monkey: the program (best the sanitizer build) under its own Xvfb and window manager,
# driven by a seeded random stream of xdotool input: clicks, double clicks, bursts, keys, menu
# openings, minimise and restore, on whichever of its windows is up. Fails on a crash, a sanitizer
# report, a window of the program shown twice, or a program that no longer ends cleanly.
# usage: x_monkey.sh PATH/TO/timbrelka [EVENTS] [SEED] [DISPLAY] [MINUTES]
# (DISPLAY: the X display number to use, else the first free one of X_MONKEY_DISPLAYS, default
# :60 to :69; with MINUTES the run also ends once that time is up)
set -uo pipefail

BIN=$(readlink -f "${1:?usage: x_monkey.sh PATH/TO/timbrelka [EVENTS] [SEED] [DISPLAY] [MINUTES]}")
EVENTS=${2:-400}
SEED=${3:-$RANDOM}
MINUTES=${5:-0}
HERE=$(cd "$(dirname "$0")" && pwd)
# the X display: the one given, else the first free one of X_MONKEY_DISPLAYS
if [ -n "${4:-}" ]; then DISPLAYS=":${4#:}"; else DISPLAYS=${X_MONKEY_DISPLAYS:-":60 :61 :62 :63 :64 :65 :66 :67 :68 :69"}; fi
# where a failure's screenshot goes
SHOT=${X_MONKEY_SHOT:-$PWD/x-monkey-failure.png}
[ -x "$BIN" ] || { echo "x-monkey: FAILED: no program at $BIN"; exit 1; }

WORK=$(mktemp -d)
SHOTS=$WORK
LOG_PREFIX=x-monkey
. "$HERE/../xharness.sh"
# gdb, when present, tells where a hung program is; nothing else is optional
missing=$(missing_tools Xvfb xdotool xwininfo xdpyinfo xprop import openbox)
[ -z "$missing" ] || { echo "x-monkey: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"; exit 1; }
SUPP=$(readlink -f "$HERE/../sanitizers/lsan.supp")

start_x 1024x768x24 openbox || { echo "x-monkey: FAILED: no X server on $DISPLAYS"; exit 1; }
DNUM=${DISPLAY#:}

RANDOM=$SEED
LOG=()
# the last events, printed on a failure
note() { LOG+=("$*"); [ ${#LOG[@]} -gt 40 ] && LOG=("${LOG[@]:1}"); }
fail() {
  echo "x-monkey: FAILED after event $n (seed $SEED): $*"
  echo "x-monkey: last events:"; printf '  %s\n' "${LOG[@]}"
  if [ -n "$APP_PID" ]; then
    echo "x-monkey: windows of the program:"
    for w in $(xdotool search --pid "$APP_PID" 2>/dev/null); do
      echo "  $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xwininfo -id "$w" 2>/dev/null | grep -o 'Map State: .*')"
    done
  fi
  if [ -n "$APP_PID" ] && command -v gdb >/dev/null 2>&1 && kill -0 "$APP_PID" 2>/dev/null; then
    echo "x-monkey: where the program is:"
    gdb -p "$APP_PID" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E '^(#|Thread)' | head -n 60
  fi
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$SHOT" 2>/dev/null && echo "x-monkey: screenshot $SHOT"
    echo "x-monkey: focus on $(xdotool getwindowfocus getwindowname 2>/dev/null); top windows:"
    xwininfo -root -children 2>/dev/null | grep -E '^ +0x' | head -n 20
  fi
  echo "x-monkey: program output:"; grep -v XDG_RUNTIME_DIR "$WORK/app.log" | tail -n 40
  for f in "$WORK"/asan.*; do [ -f "$f" ] && { echo "--- $f"; head -n 60 "$f"; }; done
  echo "x-monkey: replay with: $0 $BIN $n $SEED $DNUM"
  exit 1
}

RUNS=0
start_app() {
  RUNS=$((RUNS + 1))
  ASAN_OPTIONS="detect_leaks=1:log_path=$WORK/asan" LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=0" UBSAN_OPTIONS="print_stacktrace=1:log_path=$WORK/asan" \
    SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$BIN" >>"$WORK/app.log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 150); do
    [ -n "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "the program showed no window within 15 s"
}
# the program ended: fine when it ended by its own exit (Выход, Нет, Esc), with nothing reported
ended() {
  wait "$APP_PID"; local rc=$?
  APP_PID=""
  ls "$WORK"/asan.* >/dev/null 2>&1 && fail "a sanitizer reported"
  [ $rc = 0 ] || fail "the program ended with exit code $rc"
  note "program ended by its own exit"
}
sanitizer_quiet() { ! ls "$WORK"/asan.* >/dev/null 2>&1; }

start_app
n=0
STARTED=$SECONDS
while [ $n -lt "$EVENTS" ]; do
  [ "$MINUTES" -gt 0 ] && [ $((SECONDS - STARTED)) -ge $((MINUTES * 60)) ] && break
  n=$((n + 1))
  if ! kill -0 "$APP_PID" 2>/dev/null; then ended; start_app; fi
  # the program's visible windows; each title at most once
  # (open menus and tooltips are override-redirect windows that carry the program's name; they
  # are not counted)
  titles=$(for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
             xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && xdotool getwindowname "$w" 2>/dev/null
           done | grep -v '^$' | sort)
  dup=$(printf '%s\n' "$titles" | uniq -d | head -n1)
  [ -z "$dup" ] || fail "the window \"$dup\" is shown twice"
  sanitizer_quiet || fail "a sanitizer reported"
  wins=($(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null))
  [ ${#wins[@]} -gt 0 ] || { sleep 0.2; continue; }
  w=${wins[$((RANDOM % ${#wins[@]}))]}
  eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/G\1=/p')" || continue
  [ "${GWIDTH:-0}" -gt 2 ] && [ "${GHEIGHT:-0}" -gt 2 ] || continue
  x=$((GX + RANDOM % GWIDTH)); y=$((GY + RANDOM % GHEIGHT))
  r=$((RANDOM % 100))
  if [ $r -lt 30 ]; then
    xdotool mousemove "$x" "$y" click 1 2>/dev/null; note "$n click $x,$y"
  elif [ $r -lt 50 ]; then
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1 2>/dev/null; note "$n double click $x,$y"
  elif [ $r -lt 56 ]; then
    k=$((2 + RANDOM % 6)); xdotool mousemove "$x" "$y" click --repeat $k --delay 15 1 2>/dev/null; note "$n burst of $k at $x,$y"
  elif [ $r -lt 72 ]; then
    keys=(Return Return space F1 Tab Left Up a F10 Escape)
    k=${keys[$((RANDOM % ${#keys[@]}))]}
    # Esc and Return at the question may end the program; that is a normal exit, counted as a run
    xdotool windowfocus "$w" 2>/dev/null; xdotool key --clearmodifiers "$k" 2>/dev/null; note "$n key $k"
  elif [ $r -lt 78 ]; then
    # the menu bar: its first title, then an item of the opened menu
    xdotool mousemove $((GX + 40)) $((GY + 10)) click 1 2>/dev/null
    sleep 0.2
    xdotool mousemove $((GX + 40 + RANDOM % 80)) $((GY + 25 + RANDOM % 120)) click 1 2>/dev/null
    note "$n menu at $((GX + 40)),$((GY + 10))"
  elif [ $r -lt 81 ]; then
    xdotool windowminimize "$w" 2>/dev/null; sleep 0.2; xdotool windowactivate "$w" 2>/dev/null; note "$n minimise and restore"
  elif [ $r -lt 85 ]; then
    xdotool mousemove "$x" "$y" 2>/dev/null; sleep 0.8; note "$n hover $x,$y"
  else
    sleep 0.$((RANDOM % 6)); note "$n wait"
  fi
done

# the end: the program must still answer and end cleanly. Each input is sent once the window it
# goes to is seen ready for it (shown, focused, no menu open); an input that is still lost is
# printed as a retry, and more than MAX_RETRIES of them fail the run.
MAX_RETRIES=2
RETRIES=0
retry() {
  RETRIES=$((RETRIES + 1))
  echo "x-monkey: retry $RETRIES: $*; focus on \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\""
  [ $RETRIES -le $MAX_RETRIES ] || fail "more than $MAX_RETRIES inputs were lost while closing the program"
}
# the program's open menu or tooltip (override-redirect windows)
popup() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
  done
  return 1
}
# gives window $1 the keyboard and waits until the X focus is on it, at most 5 s
focused() {
  xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
  wait_until 5 focus_on "$1"
}
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
if kill -0 "$APP_PID" 2>/dev/null; then
  for _ in $(seq 12); do
    kill -0 "$APP_PID" 2>/dev/null || break
    # an open menu holds the keyboard: Esc closes it
    if p=$(popup); then
      xdotool key Escape 2>/dev/null
      wait_until 3 eval '! popup >/dev/null' || retry "Esc did not close the open menu $p"
      continue
    fi
    main=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Тимбрелка$' 2>/dev/null | head -n1)
    w=$(for v in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
          [ "$v" != "${main:-none}" ] && xwininfo -id "$v" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$v"
        done | tail -n1)
    if [ -n "$w" ]; then
      # a dialog: the help and About windows close by their "ОК", the message window by Enter
      name=$(xdotool getwindowname "$w" 2>/dev/null)
      geometry "$w"
      case "$name" in
        Справочная*) xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1 2>/dev/null ;;
        "О программе"*) xdotool mousemove --sync $((GX + 236)) $((GY + 245)) click 1 2>/dev/null ;;
        *) focused "$w" || retry "\"$name\" did not take the focus"; xdotool key --clearmodifiers Return 2>/dev/null ;;
      esac
      wait_id_gone "$w" 5 || retry "\"$name\" did not close"
    elif [ -n "$main" ]; then
      focused "$main" || retry "the main window did not take the focus"
      xdotool key --clearmodifiers alt+F4 2>/dev/null
      wait_until 5 eval '! kill -0 "$APP_PID" 2>/dev/null || [ -n "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$main")" ]' \
        || retry "alt+F4 did not close the main window"
    else
      sleep 0.2
    fi
  done
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after its windows were closed"
  ended
fi
echo "x-monkey: passed: $n events in $((SECONDS - STARTED)) s, $RUNS program runs, $RETRIES retries, no sanitizer report (seed $SEED, display :$DNUM)"
