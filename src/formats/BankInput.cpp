// SPDX-License-Identifier: MIT
#include "BankInput.h"

#include "AikenFormat.h"
#include "ByteScan.h"
#include "TextCodec.h"
#include "TextFiles.h"
#include "TextSource.h"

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

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && qstrnicmp(text.data(), prefix.size(), prefix.data(), prefix.size()) == 0;
}

std::optional<TFormat> FormatFromContent(QByteArrayView head)
{
    QByteArray converted; // a UTF-16 text, looked at in UTF-8
    const TMarkFound mark = DetectMark(head);
    if (IsUtf16(mark.Mark)) {
        // The head may end inside a unit: what is left of it is not finished into a character.
        TUtf16Decoder(mark.Mark).Decode(head.sliced(mark.Length), converted);
        head = converted;
    } else {
        head = head.sliced(mark.Length);
    }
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
        if (open >= 0 &&
            (line.sliced(open).startsWith("{=") || line.sliced(open).startsWith("{~") || line.endsWith('{')))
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
    if (!IsAscii(line) && !IsValidUtf8(line)) { // many lines are ASCII, told at a glance
        FConverted.resize(0);
        AppendWindows1250AsUtf8(line, FConverted);
        line = FConverted;
    }
    return true;
}

} // namespace Formats
