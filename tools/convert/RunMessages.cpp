// SPDX-License-Identifier: MIT
#include "RunMessages.h"

#include "Converter.h"
#include "ZipArchive.h"
#include "uQuestions.h"

#include <QFile>

namespace QuizConvert {

using Formats::TIssue;
using Formats::TReason;

// Not just for messages: RunFiles.cpp hands the result to QFile, QFileInfo and QDir, so it must
// stay a name that leads back to the same file and not be shortened or decorated.
QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

// Expects UTF-8, which is how issueLine passes a question's text; a file's path goes through shown
// instead, with the file system's encoding.
QString quoted(const QByteArray& utf8)
{
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(utf8));
}

namespace {

// A picture as a message names it: its text or file's name, or a word for one without.
QString pictureName(const QString& detail)
{
    // Without this an empty detail would put a bare pair of quotes into the message.
    return detail.isEmpty() ? Tr::tr("a picture without a name") : QStringLiteral("\"%1\"").arg(detail);
}

} // namespace

// Turns a reason into the translated middle part of issueLine's line, without a place or a full
// stop. What Detail holds depends on the reason: a type's name, a count, a limit, a member's name
// or a parser's message, so the code that reports an issue and the text here must agree on it.
QString reasonText(const TIssue& issue)
{
    // There is no default case, so a compiler's switch warning can point at a reason that has no
    // text yet. A new reason that ends the reading must also be added to stoppedReading, where the
    // default hides the omission.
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
        // Detail is the number of answers found; the 5 is part of the text itself and of its
        // translations, so a change of the limit has to be made there too.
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
    case TReason::Picture:
        // This text names the option that would keep the question; PictureLeftOut below is for a
        // question kept with the picture's text in brackets. Both go through pictureName because
        // Detail can be empty.
        return Tr::tr("the question needs a picture or file (%1), which the trainer cannot show; "
                      "--keep-pictures keeps it with the picture's text in brackets")
            .arg(pictureName(issue.Detail));
    case TReason::PictureLeftOut:
        return Tr::tr("a picture is left out: the trainer shows text only; the question keeps its text "
                      "in brackets (%1)")
            .arg(pictureName(issue.Detail));
    case TReason::LineTooLong:
        // Detail carries the limit, already in MiB, so no number is worked out here.
        return Tr::tr("the line is longer than %1 MiB: reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    case TReason::NotWellFormed:
        return Tr::tr("the XML is not well-formed (%1): reading stopped here, the rest is not converted")
            .arg(issue.Detail);
    case TReason::TooManyTests:
        return Tr::tr("the test \"%1\" would be one more than the catalogue's %2 tests hold: reading stopped "
                      "here; put the questions into fewer tests with --tests top (a test per top-level "
                      "category) or --tests one")
            .arg(issue.Detail)
            .arg(MaxTests);
    case TReason::DeclaredEntity:
        return Tr::tr("the XML declares entities of its own (&%1;), which no bank needs and which can expand "
                      "beyond any memory: the file is not read")
            .arg(issue.Detail);
    case TReason::ArchiveTooLarge:
        return Tr::tr("the archive's member %1 expands beyond %2 MiB: the archive is not read further")
            .arg(issue.Detail)
            .arg(Formats::MaxMemberBytes / (1024 * 1024));
    case TReason::ArchiveBadName:
        return Tr::tr("the archive's member \"%1\" has a name that leads out of the archive: the archive is not "
                      "read further")
            .arg(issue.Detail);
    case TReason::ArchiveEncrypted:
        return Tr::tr("the archive's member %1 is encrypted: the archive is not read further").arg(issue.Detail);
    case TReason::ArchiveDamaged:
        return Tr::tr("the archive is damaged (%1): it is not read further").arg(issue.Detail);
    case TReason::MissingPart:
        return Tr::tr("the archive has no %1: there is nothing to read").arg(issue.Detail);
    case TReason::MissingMember:
        return Tr::tr("the archive has no %1, which it names: that part is left out").arg(issue.Detail);
    case TReason::UnknownDocument:
        return Tr::tr("the document element <%1> is none that the format knows: the file is not read")
            .arg(issue.Detail);
    case TReason::ExternalEntity:
        return Tr::tr("the XML names an external entity (%1), which is never read: the text where it stands goes "
                      "without it")
            .arg(issue.Detail);
    }
    // Reached only for a value that no case names; issueLine then prints the place and kind with
    // an empty reason.
    return {};
}

// An issue that stopped the reading of an input: what came after it is not converted.
bool stoppedReading(const TIssue& issue)
{
    // These are the reasons whose text says that reading ended or never began. MissingMember and
    // ExternalEntity are left to the default, since there only one part is lost and the rest is
    // still read.
    switch (issue.Reason) {
    case TReason::LineTooLong:
    case TReason::NotWellFormed:
    case TReason::TooManyTests:
    case TReason::DeclaredEntity:
    case TReason::ArchiveTooLarge:
    case TReason::ArchiveBadName:
    case TReason::ArchiveEncrypted:
    case TReason::ArchiveDamaged:
    case TReason::MissingPart:
    case TReason::UnknownDocument:
        return true;
    default:
        return false;
    }
}

QString issueLine(const QString& input, const TIssue& issue)
{
    const QString file = issue.Part.isEmpty() ? input : QStringLiteral("%1:%2").arg(input, issue.Part);
    const QString where = issue.Line > 0 ? QStringLiteral("%1:%2").arg(file).arg(issue.Line) : file;
    // Skipped is tested first, so an issue that cost a question reads "skipped" whatever its
    // reason; only the others are divided into errors, which stopped the reading, and warnings.
    const QString kind = issue.Skipped           ? Tr::tr("skipped")
                         : stoppedReading(issue) ? Tr::tr("error")
                                                 : Tr::tr("warning");
    // The three values go in with one arg call, which fills all places in a single pass, so a "%2"
    // inside the first value is not taken for a place to fill.
    QString line = QStringLiteral("%1: %2: %3").arg(where, kind, reasonText(issue));
    if (!issue.Question.isEmpty())
        line += QStringLiteral(": ") + quoted(issue.Question);
    return line;
}

// A semicolon gives ";" (U+003B): the hexadecimal number is padded to four digits. A longer one
// such as 1F600 keeps its five, as rightJustified does not cut. Taking a char32_t lets characters
// beyond U+FFFF, which need two QChars, be named too.
QString characterName(char32_t u)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&u, 1), QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace QuizConvert
