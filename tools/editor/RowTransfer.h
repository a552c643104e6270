// SPDX-License-Identifier: MIT
#pragma once
// Rows on the clipboard: as question lines (the trainer's own format, for pasting into another
// test) and as tab-separated text (for a spreadsheet), so that rows copied from a spreadsheet
// arrive as questions too: each row of cells a question, its right answer and the wrong ones.

#include <QByteArray>
#include <QString>
#include <vector>

class QMimeData;

namespace QuizEditor {

// A row: its fields as shown, the question first.
using Row = std::vector<QString>;

// The clipboard's type for question lines (UTF-8, each ended by CR LF).
inline constexpr char QuestionLinesType[] = "application/x-quiz-question-lines";

// Rows as the clipboard takes them: question lines and tab-separated text.
QMimeData* RowsToMime(const std::vector<Row>& rows);

// The rows on the clipboard: its question lines, or its text read as tab-separated cells
// (with a spreadsheet's quotes around a cell that holds a tab, a quote or a line break), or, in
// a text without tabs, each line a question line. Blank lines are no rows.
std::vector<Row> RowsFromMime(const QMimeData& mime);

// Tab-separated text read into rows of cells.
std::vector<Row> RowsFromTabSeparated(const QString& text);

} // namespace QuizEditor
