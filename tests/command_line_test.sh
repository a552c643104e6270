#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --help and --version of Test, quiz-check, quiz-convert, quiz-print and quiz-editor: they answer
# without a display, in English or under a Czech locale in Czech, and exit 0; Test's other
# arguments, Qt's options among them, still start the window.
# Usage: command_line_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
test_exe="$build/app/Test"
check_exe="$build/quiz-check"
convert_exe="$build/quiz-convert"
print_exe="$build/quiz-print"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

# No display of any kind, and no platform chosen: only what needs none can answer.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE)

# name | locale | program | arguments | the line the output must hold
cases=(
  "help|C|$test_exe|--help|Usage: Test [OPTION]..."
  "help short|C|$test_exe|-h|  -v, --version   show the version and exit"
  "help question mark|C|$test_exe|-?|Qt's options work too, for example -style NAME, -platform NAME or -reverse."
  "help names the program folder|C|$test_exe|--help|  $(realpath "$build/app")/"
  "help in Czech|cs_CZ.UTF-8|$test_exe|--help|Použití: Test [PŘEPÍNAČ]..."
  "help in Czech, version option|cs_CZ.UTF-8|$test_exe|-h|  -v, --version   vypíše verzi a skončí"
  "version|C|$test_exe|--version|Test (quiz-trainer) $version"
  "version short|cs_CZ.UTF-8|$test_exe|-v|Test (quiz-trainer) $version"
  "version after Qt's options|C|$test_exe|-style Fusion -reverse --version|Test (quiz-trainer) $version"
  "first request wins|C|$test_exe|--version --help|Test (quiz-trainer) $version"
  "checker version|C|$check_exe|--version|quiz-check (quiz-trainer) $version"
  "checker version short|C|$check_exe|-v|quiz-check (quiz-trainer) $version"
  "checker help lists version|C|$check_exe|--help|  -v, --version   show the version and exit"
  "checker help in Czech lists version|cs_CZ.UTF-8|$check_exe|-h|  -v, --version   vypíše verzi a skončí"
  "converter version|C|$convert_exe|--version|quiz-convert (quiz-trainer) $version"
  "converter help|C|$convert_exe|-h|  -v, --version      show the version and exit"
  "converter help in Czech|cs_CZ.UTF-8|$convert_exe|--help|  -v, --version       vypíše verzi a skončí"
  "printer version|C|$print_exe|--version|quiz-print (quiz-trainer) $version"
  "printer help|C|$print_exe|-h|  -v, --version       show the version and exit"
  "printer help in Czech|cs_CZ.UTF-8|$print_exe|--help|  -v, --version        vypíše verzi a skončí"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name locale program arguments line <<< "$c"
  read -r -a args <<< "$arguments"
  status=0
  out=$("${nodisplay[@]}" LC_ALL="$locale" timeout 20 "$program" "${args[@]}" 2> "$runtime/err") || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$runtime/err")"
  grep -qxF -- "$line" <<< "$out" || fail "no line '$line' in: $out"
done

# Arguments that ask for neither start the window as always: Qt takes its options (here the
# offscreen platform, without which there is no display to start on), and a value of a Qt
# option is no request ("-style -h" names a style). The window is still up when the time
# runs out (status 124 from timeout), where a refusal or a help would have ended earlier.
window_cases=(
  "Qt options and unknown arguments|-platform offscreen -reverse --bogus extra"
  "a Qt option's value is no request|-platform offscreen -style -h"
  "Qt options written with two hyphens|--platform offscreen --style=Fusion"
)
for c in "${window_cases[@]}"; do
  IFS='|' read -r name arguments <<< "$c"
  read -r -a args <<< "$arguments"
  status=0
  out=$("${nodisplay[@]}" XDG_RUNTIME_DIR="$runtime" timeout 3 "$test_exe" "${args[@]}" 2>&1) || status=$?
  [ "$status" -eq 124 ] || fail "the window did not stay up (status $status): $out"
  ! grep -q "^Usage\|(quiz-trainer)" <<< "$out" || fail "answered as a request: $out"
done

# The converter's usage errors: exit status 2 and a hint, in the locale's language.
name="converter usage error"
status=0
err=$("${nodisplay[@]}" LC_ALL=cs_CZ.UTF-8 "$convert_exe" --bogus a.gift 2>&1 > /dev/null) || status=$?
[ "$status" -eq 2 ] || fail "exit status $status"
grep -qxF "quiz-convert: neznámý přepínač „--bogus“" <<< "$err" || fail "message: $err"
grep -qxF "Zkuste „quiz-convert --help“." <<< "$err" || fail "hint: $err"

# The converter reads files only: it needs no Qt Widgets or Gui library (and so no display).
name="converter libraries"
libs=$(ldd "$convert_exe")
! grep -qE 'libQt6(Widgets|Gui)' <<< "$libs" && grep -q 'libQt6Core' <<< "$libs" || fail "ldd: $libs"

# The printer's usage errors: exit status 2 and a hint, in the locale's language.
name="printer usage error"
status=0
err=$("${nodisplay[@]}" LC_ALL=cs_CZ.UTF-8 "$print_exe" --bogus 2>&1 > /dev/null) || status=$?
[ "$status" -eq 2 ] || fail "exit status $status"
grep -qxF "quiz-print: neznámý přepínač „--bogus“" <<< "$err" || fail "message: $err"
grep -qxF "Zkuste „quiz-print --help“." <<< "$err" || fail "hint: $err"

# The editor: its --help and --version without a display, and nothing of the trainer's window
# linked into it (its own window is made of Qt's widgets).
editor_exe="$build/quiz-editor"
editor_cases=(
  "editor version|C|$editor_exe|--version|quiz-editor (quiz-trainer) $version"
  "editor help|C|$editor_exe|-h|Usage: quiz-editor [OPTION]... [FOLDER]"
  "editor help in Czech|cs_CZ.UTF-8|$editor_exe|--help|Použití: quiz-editor [VOLBA]... [SLOŽKA]"
)
for c in "${editor_cases[@]}"; do
  IFS='|' read -r name locale program arguments line <<< "$c"
  status=0
  out=$("${nodisplay[@]}" LC_ALL="$locale" timeout 20 "$program" "$arguments" 2> "$runtime/err") || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$runtime/err")"
  grep -qxF -- "$line" <<< "$out" || fail "no line '$line' in: $out"
done
name="editor without the trainer's window"
symbols=$(nm -C "$editor_exe" | grep -E ' (TFormMain|TForm|TMemo|TButton|Trace)::' | head -3 || true)
[ -z "$symbols" ] || fail "the trainer's window in quiz-editor: $symbols"

echo "$((${#cases[@]} + ${#window_cases[@]} + ${#editor_cases[@]} + 4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
