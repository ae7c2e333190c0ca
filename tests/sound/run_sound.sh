#!/usr/bin/env bash
# The game's sounds on real sound servers, PulseAudio and PipeWire (through pipewire-pulse), each
# with a null sink whose monitor is recorded while the program is played under Xvfb. The sounds
# are told apart in the recording by their waves (analyse.py). Checked per server: Sound2 right
# after a double click, Sound1 300 ms after a stop, nothing with the switch off, no full-scale
# click at a device close or at the exit, the program answering while the server is stopped, and
# sound at the first request after the server restarted. Then, with no server at all: no waiting,
# one line on standard error, and no files made in the home folder. Last, a whole game (the
# end-to-end run) on PipeWire: Sound3 at the victory.
# usage: run_sound.sh PATH/TO/timbrelka SOUND_DIR
# SOUND_DIR holds SOUND1.wav..SOUND3.wav (the build's assets folder). SOUND_SERVERS lists the
# servers to try (default "pulseaudio pipewire none victory"); SOUND_DISPLAYS the X displays to use (default
# ":80 … :83").
set -uo pipefail

BIN=$(readlink -f "${1:?usage: run_sound.sh PATH/TO/timbrelka SOUND_DIR}")
SOUND_DIR=$(readlink -f "${2:?usage: run_sound.sh PATH/TO/timbrelka SOUND_DIR}")
SERVERS=${SOUND_SERVERS:-"pulseaudio pipewire none victory"}
DISPLAYS=${SOUND_DISPLAYS:-":80 :81 :82 :83"}
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3

WORK=$(mktemp -d)
SHOTS=$WORK
LOG_PREFIX=sound
. "$HERE/../xharness.sh"
missing=$(missing_tools Xvfb xdotool xwininfo xdpyinfo import pactl parecord $PY)
for s in $SERVERS; do
  case $s in
    pulseaudio) missing="$missing$(missing_tools pulseaudio)" ;;
    pipewire | victory) missing="$missing$(missing_tools pipewire pipewire-pulse wireplumber dbus-daemon)" ;;
  esac
done
$PY -c 'import numpy' 2>/dev/null || missing="$missing python3-numpy"
if [ -n "$missing" ]; then
  echo "sound: FAILED: needed tools are missing:$missing (scripts/setup.sh installs them)"
  exit 1
fi
[ -x "$BIN" ] || { echo "sound: FAILED: no program at $BIN"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset SDL_AUDIODRIVER QT_QPA_PLATFORM WAYLAND_DISPLAY PULSE_SERVER PULSE_SINK PULSE_RUNTIME_PATH DBUS_SESSION_BUS_ADDRESS
FAILED=0
SERVER_PIDS="" REC_PID="" SIZES_PID="" RUN=""

fail_now() { log "FAILED: $*"; FAILED=$((FAILED + 1)); }
stop_server() {
  local p
  for p in $SERVER_PIDS; do kill -CONT "$p" 2>/dev/null; stop_pid "$p"; done
  SERVER_PIDS=""
}
stop_recording() {
  stop_pid "$SIZES_PID"; SIZES_PID=""
  stop_pid "$REC_PID"; REC_PID=""
}
trap 'stop_recording; stop_server; cleanup' EXIT

# starts server $1 with its own runtime folder $RUN and a null sink "rec" as the default
start_server() {
  mkdir -p "$RUN" && chmod 700 "$RUN"
  export XDG_RUNTIME_DIR=$RUN
  case $1 in
    pulseaudio)
      HOME=$RUN pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        -L module-native-protocol-unix -L "module-null-sink sink_name=rec rate=48000 channels=1" \
        >>"$WORK/server.log" 2>&1 &
      SERVER_PIDS=$!
      ;;
    pipewire)
      HOME=$RUN dbus-daemon --session --address="unix:path=$RUN/bus" --nofork --nopidfile >>"$WORK/server.log" 2>&1 &
      SERVER_PIDS=$!
      export DBUS_SESSION_BUS_ADDRESS=unix:path=$RUN/bus
      HOME=$RUN pipewire >>"$WORK/server.log" 2>&1 &
      SERVER_PIDS="$SERVER_PIDS $!"
      sleep 0.3
      HOME=$RUN wireplumber >>"$WORK/server.log" 2>&1 &
      SERVER_PIDS="$SERVER_PIDS $!"
      HOME=$RUN pipewire-pulse >>"$WORK/server.log" 2>&1 &
      SERVER_PIDS="$SERVER_PIDS $!"
      ;;
  esac
  wait_until 10 pactl info >/dev/null 2>&1 || { log "$1 did not start: $(tail -n 5 "$WORK/server.log")"; return 1; }
  if [ "$1" = pipewire ]; then
    pactl load-module module-null-sink sink_name=rec rate=48000 channels=1 >/dev/null || return 1
    wait_until 5 sh -c 'pactl list short sinks | grep -q "^[0-9]*[[:space:]]rec[[:space:]]"' || return 1
  fi
  pactl set-default-sink rec || return 1
  log "$1 started with a null sink ($(pactl info | sed -n 's/^Server Name: //p'))"
}
# records the monitor into $WORK/$1.raw, with its size seen every 20 ms in $WORK/$1.sizes
start_recording() {
  parecord -d rec.monitor --raw --format=float32le --rate=48000 --channels=1 --latency-msec=10 "$WORK/$1.raw" &
  REC_PID=$!
  ( for _ in $(seq 30000); do echo "$(date +%s.%N) $(stat -c %s "$WORK/$1.raw" 2>/dev/null || echo 0)"; sleep 0.02; done ) >"$WORK/$1.sizes" &
  SIZES_PID=$!
  echo "recording $WORK/$1.raw $WORK/$1.sizes" >>"$CHECKS"
  # the monitor's first samples come a while after the recorder starts
  wait_until 5 test -s "$WORK/$1.raw" || { log "the recorder took nothing from the monitor"; return 1; }
  # a marker played with little latency sets the recording's clock
  sleep 0.3
  echo "marker SOUND3 $(now)" >>"$CHECKS"
  paplay --latency-msec=5 "$SOUND_DIR/SOUND3.wav"
}

start_app() {
  QT_QPA_PLATFORM=xcb HOME=$APP_HOME env --default-signal=INT "$BIN" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
}
# presses and releases without xdotool's click, which waits its delay after the last click too:
# the time taken when the command returns is the time of the last release. No --sync: it waits
# out its whole limit for a move to where the pointer already is; the server takes the move
# before the presses anyway.
click_pf() { xdotool mousemove "$(pf_x "$1")" "$(pf_y "$2")" mousedown 1 mouseup 1; }
dblclick_pf() { xdotool mousemove "$(pf_x "$1")" "$(pf_y "$2")" mousedown 1 mouseup 1 sleep 0.08 mousedown 1 mouseup 1; }
open_menu() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
  done
  return 1
}
# the sound switch, the fourth item of "Настройка" (the last but one)
toggle_sound() {
  local n
  for n in 1 2 3; do
    focus "$MAIN"
    client_origin
    xdotool mousemove --sync $((GX + 40)) $((GY + (GH - 554) / 2)) click 1
    wait_until 3 open_menu >/dev/null && break
  done
  sleep 0.2
  xdotool key Up Up Return
  sleep 0.3
}
# one double click on the playfield toward x $1 (brush moving) and a stop by a click at x $2;
# the checks: Sound2 right after the double click, Sound1 300 ms after the stop, or silence ($3 off)
move_and_stop() {
  local t_dbl t_stop
  dblclick_pf "$1" 240
  t_dbl=$(now)
  sleep 0.7
  click_pf "$2" 240
  t_stop=$(now)
  sleep 0.9
  if [ "${3:-on}" = on ]; then
    echo "sound SOUND2 $t_dbl -0.03 ${SOUND2_MAX:-0.06} $SERVER: Sound2 after a double click ($4)" >>"$CHECKS"
    echo "silent $(awk -v t="$t_dbl" 'BEGIN { printf "%.3f", t + 0.2 }') $t_stop $SERVER: no Sound1 for the double click's first click ($4)" >>"$CHECKS"
    echo "sound SOUND1 $t_stop 0.27 0.38 $SERVER: Sound1 after a stop ($4)" >>"$CHECKS"
  else
    echo "silent $(awk -v t="$t_dbl" 'BEGIN { printf "%.3f", t - 0.1 }') $(now) $SERVER: silence with the switch off ($4)" >>"$CHECKS"
  fi
}
# time in ms from F1 to the help window shown, at most 3 s (then "none")
help_answer_ms() {
  local t0 id=""
  t0=$(now)
  xdotool key --clearmodifiers F1
  for _ in $(seq 300); do
    id=$(find_window "Справочная информация") && [ -n "$id" ] && break
    id=""
    awk -v a="$t0" -v b="$(now)" 'BEGIN { exit !(b - a > 3) }' && break
    sleep 0.005
  done
  [ -n "$id" ] && awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }' || echo none
}
close_help() {
  local id
  id=$(wait_window "Справочная информация" "$1") || return 1
  geometry "$id"
  xdotool mousemove --sync $((GX + 200)) $((GY + 345)) click 1
  wait_gone "Справочная информация" 5
}
# the sound lines the program wrote on standard error, and ALSA's
report_stderr() {
  local lines
  lines=$(grep -c . "$WORK/app.err")
  log "$SERVER: standard error has $lines line(s)$( [ "$lines" -gt 0 ] && printf ': %s' "$(head -n 3 "$WORK/app.err" | tr '\n' '|')")"
}

run_server() {
  SERVER=$1
  RUN=$WORK/run-$SERVER
  CHECKS=$WORK/checks-$SERVER
  APP_HOME=$WORK/home-$SERVER
  mkdir -p "$APP_HOME"
  : >"$CHECKS"
  start_server "$SERVER" || { fail_now "$SERVER: the server did not start"; stop_server; return; }
  start_recording "$SERVER-1" || { fail_now "$SERVER: no recording"; stop_server; return; }
  local t_begin t_idle ms t_exit
  t_begin=$(now)
  start_x 1024x768x24 none || { fail_now "no X server"; return; }
  start_app
  MAIN=$(wait_window "Тимбрелка" 15) || { fail_now "$SERVER: no main window"; return; }
  splash=$(wait_window "О программе" 5) && wait_id_gone "$splash" 12
  sleep 0.3
  client_origin
  focus "$MAIN"
  xdotool key --clearmodifiers Return
  sleep 0.8
  # the brush stands at playfield (270..330, 210..270): left, right, left
  move_and_stop 285 595 on "1st"
  move_and_stop 595 5 on "2nd"
  move_and_stop 5 595 on "3rd"
  toggle_sound
  move_and_stop 595 5 off "switch off"
  toggle_sound
  # left alone, the device closes
  t_idle=$(now)
  sleep 11.5
  echo "clean $t_idle $(now) $SERVER: the device closing after a silence" >>"$CHECKS"
  # the server stops answering while the device is closed (the recording would lose its clock)
  stop_recording
  focus "$MAIN"
  for p in $SERVER_PIDS; do kill -STOP "$p"; done
  dblclick_pf 595 240
  ms=$(help_answer_ms)
  if [ "$ms" != none ] && [ "$ms" -le 200 ]; then
    log "PASS $SERVER: with the server stopped, F1 after a double click showed the help in $ms ms"
  else
    fail_now "$SERVER: with the server stopped, F1 after a double click showed the help in $ms ms (at most 200)"
  fi
  for p in $SERVER_PIDS; do kill -CONT "$p"; done
  start_recording "$SERVER-2" || { fail_now "$SERVER: no recording after the stop"; return; }
  close_help 40 || fail_now "$SERVER: the help window did not close"
  focus "$MAIN"
  click_pf 5 240
  sleep 1
  # a sound opens the device; then the server restarts
  move_and_stop 5 595 on "before the restart"
  stop_recording
  stop_server
  sleep 0.5
  start_server "$SERVER" || { fail_now "$SERVER: the server did not start again"; return; }
  start_recording "$SERVER-3" || { fail_now "$SERVER: no recording after the restart"; return; }
  SOUND2_MAX=0.15 move_and_stop 595 5 on "first after the restart"
  move_and_stop 5 595 on "second after the restart"
  sleep 1
  # the end, with the device open
  t_exit=$(now)
  kill -TERM "$APP_PID"
  wait_until 10 sh -c "! kill -0 $APP_PID 2>/dev/null" || fail_now "$SERVER: the program did not end on SIGTERM"
  sleep 0.8
  echo "clean $t_exit $(now) $SERVER: the exit" >>"$CHECKS"
  echo "clean $t_begin $(now) $SERVER: the whole run" >>"$CHECKS"
  stop_recording
  stop_x
  report_stderr
  # PulseAudio's client library writes its key, ~/.config/pulse/cookie, where the server has not
  # (pipewire-pulse does not): as every program that plays through it. Nothing else.
  written=$(cd "$APP_HOME" && find . -mindepth 1 ! -path ./.config ! -path ./.config/pulse ! -path ./.config/pulse/cookie | head -n 5 | tr '\n' ' ')
  [ -z "$written" ] || fail_now "$SERVER: the program wrote in the home folder: $written"
  $PY "$HERE/analyse.py" "$SOUND_DIR" "$CHECKS" | sed "s/^/$LOG_PREFIX: /"
  [ "${PIPESTATUS[0]}" = 0 ] || FAILED=$((FAILED + 1))
  stop_server
}

# no server and no sound card: no waiting, one line on standard error, nothing written at home
run_none() {
  SERVER=none
  local empty=$WORK/run-none home=$WORK/home-none ms lines
  mkdir -p "$empty" "$home" && chmod 700 "$empty"
  start_x 1024x768x24 none || { fail_now "no X server"; return; }
  for xdg in set unset; do
    APP_HOME=$home
    if [ $xdg = set ]; then export XDG_RUNTIME_DIR=$empty; else unset XDG_RUNTIME_DIR; fi
    start_app
    MAIN=$(wait_window "Тимбрелка" 15) || { fail_now "none: no main window"; return; }
    splash=$(wait_window "О программе" 5) && wait_id_gone "$splash" 12
    sleep 0.3
    client_origin
    focus "$MAIN"
    xdotool key --clearmodifiers Return
    sleep 0.8
    dblclick_pf 285 240
    ms=$(help_answer_ms)
    if [ "$ms" != none ] && [ "$ms" -le 200 ]; then
      log "PASS none (XDG_RUNTIME_DIR $xdg): F1 right after the first double click showed the help in $ms ms"
    else
      fail_now "none (XDG_RUNTIME_DIR $xdg): F1 right after the first double click showed the help in $ms ms (at most 200)"
    fi
    close_help 10
    focus "$MAIN"
    click_pf 595 240
    sleep 1
    dblclick_pf 595 240
    sleep 0.5
    kill -TERM "$APP_PID"
    wait_until 10 sh -c "! kill -0 $APP_PID 2>/dev/null" || fail_now "none: the program did not end on SIGTERM"
    APP_PID=""
    report_stderr
    # Qt's own line on the unset variable is not the sound's
    lines=$(grep -v '^QStandardPaths: XDG_RUNTIME_DIR not set' "$WORK/app.err" | grep -c .)
    if [ "$lines" = 1 ] && grep -qi 'sound' "$WORK/app.err"; then
      log "PASS none (XDG_RUNTIME_DIR $xdg): one line on standard error says there is no sound"
    else
      fail_now "none (XDG_RUNTIME_DIR $xdg): standard error should hold one line on the missing sound, it holds $lines"
    fi
  done
  if [ -z "$(ls -A "$home")" ]; then
    log "PASS none: nothing was written in the home folder"
  else
    fail_now "none: the program wrote in the home folder: $(cd "$home" && find . -mindepth 1 | head -n 5 | tr '\n' ' ')"
  fi
  stop_x
}

# a whole game through the end-to-end run, on PipeWire: Sound3 heard to its end at the victory
run_victory() {
  SERVER=pipewire
  RUN=$WORK/run-victory
  CHECKS=$WORK/checks-victory
  : >"$CHECKS"
  mkdir -p "$WORK/home-victory"
  start_server pipewire || { fail_now "victory: the server did not start"; stop_server; return; }
  start_recording victory || { fail_now "victory: no recording"; stop_server; return; }
  local t0 rc
  t0=$(now)
  HOME=$WORK/home-victory E2E_DISPLAYS="$DISPLAYS" E2E_WM=none SDL_AUDIODRIVER=pulseaudio \
    bash "$HERE/../e2e/run_e2e.sh" "$BIN" "$WORK/e2e-shots" >"$WORK/e2e.log" 2>&1
  rc=$?
  grep -E 'PASS step 4|FAIL' "$WORK/e2e.log" | sed "s/^/$LOG_PREFIX: /"
  [ $rc = 0 ] || fail_now "victory: the end-to-end run failed ($(tail -n 3 "$WORK/e2e.log" | tr '\n' ' '))"
  echo "whole SOUND3 $t0 $(now) victory: Sound3 heard to its end" >>"$CHECKS"
  stop_recording
  $PY "$HERE/analyse.py" "$SOUND_DIR" "$CHECKS" | grep -v '^sound: SOUND[12]' | sed "s/^/$LOG_PREFIX: /"
  [ "${PIPESTATUS[0]}" = 0 ] || FAILED=$((FAILED + 1))
  stop_server
}

for s in $SERVERS; do
  case $s in
    none) run_none ;;
    victory) run_victory ;;
    *) run_server "$s" ;;
  esac
done
if [ $FAILED = 0 ]; then
  echo "sound: passed ($SERVERS)"
else
  echo "sound: $FAILED check group(s) FAILED"
  exit 1
fi
