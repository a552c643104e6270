// Fuzz target: the question-file reader and the field splitter.
//
// The input is a question file. It is read as the trainer loads one (LoadQuestions):
// TTextReader line by line while !Eof, lines without a question skipped with IsQuestionLine,
// the others turned into records of the store with ReadQuestionLine. The reader gets the
// bytes from memory in pieces whose size comes from the first byte of the input, so that
// small inputs put the borders of the pieces everywhere. Lines and fields are compared with
// an independent reading of the input (TReferenceQuestionFile). NextField is also run
// directly over the start of the input. Every check that fails calls abort().

#include "FuzzCheck.h"
#include "QuestionFileReference.h"
#include "platform/TextFiles.h"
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

// The size of the pieces the reader gets: 1..64 bytes puts a piece border at every spot of
// a small input (a CR last in one piece with its LF first in the next, a Ctrl+Z first in a
// piece); 0 is the size a file's reads get.
qsizetype pieceSize(std::string_view input)
{
    return input.empty() ? 0 : static_cast<unsigned char>(input.front()) % 65;
}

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
    return a.Text == b.Text && a.AnswerCount == b.AnswerCount && a.Rating == b.Rating &&
           a.Correct == b.Correct && a.Failed == b.Failed;
}

// Identity, not only equal bytes: a record that is "left as it was" keeps its very texts.
bool untouched(const TQuestion& now, const TQuestion& before)
{
    for (int k = 1; k <= MaxAnswers; ++k) {
        if (!now.Answers[k].isSharedWith(before.Answers[k]))
            return false;
    }
    return now.Text.isSharedWith(before.Text) && now.AnswerCount == before.AnswerCount &&
           now.Rating == before.Rating && now.Correct == before.Correct && now.Failed == before.Failed;
}

AnsiString& fieldOf(TQuestion& question, int k)
{
    return k == 0 ? question.Text : question.Answers[k];
}

// A question line into a record of the store that holds what earlier loads left there, and
// into a fresh record: both must come out the same. Before the read, one text of the record
// is held elsewhere (as a copy handed out of the store would be): the new read must not
// write into those shared bytes.
void storeQuestion(int index, const AnsiString& line, std::string_view wantLine, int32_t rating)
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

// The loader's loop (LoadQuestions), with every line held against the reference.
void loadQuestions(std::string_view input)
{
    // The rating the catalogue gives the test: any int32, taken from the input.
    const int32_t rating = static_cast<int32_t>(qHash(QByteArrayView(input.data(), std::min<qsizetype>(input.size(), 8))));
    Reference want(input);
    TTextReader file;
    file.OpenBytes(QByteArrayView(input.data(), static_cast<qsizetype>(input.size())), pieceSize(input));
    AnsiString line; // its memory is reused from line to line, as in the loader
    int count = 0;   // records filled
    while (!file.Eof()) {
        file.ReadLine(line);
        std::string_view wantLine;
        check(want.NextLine(wantLine), "the reader gives more lines than the file holds");
        check(view(line) == wantLine, "a line differs from the reference splitting of the input");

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
    check(file.Eof(), "Eof changed its mind");
    std::string_view rest;
    check(!want.NextLine(rest), "the reader ends before the text does");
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
