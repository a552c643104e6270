// SPDX-License-Identifier: MIT
#pragma once
// What the editor's window does, written line by line to the standard error output when the
// environment variable QUIZ_TRACE is set (to anything but empty), so that a test which drives
// the real program through a real display and keyboard sees what each key did. Nothing is
// written otherwise. Lines (geometry in the screen's pixels, x y width height):
//   quiz-editor-trace: active                    the window became the active one
//   quiz-editor-trace: ready font Sans 10 window 0 0 1100 760   the window is up (once)
//   quiz-editor-trace: window 0 0 1100 760       the window's size changed
//   quiz-editor-trace: opened /path/ [read-only] a folder was read
//   quiz-editor-trace: kept                      unsaved changes were kept on the disk
//   quiz-editor-trace: started /path/Test        the folder's trainer was started
//   quiz-editor-trace: focus questions 10 80 600 400   the keyboard focus moved to a control
//   quiz-editor-trace: cell 3 1                  the current cell of the questions (row, column)
//   quiz-editor-trace: editing 3 1               a cell's editor opened
//   quiz-editor-trace: dialog TITLE              a message box was shown
//   quiz-editor-trace: saved                     a save ended with everything on the disk
//   quiz-editor-trace: findings 2                the findings changed, and their number

#include <QString>

class QWidget;

namespace QuizEditor::EditorTrace {

bool Enabled();
void Line(const QString& text);
// The control's geometry on the screen, in its pixels.
QString GeometryOf(const QWidget* widget);
// Traces the window's activation and every move of the focus.
void WatchWindow(QWidget* window);

} // namespace QuizEditor::EditorTrace
