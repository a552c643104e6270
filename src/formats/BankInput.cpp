// SPDX-License-Identifier: MIT
#include "formats/BankInput.h"

#include "formats/AikenFormat.h"
#include "platform/TextCodec.h"
#include "platform/TextFiles.h"

#include <QStringDecoder>
#include <limits>

namespace Formats {

std::optional<TFormat> FormatFromName(QByteArrayView fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype slash = fileName.lastIndexOf('/');
    if (dot < 0 || dot < slash)
        return std::nullopt;
    const QByteArray extension = fileName.sliced(dot + 1).toByteArray().toLower();
    if (extension == "gift")
        return TFormat::Gift;
    if (extension == "xml")
        return TFormat::MoodleXml;
    if (extension == "csv" || extension == "tsv")
        return TFormat::Csv;
    return std::nullopt;
}

bool IsBlankLine(QByteArrayView line)
{
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}

QByteArrayView Trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && static_cast<unsigned char>(s.front()) <= 32)
        s = s.sliced(1);
    while (!s.isEmpty() && static_cast<unsigned char>(s.back()) <= 32)
        s.chop(1);
    return s;
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && qstrnicmp(text.data(), prefix.size(), prefix.data(), prefix.size()) == 0;
}

std::optional<TFormat> FormatFromContent(QByteArrayView head)
{
    QByteArray converted; // a UTF-16 text, looked at in UTF-8
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(head.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        converted = QString(decoder.decode(head.sliced(2))).toUtf8();
        head = converted;
    }
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    const QByteArrayView start = Trimmed(head.first(std::min<qsizetype>(head.size(), 200)));
    if (start.startsWith("<?xml") || start.startsWith("<quiz"))
        return TFormat::MoodleXml;
    // Line by line: an Aiken answer line after an option, a GIFT category or answer block.
    bool option = false;
    bool gift = false;
    QByteArrayView first;
    QByteArrayView rest = head;
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n')
            ++end;
        const QByteArrayView line = Trimmed(rest.first(end));
        rest = rest.sliced(end < rest.size() ? end + 1 : end);
        if (line.isEmpty())
            continue;
        if (first.isEmpty())
            first = line;
        if (AikenOptionLetter(line) != 0)
            option = true;
        else if (option && line.startsWith("ANSWER:"))
            return TFormat::Aiken;
        if (line.startsWith("//"))
            continue;
        if (line.startsWith("$CATEGORY:") || line.startsWith("::"))
            gift = true;
        const qsizetype open = line.indexOf('{');
        if (open >= 0 && line.indexOf('}', open) > open)
            gift = true;
        if (open >= 0 && (line.sliced(open).startsWith("{=") || line.sliced(open).startsWith("{~") ||
                          line.endsWith('{')))
            gift = true;
    }
    if (gift)
        return TFormat::Gift;
    if (first.contains(';') || first.contains(',') || first.contains('\t'))
        return TFormat::Csv;
    return std::nullopt;
}

TBankLines::TBankLines(TTextReader& reader, TBank& bank) : FReader(reader), FBank(bank)
{
    FReader.SetLimits(MaxLineBytes, std::numeric_limits<qint64>::max());
}

bool TBankLines::Next(QByteArrayView& line)
{
    if (FEnded || FReader.Eof())
        return false;
    const TReadStatus status = FReader.ReadLine(line);
    ++FLineNo;
    if (status != TReadStatus::Line) {
        FEnded = true;
        FBank.Warn(FLineNo, TReason::LineTooLong, {}, QString::number(MaxLineBytes / (1024 * 1024)));
        return false;
    }
    if (!IsValidUtf8(line)) {
        FConverted.resize(0);
        AppendWindows1250AsUtf8(line, FConverted);
        line = FConverted;
    }
    return true;
}

} // namespace Formats
