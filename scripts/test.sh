#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the trainer and its tests, and runs every test headless.
# The program folder build/app/ (executable and sample catalogue) is left ready to run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev libquazip1-qt6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgtest-dev fonts-liberation fonts-dejavu-core \
  desktop-file-utils appstream mandoc groff-base libglib2.0-bin file dpkg-dev \
  xvfb x11-xkb-utils libxtst-dev qt6ct sway wtype grim qt6-wayland \
  poppler-utils

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_TESTS=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
