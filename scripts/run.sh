#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (dpkg-dev too, for the README's package command), builds the
# trainer and what its installation takes, places the sample catalogue beside it
# (build/app/) and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools fonts-liberation fonts-dejavu-core \
  dpkg-dev libquazip1-qt6-dev

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_TESTS=OFF
# Everything that the README's install and package commands take (the program, quiz-check,
# the compressed manual pages and changelog), not only the program.
cmake --build build
cd build/app
exec ./Test
