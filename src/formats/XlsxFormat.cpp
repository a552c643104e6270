// SPDX-License-Identifier: MIT
// .xlsx: see SpreadsheetFormats.h.
#include "SpreadsheetFormats.h"

#include "Bank.h"
#include "TableRows.h"
#include "TrueFalse.h"
#include "XmlGuard.h"
#include "ZipArchive.h"

#include <QXmlStreamReader>

namespace Formats {

namespace {

// The column of a cell reference ("C12": 2), -1 when it has none.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i] >= QLatin1Char('A') && reference[i] <= QLatin1Char('Z'); ++i) {
        column = column * 26 + (reference[i].unicode() - 'A' + 1);
        if (column > TSheetRow::MaxColumns)
            return TSheetRow::MaxColumns;
    }
    return i == 0 ? -1 : column - 1;
}

// The text of the element in hand: its <t> elements, in runs or not, to its end.
QByteArray textOf(QXmlStreamReader& xml)
{
    QByteArray text;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (IsXmlName(xml.name(), "t")) {
                text.append(xml.readElementText().toUtf8());
                --depth;
            } else if (IsXmlName(xml.name(), "rPh")) { // a phonetic reading, no part of the text
                xml.skipCurrentElement();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement && depth-- == 0) {
            break;
        }
    }
    return text;
}

class XlsxReader {
public:
    explicit XlsxReader(TBank& bank) : FBank(bank), FRows(bank) { }

    void Read(QIODevice& input)
    {
        TZipArchive zip(input);
        if (!zip.Open(FBank))
            return;
        const QString sheet = FirstSheet(zip);
        if (FBank.Stopped())
            return;
        const int strings = zip.Find(QStringLiteral("xl/sharedStrings.xml"));
        if (strings >= 0 && !ReadSharedStrings(zip, strings))
            return;
        QByteArray bytes;
        if (!zip.ReadPart(sheet, bytes, FBank))
            return;
        FBank.SetPart({}); // a row's number is its line
        ReadSheet(bytes);
    }

private:
    // The member of the workbook's first sheet; xl/worksheets/sheet1.xml when the workbook
    // does not say.
    QString FirstSheet(TZipArchive& zip)
    {
        const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
        const int workbook = zip.Find(QStringLiteral("xl/workbook.xml"));
        const int relations = zip.Find(QStringLiteral("xl/_rels/workbook.xml.rels"));
        if (workbook < 0 || relations < 0)
            return fallback;
        QByteArray bytes;
        if (!zip.Read(workbook, bytes, FBank))
            return {};
        QString id;
        {
            TXmlBytes document(bytes);
            QXmlStreamReader xml(document.Device());
            TXmlGuard guard(xml, FBank);
            if (guard.ReadDocumentElement()) {
                while (!xml.atEnd() && id.isEmpty()) {
                    if (xml.readNext() == QXmlStreamReader::StartElement && IsXmlName(xml.name(), "sheet")) {
                        for (const QXmlStreamAttribute& a : xml.attributes()) {
                            if (IsXmlName(a.name(), "id"))
                                id = a.value().toString();
                        }
                    }
                }
            }
            guard.Finish();
        }
        if (id.isEmpty() || !zip.Read(relations, bytes, FBank))
            return FBank.Stopped() ? QString() : fallback;
        TXmlBytes document(bytes);
        QXmlStreamReader xml(document.Device());
        TXmlGuard guard(xml, FBank);
        QString target;
        if (guard.ReadDocumentElement()) {
            while (!xml.atEnd() && target.isEmpty()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && IsXmlName(xml.name(), "Relationship") &&
                    xml.attributes().value(QLatin1String("Id")) == id)
                    target = xml.attributes().value(QLatin1String("Target")).toString();
            }
        }
        guard.Finish();
        if (target.isEmpty())
            return fallback;
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }

    bool ReadSharedStrings(TZipArchive& zip, int member)
    {
        QByteArray bytes;
        if (!zip.Read(member, bytes, FBank))
            return false;
        FBank.SetPart(zip.Names()[static_cast<std::size_t>(member)]);
        TXmlBytes document(bytes);
        QXmlStreamReader xml(document.Device());
        TXmlGuard guard(xml, FBank);
        if (guard.ReadDocumentElement()) {
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && IsXmlName(xml.name(), "si")) {
                    FStrings.append(textOf(xml));
                    FStringEnds.push_back(FStrings.size());
                }
            }
        }
        guard.Finish();
        return !FBank.Stopped();
    }

    void ReadSheet(const QByteArray& bytes)
    {
        TXmlBytes document(bytes);
        QXmlStreamReader xml(document.Device());
        TXmlGuard guard(xml, FBank);
        if (guard.ReadDocumentElement()) {
            int line = 0;
            while (!xml.atEnd() && !FBank.Stopped()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || !IsXmlName(xml.name(), "row"))
                    continue;
                const int number = xml.attributes().value(QLatin1String("r")).toInt();
                line = number > line ? number : line + 1;
                ReadRow(xml);
                FRow.AddTo(FRows, line);
            }
        }
        guard.Finish();
    }

    void ReadRow(QXmlStreamReader& xml)
    {
        FRow.Clear();
        int next = 0; // the column of a cell without a reference
        while (xml.readNextStartElement()) {
            if (!IsXmlName(xml.name(), "c")) {
                xml.skipCurrentElement();
                continue;
            }
            const int given = columnOf(xml.attributes().value(QLatin1String("r")));
            const int column = given >= 0 ? given : next;
            next = column + 1;
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QByteArray value;
            QByteArray inlineText;
            while (xml.readNextStartElement()) {
                if (IsXmlName(xml.name(), "v"))
                    value = xml.readElementText().toUtf8();
                else if (IsXmlName(xml.name(), "is"))
                    inlineText = textOf(xml);
                else
                    xml.skipCurrentElement();
            }
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qsizetype index = value.trimmed().toLongLong(&ok);
                if (ok && index >= 0 && index < static_cast<qsizetype>(FStringEnds.size()))
                    FRow.Put(column, SharedString(static_cast<std::size_t>(index)));
            } else if (type == QLatin1String("inlineStr")) {
                FRow.Put(column, inlineText);
            } else if (type == QLatin1String("b")) {
                FRow.Put(column, value.trimmed() == "1" ? TrueAnswer : FalseAnswer);
            } else {
                FRow.Put(column, value);
            }
        }
    }

    TBank& FBank;
    TTableRows FRows;
    TSheetRow FRow;
    QByteArrayView SharedString(std::size_t i) const
    {
        const qsizetype start = i == 0 ? 0 : FStringEnds[i - 1];
        return QByteArrayView(FStrings).sliced(start, FStringEnds[i] - start);
    }

    // The shared strings one after another, and where each ends: one allocation for them all.
    QByteArray FStrings;
    std::vector<qsizetype> FStringEnds;
};

} // namespace

void ReadXlsx(QIODevice& input, TBank& bank)
{
    XlsxReader(bank).Read(input);
}

} // namespace Formats
