#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the programs are made of: quiz-check links the file library and Qt Gui, never Qt Widgets
# (the window); quiz-convert links Qt Core (and QuaZip) alone; quiz-print links Qt Gui without
# Qt Widgets or Qt Print Support (it paints on Qt Gui's QPdfWriter), and QuaZip for its ODT; and
# the shipped program reaches none of the tests' file faults (a crash by _exit, a slow disk by
# usleep), which live in test code only.
#   tests/link_test.sh TEST-EXECUTABLE QUIZ-CHECK-EXECUTABLE QUIZ-CONVERT-EXECUTABLE [QUIZ-PRINT-EXECUTABLE]
set -euo pipefail
program=$1
checker=$2
converter=$3
printer=${4:-}
status=0

# links TOOL LIBRARY...: fails when ldd shows one of the libraries in the tool.
links() {
  local tool=$1 libraries
  shift
  libraries=$(ldd "$tool")
  grep -q 'libQt6Core' <<<"$libraries" || { echo "FAIL: ldd shows no Qt Core in $tool"; status=1; }
  for library in "$@"; do
    if grep -q "$library" <<<"$libraries"; then
      echo "FAIL: $tool links $library:"
      echo "$libraries"
      status=1
    fi
  done
}
links "$checker" libQt6Widgets
links "$converter" libQt6Widgets libQt6Gui
if [ -n "$printer" ]; then
  links "$printer" libQt6Widgets libQt6PrintSupport
  grep -q libQt6Gui <<<"$(ldd "$printer")" || { echo "FAIL: ldd shows no Qt Gui in $printer"; status=1; }
fi
# The converter reads ZIP archives (QTI packages, spreadsheets) through Debian's QuaZip, which
# the package's dependencies then name (dpkg-shlibdeps).
grep -q 'libquazip1-qt6' <<<"$(ldd "$converter")" || { echo "FAIL: ldd shows no QuaZip in $converter"; status=1; }
# quiz-print packs its ODT with the same QuaZip, and no other ZIP library.
if [ -n "$printer" ]; then
  links "$printer" libzip.so
  grep -q 'libquazip1-qt6' <<<"$(ldd "$printer")" || { echo "FAIL: ldd shows no QuaZip in $printer"; status=1; }
fi

imports=$(nm -D --undefined-only "$program")
grep -q 'QCoreApplication' <<<"$imports" || { echo "FAIL: nm lists no imports of $program"; status=1; }
if grep -E ' (_exit|usleep)@' <<<"$imports"; then
  echo "FAIL: $program calls a test's file faults"
  status=1
fi
[ "$status" -eq 0 ] && echo "quiz-check links no Qt Widgets, quiz-convert no Qt Gui or Widgets but QuaZip${printer:+, quiz-print no Qt Widgets or Print Support but QuaZip}; $program calls neither _exit nor usleep"
exit "$status"
