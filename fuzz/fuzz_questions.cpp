// SPDX-License-Identifier: MIT
// Fuzz target: the question-file reader and the field splitter.
//
// The input is a question file. It is read as the trainer loads one (LoadQuestions):
// TTextReader line by line as views while !Eof, under limits of a line's length and of the
// bytes taken in, lines without a question skipped with IsQuestionLine, the others turned into
// records of the store with ReadQuestionLine. The reader gets the bytes from memory in pieces;
// their size and the limits come from the last bytes of the input, so that small inputs put
// the borders of the pieces and the stops of the limits everywhere. Lines, the stop, the mark,
// the line end and the bytes taken in are compared with an independent reading of the input
// (TReferenceQuestionFile). NextField is also run directly over the start of the input. Every
// check that fails calls abort().

#include "FuzzCheck.h"
#include "QuestionFileReference.h"
#include "TextReader.h"
#include "uQuestions.h"

#include <QByteArray>
#include <QHashFunctions>
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

using Reference = TReferenceQuestionFile;

// The trainer's store: it reuses its records from load to load, and so does this target
// from run to run, which puts records of every earlier size under each new read.
TArray1<TQuestion, MaxQuestions> gStore;

bool isTrimmed(std::string_view field)
{
    return field.empty() ||
           (static_cast<unsigned char>(field.front()) > 32 && static_cast<unsigned char>(field.back()) > 32);
}

void checkRecord(const TQuestion& question, std::string_view line, int32_t rating)
{
    check(view(question.Text) == Reference::Field(line, 0), "the question is not the first field trimmed");
    int answers = 0;
    for (int k = 1; k <= MaxAnswers; ++k) {
        const std::string_view want = Reference::Field(line, k);
        check(view(question.Answers[k]) == want, "an answer is not its field trimmed");
        answers += want.empty() ? 0 : 1;
    }
    check(question.AnswerCount == answers, "AnswerCount is not the number of non-empty answers");
    check(question.Rating == rating, "the record does not carry the test's rating");
    check(!question.Correct && !question.Failed, "a loaded record keeps the marks of an earlier run");
}

bool sameRecord(const TQuestion& a, const TQuestion& b)
{
    for (int k = 1; k <= MaxAnswers; ++k) {
        if (a.Answers[k] != b.Answers[k])
            return false;
    }
    return a.Text == b.Text && a.AnswerCount == b.AnswerCount && a.Rating == b.Rating && a.Correct == b.Correct &&
           a.Failed == b.Failed;
}

// Identity, not only equal bytes: a record that is "left as it was" keeps its very texts.
bool untouched(const TQuestion& now, const TQuestion& before)
{
    for (int k = 1; k <= MaxAnswers; ++k) {
        if (!now.Answers[k].isSharedWith(before.Answers[k]))
            return false;
    }
    return now.Text.isSharedWith(before.Text) && now.AnswerCount == before.AnswerCount && now.Rating == before.Rating &&
           now.Correct == before.Correct && now.Failed == before.Failed;
}

AnsiString& fieldOf(TQuestion& question, int k)
{
    return k == 0 ? question.Text : question.Answers[k];
}

// A question line into a record of the store that holds what earlier loads left there, and
// into a fresh record: both must come out the same. Before the read, one text of the record
// is held elsewhere (as a copy handed out of the store would be): the new read must not
// write into those shared bytes.
void storeQuestion(int index, QByteArrayView line, std::string_view wantLine, int32_t rating)
{
    TQuestion& reused = gStore[index];
    reused.Correct = true; // as a finished run leaves them
    reused.Failed = true;
    const int heldField = index % (Reference::MaxFields + 1); // MaxFields: none is held
    QByteArray held;
    std::size_t heldHash = 0;
    if (heldField < Reference::MaxFields) {
        held = fieldOf(reused, heldField);
        heldHash = qHash(held);
    }

    check(ReadQuestionLine(line, rating, reused), "a question line is not read as a question");
    checkRecord(reused, wantLine, rating);
    check(qHash(held) == heldHash, "reading into a record changed a text held elsewhere");

    TQuestion fresh;
    check(ReadQuestionLine(line, rating, fresh), "a question line is not read as a question");
    check(sameRecord(fresh, reused), "a reused record differs from a fresh one");
}

// How a run reads its input, from the input's last bytes (the first ones decide the
// encoding): the size of the pieces the reader gets, and the limits. 1..64-byte pieces put a
// piece border at every spot of a small input (a CR last in one piece with its LF first in
// the next, a Ctrl+Z first in a piece); 0 is the size a file's reads get. A byte of 128 or
// more sets a small limit (a line of 0..127 bytes, a text of 0..511 bytes), so that the
// limits stop short inputs anywhere; plain text ends in ASCII and reads under the loader's
// limits.
struct TReading {
    qsizetype Piece = 0;
    qsizetype MaxLine = MaxLineBytes;
    qint64 MaxBytes = MaxLoadBytes;
};

TReading readingOf(std::string_view input)
{
    const auto fromEnd = [&input](std::size_t k) -> unsigned {
        return k < input.size() ? static_cast<unsigned char>(input[input.size() - 1 - k]) : 0;
    };
    TReading reading;
    reading.Piece = fromEnd(0) % 65;
    if (fromEnd(1) >= 128)
        reading.MaxLine = fromEnd(1) - 128;
    if (fromEnd(2) >= 128)
        reading.MaxBytes = (fromEnd(2) - 128) << 2 | (fromEnd(3) & 3);
    return reading;
}

TReadStatus statusOf(Reference::TStatus status)
{
    switch (status) {
    case Reference::TStatus::LineTooLong:
        return TReadStatus::LineTooLong;
    case Reference::TStatus::TooMuchText:
        return TReadStatus::TooMuchText;
    default:
        return TReadStatus::Line;
    }
}

TTextReader::TMark markOf(Reference::TMark mark)
{
    switch (mark) {
    case Reference::TMark::Utf8:
        return TTextReader::TMark::Utf8;
    case Reference::TMark::Utf16LE:
        return TTextReader::TMark::Utf16LE;
    case Reference::TMark::Utf16BE:
        return TTextReader::TMark::Utf16BE;
    default:
        return TTextReader::TMark::None;
    }
}

Reference gWant; // its memory for a UTF-16 text is kept from run to run

// The loader's loop (LoadQuestions), with every line held against the reference. The loader
// reads views; a second reader in the same pieces reads each line into a QByteArray, and
// must give the same lines and the same end.
void loadQuestions(std::string_view input)
{
    // The rating the catalogue gives the test: any int32, taken from the input.
    const int32_t rating =
        static_cast<int32_t>(qHash(QByteArrayView(input.data(), std::min<qsizetype>(input.size(), 8))));
    const TReading reading = readingOf(input);
    gWant.Open(input, static_cast<std::size_t>(reading.MaxLine), static_cast<std::size_t>(reading.MaxBytes));
    const QByteArrayView bytes(input.data(), static_cast<qsizetype>(input.size()));
    TTextReader file;
    file.OpenBytes(bytes, reading.Piece);
    file.SetLimits(reading.MaxLine, reading.MaxBytes);
    TTextReader copying;
    copying.OpenBytes(bytes, reading.Piece);
    copying.SetLimits(reading.MaxLine, reading.MaxBytes);
    check(file.Mark() == markOf(gWant.Mark()) && copying.Mark() == file.Mark(),
          "Mark is not what the file starts with");

    QByteArrayView line; // into the reader's memory, as in the loader
    AnsiString copy;     // its memory is reused from line to line
    int count = 0;       // records filled
    bool lineEndRead = false;
    Reference::TStatus want = Reference::TStatus::Line;
    while (!file.Eof()) {
        check(!copying.Eof(), "the two ways of reading a line disagree on the end");
        const TReadStatus status = file.ReadLine(line);
        check(copying.ReadLine(copy) == status, "the two ways of reading a line disagree on the status");
        check(view(copy) == view(line), "the two ways of reading a line give different lines");
        std::string_view wantLine;
        want = gWant.NextLine(wantLine);
        check(want != Reference::TStatus::End, "the reader gives more lines than the file holds");
        check(status == statusOf(want), "the reader stops where the reference does not, or not where it does");
        if (status != TReadStatus::Line)
            break; // as the loader does, which ignores the line then

        check(view(line) == wantLine, "a line differs from the reference splitting of the input");
        lineEndRead = lineEndRead || wantLine.data() + wantLine.size() != gWant.Text().data() + gWant.Text().size();

        const bool isQuestion = IsQuestionLine(line);
        check(isQuestion == Reference::IsQuestion(wantLine), "IsQuestionLine disagrees with the first field");
        if (!isQuestion) {
            // The loader skips the line; ReadQuestionLine must refuse it and leave the record.
            TQuestion& next = gStore[std::min(count + 1, MaxQuestions)];
            const TQuestion before = next;
            check(!ReadQuestionLine(line, rating, next), "a line without a question is read as one");
            check(untouched(next, before), "a line without a question changed the record");
            continue;
        }
        // A full store ends the loader's reading here; the reader's lines are still checked
        // to the end of the input.
        if (count < MaxQuestions)
            storeQuestion(++count, line, wantLine, rating);
    }
    if (want == Reference::TStatus::Line) {
        std::string_view rest;
        want = gWant.NextLine(rest);
        check(want == Reference::TStatus::End, "the reader ends before the text does");
        check(copying.Eof(), "the two ways of reading a line disagree on the end");
    }
    // A stopped reading stays stopped, and the end stays the end.
    check(file.Eof() && copying.Eof(), "Eof changed its mind");
    check(file.ReadLine(line) == statusOf(want) && line.isEmpty(), "a reading goes on after its end");

    const qint64 taken = static_cast<qint64>(
        gWant.BytesTakenIn(static_cast<std::size_t>(reading.Piece > 0 ? reading.Piece : 64 * 1024)));
    check(file.BytesRead() == taken && copying.BytesRead() == taken, "BytesRead is not the bytes taken in");
    // The kind of line end is known once one was read; at the end of the text, whenever it has one.
    if (lineEndRead || (want == Reference::TStatus::End && gWant.HasLineEnd()))
        check(file.LfLineEnds() == gWant.LfLineEnds(), "LfLineEnds is not the line end of the text");
    else
        check(!file.LfLineEnds() || (gWant.LfLineEnds() && gWant.HasLineEnd()), "LfLineEnds without an LF line end");
    check(copying.LfLineEnds() == file.LfLineEnds(), "the two ways of reading a line disagree on the line end");
    file.Close();
}

// NextField straight over the input: each field is the next ";" piece trimmed, and what is
// left of the line is exactly the text after that ";". NextField moves the rest of the line
// forward on every call, so only the first fields of the first 4 KiB are taken, to keep
// each run short.
void splitRaw(std::string_view all)
{
    constexpr int kMaxFields = 64;
    const std::string_view input = all.substr(0, 4096);
    AnsiString line = rawBytes(input); // NextField's first change makes this a copy of its own
    std::size_t start = 0;             // where the rest of the line begins in the input
    for (int calls = 0; calls < kMaxFields; ++calls) {
        const std::size_t separator = input.find(';', start);
        const std::size_t end = separator == std::string_view::npos ? input.size() : separator;
        const AnsiString field = NextField(line);
        check(isTrimmed(view(field)), "field not trimmed");
        check(view(field) == Reference::Trim(input.substr(start, end - start)), "field is not its piece trimmed");
        start = separator == std::string_view::npos ? input.size() : separator + 1;
        check(view(line) == input.substr(start), "the rest of the line is not the text after the field");
        if (line.isEmpty()) {
            check(NextField(line).isEmpty() && line.isEmpty(), "an empty line gives a field");
            break;
        }
    }
}

} // namespace

// Every record of the store starts with texts, as after an earlier load of other sizes; a
// record read for the first time would otherwise keep memory the run did not free, and
// libFuzzer would run the input again to look for a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QByteArray line;
    for (int i = 1; i <= MaxQuestions; ++i) {
        line = QByteArray(1 + i % 97, 'q');
        for (int k = 1; k <= MaxAnswers; ++k)
            line += ';' + QByteArray(1 + (i * k) % 61, 'a');
        ReadQuestionLine(line, 1, gStore[i]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    loadQuestions(input);
    splitRaw(input);
    return 0;
}
