// SPDX-License-Identifier: MIT
#pragma once
// An export: a question file, or every test of a folder's catalogue, written out as a bank of
// another program.

#include "Converter.h"

namespace QuizConvert {

TRun ExportBank(const TOptions& options);

} // namespace QuizConvert
