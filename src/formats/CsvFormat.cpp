// SPDX-License-Identifier: MIT
#include "CsvFormat.h"

#include "Bank.h"
#include "BankLines.h"
#include "TableRows.h"
#include "TextCleanup.h"
#include "TextFiles.h"
#include "TextRules.h"

#include <QString>
#include <cstring>

namespace Formats {

namespace {

// The delimiter of the first line: the first of tab, ";" and "," outside quotes.
char findDelimiter(QByteArrayView line)
{
    bool quoted = false;
    bool tab = false, semicolon = false, comma = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted) {
            tab = tab || c == '\t';
            semicolon = semicolon || c == ';';
            comma = comma || c == ',';
        }
    }
    return tab ? '\t' : semicolon ? ';' : comma ? ',' : ';';
}

// The first c in [p, end), or end.
const char* findByte(const char* p, const char* end, char c)
{
    if (p == end)
        return end;
    const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return found ? static_cast<const char*>(found) : end;
}

// A cell as it is read: a view of the line while it is one piece of it, which most cells are;
// pieces put together (a doubled quote, a line break inside quotes) go into its buffer.
struct Cell {
    QByteArrayView View;
    QByteArray Buffer;
    bool InBuffer = false;

    QByteArrayView Text() const { return InBuffer ? QByteArrayView(Buffer) : View; }
    void Clear()
    {
        View = QByteArrayView();
        InBuffer = false;
    }
    void Append(QByteArrayView piece)
    {
        if (piece.isEmpty())
            return;
        if (!InBuffer && View.isEmpty()) {
            View = piece;
            return;
        }
        Keep();
        Buffer.append(piece);
    }
    // Copies the view into the buffer: the line it shows is about to go.
    void Keep()
    {
        if (InBuffer)
            return;
        Buffer.resize(0);
        Buffer.append(View);
        InBuffer = true;
    }
};

class CsvReader {
public:
    explicit CsvReader(TBank& bank) : FBank(bank), FRows(bank) { }

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (!FBank.Stopped() && lines.Next(line)) {
            if (FDelimiter == 0)
                FDelimiter = findDelimiter(line);
            if (!FInQuotes) {
                FLine = lines.LineNo();
                if (SplitPlainRecord(line))
                    continue;
                FCells = 0;
                NewCell();
            } else {
                CurrentCell().Append("\n");
            }
            Parse(line);
            if (!FInQuotes) {
                EndRecord();
            } else { // the record goes on in the next line, which takes the place of this one
                for (int i = 0; i < FCells; ++i)
                    FCellTexts[static_cast<std::size_t>(i)].Keep();
            }
        }
        if (FInQuotes)
            EndRecord();
    }

private:
    Cell& CurrentCell() { return FCellTexts[static_cast<std::size_t>(FCells - 1)]; }
    QByteArrayView CellText(int i) const { return FCellTexts[static_cast<std::size_t>(i)].Text(); }

    // A record on one line whose cells start with no quote, as nearly all are: its cells are
    // the views between the delimiters, split straight into the draft and added. False, with
    // nothing done, for a line with a quoted cell.
    bool SplitPlainRecord(QByteArrayView line)
    {
        switch (FDelimiter) {
        case '\t':
            return SplitPlainRecord<'\t'>(line);
        case ',':
            return SplitPlainRecord<','>(line);
        default:
            return SplitPlainRecord<';'>(line);
        }
    }

    template <char Delimiter>
    bool SplitPlainRecord(QByteArrayView line)
    {
        const char* p = line.data();
        const char* const end = p + line.size();
        for (int cells = 0;; ++cells) {
            if (p != end && *p == '"')
                return false;
            // The cell's end, and on the way whether it is clean as it stands.
            const char* delimiter = FindCleanupByte<Delimiter>(p, end);
            bool clean = delimiter == end || *delimiter == Delimiter;
            if (!clean)
                delimiter = findByte(delimiter, end, Delimiter);
            const QByteArrayView cell(p, delimiter);
            clean = clean && HasCleanEnds(cell);
            if (cells == 0) {
                FDraft.Clear();
                FDraft.SetText(cell, clean);
            } else {
                FDraft.AddAnswer(cell, cells == 1, clean);
            }
            if (delimiter == end)
                break;
            p = delimiter + 1;
        }
        AddRecord();
        return true;
    }

    void NewCell()
    {
        if (static_cast<std::size_t>(FCells) == FCellTexts.size())
            FCellTexts.emplace_back();
        FCellTexts[static_cast<std::size_t>(FCells++)].Clear();
        FAtCellStart = true;
    }

    void Parse(QByteArrayView line)
    {
        const char* p = line.data();
        const char* end = p + line.size();
        while (p != end) {
            if (FInQuotes) {
                const char* quote = findByte(p, end, '"');
                if (quote == end) {
                    CurrentCell().Append(QByteArrayView(p, end));
                    return;
                }
                // A doubled quote stands for one: the piece runs up to the first of the two.
                const bool doubled = quote + 1 != end && quote[1] == '"';
                CurrentCell().Append(QByteArrayView(p, doubled ? quote + 1 : quote));
                if (doubled) {
                    p = quote + 2;
                } else {
                    FInQuotes = false;
                    p = quote + 1;
                }
                continue;
            }
            if (FAtCellStart && *p == '"') {
                FInQuotes = true;
                FAtCellStart = false;
                ++p;
                continue;
            }
            FAtCellStart = false;
            const char* delimiter = findByte(p, end, FDelimiter);
            if (delimiter == end) {
                CurrentCell().Append(QByteArrayView(p, end));
                return;
            }
            CurrentCell().Append(QByteArrayView(p, delimiter));
            NewCell();
            p = delimiter + 1;
        }
    }

    void EndRecord()
    {
        FInQuotes = false;
        FDraft.Clear();
        FDraft.SetText(CellText(0));
        for (int i = 1; i < FCells; ++i)
            FDraft.AddAnswer(CellText(i), i == 1);
        AddRecord();
    }

    void AddRecord() { FRows.Add(FDraft, FLine); }

    TBank& FBank;
    TTableRows FRows;
    TDraft FDraft;
    std::vector<Cell> FCellTexts;
    int FCells = 0;
    char FDelimiter = 0;
    bool FInQuotes = false;
    bool FAtCellStart = true;
    int FLine = 0;
};

void appendCell(QByteArrayView text, QByteArray& out)
{
    if (!text.contains('"')) {
        out.append(text);
        return;
    }
    out.append('"');
    for (const char c : text) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

} // namespace

void ReadCsv(TTextReader& reader, TBank& bank)
{
    CsvReader(bank).Read(reader);
}

void WriteCsv(const std::vector<TBankTest>& tests, QByteArray& out)
{
    out.append("\xEF\xBB\xBF"
               "Otázka;Správná odpověď;Chybná odpověď 1;Chybná odpověď 2;Chybná odpověď 3;"
               "Chybná odpověď 4\r\n");
    for (const TBankTest& test : tests) {
        ForEachQuestion(test, [&out](const TBankQuestion& q, int) {
            appendCell(q.Text, out);
            for (int k = 0; k < q.AnswerCount; ++k) {
                out.append(';');
                appendCell(q.Answers[k], out);
            }
            out.append("\r\n");
        });
    }
}

} // namespace Formats
