#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the program's icon packaging/quiz-trainer.svg into the PNGs beside it in
# packaging/icons/ (the sizes of the icon theme, and the window's icon). Run it after changing
# the SVG and commit the PNGs: the build takes them as they are, so it needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
bash ../scripts/ensure-packages.sh librsvg2-bin
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "icons/quiz-trainer-$size.png" quiz-trainer.svg
done
ls -l icons/
