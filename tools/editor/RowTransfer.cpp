// SPDX-License-Identifier: MIT
#include "RowTransfer.h"

#include "TextCodec.h"
#include "TextRules.h"
#include "uQuestions.h"

#include <QMimeData>
#include <algorithm>

namespace QuizEditor {

namespace {

// A row without cells is blank too, since all_of holds for an empty range.
bool isBlank(const Row& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

// A question line's fields, as the trainer cuts them.
Row fieldsOfLine(QByteArrayView line)
{
    // The body runs at least once, so an empty line gives a row of one field, which isBlank then
    // drops. CutField takes each field off the front of line, and the loop ends when nothing is
    // left.
    Row row;
    do
        row.push_back(ToDisplay(CutField(line)));
    while (!line.isEmpty());
    return row;
}

// A cell for a spreadsheet: in quotes, its quotes doubled, when it holds a tab, a quote or a
// line break.
QString tabCell(const QString& cell)
{
    if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')))
        return cell;
    // The copy is needed because replace works in place. A cell holding 5" pipe goes out as "5""
    // pipe".
    return QLatin1Char('"') + QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// Builds both forms in one pass over the rows. The caller gets a new object without an owner and
// must hand it on or delete it.
QMimeData* RowsToMime(const std::vector<Row>& rows)
{
    QString text;
    QByteArray lines;
    for (const Row& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << tabCell(cell);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        // Empty fields at the end are left off the question line, those in between are kept: Q, a,
        // empty, empty gives Q;a, while Q, empty, b gives Q;;b. The tab-separated text keeps them
        // all.
        std::size_t last = row.size();
        while (last > 0 && row[last - 1].isEmpty())
            --last;
        for (std::size_t k = 0; k < last; ++k)
            lines += (k > 0 ? ";" : "") + row[k].toUtf8();
        lines += "\r\n";
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(QString::fromLatin1(QuestionLinesType), lines);
    return mime;
}

// Reads the text in one pass with two states: quoted, while inside a cell's quotes, and
// cellStarted, once the cell has had its first character or opening quote.
std::vector<Row> RowsFromTabSeparated(const QString& text)
{
    std::vector<Row> rows;
    Row row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        row.push_back(cell);
        cell.clear();
        cellStarted = false;
    };
    // Ends the last cell first, as no tab follows it. The row is cleared even when it was blank
    // and not kept.
    const auto endRow = [&] {
        endCell();
        if (!isBlank(row))
            rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Must be tested before the single quote below: two quotes inside a quoted cell are
            // one quote of its text, and the second is skipped.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && !cellStarted) {
            // A quote opens a quoted cell only at the cell's start, so 5" in the middle of a text
            // stays as it is. Tabs and line breaks up to the closing quote belong to the cell.
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char('\t')) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF, CR alone and LF alone each end one row.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // A last row without a line break still counts, also when its quote was never closed. After a
    // final line break all three tests are false, so no extra row arises.
    if (cellStarted || !cell.isEmpty() || !row.empty())
        endRow();
    return rows;
}

std::vector<Row> RowsFromMime(const QMimeData& mime)
{
    std::vector<Row> rows;
    const QString type = QString::fromLatin1(QuestionLinesType);
    // The editor's own type wins over the text when both are there, and its result is returned
    // even if it is empty.
    if (mime.hasFormat(type)) {
        const QByteArray lines = mime.data(type);
        for (qsizetype at = 0; at < lines.size();) {
            const TLineSpan span = LineFrom(lines, at);
            const Row row = fieldsOfLine(QByteArrayView(lines).sliced(at, span.End - at));
            if (!isBlank(row))
                rows.push_back(row);
            at = span.Next;
        }
        return rows;
    }
    const QString text = mime.text();
    // One tab anywhere makes the whole text a table. A single column copied from a spreadsheet has
    // none, so its lines are read as question lines.
    if (text.contains(QLatin1Char('\t')))
        return RowsFromTabSeparated(text);
    // The cutting works on bytes, so the text takes the same path as the editor's own lines: at
    // moves on by span.Next, and the line itself stops at span.End.
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype at = 0; at < utf8.size();) {
        const TLineSpan span = LineFrom(utf8, at);
        const Row row = fieldsOfLine(QByteArrayView(utf8).sliced(at, span.End - at));
        if (!isBlank(row))
            rows.push_back(row);
        at = span.Next;
    }
    return rows;
}

} // namespace QuizEditor
