// SPDX-License-Identifier: MIT
#pragma once
// What the window does, written line by line to the standard error output when the
// environment variable QUIZ_TRACE is set (to anything but empty), so that a test which drives
// the real program from outside, through a real display and keyboard, can see what each key
// did. Nothing is written otherwise. Lines (geometry in the screen's pixels, x y width height):
//   quiz-trace: active                     the window became the active one
//   quiz-trace: click btnC                 a push button was pressed (by key or mouse)
//   quiz-trace: focus memoB 58 120 936 66  the keyboard focus moved to the named control
//   quiz-trace: show pnlScore 2 31 528 300 a page of the window, or a drop-down menu, appeared
// and, once the events of a focus change or a new page are done (a scroll that follows the
// focus among them), where everything stands:
//   quiz-trace: view 0 22 497 278          the part of the window where its controls show
//   quiz-trace: place memoQuestion 7 61 490 33   the page on show and each visible control on it
//   quiz-trace: focused btnNext 446 301 75 25    the control that has the focus
//   quiz-trace: placed                     the end of these lines

class QWidget;

namespace Trace {

bool Enabled();
// Watches the window and its controls, when tracing is enabled.
void WatchWindow(QWidget* window);

} // namespace Trace
