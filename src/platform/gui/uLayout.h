// SPDX-License-Identifier: MIT
#pragma once
// The sizes of the window's text boxes at the window's design width, in pixels of a 96-dpi
// layout: the window's layout places the boxes with them, and the checker for authors warns
// of a question or answer whose text does not fit its box at that width.

#include <QSize>

inline constexpr QSize QuestionBoxSize{512, 33};
inline constexpr QSize AnswerBoxSize{468, 33};
