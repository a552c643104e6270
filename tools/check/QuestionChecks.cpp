// SPDX-License-Identifier: MIT
#include "QuestionChecks.h"

#include "Exceptions.h"
#include "TextRules.h"

namespace QuizCheck {

// Lets ReadQuestionLine decide whether the line is a question, then cuts the same bytes into
// fields a second time to count those that reading leaves out.
void QuestionLine::Take(QByteArrayView bytes, int number)
{
    Number = number;
    // Bytes is a view and owns nothing, so the checks must be done with it before the memory
    // behind it changes.
    Bytes = bytes;
    IsQuestion = ReadQuestionLine(bytes, 0, Read);
    // Fields 2 and after, when the line is no question; fields 7 and after, when it is.
    QByteArrayView rest(bytes);
    // For a question the loop below passes over the question and its answers, 1 + 5 = 6 fields, so
    // `rest` begins at field 7. Otherwise it passes over field 1 alone.
    const int counted = IsQuestion ? 1 + MaxAnswers : 1;
    for (int k = 0; k < counted; ++k)
        CutField(rest);
    int filled = 0;
    int firstFilled = 0;
    // `field` moves on over empty fields too, so it stays the real position: with field 7 empty
    // and fields 8 and 9 filled, `filled` becomes 2 and `firstFilled` 8.
    for (int field = counted + 1; !rest.isEmpty(); ++field) {
        if (CutField(rest).isEmpty())
            continue;
        if (filled++ == 0)
            firstFilled = field;
    }
    // For a line that is no question this count lets CheckEmptyQuestion tell a line with answers
    // from a blank one.
    AnswerCount = IsQuestion ? Read.AnswerCount : filled;
    Ignored = IsQuestion ? filled : 0;
    FirstIgnored = IsQuestion ? firstFilled : 0;
}

// ---- A line --------------------------------------------------------------------------------

void CheckLoneLineFeeds(const QuestionLine& line, FileReport& report)
{
    // Each LF before the last byte that is more than white space starts a line an editor shows,
    // which the trainer's reader keeps inside this one.
    qsizetype end = line.Bytes.size();
    // White space at the end is left out of the count, so a line feed that merely trails the text
    // raises no warning.
    while (end > 0 && IsTrimmedByte(line.Bytes[end - 1]))
        --end;
    const int feeds = static_cast<int>(line.Bytes.first(end).count('\n'));
    if (feeds == 0)
        return;
    // The number shown is that of the lines an editor displays: two line feeds within the text
    // split it into three.
    report.Add(Severity::Warning, line.Number,
               Tr::tr("lone LF byte inside the line (a line end without CR): the trainer "
                      "reads %n line(s) as this one line; save the file with CR LF line ends",
                      nullptr, feeds + 1));
}

void CheckEmptyQuestion(const QuestionLine& line, FileReport& report)
{
    // A line without any filled field passes silently as a blank line.
    if (line.IsQuestion || (line.AnswerCount == 0 && line.Ignored == 0))
        return;
    report.Add(Severity::Warning, line.Number, Tr::tr("the question (field 1) is empty: the trainer skips the line"),
               1);
}

TextCensus CheckLineEncoding(const QuestionLine& line, FileReport& report)
{
    TextCensus census;
    // Read may still hold the question of an earlier line when this one is none, so the checks
    // that use it must test IsQuestion first. The empty census also keeps such a line out of the
    // check for mixed encodings.
    if (!line.IsQuestion)
        return census;
    TakeCensus(line.Read.Text, 1, census);
    // Answer k stands in field k + 1, because field 1 is the question.
    for (int k = 1; k <= MaxAnswers; ++k)
        TakeCensus(line.Read.Answers[k], k + 1, census);
    CheckTextEncoding(census, line.Number, report);
    return census;
}

void CheckRightAnswer(const QuestionLine& line, FileReport& report)
{
    if (!line.IsQuestion || !line.Read.Answers[1].isEmpty())
        return;
    report.Add(Severity::Error, line.Number,
               Tr::tr("the question has no right answer (field 2 is empty): it never counts "
                      "as answered right, so a learning run without a Limit never ends"),
               2);
}

void CheckAnswerCount(const QuestionLine& line, FileReport& report)
{
    if (!line.IsQuestion)
        return;
    // When the single answer is a wrong one, neither branch applies; the empty field 2 is reported
    // by CheckRightAnswer.
    if (line.AnswerCount == 0)
        report.Add(Severity::Warning, line.Number, Tr::tr("the question has no answers at all: nothing to choose"));
    else if (line.AnswerCount == 1 && !line.Read.Answers[1].isEmpty())
        report.Add(Severity::Warning, line.Number, Tr::tr("the question has only the right answer: nothing to choose"));
}

void CheckGaps(const QuestionLine& line, FileReport& report)
{
    if (!line.IsQuestion)
        return;
    // Only positions 1..AnswerCount are shuffled and written to the correction file: an answer
    // after the first gap is shuffled with the empty place, or, beyond AnswerCount, never.
    const TArray1<AnsiString, MaxAnswers>& answers = line.Read.Answers;
    // The search starts at 2 because an empty answer 1 is the concern of CheckRightAnswer. It ends
    // at the first gap, whether or not that gap gives a warning.
    for (int k = 2; k <= MaxAnswers; ++k) {
        if (!answers[k].isEmpty())
            continue;
        QStringList after;
        QStringList fixed;
        // `after` takes the filled answers behind the gap, and `fixed` those of them beyond
        // AnswerCount. With answers 1, 3 and 4 filled and AnswerCount 3, the gap is 2, `after`
        // holds 3 and 4, and `fixed` holds 4.
        for (int j = k + 1; j <= MaxAnswers; ++j) {
            if (answers[j].isEmpty())
                continue;
            after << AnswerName(j);
            if (j > line.AnswerCount)
                fixed << AnswerName(j);
        }
        // Empty places that merely end the list leave `fixed` empty and are no fault: with answers
        // 1 and 2 filled, the gap at 3 has nothing behind it.
        if (fixed.isEmpty())
            return;
        QString gap;
        // `fixed` is a part of `after`, so equal sizes mean that none of the answers behind the
        // gap is shuffled. With answers 1 and 3 filled and AnswerCount 2, both lists hold just
        // answer 3.
        if (after.size() == fixed.size())
            gap = (fixed.size() == 1
                       ? Tr::tr("gap between answers: %1 is empty, so %2 after it is never shuffled: it always "
                                "stands in the same row (the correction file keeps it)")
                       : Tr::tr("gap between answers: %1 is empty, so %2 after it are never shuffled: they always "
                                "stand in the same rows (the correction file keeps them)"))
                      .arg(AnswerName(k), JoinNames(fixed));
        else
            gap = (fixed.size() == 1
                       ? Tr::tr("gap between answers: %1 is empty, so %2 after it stand out of their places: they "
                                "are shuffled with the empty row, and %3 is never shuffled: it always stands in the "
                                "same row (the correction file keeps it)")
                       : Tr::tr("gap between answers: %1 is empty, so %2 after it stand out of their places: they "
                                "are shuffled with the empty rows, and %3 are never shuffled: they always stand in "
                                "the same rows (the correction file keeps them)"))
                      .arg(AnswerName(k), JoinNames(after), JoinNames(fixed));
        report.Add(Severity::Warning, line.Number, gap, k + 1);
        return;
    }
}

void CheckRepeatedAnswers(const QuestionLine& line, FileReport& report)
{
    if (!line.IsQuestion)
        return;
    const TArray1<AnsiString, MaxAnswers>& answers = line.Read.Answers;
    for (int j = 2; j <= MaxAnswers; ++j) {
        // Without this, two empty places would be reported as repeating each other.
        if (answers[j].isEmpty())
            continue;
        // The scan runs upwards and stops at the first match, so an answer is reported once,
        // against its earliest twin: for A, B, A, A both the third and the fourth are said to
        // repeat the right answer.
        for (int i = 1; i < j; ++i) {
            if (answers[i] != answers[j])
                continue;
            report.Add(Severity::Warning, line.Number,
                       i == 1 ? Tr::tr("%1 repeats the right answer").arg(AnswerName(j))
                              : Tr::tr("%1 repeats %2").arg(AnswerName(j), AnswerName(i)),
                       j + 1);
            break;
        }
    }
}

void CheckExtraFields(const QuestionLine& line, FileReport& report)
{
    if (line.Ignored == 0)
        return;
    report.Add(Severity::Warning, line.Number,
               Tr::tr("%n field(s) after the sixth are ignored: a question has at most 4 wrong answers", nullptr,
                      line.Ignored),
               line.FirstIgnored);
}

// The order of the calls is also the order in which findings of one line are shown, since
// GroupByFile keeps it.
TextCensus CheckQuestionLine(const QuestionLine& line, const BoxFonts* fonts, FileReport& report)
{
    CheckLoneLineFeeds(line, report);
    CheckEmptyQuestion(line, report);
    // The two checks above suit any line; those below read the fields of a question.
    if (!line.IsQuestion)
        return TextCensus();
    const TextCensus census = CheckLineEncoding(line, report);
    CheckRightAnswer(line, report);
    CheckAnswerCount(line, report);
    CheckGaps(line, report);
    CheckRepeatedAnswers(line, report);
    CheckExtraFields(line, report);
    if (fonts)
        CheckFit(line.Read, line.Number, *fonts, report);
    return census;
}

// ---- A file --------------------------------------------------------------------------------

void CheckMark(const TTextReader& reader, FileReport& report)
{
    switch (reader.Mark()) {
    case TTextReader::TMark::None:
        break;
    case TTextReader::TMark::Utf8:
        report.Add(Severity::Note, 1, Tr::tr("the file starts with a UTF-8 byte-order mark: the trainer skips it"));
        break;
    case TTextReader::TMark::Utf16LE:
    case TTextReader::TMark::Utf16BE:
        report.Add(
            Severity::Note, 0,
            Tr::tr("the file is saved as UTF-16 (%1, with a byte-order mark): the trainer reads "
                   "it converted to UTF-8, and the correction file keeps UTF-8")
                .arg(reader.Mark() == TTextReader::TMark::Utf16LE ? Tr::tr("little-endian") : Tr::tr("big-endian")));
        break;
    }
}

// The result tells checkLines to give up; the line that hit the limit is itself not checked.
bool CheckLoadLimit(TReadStatus status, int line, FileReport& report)
{
    switch (status) {
    case TReadStatus::Line:
        return false;
    case TReadStatus::LineTooLong:
        report.Add(Severity::Error, line,
                   Tr::tr("the line is longer than %1 MiB: the trainer stops loading here, and "
                          "only the questions before it are loaded")
                       .arg(MaxLineBytes / (1024 * 1024)));
        break;
    case TReadStatus::TooMuchText:
        report.Add(Severity::Error, line,
                   Tr::tr("the file holds more than %1 MiB of text: the trainer stops loading "
                          "here, and only the questions before this line are loaded")
                       .arg(MaxLoadBytes / (1024 * 1024)));
        break;
    }
    return true;
}

void CheckCtrlZ(TTextReader& reader, FileReport& report)
{
    const int line = reader.CtrlZLine();
    if (line == 0)
        return;
    const TTextReader::TAfterCtrlZ after = reader.AfterCtrlZ(2 * MaxLoadBytes);
    if (!after.Text)
        return;
    report.Add(Severity::Warning, line,
               Tr::tr("a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n byte(s) "
                      "after it are never read",
                      nullptr, static_cast<int>(after.Bytes)));
}

void CheckMixedEncodings(int firstUtf8, int firstOther, FileReport& report)
{
    // Zero means that no question line of that kind was met, so there is nothing to contrast.
    if (firstUtf8 == 0 || firstOther == 0)
        return;
    report.Add(Severity::Warning, std::max(firstUtf8, firstOther),
               Tr::tr("the file mixes UTF-8 and Windows-1250 text (line %1 is UTF-8, line %2 is "
                      "not): keep one encoding per file")
                   .arg(firstUtf8)
                   .arg(firstOther));
}

void CheckHasQuestions(const QuestionFile& file, FileReport& report)
{
    // After a read error the rest of the file is unknown, so an empty list proves nothing and no
    // warning is given.
    if (file.State == FileState::Read && file.QuestionLines.empty())
        report.Add(Severity::Warning, 0, Tr::tr("the file holds no questions: choosing its test shows nothing"));
}

namespace {

// How far the reading of a file got.
struct Reading {
    int Line = 0; // the line read last
    int FirstUtf8 = 0;
    int FirstOther = 0;
    bool Stopped = false; // by a limit
};

void checkLines(TTextReader& reader, const BoxFonts* fonts, FileReport& report, QuestionFile& file, Reading& reading)
{
    // One object serves all lines, so its texts can reuse their memory.
    QuestionLine line;
    while (!reader.Eof()) {
        QByteArrayView bytes;
        const TReadStatus status = reader.ReadLine(bytes);
        // Counted after ReadLine returns: if that throws, Line still names the last line read, and
        // CheckQuestionFile relies on this for its error.
        ++reading.Line;
        reading.Stopped = CheckLoadLimit(status, reading.Line, report);
        if (reading.Stopped)
            return;
        line.Take(bytes, reading.Line);
        // Collecting goes on past MaxQuestions, so that CheckStopOfTest can name the full number.
        if (line.IsQuestion)
            file.QuestionLines.push_back(line.Number);
        // Only the questions a load can hold are ever shown.
        const bool shown = file.QuestionLines.size() <= static_cast<std::size_t>(MaxQuestions);
        const TextCensus census = CheckQuestionLine(line, shown ? fonts : nullptr, report);
        if (census.Utf8 && reading.FirstUtf8 == 0)
            reading.FirstUtf8 = line.Number;
        if (census.Other && reading.FirstOther == 0)
            reading.FirstOther = line.Number;
    }
}

} // namespace

QuestionFile CheckQuestionFile(const QString& shown, const AnsiString& name, TQuestionLoad& load, const BoxFonts* fonts,
                               std::vector<Finding>& out)
{
    QuestionFile file;
    TTextReader reader;
    // The reason is only handed back, with no finding: this function does not know the test's
    // number, which the message for the catalogue names.
    if (!load.Open(reader, name)) {
        file.State = FileState::NotOpened;
        file.Failure = reader.OpenFailure();
        return file;
    }
    FileReport report(shown, out);
    CheckMark(reader, report);
    // Declared outside the try block so that the progress made is still known after an exception.
    Reading reading;
    try {
        checkLines(reader, fonts, report, file, reading);
        if (!reading.Stopped)
            CheckCtrlZ(reader, report); // what follows a Ctrl+Z is never read
    } catch (const EInOutError& e) {
        file.State = FileState::ReadFailed;
        report.Add(Severity::Error, reading.Line + 1,
                   Tr::tr("read error: %1; the trainer shows it and keeps only the questions before").arg(e.Message()));
    }
    // Runs after a limit or a read error too, on the lines that were reached.
    CheckMixedEncodings(reading.FirstUtf8, reading.FirstOther, report);
    CheckHasQuestions(file, report);
    return file;
}

} // namespace QuizCheck
