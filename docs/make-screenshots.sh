#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's pictures from the real window with the sample catalogue, offscreen.
# Usage: bash docs/make-screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target quiz-screenshots
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp examples/Test.ini examples/*.txt "$folder"/
QT_QPA_PLATFORM=offscreen "$build"/quiz-screenshots "$folder" docs/images
# The same under a dark colour scheme.
rm -f "$folder/Test.fix"
QT_QPA_PLATFORM=offscreen "$build"/quiz-screenshots "$folder" docs/images --dark

# The same window at twice the scale, as on a high-dpi screen.
scaled=$(mktemp -d)
trap 'rm -rf "$folder" "$scaled"' EXIT
rm -f "$folder/Test.fix"
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen "$build"/quiz-screenshots "$folder" "$scaled" >/dev/null
cp "$scaled/score.png" docs/images/score-2x.png
echo docs/images/score-2x.png
