#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the trainer, places the sample catalogue beside it
# (build/app/) and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools fonts-liberation fonts-dejavu-core

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_TESTS=OFF
cmake --build build --target Test quiz-check
cd build/app
exec ./Test
