// SPDX-License-Identifier: MIT
#pragma once
// Spreadsheet tables saved as CSV or TSV: one question to a row, the question, its right answer
// and up to four wrong ones in the columns.

#include <QByteArray>
#include <vector>

class TTextReader;

namespace Formats {

class TBank;
struct TBankTest;

// Reads the rows into the bank, as a table's rows are read (TTableRows: empty cells ignored,
// a header, a quiz template). Quoting as RFC 4180 has it (a field in double quotes may hold
// the delimiter, line breaks and doubled quotes). The delimiter is the first of tab, ";" and ","
// that the first line holds outside quotes.
void ReadCsv(TTextReader& reader, TBank& bank);

// Writes a header row and one row per question, ";" between the cells, CR LF line ends,
// a field with a double quote in quotes; the UTF-8 mark first, by which spreadsheets know the
// encoding. CSV has no categories: the tests follow one another.
void WriteCsv(const std::vector<TBankTest>& tests, QByteArray& out);

} // namespace Formats
