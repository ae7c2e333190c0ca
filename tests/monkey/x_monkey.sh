#!/usr/bin/env bash
# Real-X monkey: the program (best the sanitizer build) under its own Xvfb and window manager,
# driven by a seeded random stream of xdotool input: clicks, double clicks, bursts, keys, menu
# openings, minimise and restore, on whichever of its windows is up. Fails on a crash, a sanitizer
# report, a window of the program shown twice, or a program that no longer ends cleanly.
# usage: x_monkey.sh PATH/TO/timbrelka [EVENTS] [SEED] [DISPLAY_NUMBER] [MINUTES]
# (with MINUTES the run also ends once that time is up)
set -uo pipefail

BIN=$(readlink -f "${1:?usage: x_monkey.sh PATH/TO/timbrelka [EVENTS] [SEED] [DISPLAY_NUMBER] [MINUTES]}")
EVENTS=${2:-400}
SEED=${3:-$RANDOM}
DNUM=${4:-60}
MINUTES=${5:-0}
# where a failure's screenshot goes
SHOT=${X_MONKEY_SHOT:-$PWD/x-monkey-failure.png}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "x-monkey: skipped: $tool is not installed"; exit 0; }
done
[ -x "$BIN" ] || { echo "x-monkey: no program at $BIN"; exit 1; }

SUPP=$(readlink -f "$(dirname "$0")/../sanitizers/lsan.supp")
WORK=$(mktemp -d)
XVFB_PID="" WM_PID="" APP_PID=""
cleanup() {
  for pid in $APP_PID $WM_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb ":$DNUM" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DNUM"
for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "x-monkey: Xvfb did not start on :$DNUM: $(cat "$WORK/xvfb.log")"; exit 1; }
if command -v openbox >/dev/null 2>&1; then openbox >"$WORK/wm.log" 2>&1 & WM_PID=$!; sleep 0.5; fi

RANDOM=$SEED
LOG=()
log() { LOG+=("$*"); [ ${#LOG[@]} -gt 40 ] && LOG=("${LOG[@]:1}"); }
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
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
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
  log "program ended by its own exit"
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
    xdotool mousemove "$x" "$y" click 1 2>/dev/null; log "$n click $x,$y"
  elif [ $r -lt 50 ]; then
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1 2>/dev/null; log "$n double click $x,$y"
  elif [ $r -lt 56 ]; then
    k=$((2 + RANDOM % 6)); xdotool mousemove "$x" "$y" click --repeat $k --delay 15 1 2>/dev/null; log "$n burst of $k at $x,$y"
  elif [ $r -lt 72 ]; then
    keys=(Return Return space F1 Tab Left Up a F10 Escape)
    k=${keys[$((RANDOM % ${#keys[@]}))]}
    # Esc and Return at the question may end the program; that is a normal exit, counted as a run
    xdotool windowfocus "$w" 2>/dev/null; xdotool key --clearmodifiers "$k" 2>/dev/null; log "$n key $k"
  elif [ $r -lt 78 ]; then
    # the menu bar: its first title, then an item of the opened menu
    xdotool mousemove $((GX + 40)) $((GY + 10)) click 1 2>/dev/null
    sleep 0.2
    xdotool mousemove $((GX + 40 + RANDOM % 80)) $((GY + 25 + RANDOM % 120)) click 1 2>/dev/null
    log "$n menu at $((GX + 40)),$((GY + 10))"
  elif [ $r -lt 81 ]; then
    xdotool windowminimize "$w" 2>/dev/null; sleep 0.2; xdotool windowactivate "$w" 2>/dev/null; log "$n minimise and restore"
  elif [ $r -lt 85 ]; then
    xdotool mousemove "$x" "$y" 2>/dev/null; sleep 0.8; log "$n hover $x,$y"
  else
    sleep 0.$((RANDOM % 6)); log "$n wait"
  fi
done

# the end: the program must still answer and end cleanly by its menu's "Выход" (or the close box)
if kill -0 "$APP_PID" 2>/dev/null; then
  # dialogs answered with Enter, then the main window closed through the window manager
  tries=0
  for _ in $(seq 20); do
    kill -0 "$APP_PID" 2>/dev/null || break
    main=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Тимбрелка$' 2>/dev/null | head -n1)
    others=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "${main:-none}")
    if [ -n "$others" ]; then
      for w in $others; do
        # Enter closes the message window; the help and About windows close by their "ОК"
        # the client area's origin on the screen
        eval "$(xwininfo -id "$w" 2>/dev/null | sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\)/AX=\1/p; s/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\)/AY=\1/p')"
        case "$(xdotool getwindowname "$w" 2>/dev/null)" in
          Справочная*) xdotool mousemove $((AX + 200)) $((AY + 345)) click 1 2>/dev/null ;;
          "О программе"*) xdotool mousemove $((AX + 236)) $((AY + 245)) click 1 2>/dev/null ;;
          *) xdotool windowfocus "$w" 2>/dev/null; xdotool key --clearmodifiers Return 2>/dev/null ;;
        esac
      done
    elif [ -n "$main" ] && [ $tries -lt 10 ]; then
      xdotool windowfocus "$main" 2>/dev/null; xdotool key --clearmodifiers alt+F4 2>/dev/null
      tries=$((tries + 1))
    elif [ -n "$main" ]; then
      # the window manager's key did not reach the program (a menu of its own may hold the
      # keyboard): the close box's own message, straight to the window
      [ $tries = 10 ] && echo "x-monkey: alt+F4 did not close the main window after 10 tries; WM_DELETE_WINDOW sent to it"
      tries=$((tries + 1))
      python3 "$(dirname "$0")/../e2e/close_window.py" "$main" 2>/dev/null
    fi
    sleep 0.5
  done
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end 10 s after its main window was closed"
  ended
fi
echo "x-monkey: passed: $n events in $((SECONDS - STARTED)) s, $RUNS program runs, no sanitizer report (seed $SEED, display :$DNUM)"
