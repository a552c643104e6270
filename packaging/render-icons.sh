#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the programs' icons packaging/quiz-trainer.svg and packaging/quiz-editor.svg into the
# PNGs beside them in packaging/icons/ (the sizes of the icon theme, and the windows' icons). Run
# it after changing an SVG and commit the PNGs: the build takes them as they are, so it needs no
# SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
bash ../scripts/ensure-packages.sh librsvg2-bin
for icon in quiz-trainer quiz-editor; do
  for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
      --output "icons/$icon-$size.png" "$icon.svg"
  done
done
ls -l icons/
