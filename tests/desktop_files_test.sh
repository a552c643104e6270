#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The files that put the trainer into a desktop and a software centre, checked by the
# validators the distributions use: the menu entry (desktop-file-validate), the AppStream
# metainfo (appstreamcli), the manual pages (mandoc, groff); and the portable folder's menu
# entry writer over folder names that need every kind of escaping, its entries launched by
# GLib's own launcher (gio launch) where GLib can.
# Usage: desktop_files_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
src=$(realpath "$1")
build=$(realpath "$2")
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }
pass() { echo "ok   [$name]: $*"; }
for tool in desktop-file-validate appstreamcli mandoc groff preconv gio; do
  command -v "$tool" > /dev/null || { echo "missing $tool: bash scripts/test.sh installs it"; exit 1; }
done

name="system menu entry"
entry="$src/packaging/quiz-trainer.desktop"
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] && pass "desktop-file-validate: no remarks" \
  || fail "desktop-file-validate: $out"
for line in Exec=quiz-trainer Icon=quiz-trainer StartupWMClass=quiz-trainer "Categories=Education;" Type=Application \
    Name=Test "GenericName=Quiz trainer" "GenericName[cs]=Trenažér testových otázek"; do
  grep -qxF "$line" "$entry" || fail "no line $line"
done
# A search of the desktop's menu finds the entry, among other entries named "Test", by these
# words in either language.
for key in Keywords 'Keywords\[cs\]'; do
  words=$(sed -n "s/^$key=//p" "$entry")
  for word in trenažér otázky kvíz quiz; do
    case ";$words" in *";$word;"*) ;; *) fail "$key lacks $word: $words" ;; esac
  done
done
[ $failures -eq 0 ] && pass "names, generic names and the keywords trenažér, otázky, kvíz, quiz"

name="editor menu entry"
entry="$src/packaging/quiz-editor.desktop"
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] && pass "desktop-file-validate: no remarks" \
  || fail "desktop-file-validate: $out"
for line in "Exec=quiz-editor %f" Icon=quiz-editor StartupWMClass=quiz-editor "Categories=Education;" "Name=Editor testů"; do
  grep -qxF "$line" "$entry" || fail "no line $line"
done

name="metainfo"
id=org.example.QuizTrainer
metainfo="$src/packaging/$id.metainfo.xml"
status=0
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || status=$?
# Pedantic notes are allowed; errors, warnings and infos are not.
if [ $status -eq 0 ] && ! grep -q '^[EWI]:' <<< "$out"; then pass "appstreamcli validate: $(tail -1 <<< "$out")"
else fail "appstreamcli validate ($status): $out"; fi
grep -qF "<id>$id</id>" "$metainfo" || fail "the file is not named after its id"
grep -qF '<launchable type="desktop-id">quiz-trainer.desktop</launchable>' "$metainfo" || fail "launchable"
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "licence"
# The newest release is this version, so a new version is not left out of the software centre.
grep -m1 -o '<release version="[^"]*"' "$metainfo" | grep -qxF "<release version=\"$version\"" \
  || fail "newest release is not $version: $(grep -m1 '<release ' "$metainfo")"

name="manual pages"
for page in quiz-trainer.1 quiz-check.1 quiz-convert.1 quiz-print.1 quiz-editor.1 cs/quiz-trainer.1 cs/quiz-check.1 \
  cs/quiz-convert.1 cs/quiz-print.1 cs/quiz-editor.1; do
  f="$src/docs/man/$page"
  out=$(mandoc -T lint -W warning "$f" 2>&1) || fail "mandoc $page: $out"
  [ -z "$out" ] || fail "mandoc $page: $out"
  out=$(preconv "$f" | groff -ww -man -Tutf8 -z 2>&1) || fail "groff $page: $out"
  [ -z "$out" ] || fail "groff $page: $out"
  # The page as man shows it, the version on its footer.
  preconv "$f" | groff -man -Tutf8 2> /dev/null | grep -q "quiz-trainer $version" || fail "$page does not name version $version"
done
[ $failures -eq 0 ] && pass "mandoc and groff lint clean, version $version"

# The portable folder's writer, run from folders whose names need escaping in Exec (" ` $ \ %),
# spaces, Czech letters and shell characters; the folder holds a stand-in Test that records
# how it was started.
writer="$build/packaging/quiz-trainer-desktop-entry"
stand_in='#!/bin/sh
printf "%s\n%s\n" "$PWD" "$0" > "$QUIZ_STARTED"
'
# Undoes the escaping of a one-argument Exec value by the Desktop Entry rules, independently
# of the writer: the value's escapes, then the quoting, then %%.
decode_exec() {
  local v=$1 out="" c i=0 inquotes=0 unescaped=""
  while [ $i -lt ${#v} ]; do
    c=${v:i:1}
    if [ "$c" = '\' ]; then
      i=$((i + 1)); case ${v:i:1} in s) c=' ' ;; n) c=$'\n' ;; t) c=$'\t' ;; r) c=$'\r' ;; '\') c='\' ;; *) echo "bad escape"; return 1 ;; esac
    fi
    unescaped+=$c; i=$((i + 1))
  done
  i=0
  while [ $i -lt ${#unescaped} ]; do
    c=${unescaped:i:1}
    if [ "$c" = '"' ]; then inquotes=$((1 - inquotes))
    elif [ "$c" = '\' ] && [ $inquotes = 1 ]; then i=$((i + 1)); out+=${unescaped:i:1}
    elif [ "$c" = '%' ]; then i=$((i + 1)); [ "${unescaped:i:1}" = % ] || { echo "field code"; return 1; }; out+=%
    else out+=$c; fi
    i=$((i + 1))
  done
  [ $inquotes = 0 ] || { echo "unclosed quote"; return 1; }
  printf '%s' "$out"
}

folders=(
  'Můj trenažér'
  'quotes "double" and '"'"'single'"'"
  'dollar $HOME and `backticks`'
  'back\slash and \\ two'
  '100% done %f %%'
  'shell ; & | < > * ? # ( ) ~ [x] {y} !'
)
n=0
for folder_name in "${folders[@]}"; do
  n=$((n + 1))
  name="entry writer: $folder_name"
  folder="$work/folders $n/$folder_name"
  mkdir -p "$folder"
  cp "$writer" "$src/packaging/quiz-trainer.svg" "$folder/"
  printf '%s' "$stand_in" > "$folder/Test"
  chmod +x "$folder/Test"
  data="$work/data $n"
  out=$(XDG_DATA_HOME="$data" "$folder/quiz-trainer-desktop-entry" 2>&1) || { fail "writer failed: $out"; continue; }
  written="$data/applications/quiz-trainer.desktop"
  [ -f "$written" ] || { fail "no entry at $written"; continue; }
  v=$(desktop-file-validate "$written" 2>&1) && [ -z "$v" ] || fail "desktop-file-validate: $v"
  exec_value=$(sed -n 's/^Exec=//p' "$written")
  decoded=$(decode_exec "$exec_value") || fail "Exec does not decode: $decoded"
  [ "$decoded" = "$folder/Test" ] || fail "Exec names '$decoded'"
  grep -q '^Name=Test$' "$written" && grep -q '^StartupWMClass=quiz-trainer$' "$written" || fail "names missing"
  case $folder_name in
    *%*) ;; # GLib takes %% literally when it looks for the program (its own limit); decoded above
    *)
      rm -f "$work/started"
      QUIZ_STARTED="$work/started" env -u DISPLAY gio launch "$written" > /dev/null 2>&1 || fail "gio launch failed"
      for _ in $(seq 50); do [ -s "$work/started" ] && break; sleep 0.1; done
      if [ -s "$work/started" ]; then
        [ "$(sed -n 1p "$work/started")" = "$folder" ] || fail "started in $(sed -n 1p "$work/started")"
        [ "$(sed -n 2p "$work/started")" = "$folder/Test" ] || fail "started $(sed -n 2p "$work/started")"
      else
        fail "gio launch did not start the folder's Test within 5 s"
      fi ;;
  esac
  [ $failures -eq 0 ] && pass "validates, Exec decodes to the folder's Test$(case $folder_name in *%*) ;; *) echo ", gio launch starts it there" ;; esac)"
done

# The entries that the trainer's --new-folder writes, for folders of the same names: each
# validates, its Exec decodes to the folder's Test, and GLib starts that Test in the folder
# (the stand-in placed there first, which --new-folder keeps).
n=0
for folder_name in "${folders[@]}"; do
  n=$((n + 1))
  name="--new-folder --menu: $folder_name"
  folder="$work/new folders $n/$folder_name"
  mkdir -p "$folder"
  printf '%s' "$stand_in" > "$folder/Test"
  chmod +x "$folder/Test"
  data="$work/new data $n"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$data" LC_ALL=C.UTF-8 \
    "$build/app/Test" --new-folder "$folder" --menu 2>&1) || { fail "--new-folder failed: $out"; continue; }
  written=$(sed -n 's/^Menu entry: //p' <<< "$out")
  case $written in "$data/applications/quiz-trainer-folder-"*.desktop) ;; *) fail "entry at '$written'"; continue ;; esac
  [ -f "$written" ] || { fail "no entry at $written"; continue; }
  v=$(desktop-file-validate "$written" 2>&1) && [ -z "$v" ] || fail "desktop-file-validate: $v"
  decoded=$(decode_exec "$(sed -n 's/^Exec=//p' "$written")") || fail "Exec does not decode: $decoded"
  [ "$decoded" = "$(realpath "$folder")/Test" ] || fail "Exec names '$decoded'"
  # The value's escape of a backslash undone:
  [ "$(sed -n 's/^Name=//p' "$written" | sed 's/\\\\/\\/g')" = "Test – $folder_name" ] || fail "Name: $(grep '^Name=' "$written")"
  for word in trenažér kvíz quiz; do grep -q "^Keywords\[cs\]=.*$word" "$written" || fail "keyword $word"; done
  case $folder_name in
    *%*) ;;
    *)
      rm -f "$work/started"
      QUIZ_STARTED="$work/started" env -u DISPLAY gio launch "$written" > /dev/null 2>&1 || fail "gio launch failed"
      for _ in $(seq 50); do [ -s "$work/started" ] && break; sleep 0.1; done
      [ "$(sed -n 1p "$work/started" 2> /dev/null)" = "$(realpath "$folder")" ] \
        && [ "$(sed -n 2p "$work/started")" = "$(realpath "$folder")/Test" ] \
        || fail "gio launch did not start the folder's Test there: $(cat "$work/started" 2>&1)" ;;
  esac
  [ $failures -eq 0 ] && pass "validates, Exec decodes to the folder's Test$(case $folder_name in *%*) ;; *) echo ", gio launch starts it there" ;; esac)"
done

name="entry writer: where it writes, and --remove"
folder="$work/folders 1/Můj trenažér"
home="$work/home"
mkdir -p "$home"
# A relative XDG_DATA_HOME is ignored, as the XDG base directory rules have it: the default folder.
HOME="$home" XDG_DATA_HOME=relative "$folder/quiz-trainer-desktop-entry" > /dev/null
[ -f "$home/.local/share/applications/quiz-trainer.desktop" ] && [ ! -e relative ] && pass "relative XDG_DATA_HOME: ~/.local/share" \
  || fail "no entry in ~/.local/share/applications"
# Started through a link to the folder, the entry names the folder itself.
ln -s "$folder" "$work/link"
HOME="$home" "$work/link/quiz-trainer-desktop-entry" > /dev/null
grep -qxF "Path=$folder" "$home/.local/share/applications/quiz-trainer.desktop" && pass "a linked folder is resolved" \
  || fail "Path: $(grep ^Path= "$home/.local/share/applications/quiz-trainer.desktop")"
HOME="$home" "$folder/quiz-trainer-desktop-entry" --remove > /dev/null
[ ! -e "$home/.local/share/applications/quiz-trainer.desktop" ] && pass "--remove removes it" || fail "--remove left the entry"
[ -z "$(find "$home/.local/share/applications" -name '.quiz-trainer*')" ] || fail "temporary file left"

name="entry writer: the user's language"
folder="$work/folders 1/Můj trenažér"
for c in "cs_CZ.UTF-8||Položka nabídky: " "en_US.UTF-8||Menu entry: " "C.UTF-8|cs_CZ.UTF-8|Položka nabídky: " \
    "cs_CZ.UTF-8|C|Menu entry: "; do
  IFS='|' read -r lang messages expected <<< "$c"
  out=$(env -u LC_ALL HOME="$home" LANG="$lang" ${messages:+LC_MESSAGES=$messages} "$folder/quiz-trainer-desktop-entry" 2>&1)
  case $out in "$expected"*) ;; *) fail "LANG=$lang LC_MESSAGES=$messages: $out" ;; esac
done
out=$(HOME="$home" LC_ALL=cs_CZ.UTF-8 LANG=C "$folder/quiz-trainer-desktop-entry" --remove 2>&1)
case $out in "Odstraněno: "*) ;; *) fail "LC_ALL=cs_CZ.UTF-8 --remove: $out" ;; esac
status=0
out=$(HOME="$home" LC_ALL=cs_CZ.UTF-8 "$folder/quiz-trainer-desktop-entry" --bad 2>&1) || status=$?
[ $status -eq 2 ] && case $out in "Použití: "*) true ;; *) false ;; esac || fail "usage error ($status): $out"
[ $failures -eq 0 ] && pass "Czech under a Czech LC_ALL, LC_MESSAGES or LANG, English otherwise"

name="entry writer: names no entry can hold"
for bad in $'line\nend' $'tab\there' $'bad \xff byte'; do
  folder="$work/bad/$bad"
  mkdir -p "$folder"
  cp "$writer" "$folder/"
  status=0
  out=$(HOME="$home" "$folder/quiz-trainer-desktop-entry" 2>&1) || status=$?
  [ $status -eq 1 ] && [ ! -e "$home/.local/share/applications/quiz-trainer.desktop" ] || fail "status $status for $(printf %q "$bad"): $out"
done
[ $failures -eq 0 ] && pass "refused, nothing written"

echo "$failures failed"
[ "$failures" -eq 0 ]
