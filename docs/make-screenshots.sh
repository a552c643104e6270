#!/usr/bin/env bash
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
