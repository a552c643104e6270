#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a blind student hears: the trainer of a build under the Orca screen reader speaking
# Czech, on an X server, a D-Bus session bus and an accessibility bus of its own, with every utterance
# written down; drive.py then takes a test and a learning run by keyboard, as the student
# would, and checks what Orca said after each key.
#
# Usage: tests/screen_reader/run.sh BUILD_DIR [OUT_DIR]
#   BUILD_DIR  a build with the trainer (BUILD_DIR/app/Test)
#   OUT_DIR    transcript (speech.log), Orca's debug output and the trainer's output
#              (default BUILD_DIR/screen-reader)
# Installs what it needs; runs as any user, root included; about half a minute.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [OUT_DIR]}" && pwd)
out=${2:-$build/screen-reader}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# python3-pyatspi and speech-dispatcher come with orca.
bash "$root/scripts/ensure-packages.sh" orca at-spi2-core dbus-daemon libglib2.0-bin xvfb xdotool locales

[ -x "$build/app/Test" ] || { echo "no trainer at $build/app/Test" >&2; exit 2; }

work=$(mktemp -d)
# Every process this run starts carries this tag in its environment, and so do the ones the
# buses start on demand; the end of the run ends exactly those, by their ids.
tag="SCREEN_READER_RUN=$$-$RANDOM"
tagged() { env "$tag" "$@"; }
tagged_pids() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    { tr '\0' '\n' < "$environ"; } 2> /dev/null | grep -qxF "$tag" && echo "$pid"
  done
  return 0
}
cleanup() {
  local pids _
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(tagged_pids)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086
    kill $pids 2> /dev/null || true
    sleep 0.3
  done
  pids=$(tagged_pids)
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -9 $pids 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ---- a private home, X server and D-Bus session -----------------------------------------
mkdir -p "$work/home" "$work/run" "$work/orca"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
# Orca speaks Czech, as to a Czech student: its own words ("tlačítko", "seznam") too. The
# Czech locale is made for this run alone (LOCPATH), so no system locale is needed.
mkdir -p "$work/locale"
localedef -i cs_CZ -f UTF-8 "$work/locale/cs_CZ.UTF-8" > "$work/localedef.log" 2>&1 ||
  { echo "localedef could not make cs_CZ.UTF-8: $(cat "$work/localedef.log")" >&2; exit 1; }
export LOCPATH=$work/locale LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 LANGUAGE=cs
rm -f "$out"/speech.log "$out"/orca-debug.out "$out"/trainer.out

# Xvfb picks a free display and writes its number to fd 3.
tagged Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
wait_for 100 test -s "$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/run/bus
tagged dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile > "$work/dbus.log" 2>&1 &
wait_for 100 test -S "$work/run/bus" || { echo "no D-Bus session bus: $(cat "$work/dbus.log")" >&2; exit 1; }
# Accessibility on: the session bus starts the accessibility bus for whoever asks for it.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' > /dev/null

# ---- speech-dispatcher: Orca's speech goes to a dispatcher of this run that plays nothing --
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR/speech-dispatcher"
printf 'LogLevel 2\nAudioOutputMethod "alsa"\n' > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$HOME/.asoundrc"
tagged speech-dispatcher -t 0 -c unix_socket \
  -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" -C "$XDG_CONFIG_HOME/speech-dispatcher" \
  -L "$work" > "$work/speechd.out" 2>&1 &
wait_for 100 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  { echo "speech-dispatcher did not start: $(cat "$work/speechd.out")" >&2; exit 1; }

# ---- Orca, writing down every utterance ------------------------------------------------------
export SPEECH_LOG=$out/speech.log
touch "$SPEECH_LOG" "$work/orca/__init__.py"
cp "$here/orca-customizations.py" "$work/orca/"
tagged orca -u "$work/orca" --debug-file="$out/orca-debug.out" > "$work/orca.out" 2>&1 &
wait_for 300 grep -q '	speak	' "$SPEECH_LOG" || { echo "Orca did not speak: $(cat "$work/orca.out")" >&2; exit 1; }

# ---- or the authors' editor over a folder of its own (editor_run.sh), driven by keyboard -------
if [ "${QUIZ_SCREEN_READER_PROGRAM:-trainer}" = editor ]; then
  [ -x "$build/quiz-editor" ] || { echo "no editor at $build/quiz-editor" >&2; exit 2; }
  cp "$here/editor-fixture/"* "$work/"
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # Its window in Czech, as a Czech author has it.
  (cd "$work" && exec env "$tag" LC_ALL=cs_CZ.UTF-8 "$build/quiz-editor" "$work" > "$out/editor.out" 2>&1) &
  editor=$!
  status=0
  tagged /usr/bin/python3 "$here/editor_drive.py" "$editor" "$SPEECH_LOG" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- what Orca said (${SPEECH_LOG}):" >&2
    grep -v '	stop	' "$SPEECH_LOG" >&2 || true
  fi
  exit "$status"
fi

# ---- the trainer in a program folder of its own, driven by keyboard --------------------------
cp "$build/app/Test" "$here/fixture/Test.ini" "$here/fixture/zemepis.txt" "$work/"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(cd "$work" && exec env "$tag" ./Test > "$out/trainer.out" 2>&1) &
trainer=$!
status=0
tagged /usr/bin/python3 "$here/drive.py" "$trainer" "$SPEECH_LOG" "$work/zemepis.txt" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- what Orca said (${SPEECH_LOG}):" >&2
  grep -v '	stop	' "$SPEECH_LOG" >&2 || true
fi
exit "$status"
