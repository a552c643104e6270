// SPDX-License-Identifier: MIT
#include "formats/CsvFormat.h"

#include "formats/BankInput.h"
#include "platform/TextFiles.h"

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

bool isHeaderCell(const QByteArray& cell)
{
    const QString text = QString::fromUtf8(cell).trimmed();
    return text.compare(QStringLiteral("Otázka"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("Question"), Qt::CaseInsensitive) == 0;
}

class CsvReader {
public:
    explicit CsvReader(TBank& bank) : FBank(bank) {}

    void Read(TTextReader& reader)
    {
        TBankLines lines(reader, FBank);
        QByteArrayView line;
        while (lines.Next(line)) {
            if (FDelimiter == 0)
                FDelimiter = findDelimiter(line);
            if (!FInQuotes) {
                FLine = lines.LineNo();
                FCells = 0;
                NewCell();
            } else {
                Cell().append('\n');
            }
            Parse(line);
            if (!FInQuotes)
                EndRecord();
        }
        if (FInQuotes)
            EndRecord();
    }

private:
    QByteArray& Cell() { return FCellTexts[static_cast<std::size_t>(FCells - 1)]; }

    void NewCell()
    {
        if (static_cast<std::size_t>(FCells) == FCellTexts.size())
            FCellTexts.emplace_back();
        FCellTexts[static_cast<std::size_t>(FCells++)].resize(0);
        FAtCellStart = true;
    }

    void Parse(QByteArrayView line)
    {
        const char* p = line.data();
        const char* end = p + line.size();
        while (p != end) {
            if (FInQuotes) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
                if (!quote) {
                    Cell().append(p, end - p);
                    return;
                }
                Cell().append(p, quote - p);
                if (quote + 1 != end && quote[1] == '"') {
                    Cell().append('"');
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
            const auto* delimiter = static_cast<const char*>(std::memchr(p, FDelimiter, std::size_t(end - p)));
            if (!delimiter) {
                Cell().append(p, end - p);
                return;
            }
            Cell().append(p, delimiter - p);
            NewCell();
            p = delimiter + 1;
        }
    }

    void EndRecord()
    {
        FInQuotes = false;
        bool empty = true;
        for (int i = 0; i < FCells && empty; ++i)
            empty = IsBlankLine(FCellTexts[static_cast<std::size_t>(i)]);
        if (empty)
            return;
        const bool first = !FSeenRecord;
        FSeenRecord = true;
        if (first && isHeaderCell(FCellTexts[0]))
            return;
        // The cells' buffers change places with the draft's: nothing is copied.
        FDraft.Clear();
        std::swap(FDraft.Text, FCellTexts[0]);
        for (int i = 1; i < FCells; ++i)
            std::swap(FDraft.AddAnswer(i == 1), FCellTexts[static_cast<std::size_t>(i)]);
        FBank.Add(FDraft, FLine);
    }

    TBank& FBank;
    TDraft FDraft;
    std::vector<QByteArray> FCellTexts;
    int FCells = 0;
    char FDelimiter = 0;
    bool FInQuotes = false;
    bool FAtCellStart = true;
    bool FSeenRecord = false;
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
    out.append("\xEF\xBB\xBF" "Otázka;Správná odpověď;Chybná odpověď 1;Chybná odpověď 2;Chybná odpověď 3;"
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
