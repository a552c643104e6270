// SPDX-License-Identifier: MIT
// .ods: see SpreadsheetFormats.h.
#include "SpreadsheetFormats.h"

#include "Bank.h"
#include "TableRows.h"
#include "XmlGuard.h"
#include "ZipArchive.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace Formats {

namespace {

// A repeat count of a row, a cell or spaces, by the attribute's name without its prefix
// ("table:number-rows-repeated"); 1 when it has none.
int repeats(const QXmlStreamReader& xml, const char* attribute)
{
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (IsXmlName(a.name(), attribute))
            return std::max(1, a.value().toInt());
    }
    return 1;
}

// The text of a cell as it shows: its paragraphs, one to a line; <text:s> as its spaces, a
// tab and a line break as blanks; notes (<office:annotation>) left out.
QByteArray cellText(QXmlStreamReader& xml)
{
    QByteArray text;
    int depth = 0;
    bool paragraph = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (IsXmlName(name, "annotation")) {
                xml.skipCurrentElement();
                continue;
            }
            ++depth;
            if (IsXmlName(name, "p") || IsXmlName(name, "h")) {
                if (paragraph)
                    text.append('\n');
                paragraph = true;
            } else if (IsXmlName(name, "s")) {
                text.append(QByteArray(std::min(repeats(xml, "c"), 1000), ' '));
            } else if (IsXmlName(name, "tab") || IsXmlName(name, "line-break")) {
                text.append(' ');
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 0)
                break;
        } else if (token == QXmlStreamReader::Characters) {
            text.append(xml.text().toUtf8());
        }
    }
    return text;
}

class OdsReader {
public:
    explicit OdsReader(TBank& bank) : FBank(bank), FRows(bank) { }

    void Read(QIODevice& input)
    {
        TZipArchive zip(input);
        if (!zip.Open(FBank))
            return;
        QByteArray bytes;
        if (!zip.ReadPart(QStringLiteral("content.xml"), bytes, FBank))
            return;
        TXmlBytes document(bytes);
        QXmlStreamReader xml(document.Device());
        TXmlGuard guard(xml, FBank);
        if (guard.ReadDocumentElement()) {
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && IsXmlName(xml.name(), "table")) {
                    ReadTable(xml);
                    break; // the first sheet only
                }
            }
        }
        guard.Finish();
    }

private:
    void ReadTable(QXmlStreamReader& xml)
    {
        int line = 0;
        int depth = 0;
        while (!xml.atEnd() && !FBank.Stopped()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && depth-- == 0)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (!IsXmlName(xml.name(), "table-row")) {
                // Rows stand in groups and headers too (table:table-row-group, table-header-rows).
                ++depth;
                continue;
            }
            const int count = repeats(xml, "number-rows-repeated");
            ReadRow(xml);
            // A repeated row with text is read again (up to a bound); empty ones only count.
            for (int i = 0; i < std::min(count, 100); ++i)
                FRow.AddTo(FRows, ++line);
            line += std::max(0, count - 100);
        }
    }

    void ReadRow(QXmlStreamReader& xml)
    {
        FRow.Clear();
        int column = 0;
        while (xml.readNextStartElement()) {
            if (!IsXmlName(xml.name(), "table-cell") && !IsXmlName(xml.name(), "covered-table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            const int count = repeats(xml, "number-columns-repeated");
            const QByteArray text = cellText(xml);
            for (int i = 0; i < count && column < TSheetRow::MaxColumns; ++i) {
                if (!text.isEmpty())
                    FRow.Put(column, text);
                ++column;
            }
            if (column >= TSheetRow::MaxColumns)
                column = TSheetRow::MaxColumns;
        }
    }

    TBank& FBank;
    TTableRows FRows;
    TSheetRow FRow;
};

} // namespace

void ReadOds(QIODevice& input, TBank& bank)
{
    OdsReader(bank).Read(input);
}

} // namespace Formats
