// SPDX-License-Identifier: MIT
#pragma once
// The application object of a tool that measures or paints text without a display
// (quiz-check, quiz-print): the offscreen platform; only the program's name for Qt, so that
// every argument stays the tool's (Qt would take -style or -reverse out of them); and Qt's
// warnings about the display machinery while it sets up its platform (a missing
// XDG_RUNTIME_DIR, say) kept off the tool's output. Critical and fatal messages still go out.

#include <QGuiApplication>
#include <memory>

// One per process; argv0 must outlive it, as argv does.
std::unique_ptr<QGuiApplication> MakeHeadlessApplication(char* argv0);
