// SPDX-License-Identifier: MIT
#include "TableRows.h"

#include "Bank.h"
#include "TextRules.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace Formats {

namespace {

// Turns table rows into questions for the bank. TSheetRow gathers cells by column and hands them
// as one draft to TTableRows::Add, which drops blank rows and tests the first remaining one as a
// header. Later rows go to the bank unchanged, or are rebuilt by AddTemplateRow when the header
// set FNumberColumn. Column numbers kept from the header count the draft's answers, so 0 is the
// table's second column. Clear must come between two sheet rows, since Put appends to a cell
// already filled.
QString cellName(QByteArrayView cell)
{
    return QString::fromUtf8(Trimmed(cell)).toLower();
}

bool namesAny(const QString& name, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (name.startsWith(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

bool isQuestionName(const QString& name, bool exact)
{
    for (const char* word : {"otázka", "question"}) {
        if (exact ? name == QString::fromUtf8(word) : name.startsWith(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

bool namesRight(const QString& name)
{
    return namesAny(name, {"správn", "correct", "right"});
}

bool namesAnswer(const QString& name)
{
    return namesAny(name, {"odpověď", "odpoved", "answer", "možnost", "moznost", "option", "choice"});
}

} // namespace

// A first row that names its columns: a plain header, or a quiz template's.
bool TTableRows::ReadHeader(const TDraft& draft)
{
    const QString first = cellName(draft.Text());
    if (!isQuestionName(first, false))
        return false;
    int number = -1;
    std::vector<int> answers;
    for (int i = 0; i < draft.AnswerCount(); ++i) {
        const QString name = cellName(draft.Answer(i));
        if (namesRight(name)) {
            // Leaving the loop here keeps number at -1, so the table cannot become a template.
            if (i == 0)
                break; // the right answer itself in the second column: the plain layout
            if (number < 0)
                number = i;
        } else if (namesAnswer(name)) {
            answers.push_back(i);
        }
    }
    // The header "Question, Answer 1, Answer 2, Correct" gives number 2 and answer columns 0 and
    // 1.
    if (number > 0 && !answers.empty()) {
        FNumberColumn = number;
        FAnswerColumns = answers;
        return true;
    }
    // A plain header must be the bare word, or a first question such as "Question marks end what?"
    // would be lost.
    return isQuestionName(first, true);
}

void TTableRows::Add(TDraft& draft, int line)
{
    bool empty = Trimmed(draft.Text()).isEmpty();
    for (int i = 0; i < draft.AnswerCount() && empty; ++i)
        empty = Trimmed(draft.Answer(i)).isEmpty();
    if (empty)
        return;
    const bool first = !FSeenRow;
    // Set before the header test, so a later row that reads "Question" is kept as data.
    FSeenRow = true;
    if (first && ReadHeader(draft))
        return;
    if (FNumberColumn < 0)
        FBank.Add(draft, line);
    else
        AddTemplateRow(draft, line);
}

// The row of a quiz template: the answers of its answer columns, the right one by its number.
void TTableRows::AddTemplateRow(const TDraft& draft, int line)
{
    const QByteArrayView cell =
        FNumberColumn < draft.AnswerCount() ? Trimmed(draft.Answer(FNumberColumn)) : QByteArrayView();
    const QList<QByteArray> numbers = cell.toByteArray().replace(';', ',').replace(' ', ',').split(',');
    if (std::count_if(numbers.begin(), numbers.end(), [](const QByteArray& n) { return !n.isEmpty(); }) > 1) {
        FBank.Skip(line, TReason::SeveralRight, draft.Text());
        return;
    }
    bool ok = false;
    const double value = cell.toByteArray().toDouble(&ok);
    // "2" and "2.0" give 2; "2.5", "0" or a word gives 0, which marks no answer right. The range
    // is tested before the cast, so a huge number never reaches it.
    const int right = ok && value >= 1 && value <= MaxAnswers && value == static_cast<int>(value) ? int(value) : 0;
    if (FTemplateDraft.empty())
        FTemplateDraft.emplace_back();
    TDraft& row = FTemplateDraft.front();
    row.Clear();
    row.SetText(draft.Text());
    for (std::size_t k = 0; k < FAnswerColumns.size(); ++k) {
        const int column = FAnswerColumns[k];
        if (column < draft.AnswerCount())
            row.AddAnswer(draft.Answer(column), static_cast<int>(k) + 1 == right);
    }
    FBank.Add(row, line);
}

void TSheetRow::Put(int column, QByteArrayView text)
{
    if (column < 0 || column >= MaxColumns)
        return;
    if (FCells.size() <= static_cast<std::size_t>(column))
        FCells.resize(static_cast<std::size_t>(column) + 1);
    // Cells keep text from earlier rows, so those newly reached are emptied: with FCount 1, a Put
    // in column 3 clears 1 to 3.
    for (int i = FCount; i <= column; ++i) // the columns skipped are empty
        FCells[static_cast<std::size_t>(i)].resize(0);
    FCells[static_cast<std::size_t>(column)].append(text);
    FCount = std::max(FCount, column + 1);
}

void TSheetRow::AddTo(TTableRows& rows, int line)
{
    if (FCount == 0)
        return;
    FDraft.Clear();
    FDraft.SetText(FCells[0]);
    for (int i = 1; i < FCount; ++i)
        FDraft.AddAnswer(FCells[static_cast<std::size_t>(i)], i == 1);
    rows.Add(FDraft, line);
}

} // namespace Formats
