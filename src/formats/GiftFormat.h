// SPDX-License-Identifier: MIT
#pragma once
// GIFT, the plain-text question format of learning platforms: questions separated by blank
// lines, answers in braces ("=" right, "~" wrong), "//" comment lines, "$CATEGORY:" lines.

#include <QByteArray>
#include <vector>

class TTextReader;

namespace Formats {

class TBank;
struct TBankTest;

// Reads the multiple-choice and true/false questions into the bank; reports the others.
// - "//" lines are comments; a blank line ends a question, which may run over several lines;
// - "::name::" is dropped; "[html]" texts lose their tags and entities, "[plain]",
//   "[markdown]" and "[moodle]" ones are kept as written;
// - escapes \~ \= \# \{ \} \: \\ and \n (a line break);
// - "=" marks the right answer, "~" a wrong one; a weight "%100%" after "~" marks a right one,
//   "%0%", a negative one or none a wrong one, any other (partial credit) leaves the question out;
//   feedback after "#" and "####" is dropped;
// - an answer block inside the sentence (missing word) leaves "_____" in its place;
// - {T}, {TRUE}, {F}, {FALSE} give the answers "Pravda" and "Nepravda";
// - "$CATEGORY: a/b/c" starts the test "c" ("//" in a name stands for "/").
// Numerical ({#...}), short-answer (only "="), matching ("->"), essay ({}) questions and text
// without answers are left out and reported.
void ReadGift(TTextReader& reader, TBank& bank);

// Writes each test as a category "$course$/top/TITLE", and its questions one to a line,
// escaped so that ReadGift gives back the same question lines.
void WriteGift(const std::vector<TBankTest>& tests, QByteArray& out);

} // namespace Formats
