// SPDX-License-Identifier: MIT
#pragma once
// A true/false question as the trainer asks it: the answers "Pravda" and "Nepravda", the right
// one first.

#include "Bank.h"

namespace Formats {

inline constexpr char TrueAnswer[] = "Pravda";
inline constexpr char FalseAnswer[] = "Nepravda";

inline void AddTrueFalse(TDraft& draft, bool statementIsTrue)
{
    draft.AddAnswer(TrueAnswer, statementIsTrue);
    draft.AddAnswer(FalseAnswer, !statementIsTrue);
}

} // namespace Formats
