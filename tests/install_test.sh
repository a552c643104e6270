#!/usr/bin/env bash
# Installs the program into a folder that already holds a user's files and checks that
# they are untouched, that the rest of the program folder is there, and that the desktop
# entry points at the folder.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Můj trenažér"
menu="$work/menu"
mkdir -p "$folder"
printf '[Tests]\r\nCount=0\r\n' > "$folder/Test.ini"
printf 'Moje otázka;Moje odpověď\r\n' > "$folder/zemepis.txt"
printf 'Oprava;Odpověď;\r\n' > "$folder/Test.fix"
( cd "$folder" && sha256sum Test.ini zemepis.txt Test.fix ) > "$work/before"

QUIZ_DESKTOP_DIR="$menu" cmake --install "$build" --prefix "$folder" > "$work/log"

fail() { echo "FAIL: $*"; cat "$work/log"; exit 1; }
( cd "$folder" && sha256sum -c --quiet "$work/before" ) || fail "a user's file was changed"
[ -x "$folder/Test" ] || fail "no executable"
for f in cestina.txt historie.txt matematika.txt quiz-trainer.svg quiz-trainer.desktop; do
  [ -f "$folder/$f" ] || fail "missing $f"
done
entry="$menu/quiz-trainer.desktop"
[ -f "$entry" ] || fail "no desktop entry in the menu folder"
grep -qx "Exec=\"$folder/Test\"" "$entry" || fail "Exec does not point at the folder"
grep -qx "Path=$folder" "$entry" || fail "Path is not the folder"
grep -qx "Icon=$folder/quiz-trainer.svg" "$entry" || fail "Icon is not in the folder"

# A second install over the first changes nothing of the user's either.
QUIZ_DESKTOP_DIR="$menu" cmake --install "$build" --prefix "$folder" > "$work/log"
( cd "$folder" && sha256sum -c --quiet "$work/before" ) || fail "a reinstall changed a user's file"
echo "install keeps user files: ok"
