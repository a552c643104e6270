#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build, conventionally and as a portable program folder, over folders that
# already hold a user's files, with and without DESTDIR, and checks: every file written is
# listed in the install manifest and nothing else is there, nothing lands outside
# $DESTDIR$PREFIX or in the home folder, a user's files are untouched (also by a second
# install), and the uninstall command of the README leaves exactly the user's files.
# Usage: install_test.sh BUILD_DIR        (QUIZ_BINDIR, QUIZ_LIBDIR, QUIZ_DATADIR,
#                                          QUIZ_MANDIR, QUIZ_DOCDIR, QUIZ_VERSION from ctest)
set -euo pipefail
build=$(realpath "$1")
: "${QUIZ_BINDIR:?}" "${QUIZ_LIBDIR:?}" "${QUIZ_DATADIR:?}" "${QUIZ_MANDIR:?}" "${QUIZ_DOCDIR:?}" "${QUIZ_VERSION:?}"
work=$(mktemp -d)
# The test's installs overwrite the build's manifests: keep a developer's own and put them back.
mkdir "$work/manifests"
cp -p "$build"/install_manifest*.txt "$work/manifests/" 2>/dev/null || true
cleanup() {
  rm -f "$build"/install_manifest*.txt
  cp -p "$work/manifests/"* "$build/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }
pass() { echo "ok   [$case]: $*"; }

# Nothing is written into a home folder at install time.
export HOME="$work/home"
mkdir "$HOME"
unset XDG_DATA_HOME QUIZ_DESKTOP_DIR

# Files (and links) below a folder, one per line, sorted.
files_below() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n') | LC_ALL=C sort; }

# A user's files at the given paths below ROOT, with their digests recorded in ROOT.sums.
make_user_files() {
  local root=$1; shift
  : > "$root.sums"
  for f in "$@"; do
    mkdir -p "$(dirname "$root/$f")"
    printf 'Vlastní soubor uživatele %s\r\n' "$f" > "$root/$f"
    (cd "$root" && sha256sum -- "$f") >> "$root.sums"
  done
}

# check_install ROOT PREFIX MANIFEST EXPECTED...: ROOT holds what the install wrote (DESTDIR
# or /), the manifest names only files below PREFIX, and what is in ROOT is exactly the
# manifest's files plus the user's files (ROOT.sums), unchanged.
check_install() {
  local root=$1 prefix=$2 manifest=$3; shift 3
  local listed="$work/listed" present="$work/present" expected="$work/expected"
  local outside
  outside=$(while IFS= read -r f || [ -n "$f" ]; do
      f=$(realpath -ms -- "$f"); case $f in "$prefix"/*) ;; *) printf '%s\n' "$f" ;; esac; done < "$manifest")
  [ -z "$outside" ] && pass "the manifest names only files below the prefix" \
    || fail "manifest entries outside $prefix: $outside"
  while IFS= read -r f || [ -n "$f" ]; do realpath -ms -- "$root$f"; done < "$manifest" | sed "s|^$root/||" | LC_ALL=C sort > "$listed"
  { sed 's/^[0-9a-f]*  //' "$root.sums"; cat "$listed"; } | LC_ALL=C sort > "$expected"
  files_below "$root" > "$present"
  if diff -u "$expected" "$present" > "$work/diff"; then
    pass "what is there is the manifest's files and the user's ($(wc -l < "$listed") installed)"
  else
    fail "files present differ from manifest + user's files:"; cat "$work/diff"
  fi
  for f in "$@"; do
    grep -qxF -- "${prefix#/}/$f" "$listed" || fail "not installed: $f"
  done
  (cd "$root" && sha256sum -c --quiet "$root.sums") && pass "a user's files are unchanged" \
    || fail "a user's file was changed"
  [ -z "$(ls -A "$HOME")" ] && pass "nothing written into the home folder" || fail "home folder written: $(ls -A "$HOME")"
}

# check_uninstall ROOT MANIFEST: the README's command (with the DESTDIR put in front) leaves
# the user's files alone and nothing else.
check_uninstall() {
  local root=$1 manifest=$2
  if [ "$root" = / ]; then
    xargs -d '\n' rm -f -- < "$manifest"
  else
    sed "s|^|$root|" "$manifest" | xargs -d '\n' rm -f --
  fi
  if diff -u <(sed 's/^[0-9a-f]*  //' "$root.sums" | LC_ALL=C sort) <(files_below "$root") > "$work/diff"; then
    pass "the uninstall command leaves just the user's files"
  else
    fail "after the uninstall command:"; cat "$work/diff"
  fi
}

# remove_own_folders PREFIX_PATH: the README's second step after the manifest, below the
# prefix as the installation was found there: the program folder and the guide's folder, each
# only when empty. Then neither is left empty.
remove_own_folders() {
  local p=$1 d
  rmdir --ignore-fail-on-non-empty "$p/$QUIZ_LIBDIR/quiz-trainer" "$p/$QUIZ_DOCDIR"
  for d in "$p/$QUIZ_LIBDIR/quiz-trainer" "$p/$QUIZ_DOCDIR"; do
    [ ! -d "$d" ] || [ -n "$(ls -A "$d")" ] || fail "an empty folder is left: $d"
  done
}

conventional=(
  "$QUIZ_LIBDIR/quiz-trainer/Test" "$QUIZ_LIBDIR/quiz-trainer/Test.ini" "$QUIZ_LIBDIR/quiz-trainer/zemepis.txt"
  "$QUIZ_LIBDIR/quiz-trainer/cestina.txt" "$QUIZ_LIBDIR/quiz-trainer/historie.txt" "$QUIZ_LIBDIR/quiz-trainer/matematika.txt"
  "$QUIZ_BINDIR/quiz-trainer" "$QUIZ_BINDIR/quiz-check" "$QUIZ_BINDIR/quiz-convert" "$QUIZ_BINDIR/quiz-print"
  "$QUIZ_DOCDIR/PRO-AUTORY.md" "$QUIZ_DOCDIR/copyright" "$QUIZ_DOCDIR/changelog.gz"
  "$QUIZ_DATADIR/applications/quiz-trainer.desktop"
  "$QUIZ_DATADIR/icons/hicolor/scalable/apps/quiz-trainer.svg"
  "$QUIZ_DATADIR/metainfo/org.example.QuizTrainer.metainfo.xml"
  "$QUIZ_MANDIR/man1/quiz-trainer.1.gz" "$QUIZ_MANDIR/man1/quiz-check.1.gz" "$QUIZ_MANDIR/man1/quiz-convert.1.gz"
  "$QUIZ_MANDIR/cs/man1/quiz-trainer.1.gz" "$QUIZ_MANDIR/cs/man1/quiz-check.1.gz" "$QUIZ_MANDIR/cs/man1/quiz-convert.1.gz"
  "$QUIZ_MANDIR/man1/quiz-print.1.gz" "$QUIZ_MANDIR/cs/man1/quiz-print.1.gz")
for size in 16 32 48 64 128 256; do
  conventional+=("$QUIZ_DATADIR/icons/hicolor/${size}x${size}/apps/quiz-trainer.png")
done
# The authors' editor.
conventional+=("$QUIZ_BINDIR/quiz-editor" "$QUIZ_DATADIR/applications/quiz-editor.desktop"
  "$QUIZ_DATADIR/icons/hicolor/scalable/apps/quiz-editor.svg" "$QUIZ_MANDIR/man1/quiz-editor.1.gz"
  "$QUIZ_MANDIR/cs/man1/quiz-editor.1.gz")
for size in 16 32 48 64 128 256; do
  conventional+=("$QUIZ_DATADIR/icons/hicolor/${size}x${size}/apps/quiz-editor.png")
done
portable=(Test quiz-trainer.svg quiz-trainer-desktop-entry Test.ini zemepis.txt cestina.txt historie.txt matematika.txt)

# The conventional layout's own promises beyond the file list.
check_conventional() {
  local p=$1
  local link="$p/$QUIZ_BINDIR/quiz-trainer"
  [ -L "$link" ] && [ "$(realpath "$link")" = "$(realpath "$p/$QUIZ_LIBDIR/quiz-trainer/Test")" ] \
    && pass "the launcher links to the program folder's Test" || fail "launcher: $(ls -l "$link")"
  local out
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$link" --version) && [ "$out" = "Test (quiz-trainer) $QUIZ_VERSION" ] \
    && pass "the launcher runs Test: $out" || fail "launcher --version: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$link" --help)
  grep -qxF "  $(realpath "$p/$QUIZ_LIBDIR/quiz-trainer")/" <<< "$out" \
    && pass "Test started through the launcher names its own folder" || fail "--help names: $out"
  [ ! -e "$p/$QUIZ_BINDIR/Test" ] || fail "Test is on the PATH"
  for size in 16 32 48 64 128 256; do
    file -b "$p/$QUIZ_DATADIR/icons/hicolor/${size}x${size}/apps/quiz-trainer.png" | grep -q "PNG image data, $size x $size," \
      || fail "icon ${size}x${size} is not a PNG of that size"
  done
  gzip -t "$p/$QUIZ_MANDIR/cs/man1/quiz-trainer.1.gz" || fail "Czech manual page is not gzip"
}

# 1. Conventional, with DESTDIR, a prefix with a space and Czech letters, over a prefix that
#    holds a user's files (among them names the install uses nearby).
case=conventional+DESTDIR
stage="$work/stage"
prefix="/opt/Školní trenažér"
make_user_files "$stage" \
  "${prefix#/}/$QUIZ_LIBDIR/quiz-trainer/Test.fix" \
  "${prefix#/}/$QUIZ_DATADIR/applications/other.desktop" \
  "${prefix#/}/$QUIZ_BINDIR/quiz-trainer-old" \
  "elsewhere/notes.txt"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" > "$work/log" 2>&1 || { cat "$work/log"; fail "install failed"; }
check_install "$stage" "$prefix" "$build/install_manifest.txt" "${conventional[@]}"
check_conventional "$stage$prefix"
grep -qvF "portable" "$work/log" && ! grep -q "quiz-trainer-desktop-entry" "$build/install_manifest.txt" \
  && pass "the portable folder's files stay out" || fail "portable files in a plain install"
check_uninstall "$stage" "$build/install_manifest.txt"
remove_own_folders "$stage$prefix"
[ -d "$stage$prefix/$QUIZ_LIBDIR/quiz-trainer" ] && [ ! -e "$stage$prefix/$QUIZ_DOCDIR" ] \
  && pass "the guide's folder is gone, the program folder stays with the user's Test.fix" \
  || fail "after rmdir: $(ls -d "$stage$prefix/$QUIZ_LIBDIR/quiz-trainer" "$stage$prefix/$QUIZ_DOCDIR" 2>&1)"

# 2. Conventional, without DESTDIR, with a relative prefix (made absolute from the working
#    directory), uninstalled with the README's command as it stands.
case=conventional+relative
root="$work/root"
mkdir -p "$root/here"
make_user_files "$root" "here/rel prefix/share/keep.txt"
(cd "$root/here" && cmake --install "$build" --prefix "rel prefix" > "$work/log" 2>&1) || { cat "$work/log"; fail "install failed"; }
grep -qxF "$root/here/rel prefix/$QUIZ_BINDIR/quiz-check" "$build/install_manifest.txt" \
  && pass "a relative prefix is made absolute" || fail "manifest: $(head -3 "$build/install_manifest.txt")"
# The manifest names absolute paths: checked below $root as if that were the DESTDIR.
sed "s|^$root||" "$build/install_manifest.txt" > "$work/manifest"
check_install "$root" "/here/rel prefix" "$work/manifest" "${conventional[@]}"
check_conventional "$root/here/rel prefix"
(cd "$work" && xargs -d '\n' rm -f -- < "$build/install_manifest.txt")
diff <(echo "here/rel prefix/share/keep.txt") <(files_below "$root") > "$work/diff" \
  && pass "xargs -d '\\n' rm -f -- < install_manifest.txt leaves the user's file" || { fail "after uninstall:"; cat "$work/diff"; }
remove_own_folders "$root/here/rel prefix"
[ ! -e "$root/here/rel prefix/$QUIZ_LIBDIR/quiz-trainer" ] && [ ! -e "$root/here/rel prefix/$QUIZ_DOCDIR" ] \
  && pass "rmdir takes the program folder and the guide's folder" || fail "a folder of the installation is left"

# 3. Portable, with and without DESTDIR, over a folder with a user's catalogue, question file
#    and correction file: the samples fill in around them and the uninstall command takes
#    them away again; installs over installs keep everything there.
for mode in DESTDIR plain; do
  case="portable+$mode"
  if [ $mode = DESTDIR ]; then
    root="$work/pstage" destdir="$work/pstage" folder="/srv/Můj trenažér" inroot="/srv/Můj trenažér"
  else
    root="$work/proot" destdir="" folder="$work/proot/Můj trenažér" inroot="/Můj trenažér"
  fi
  make_user_files "$root" "${inroot#/}/Test.ini" "${inroot#/}/zemepis.txt" "${inroot#/}/Test.fix"
  install_portable() {
    DESTDIR="$destdir" cmake --install "$build" --component portable --prefix "$folder" > "$work/log" 2>&1 \
      || { cat "$work/log"; fail "install failed"; }
    sed "s|^${root#$destdir}||" "$build/install_manifest_portable.txt" > "$work/manifest"
  }
  install_portable
  check_install "$root" "$inroot" "$work/manifest" \
    Test quiz-trainer.svg quiz-trainer-desktop-entry cestina.txt historie.txt matematika.txt
  [ -x "$root$inroot/quiz-trainer-desktop-entry" ] || fail "the menu entry command is not executable"
  for f in bin share lib; do [ ! -e "$root$inroot/$f" ] || fail "the conventional layout's $f in the portable folder"; done
  check_uninstall "$root" "$work/manifest"
  # Again, twice: the second install finds the samples of the first there, keeps them and
  # lists only what it wrote.
  install_portable
  install_portable
  diff <(printf '%s\n' "$inroot/./Test" "$inroot/./quiz-trainer.svg" "$inroot/./quiz-trainer-desktop-entry" | LC_ALL=C sort) \
       <(LC_ALL=C sort "$work/manifest") > "$work/diff" \
    && pass "an install over an install keeps every file it finds and lists only what it wrote" \
    || { fail "second manifest:"; cat "$work/diff"; }
  (cd "$root" && sha256sum -c --quiet "$root.sums") && pass "installs over installs leave the user's files" \
    || fail "an install over an install changed a user's file"
  [ -z "$(ls -A "$HOME")" ] || fail "home folder written"
done

# 4. Portable with a relative prefix whose name needs escaping in a menu entry: the folder is
#    made absolute, and its entry writer names the installed folder in an entry that validates.
case="portable+relative, menu entry"
mkdir -p "$work/cwd"
# (No backslash: CMake reads one in a prefix as a separator; desktop_files_test.sh runs the
# entry writer in such folders.)
relative='Škola "A" $B 100% `c`'
(cd "$work/cwd" && cmake --install "$build" --component portable --prefix "$relative" > "$work/log" 2>&1) \
  || { cat "$work/log"; fail "install failed"; }
folder="$work/cwd/$relative"
grep -qxF "$folder/./Test" "$build/install_manifest_portable.txt" && pass "the manifest names the absolute folder" \
  || fail "manifest: $(head -1 "$build/install_manifest_portable.txt")"
(cd "$work/cwd" && XDG_DATA_HOME="$work/data" "./$relative/quiz-trainer-desktop-entry" > "$work/log" 2>&1) \
  || { cat "$work/log"; fail "the menu entry command failed"; }
entry="$work/data/applications/quiz-trainer.desktop"
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qxF "Path=$folder" "$entry" && grep -qxF "Icon=$folder/quiz-trainer.svg" "$entry" \
  && pass "the entry validates and names the folder absolutely" || fail "entry: $(cat "$entry")"
rm -rf "$work/data"

echo "$failures failed"
[ "$failures" -eq 0 ]
