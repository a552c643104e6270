// SPDX-License-Identifier: MIT
#include "BankInput.h"

#include "AikenFormat.h"
#include "TextRules.h"
#include "TextSource.h"
#include "ZipArchive.h"

#include <algorithm>

namespace Formats {

std::optional<TFormat> FormatFromName(QByteArrayView fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype slash = fileName.lastIndexOf('/');
    // A dot before the last slash belongs to a folder: "quiz.d/questions" has no extension.
    if (dot < 0 || dot < slash)
        return std::nullopt;
    // Lower case lets "QUIZ.XML" match too. An "xml" name gives MoodleXml whatever the root
    // element is; only FormatFromContent tells a QTI document apart.
    const QByteArray extension = fileName.sliced(dot + 1).toByteArray().toLower();
    if (extension == "gift")
        return TFormat::Gift;
    if (extension == "xml")
        return TFormat::MoodleXml;
    if (extension == "csv" || extension == "tsv")
        return TFormat::Csv;
    if (extension == "zip")
        return TFormat::Qti;
    if (extension == "xlsx")
        return TFormat::Xlsx;
    if (extension == "ods")
        return TFormat::Ods;
    return std::nullopt;
}

namespace {

// The name of the first element of an XML text, or empty.
QByteArrayView rootElement(QByteArrayView xml)
{
    // Only a "<" followed by a letter opens an element, which passes over "<?xml", "<!DOCTYPE" and
    // closing tags.
    for (qsizetype at = xml.indexOf('<'); at >= 0 && at + 1 < xml.size(); at = xml.indexOf('<', at + 1)) {
        const char c = xml[at + 1];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            continue;
        qsizetype end = at + 1;
        while (end < xml.size() && xml[end] != ' ' && xml[end] != '>' && xml[end] != '/' && xml[end] != '\t' &&
               xml[end] != '\r' && xml[end] != '\n')
            ++end;
        QByteArrayView name = xml.sliced(at + 1, end - at - 1);
        const qsizetype colon = name.indexOf(':');
        // A namespace prefix is dropped, so "qti:assessmentItem" compares as "assessmentItem".
        return colon >= 0 ? name.sliced(colon + 1) : name;
    }
    return {};
}

} // namespace

// Goes from the surest sign to the weakest: ZIP, then XML, then the lines of a text. In a ZIP the
// first member's name starts at byte 30, after the fixed part of its header, so "mimetype" fills
// bytes 30 to 37.
std::optional<TFormat> FormatFromContent(QByteArrayView head)
{
    // An OpenDocument file's first member is its "mimetype"; a workbook has its folder xl/.
    if (LooksLikeZip(head))
        return head.size() > 38 && head.sliced(30).startsWith("mimetype") ? TFormat::Ods
               : head.contains("xl/")                                     ? TFormat::Xlsx
                                                                          : TFormat::Qti;
    QByteArray converted; // a UTF-16 text, looked at in UTF-8
    const TMarkFound mark = DetectMark(head);
    if (IsUtf16(mark.Mark)) {
        // The head may end inside a unit: what is left of it is not finished into a character.
        TUtf16Decoder(mark.Mark).Decode(head.sliced(mark.Length), converted);
        // From here head is a view of converted, which is why that buffer is declared outside this
        // block and lives to the end of the function.
        head = converted;
    } else {
        head = head.sliced(mark.Length);
    }
    const QByteArrayView start = Trimmed(head.first(std::min<qsizetype>(head.size(), 200)));
    if (start.startsWith("<?xml") || start.startsWith("<quiz") || start.startsWith("<questestinterop") ||
        start.startsWith("<assessment") || start.startsWith("<!")) {
        // Only the opening is looked for in the first 200 bytes; the root is searched in the whole
        // head from there, as a long comment or DOCTYPE may come before it.
        const QByteArrayView root = rootElement(head.sliced(start.data() - head.data()));
        if (root == "questestinterop" || root == "assessmentItem" || root == "assessmentTest")
            return TFormat::Qti;
        // An XML declaration is enough even when the root is another or is cut off; the other
        // openings without a known root go on to the line tests.
        if (root == "quiz" || start.startsWith("<?xml"))
            return TFormat::MoodleXml;
    }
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
        // Set before comment lines are skipped, so a leading "//" line is the one the separator
        // test at the end looks at.
        if (first.isEmpty())
            first = line;
        if (AikenOptionLetter(line) != 0)
            option = true;
        else if (option && line.startsWith("ANSWER:"))
            return TFormat::Aiken;
        // Braces inside a GIFT comment must not count as an answer block.
        if (line.startsWith("//"))
            continue;
        if (line.startsWith("$CATEGORY:") || line.startsWith("::"))
            gift = true;
        const qsizetype open = line.indexOf('{');
        if (open >= 0 && line.indexOf('}', open) > open)
            gift = true;
        // An answer block may close on a later line, so "{=", "{~" or a "{" at the end of the line
        // counts without its "}".
        if (open >= 0 &&
            (line.sliced(open).startsWith("{=") || line.sliced(open).startsWith("{~") || line.endsWith('{')))
            gift = true;
    }
    // Decided only after the loop, so that an Aiken answer line further down still wins, and ahead
    // of the separators, since GIFT text may well hold a comma.
    if (gift)
        return TFormat::Gift;
    if (first.contains(';') || first.contains(',') || first.contains('\t'))
        return TFormat::Csv;
    return std::nullopt;
}

} // namespace Formats
