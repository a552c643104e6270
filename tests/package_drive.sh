#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the installed trainer as a user would, from the keyboard, under an X server of its
# own (xvfb-run starts this script): a whole learning run over all tests (Učení › Vše), then a
# run over its corrections (Učení › Opravy). Run by package_test.sh as an ordinary user.
# Usage: package_drive.sh COMMAND RUN_SECONDS      (COMMAND: quiz-trainer from the PATH)
# Prints KEY=VALUE lines for the caller; exits non-zero at the first thing that fails.
set -euo pipefail
command=$1
run_seconds=$2
data="${XDG_DATA_HOME:-$HOME/.local/share}/quiz-trainer"
say() { printf '%s\n' "$*"; }
die() { say "FAILED=$*"; exit 1; }

"$command" > "$HOME/trainer.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true' EXIT

# The window, found by its class: the one the desktop entry's StartupWMClass names.
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --class '^quiz-trainer$' 2> /dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2> /dev/null || die "the program ended: $(cat "$HOME/trainer.log")"
  sleep 0.2
done
[ -n "$window" ] || die "no window of class quiz-trainer within 30 s"
say "WM_CLASS=$(xprop -id "$window" WM_CLASS | sed 's/^[^=]*= //')"
# xprop draws each size of the icon under a heading "Icon (W x H):".
sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sed 's/^Icon (\(.*\))$/\1/' | paste -sd ',' || true)
[ -n "$sizes" ] || die "the window has no icon"
say "WINDOW_ICON_SIZES=$sizes"

xdotool windowfocus --sync "$window"
sleep 0.5
fix_state() { stat -c '%i %Y %s' "$data"/*/Test.fix 2> /dev/null || true; }
# Presses A and Enter until the correction file changes from before, within the time given.
drive_until_saved() {
  local before=$1 deadline=$((SECONDS + run_seconds)) presses=0
  while [ "$(fix_state)" = "$before" ]; do
    [ $SECONDS -lt $deadline ] || die "the run did not end within $run_seconds s ($presses presses)"
    kill -0 "$pid" 2> /dev/null || die "the program ended: $(cat "$HOME/trainer.log")"
    xdotool key --delay 20 a Return
    presses=$((presses + 1))
  done
  say "$2_PRESSES=$presses"
  say "$2_SECONDS=$((SECONDS + run_seconds - deadline))"
}

# Učení › Vše: Alt+U opens the menu, V is the item's accelerator.
xdotool key alt+u
sleep 0.5
xdotool key v
sleep 0.5
drive_until_saved "" LEARN
fix=$(ls "$data"/*/Test.fix)
say "FIX_FILE=$fix"
say "LEARN_FIX_LINES=$(wc -l < "$fix")"
first=$(fix_state)
[ "$(wc -l < "$fix")" -gt 0 ] || die "the learning run saved no corrections to go over"
cp "$fix" "$HOME/first.fix"

# Učení › Opravy: the questions that gave trouble, until the file is saved again.
sleep 0.5
xdotool key alt+u
sleep 0.5
xdotool key o
sleep 0.5
drive_until_saved "$first" FIX
say "FIX_FIX_LINES=$(wc -l < "$fix")"
if cmp -s "$fix" "$HOME/first.fix"; then say "FIX_CONTENT=same"; else say "FIX_CONTENT=changed"; fi
say "DONE=yes"
