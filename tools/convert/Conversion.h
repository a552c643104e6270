// SPDX-License-Identifier: MIT
#pragma once
// A conversion: banks read, and their tests written into a program folder as question files
// and added to its catalogue; all of it, or nothing.

#include "Converter.h"

namespace QuizConvert {

TRun ConvertIntoFolder(const TOptions& options);

} // namespace QuizConvert
