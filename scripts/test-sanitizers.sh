#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs
# them headless; any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgtest-dev fonts-liberation fonts-dejavu-core \
  desktop-file-utils appstream mandoc groff-base libglib2.0-bin file poppler-utils libquazip1-qt6-dev

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON -DQUIZ_BUILD_TESTS=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j2
