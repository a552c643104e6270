#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a blind author hears: the editor of a build (BUILD_DIR/quiz-editor) under the Orca screen
# reader, on the same private X server, buses and speech of run.sh, over the small folder in
# editor-fixture/; editor_drive.py goes through its cells, an edit, its tests and its problems by
# keyboard and checks what Orca said after each key.
#
# Usage: tests/screen_reader/editor_run.sh BUILD_DIR [OUT_DIR]
#   OUT_DIR  transcript (speech.log), Orca's debug output and the editor's output
#            (default BUILD_DIR/screen-reader-editor)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: editor_run.sh BUILD_DIR [OUT_DIR]}" && pwd)
QUIZ_SCREEN_READER_PROGRAM=editor exec bash "$here/run.sh" "$build" "${2:-$build/screen-reader-editor}"
