// SPDX-License-Identifier: MIT
#pragma once
// Aiken: a question on one line, its options "A." or "A)" (a space after it or not), then
// "ANSWER: X".

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class TTextReader;

namespace Formats {

class TBank;
struct TBankTest;

// The letter of an option line ("A. text", "B) text", "C)text": a capital, "." or ")", and
// more), or 0.
char AikenOptionLetter(QByteArrayView line);

// Reads the questions into the bank. The first line of a question is its text, whatever it
// looks like (further lines before the first option go on with it); an "ANSWER:" line ends the
// question, and so does a blank line or a line that is no option after the options. A question
// without an ANSWER line, or whose ANSWER names no option (or several), is left out and
// reported.
void ReadAiken(TTextReader& reader, TBank& bank);

// Writes each question on one line, the right answer as A, then "ANSWER: A" and a blank line.
// Aiken has no categories: the tests follow one another.
void WriteAiken(const std::vector<TBankTest>& tests, QByteArray& out);

} // namespace Formats
