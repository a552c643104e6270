// SPDX-License-Identifier: MIT
#include "CheckTexts.h"

#include "TextCodec.h"

#include <algorithm>

namespace QuizCheck {

// Words the values and lists that check messages quote, and turns finished findings into output
// lines and a closing tally. Bytes go through ToDisplay before they are quoted, and the quotation
// marks, joining words and severity names come from Tr::tr, so they follow the language. The
// functions share no state and can be called in any order.
QString Quoted(const QString& text)
{
    return Tr::tr("\"%1\"", "a value from a file quoted in a message").arg(text);
}

QString Quoted(const QByteArray& bytes)
{
    return Quoted(ToDisplay(bytes));
}

QString HexByte(unsigned char b)
{
    // The digits are upper-cased and padded before the prefix is joined, so the "x" stays small: 5
    // gives "0x05" and 26 gives "0x1A".
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString AnswerName(int position)
{
    return position == 1 ? Tr::tr("the right answer") : Tr::tr("wrong answer %1").arg(position - 1);
}

QString JoinNames(const QStringList& names)
{
    if (names.isEmpty())
        return QString();
    QString text = names.last();
    if (names.size() > 1)
        text = Tr::tr("%1 and %2", "the last two of a list of names").arg(names[names.size() - 2], text);
    // Works from the end of the list towards its start: for a, b, c the text is "c", then "b and
    // c", then "a, b and c".
    for (qsizetype i = names.size() - 3; i >= 0; --i)
        text = Tr::tr("%1, %2", "the names before the last two of a list").arg(names[i], text);
    return text;
}

QString FormatFinding(const Finding& finding)
{
    QString text = finding.File;
    if (finding.Line > 0)
        text += QLatin1Char(':') + QString::number(finding.Line);
    QString level;
    switch (finding.Level) {
    case Severity::Error:
        level = Tr::tr("error", "severity");
        break;
    case Severity::Warning:
        level = Tr::tr("warning", "severity");
        break;
    case Severity::Note:
        level = Tr::tr("note", "severity");
        break;
    }
    return text + QStringLiteral(": ") + level + QStringLiteral(": ") + finding.Message;
}

bool NeedsAttention(const std::vector<Finding>& findings)
{
    // Notes do not count, and an empty list needs no attention.
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.Level != Severity::Note; });
}

QString FormatSummary(const std::vector<Finding>& findings)
{
    const auto count = [&](Severity level) {
        return static_cast<int>(
            std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.Level == level; }));
    };
    const int notes = count(Severity::Note);
    QString summary = Tr::tr("%n error(s)", "summary", count(Severity::Error)) + QStringLiteral(", ") +
                      Tr::tr("%n warning(s)", "summary", count(Severity::Warning));
    // Errors and warnings are listed even when they are 0; notes only when there are some.
    if (notes > 0)
        summary += QStringLiteral(", ") + Tr::tr("%n note(s)", "summary", notes);
    return summary;
}

} // namespace QuizCheck
