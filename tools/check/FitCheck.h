// SPDX-License-Identifier: MIT
#pragma once
// Whether the texts of a question line fit their boxes in the window at its default width,
// measured in the window's fonts as the memos lay them out (TMemoFit, uLayout.h).

#include "CheckTexts.h"

#include "Graphics.h"
#include "uQuestions.h"

#include <optional>

namespace QuizCheck {

// The boxes of a question and its answers at the window's default width, in the fonts the
// window shows them in: the memos' font, the question's in bold.
struct BoxFonts {
    TMemoFit Answer;
    TMemoFit Question;
};

// The window's fonts; none without a QGuiApplication, which alone can measure text.
std::optional<BoxFonts> WindowFonts();
// The boxes in a given font of the window (the answers'; the question's is its bold form),
// for a program whose own font is not the window's.
BoxFonts BoxFontsOf(const QFont& font);

// One finding for a question line (line `line`) that names every text of it which the window
// shows with a scroll bar at its default width.
void CheckFit(const TQuestion& question, int line, const BoxFonts& fonts, FileReport& report);

} // namespace QuizCheck
