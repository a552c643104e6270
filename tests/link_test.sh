#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the programs are made of: quiz-check links the file library and Qt Gui, never Qt Widgets
# (the window), and the shipped program reaches none of the tests' file faults (a crash by
# _exit, a slow disk by usleep), which live in test code only.
#   tests/link_test.sh TEST-EXECUTABLE QUIZ-CHECK-EXECUTABLE
set -euo pipefail
program=$1
checker=$2
status=0

libraries=$(ldd "$checker")
if grep -q 'libQt6Widgets' <<<"$libraries"; then
  echo "FAIL: $checker links Qt Widgets:"
  echo "$libraries"
  status=1
fi
grep -q 'libQt6Core' <<<"$libraries" || { echo "FAIL: ldd shows no Qt Core in $checker"; status=1; }

imports=$(nm -D --undefined-only "$program")
grep -q 'QCoreApplication' <<<"$imports" || { echo "FAIL: nm lists no imports of $program"; status=1; }
if grep -E ' (_exit|usleep)@' <<<"$imports"; then
  echo "FAIL: $program calls a test's file faults"
  status=1
fi
[ "$status" -eq 0 ] && echo "quiz-check links no Qt Widgets; $program calls neither _exit nor usleep"
exit "$status"
