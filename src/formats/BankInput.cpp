// SPDX-License-Identifier: MIT
#include "BankInput.h"

#include "AikenFormat.h"
#include "TextRules.h"
#include "TextSource.h"

#include <algorithm>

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
    for (qsizetype at = 0; at < head.size();) {
        const TLineSpan span = LineFrom(head, at);
        const QByteArrayView line = Trimmed(head.sliced(at, span.End - at));
        at = span.Next;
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

} // namespace Formats
