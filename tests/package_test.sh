#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package end to end, as root (CI runs it after the tests): build it with cpack,
# let lintian look at it, install it with apt-get, drive the installed trainer as a throwaway
# ordinary user through a whole learning run and a run over its corrections (Xvfb, xdotool),
# let that user make a program folder of their own with its menu entry and be refused the menu
# of every user, let root make a class folder for every user that another user runs, then purge
# the package and check that nothing it installed is left.
# Usage: tests/package_test.sh [BUILD_DIR]    (default build/, made by scripts/test.sh)
# Every step has a time limit; the whole stays well under ten minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[ "$(id -u)" -eq 0 ] || { echo "package_test.sh installs a package and adds a user: run it as root"; exit 2; }

bash scripts/ensure-packages.sh cmake ninja-build g++ dpkg-dev file lintian xvfb xauth xdotool x11-utils poppler-utils \
  passwd util-linux libquazip1-qt6-dev desktop-file-utils

work=$(mktemp -d)
chmod 755 "$work"
user="quizpkg$$"
pupil="quizpupil$$"
class_entry=""
results=()
failed=0
step_start=$SECONDS
record() { results+=("$1  $2 ($((SECONDS - step_start)) s)${3:+: $3}"); [ "$1" = PASS ] || failed=$((failed + 1)); step_start=$SECONDS; }
summary() {
  echo
  echo "=== Debian package test ==="
  printf '%s\n' "${results[@]}"
  echo "$(( ${#results[@]} - failed )) passed, $failed failed"
}
cleanup() {
  for who in "$user" "$pupil"; do
    if id "$who" > /dev/null 2>&1; then
      userdel -f -r "$who" > /dev/null 2>&1 || true
    fi
  done
  [ -z "$class_entry" ] || rm -f -- "$class_entry"
  rm -rf -- "/srv/quiz-trida-$$"
  if dpkg-query -W -f='${Status}' quiz-trainer 2> /dev/null | grep -q "ok installed"; then
    DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove --purge -y -qq quiz-trainer > /dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap 'cleanup; summary' EXIT
finish_if_failed() { [ "$failed" -eq 0 ] || exit 1; }

# 1. The package, from the build folder as the README says.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/quiz-trainer_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
if (cd "$build" && timeout 300 cpack -G DEB) > "$work/cpack.log" 2>&1 && [ -f "$deb" ]; then
  record PASS "cpack -G DEB" "$(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
else
  cat "$work/cpack.log"; record FAIL "cpack -G DEB"; finish_if_failed
fi

# 2. What it holds and declares.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' > "$work/contents"
# The program folder: lib/quiz-trainer, or lib/<multiarch>/quiz-trainer for a build
# configured with the prefix /usr.
programdir=$(sed -n 's|/Test$||p' "$work/contents" | head -n 1)
missing=""
case $programdir in /usr/lib/quiz-trainer | /usr/lib/*/quiz-trainer) ;; *) missing+=" program folder:'$programdir'" ;; esac
for f in /usr/bin/quiz-trainer /usr/bin/quiz-check /usr/bin/quiz-convert "$programdir/Test" "$programdir/Test.ini" \
         "$programdir/zemepis.txt" /usr/share/doc/quiz-trainer/copyright /usr/share/doc/quiz-trainer/PRO-AUTORY.md \
         /usr/share/applications/quiz-trainer.desktop /usr/share/icons/hicolor/scalable/apps/quiz-trainer.svg \
         /usr/share/icons/hicolor/48x48/apps/quiz-trainer.png /usr/share/metainfo/org.example.QuizTrainer.metainfo.xml \
         /usr/share/man/man1/quiz-trainer.1.gz /usr/share/man/cs/man1/quiz-check.1.gz \
         /usr/share/man/man1/quiz-convert.1.gz /usr/share/man/cs/man1/quiz-convert.1.gz /usr/bin/quiz-print \
         /usr/share/man/man1/quiz-print.1.gz /usr/share/man/cs/man1/quiz-print.1.gz \
         /usr/bin/quiz-editor /usr/share/applications/quiz-editor.desktop \
         /usr/share/icons/hicolor/scalable/apps/quiz-editor.svg /usr/share/icons/hicolor/48x48/apps/quiz-editor.png \
         /usr/share/man/man1/quiz-editor.1.gz /usr/share/man/cs/man1/quiz-editor.1.gz; do
  grep -qxF "$f" "$work/contents" || missing+=" $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libquazip1-qt6-1 fonts-liberation; do
  grep -qw "$d" <<< "$depends" || missing+=" Depends:$d"
done
# No qt6-qpa-plugins: it holds neither platform plugin the program runs on.
grep -qw qt6-qpa-plugins <<< "$depends" && missing+=" Depends-without:qt6-qpa-plugins"
# No libzip: quiz-print packs its ODT with QuaZip, as the converter reads its archives.
grep -qw 'libzip[0-9]*' <<< "$depends" && missing+=" Depends-without:libzip"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || missing+=" Recommends:qt6-wayland"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || missing+=" Section:education"
grep -qx "License: MIT" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quiz-trainer/copyright) || missing+=" License:MIT"
[ -z "$missing" ] && record PASS "contents and control fields" "Depends: $depends; Recommends: $(dpkg-deb -f "$deb" Recommends)" || record FAIL "contents and control fields" "missing$missing"

# 3. lintian: errors and warnings fail, the rest is shown.
timeout 300 lintian --info --display-info --pedantic "$deb" > "$work/lintian.log" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.log" || true
if grep -q '^[EW]:' "$work/lintian.log"; then
  record FAIL "lintian" "$(grep -c '^[EW]:' "$work/lintian.log") errors or warnings"
else
  record PASS "lintian" "no errors or warnings, $(grep -c '^[IPX]:' "$work/lintian.log" || true) notes"
fi

# 4. apt-get install, over any copy left by an earlier run.
if dpkg-query -W -f='${Status}' quiz-trainer 2> /dev/null | grep -q "ok installed"; then
  DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove --purge -y -qq quiz-trainer > /dev/null
fi
apt_install() { DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1; }
if apt_install || { timeout 300 apt-get update -qq && apt_install; }; then
  record PASS "apt-get install ./$(basename "$deb")" "$(command -v quiz-trainer)"
else
  cat "$work/apt.log"; record FAIL "apt-get install"; finish_if_failed
fi
dpkg -L quiz-trainer > "$work/installed"
[ "$(quiz-trainer --version)" = "Test (quiz-trainer) $version" ] && record PASS "quiz-trainer --version" \
  || record FAIL "quiz-trainer --version" "$(quiz-trainer --version 2>&1)"
# The editor from the package answers without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY quiz-editor --version)" = "quiz-editor (quiz-trainer) $version" ] \
  && record PASS "quiz-editor --version" || record FAIL "quiz-editor --version" "$(quiz-editor --version 2>&1)"
# The converter from the package: a small Aiken bank into a fresh folder the checker passes.
mkdir "$work/converted"
printf 'Ot\xc3\xa1zka?\nA. ano\nB. ne\nANSWER: A\n' > "$work/bank.txt"
if quiz-convert -o "$work/converted" "$work/bank.txt" > "$work/convert.log" 2>&1 && quiz-check "$work/converted" > /dev/null \
  && [ "$(cat "$work/converted/bank.txt")" = $'Ot\xc3\xa1zka?;ano;ne\r' ]; then
  record PASS "quiz-convert converts a bank that quiz-check passes" "$(tail -1 "$work/convert.log")"
else
  record FAIL "quiz-convert" "$(cat "$work/convert.log")"
fi
# The paper test from the package: that folder's question as a PDF with its font embedded.
if quiz-print -o "$work/test.pdf" --seed 1 "$work/converted" > "$work/print.log" 2>&1 \
  && pdffonts "$work/test.pdf" | grep -q 'LiberationSans .* yes' \
  && pdftotext "$work/test.pdf" - | grep -qF 'Otázka?'; then
  record PASS "quiz-print lays the folder out as a PDF with its font embedded" "$(head -1 "$work/print.log")"
else
  record FAIL "quiz-print" "$(cat "$work/print.log")"
fi

# 5. The installed program as an ordinary user, from the keyboard. /usr/lib/quiz-trainer is
#    not theirs to write: the correction file goes to their own data folder.
useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
cp tests/package_drive.sh "$work/"
chmod 755 "$work/package_drive.sh"
status=0
timeout --kill-after=10 360 runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/package_drive.sh" quiz-trainer 150 > "$work/drive.log" 2>&1 || status=$?
cat "$work/drive.log"
value() { sed -n "s/^$1=//p" "$work/drive.log"; }
if [ "$(value WM_CLASS)" = '"quiz-trainer", "quiz-trainer"' ] && grep -qx 'StartupWMClass=quiz-trainer' /usr/share/applications/quiz-trainer.desktop; then
  record PASS "the window's class is the menu entry's StartupWMClass" "$(value WM_CLASS)"
else
  record FAIL "window class" "$(value WM_CLASS)"
fi
[ -n "$(value WINDOW_ICON_SIZES)" ] && record PASS "the window has its icon" "$(value WINDOW_ICON_SIZES)" \
  || record FAIL "window icon" "$(value FAILED)"
fix=$(value FIX_FILE)
case $fix in
  "$home"/.local/share/quiz-trainer/quiz-trainer-*/Test.fix)
    [ -n "$(value LEARN_PRESSES)" ] && record PASS "Učení › Vše to the end, Test.fix in the user's data folder" \
      "$(value LEARN_PRESSES) × A+Enter in $(value LEARN_SECONDS) s, $(value LEARN_FIX_LINES) corrections in $fix" \
      || record FAIL "learning run" "$(value FAILED)" ;;
  *) record FAIL "learning run" "status $status, correction file '$fix': $(value FAILED)" ;;
esac
[ "$(value DONE)" = yes ] && record PASS "Učení › Opravy to the end, Test.fix saved again" \
  "$(value FIX_PRESSES) × A+Enter in $(value FIX_SECONDS) s, $(value FIX_FIX_LINES) corrections left, content $(value FIX_CONTENT)" \
  || record FAIL "run over the corrections" "status $status: $(value FAILED)"
[ ! -e "$programdir/Test.fix" ] || record FAIL "a correction file in the program folder"

# 6. A folder of one's own from the package alone. A teacher (the ordinary user, in Czech)
#    makes one with its menu entry, fills it with quiz-convert and checks it with quiz-check; the
#    menu of every user is refused to them, with nothing made. The administrator (root) makes a
#    class folder with an entry for every user, and another user runs a learning run in it.
as_user() { # as_user USER COMMAND...: a plain session of that user
  local who=$1 home_of
  shift
  home_of=$(getent passwd "$who" | cut -d: -f6)
  runuser -u "$who" -- env -i HOME="$home_of" USER="$who" PATH=/usr/local/bin:/usr/bin:/bin LANG=cs_CZ.UTF-8 "$@"
}
everyone=/usr/local/share/applications
ls -A "$everyone" > "$work/everyone-before" 2> /dev/null || true
cp "$work/bank.txt" "$home/bank.txt"
chown "$user:" "$home/bank.txt"
if as_user "$user" quiz-trainer --new-folder "$home/Zeměpis" --menu > "$work/teacher.log" 2>&1 \
  && entry=$(sed -n 's/^Položka nabídky: //p' "$work/teacher.log") \
  && [ "$(dirname "$entry")" = "$home/.local/share/applications" ] && desktop-file-validate "$entry" \
  && grep -qxF "Exec=\"$home/Zeměpis/Test\"" "$entry" && [ "$(stat -c %U "$home/Zeměpis/Test")" = "$user" ] \
  && [ "$(as_user "$user" "$home/Zeměpis/Test" --version)" = "Test (quiz-trainer) $version" ] \
  && as_user "$user" quiz-convert -o "$home/Zeměpis" "$home/bank.txt" >> "$work/teacher.log" 2>&1 \
  && as_user "$user" quiz-check "$home/Zeměpis" >> "$work/teacher.log" 2>&1; then
  record PASS "a teacher: quiz-trainer --new-folder ~/Zeměpis --menu, filled by quiz-convert, passed by quiz-check" "$entry"
else
  cat "$work/teacher.log"; record FAIL "a teacher's own folder"
fi
status=0
as_user "$user" quiz-trainer --new-folder "$home/Třída" --menu-for-everyone > "$work/refused.log" 2>&1 || status=$?
if [ "$status" -eq 1 ] && [ ! -e "$home/Třída" ] && grep -q "root" "$work/refused.log" \
  && diff -q <(ls -A "$everyone" 2> /dev/null) "$work/everyone-before" > /dev/null; then
  record PASS "a teacher's --menu-for-everyone is refused, nothing made" "$(tail -1 "$work/refused.log")"
else
  cat "$work/refused.log"; record FAIL "refusal of --menu-for-everyone" "status $status"
fi
class="/srv/quiz-trida-$$"
# Ten questions of two answers: a run of A+Enter answers some of them wrong, and has corrections.
for i in $(seq 10); do printf 'Ot\xc3\xa1zka %d?\nA. ano\nB. ne\nANSWER: A\n\n' "$i"; done > "$work/class.txt"
if quiz-trainer --new-folder "$class" --menu-for-everyone > "$work/admin.log" 2>&1 \
  && class_entry=$(sed -n 's/^Menu entry: //p' "$work/admin.log") && [ "$(dirname "$class_entry")" = "$everyone" ] \
  && desktop-file-validate "$class_entry" && [ "$(stat -c %a "$class_entry")" = 644 ] \
  && quiz-convert -o "$class" "$work/class.txt" >> "$work/admin.log" 2>&1 && quiz-check "$class" >> "$work/admin.log" 2>&1; then
  record PASS "an administrator: quiz-trainer --new-folder $class --menu-for-everyone" "$class_entry"
else
  cat "$work/admin.log"; record FAIL "the administrator's class folder"
fi
useradd -m -s /bin/bash "$pupil"
pupil_home=$(getent passwd "$pupil" | cut -d: -f6)
# What the entry starts (a folder name that needs no escaping: the quotes alone come off).
started=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$class_entry" 2> /dev/null)
status=0
timeout --kill-after=10 360 runuser -u "$pupil" -- env -i HOME="$pupil_home" USER="$pupil" PATH=/usr/local/bin:/usr/bin:/bin \
  LANG=C.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/package_drive.sh" "$started" 60 > "$work/pupil.log" 2>&1 || status=$?
pupil_fix=$(sed -n 's/^FIX_FILE=//p' "$work/pupil.log")
case $pupil_fix in
  "$pupil_home"/.local/share/quiz-trainer/quiz-trida-*/Test.fix)
    [ "$started" = "$class/Test" ] && [ ! -e "$class/Test.fix" ] \
      && record PASS "another user runs what the class entry starts, Test.fix in their own data folder" "$pupil_fix" \
      || record FAIL "a correction file in the class folder" ;;
  *) cat "$work/pupil.log"; record FAIL "a pupil's run in the class folder" "status $status" ;;
esac
userdel -f -r "$pupil" > /dev/null 2>&1 || true
rm -f -- "$class_entry"
rm -rf -- "$class"
userdel -f -r "$user" > /dev/null 2>&1 || true

# 7. Purge: nothing the package installed is left.
if DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove --purge -y -qq quiz-trainer > "$work/apt.log" 2>&1; then
  left=""
  while IFS= read -r f; do
    [ -d "$f" ] && [ ! -L "$f" ] && continue # folders shared with other packages stay
    [ -e "$f" ] || [ -L "$f" ] && left+=" $f"
  done < "$work/installed"
  [ -e "$programdir" ] && left+=" $programdir/"
  [ -e /usr/share/doc/quiz-trainer ] && left+=" /usr/share/doc/quiz-trainer/"
  [ -z "$left" ] && record PASS "apt-get remove --purge leaves none of its $(grep -c . "$work/installed") paths" \
    || record FAIL "purge left" "$left"
else
  cat "$work/apt.log"; record FAIL "apt-get remove --purge"
fi
[ "$failed" -eq 0 ]
