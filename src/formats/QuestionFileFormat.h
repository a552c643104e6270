// SPDX-License-Identifier: MIT
#pragma once
// The trainer's own question files as a bank: read for export to other formats, written as
// the result of a conversion.

#include <QByteArray>

class TTextReader;

namespace Formats {

class TBank;
struct TBankTest;

// Reads a question file as the trainer loads it (TTextReader, ReadQuestionLine), every
// question of it (not only the first MaxQuestions), into the bank's current test. Each text is
// taken as the trainer shows it (UTF-8, or Windows-1250 when it is no valid UTF-8) and cleaned
// as any other bank's; the answers are the non-empty ones of the line, the first the right one.
// A line whose right answer is empty, or that has no wrong answer, is left out and reported.
void ReadQuestionFile(TTextReader& reader, TBank& bank);

// The question lines of a test in Windows-1250. False when a text has a character the code
// page cannot hold: index is then the question's place in the test (0-based) and unmapped the
// character.
bool LinesAsWindows1250(const TBankTest& test, QByteArray& out, int* index, char32_t* unmapped);

} // namespace Formats
