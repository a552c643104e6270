// SPDX-License-Identifier: MIT
#pragma once
// The rules of a table of questions, whatever file holds it (CSV and TSV, a spreadsheet's
// first sheet): a row is a question, its first cell the text, the second the right answer and
// up to four wrong ones after it; empty cells do not count, and a row of nothing but empty
// cells is none. A first row whose first cell is "Otázka" or "Question" (in any case) is a
// header. A header that names, after its second column, a column of the right answer
// ("Správná…", "Correct…", "Right…") makes the table a quiz template: the answers are in the
// columns the header names so ("Odpověď…", "Answer…", "Možnost…", "Option…", "Choice…"; the
// first cell may then go on, as "Question - max 120 characters"), and that column holds the
// number of the right one (1: the first answer column); other columns are not read.

#include "Bank.h"

#include <QByteArray>
#include <vector>

namespace Formats {

class TTableRows {
public:
    explicit TTableRows(TBank& bank) : FBank(bank) { }

    // The row in the draft: its text the first cell, its answers the other cells in the order
    // of their columns (empty ones included), the first of them marked right.
    void Add(TDraft& draft, int line);

private:
    bool ReadHeader(const TDraft& draft);
    void AddTemplateRow(const TDraft& draft, int line);

    TBank& FBank;
    bool FSeenRow = false;
    // A quiz template: the draft's answers that are answers, and the one with the number.
    std::vector<int> FAnswerColumns;
    int FNumberColumn = -1;
    std::vector<TDraft> FTemplateDraft; // the draft a template row is rebuilt in (one, once needed)
};

// A row as a spreadsheet gives it, cell by cell with its column, for TTableRows.
class TSheetRow {
public:
    // The columns read: the question, its answers, and room for a template's other columns.
    static constexpr int MaxColumns = 32;

    void Clear() { FCount = 0; }
    // The cell's text in its column (0: the first); a column from MaxColumns on is not read.
    void Put(int column, QByteArrayView text);
    void AddTo(TTableRows& rows, int line);

private:
    std::vector<QByteArray> FCells; // the memory kept from row to row
    int FCount = 0;                 // the columns up to the last cell put
    TDraft FDraft;
};

} // namespace Formats
