// SPDX-License-Identifier: MIT
#include "RunMessages.h"

#include "Converter.h"

#include <QFile>

namespace QuizConvert {

using Formats::TIssue;
using Formats::TReason;

QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

QString quoted(const QByteArray& utf8)
{
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(utf8));
}

QString reasonText(const TIssue& issue)
{
    switch (issue.Reason) {
    case TReason::Numerical:
        return Tr::tr("a numerical question");
    case TReason::ShortAnswer:
        return Tr::tr("a short-answer question (no wrong answer to choose)");
    case TReason::Matching:
        return Tr::tr("a matching question");
    case TReason::Essay:
        return Tr::tr("an essay question");
    case TReason::OtherType:
        return Tr::tr("a question of the type \"%1\"").arg(issue.Detail);
    case TReason::Description:
        return Tr::tr("text without answers");
    case TReason::SeveralRight:
        return Tr::tr("more than one right answer");
    case TReason::PartialCredit:
        return Tr::tr("answers worth part of the points (more than one right answer)");
    case TReason::MultipleAnswers:
        return Tr::tr("a question with several right answers to choose (<single>false</single>)");
    case TReason::TooManyAnswers:
        return Tr::tr("%1 answers, more than the trainer's 5").arg(issue.Detail);
    case TReason::NoWrongAnswer:
        return Tr::tr("no wrong answer");
    case TReason::NoQuestion:
        return Tr::tr("no question text");
    case TReason::NoRightAnswer:
        return Tr::tr("no right answer");
    case TReason::NoAnswerLine:
        return Tr::tr("no ANSWER line after the options");
    case TReason::WrongAnswerLine:
        return Tr::tr("the line \"%1\" names no single option").arg(issue.Detail);
    case TReason::UnclosedAnswers:
        return Tr::tr("the answers' \"{\" is never closed by \"}\"");
    case TReason::TwoAnswerBlocks:
        return Tr::tr("two answer blocks: separate the questions by a blank line");
    case TReason::UnknownAnswers:
        return Tr::tr("an answer block with no \"=\" or \"~\" answers");
    case TReason::SemicolonReplaced:
        return Tr::tr("\";\" replaced by \",\" (the question file's separator cannot be part of a text)");
    case TReason::PictureLeftOut:
        return Tr::tr("a picture is left out: the trainer shows text only");
    case TReason::LineTooLong:
        return Tr::tr("the line is longer than %1 MiB: reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    case TReason::NotWellFormed:
        return Tr::tr("the XML is not well-formed (%1): reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    }
    return {};
}

// An issue that stopped the reading of an input: what came after it is not converted.
bool stoppedReading(const TIssue& issue)
{
    return issue.Reason == TReason::LineTooLong || issue.Reason == TReason::NotWellFormed;
}

QString issueLine(const QString& input, const TIssue& issue)
{
    const QString where = issue.Line > 0 ? QStringLiteral("%1:%2").arg(input).arg(issue.Line) : input;
    const QString kind = issue.Skipped           ? Tr::tr("skipped")
                         : stoppedReading(issue) ? Tr::tr("error")
                                                 : Tr::tr("warning");
    QString line = QStringLiteral("%1: %2: %3").arg(where, kind, reasonText(issue));
    if (!issue.Question.isEmpty())
        line += QStringLiteral(": ") + quoted(issue.Question);
    return line;
}

QString characterName(char32_t u)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&u, 1), QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace QuizConvert
