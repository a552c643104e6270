#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file in the repository is laid out as .clang-format says; lists the
# lines that differ and exits non-zero where any does. To lay a file out:
#   clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh clang-format git
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror --style=file
echo "Formatting: every C++ file matches .clang-format"
