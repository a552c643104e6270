// Fuzz target: the question-file reader and the field splitter.
//
// The input is written to a temporary file and read the way the trainer loads a question
// file: TTextReader line by line while !Eof, each line split with NextField into the
// question and five answers. The lines are compared with an independent splitting of the
// input, and every field with an independent splitting of its line. NextField is also run
// directly over the raw input. Every check that fails calls abort().

#include "FuzzCheck.h"
#include "platform/TextFiles.h"
#include "uMain.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

QByteArray gPath; // the temporary file every input is written to, while it has a name
QString gName;    // the name the reader is given
int gHandle = -1;

void removeFile()
{
    if (!gPath.isEmpty())
        ::unlink(gPath.constData());
}

// libFuzzer may end without running exit handlers, so the file loses its name at once and
// the reader opens it through /proc; only without /proc does it keep a name until exit.
void makeFile()
{
    QByteArray folder = "/dev/shm";
    if (::access(folder.constData(), W_OK) != 0) {
        const char* tmp = std::getenv("TMPDIR");
        folder = tmp && *tmp ? QByteArray(tmp) : QByteArray("/tmp");
    }
    gPath = folder + "/quiz-fuzz-questions-XXXXXX";
    gHandle = ::mkstemp(gPath.data());
    if (gHandle < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    const QByteArray byHandle = "/proc/self/fd/" + QByteArray::number(gHandle);
    if (::access(byHandle.constData(), R_OK) == 0) {
        ::unlink(gPath.constData());
        gPath.clear();
        gName = QString::fromLatin1(byHandle);
    } else {
        gName = QString::fromLocal8Bit(gPath);
        std::atexit(removeFile);
    }
}

void writeFile(const uint8_t* data, size_t size)
{
    if (::ftruncate(gHandle, 0) != 0) {
        std::perror("ftruncate");
        std::exit(1);
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(gHandle, data + done, size - done, static_cast<off_t>(done));
        if (put <= 0) {
            std::perror("pwrite");
            std::exit(1);
        }
        done += static_cast<size_t>(put);
    }
}

bool isTrimmed(const QByteArray& field)
{
    return field.isEmpty() ||
           (static_cast<unsigned char>(field.front()) > 32 && static_cast<unsigned char>(field.back()) > 32);
}

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The references below work on views of the input, so the run's allocations are the reader's.
std::string_view referenceTrim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

// The lines of a question file: the text ends at the first Ctrl+Z; a line ends at CR, and an
// LF right after that CR belongs to the line end; a lone LF stays in the line.
std::vector<std::string_view> referenceLines(std::string_view input)
{
    const std::string_view text = input.substr(0, input.find('\x1A'));
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t cr = text.find('\r', pos);
        if (cr == std::string_view::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, cr - pos));
        pos = cr + 1;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

// The k-th ";" piece of a line (0-based), or nothing when the line has fewer pieces.
std::optional<std::string_view> piece(std::string_view line, int k)
{
    std::size_t start = 0;
    for (; k > 0; --k) {
        const std::size_t separator = line.find(';', start);
        if (separator == std::string_view::npos)
            return std::nullopt;
        start = separator + 1;
    }
    return line.substr(start, line.find(';', start) - start);
}

// Splits a line as the loader does and checks every field against the ";" pieces of the line.
void splitLine(const QByteArray& original)
{
    AnsiString line = original;
    const AnsiString question = NextField(line);
    check(isTrimmed(question), "question field not trimmed");
    check(view(question) == referenceTrim(*piece(view(original), 0)), "question field is not the first piece trimmed");
    if (question.isEmpty())
        return; // the loader skips this line
    int answerCount = 0;
    for (int k = 1; k <= MaxAnswers; ++k) {
        const AnsiString answer = NextField(line);
        check(isTrimmed(answer), "answer field not trimmed");
        const std::optional<std::string_view> want = piece(view(original), k);
        check(view(answer) == (want ? referenceTrim(*want) : std::string_view()), "answer field is not its piece trimmed");
        if (!answer.isEmpty())
            ++answerCount;
    }
    check(answerCount >= 0 && answerCount <= MaxAnswers, "answer count out of range");
}

void readFile(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> want = referenceLines(input);

    writeFile(data, size);
    TTextReader file;
    check(file.Open(gName), "the temporary file cannot be opened");
    std::size_t count = 0; // lines read so far
    qsizetype total = 0;
    while (!file.Eof()) {
        const AnsiString line = file.ReadLine();
        check(!line.contains('\r'), "a line holds a CR");
        check(!line.contains('\x1A'), "a line holds a Ctrl+Z");
        total += line.size();
        check(static_cast<std::size_t>(total) <= size, "the lines hold more bytes than the file");
        // Every line read consumes at least its line end, so there can be no more lines than bytes.
        check(count < size, "more lines than bytes: the reader does not advance");
        check(count < want.size() && view(line) == want[count],
              "a line differs from the splitting of the input");
        ++count;
        splitLine(line);
    }
    check(file.Eof(), "Eof changed its mind");
    file.Close();
    check(count == want.size(), "fewer lines than the splitting of the input");
}

// NextField straight over the input: each field is the next ";" piece trimmed, and what is
// left of the line is exactly the text after that ";". NextField moves the rest of the line
// forward on every call, so only the first fields are taken to keep each run short.
void splitRaw(const uint8_t* data, size_t size)
{
    constexpr int kMaxFields = 64;
    // A view of libFuzzer's buffer: a read past its end is caught by AddressSanitizer.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    AnsiString line = input;
    qsizetype start = 0; // where the rest of the line begins in the input
    for (int calls = 0; calls < kMaxFields; ++calls) {
        const qsizetype separator = input.indexOf(';', start);
        const qsizetype end = separator < 0 ? input.size() : separator;
        const AnsiString field = NextField(line);
        check(isTrimmed(field), "field not trimmed");
        check(view(field) == referenceTrim(view(input).substr(start, end - start)), "field is not its piece trimmed");
        start = separator < 0 ? input.size() : separator + 1;
        check(view(line) == view(input).substr(start), "the rest of the line is not the text after the field");
        if (line.isEmpty()) {
            check(NextField(line).isEmpty() && line.isEmpty(), "an empty line gives a field");
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    makeFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readFile(data, size);
    splitRaw(data, size);
    return 0;
}
