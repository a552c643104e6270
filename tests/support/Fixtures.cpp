// SPDX-License-Identifier: MIT
#include "Fixtures.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <unistd.h>
#include <utility>

// Swaps test doubles into the platform layer and builds the input files that go with them. The
// constructors of the scoped objects install a replacement (directory, dialog hook, file seams or
// clock) and keep the previous one, which the destructor puts back, so nested objects must end in
// reverse order of creation. For file faults, a writer asks BeforeWrite how much it may write and
// then reports the result to AfterWrite, which charges the budgets that the next BeforeWrite
// checks. The free functions at the end return catalogue text, question lines, repeatable bytes
// and a palette without touching that shared state.
ProgramFolder::ProgramFolder()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    FPrevious = SetProgramDirectory(FDir.path());
}

// QTemporaryDir replaces the XXXXXX with random characters and creates just that last folder, so
// `base` must exist already.
ProgramFolder::ProgramFolder(const QString& base) : FDir(base + QStringLiteral("/quiz-XXXXXX"))
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    FPrevious = SetProgramDirectory(FDir.path());
}

ProgramFolder::~ProgramFolder()
{
    // Runs before FDir is destroyed, so the program directory no longer points at the folder when
    // that is removed.
    SetProgramDirectory(FPrevious);
}

QString ProgramFolder::Path() const
{
    return FDir.path() + QLatin1Char('/');
}

void ProgramFolder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path() + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray ProgramFolder::Read(const QString& name) const
{
    QFile file(Path() + name);
    // A file that can't be opened reads as empty, just like an empty one; Exists tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool ProgramFolder::Exists(const QString& name) const
{
    return QFileInfo::exists(Path() + name);
}

QStringList FolderEntries(const ProgramFolder& folder)
{
    return QDir(folder.Path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

DialogRecorder::DialogRecorder()
{
    FPrevious = SetDialogHook([this](const TDialog& d) { FDialogs.push_back(d); });
}

DialogRecorder::~DialogRecorder()
{
    SetDialogHook(std::move(FPrevious));
}

std::vector<QString> DialogRecorder::Texts() const
{
    std::vector<QString> texts;
    for (const TDialog& d : FDialogs)
        texts.push_back(d.Text);
    return texts;
}

// FPrevious is declared last, so the fault fields already hold their "off" values when the seams
// are installed.
InjectedFaults::InjectedFaults() : FPrevious(SetTextFileSeams(this))
{
}

InjectedFaults::~InjectedFaults()
{
    SetTextFileSeams(FPrevious);
}

void InjectedFaults::FailReadAtLine(int line, int errorCode)
{
    FReadLine = line;
    FReadErrno = errorCode;
}

void InjectedFaults::FailWriteAfter(qint64 bytes, int errorCode)
{
    FWriteBudget = bytes;
    FWriteErrno = errorCode;
}

void InjectedFaults::CrashAfter(qint64 bytes)
{
    FCrashBudget = bytes;
}

void InjectedFaults::DelayWrites(int milliseconds)
{
    FWriteDelayMs = milliseconds;
}

void InjectedFaults::SetFilePiece(qsizetype bytes)
{
    FPiece = bytes;
}

void InjectedFaults::Reset()
{
    // FPiecesGiven keeps its count, and the error codes may stay since nothing reads them while
    // their faults are off.
    FReadLine = 0;
    FWriteBudget = -1;
    FCrashBudget = -1;
    FWriteDelayMs = 0;
    FPiece = 0;
}

int InjectedFaults::BeforeReadLine()
{
    // Fires once: with 3, two calls return 0, the third returns the error, and the counter then
    // rests at 0, which is off.
    return FReadLine > 0 && --FReadLine == 0 ? FReadErrno : 0;
}

qsizetype InjectedFaults::FilePiece(qsizetype normal)
{
    if (FPiece <= 0)
        return normal;
    ++FPiecesGiven;
    return FPiece;
}

qsizetype InjectedFaults::BeforeWrite(qsizetype size, TWriteKind kind, int& error)
{
    error = 0;
    qsizetype chunk = size;
    // With a budget of 10 and two writes of 8, the first passes whole and leaves 2; the second is
    // cut to 2, and the next non-empty write ends the process.
    if (FCrashBudget >= 0 && chunk > FCrashBudget) {
        chunk = FCrashBudget;
        // _exit runs no destructors or exit handlers and flushes no stdio buffers, so nothing gets
        // tidied up, as in a crash.
        if (chunk == 0)
            ::_exit(70);
    }
    // Cutting a chunk short is no error yet; the error comes with the next content write, once the
    // budget is 0, and repeats until the budget is set anew or Reset.
    if (kind == TWriteKind::Content && FWriteBudget >= 0 && chunk > FWriteBudget) {
        chunk = FWriteBudget;
        if (chunk == 0) {
            error = FWriteErrno;
            return 0;
        }
    }
    if (FWriteDelayMs > 0)
        ::usleep(static_cast<useconds_t>(FWriteDelayMs) * 1000);
    return chunk;
}

void InjectedFaults::AfterWrite(qsizetype written, TWriteKind kind)
{
    // Charges what was really written, which may be less than the chunk allowed.
    if (kind == TWriteKind::Content && FWriteBudget >= 0)
        FWriteBudget -= written;
    if (FCrashBudget >= 0)
        FCrashBudget -= written;
}

FixedRandomClock::FixedRandomClock(uint32_t reading, uint32_t step) : FReading(reading), FStep(step)
{
    FPrevious = SetRandomClock([this] {
        ++FReadings;
        // Hands out the old reading and then advances: 1000 with step 7919 gives 1000, 8919,
        // 16838. Unsigned overflow simply wraps.
        return std::exchange(FReading, FReading + FStep);
    });
}

FixedRandomClock::~FixedRandomClock()
{
    SetRandomClock(std::move(FPrevious));
}

QByteArray MakeCatalogue(const std::vector<CatalogueEntry>& tests, int timeout, int limit)
{
    QByteArray ini = "[Tests]\r\nTimeout=" + QByteArray::number(timeout) +
                     "\r\nCount=" + QByteArray::number(static_cast<int>(tests.size())) +
                     "\r\nLimit=" + QByteArray::number(limit) + "\r\n";
    int n = 0;
    for (const CatalogueEntry& t : tests) {
        ++n;
        // Title and File go in verbatim, so a line break inside them would start a new line of the
        // catalogue.
        ini += "[Test" + QByteArray::number(n) + "]\r\nTitle=" + t.Title + "\r\nFile=" + t.File +
               "\r\nRating=" + QByteArray::number(t.Rating) + "\r\n";
    }
    return ini;
}

QByteArray MakeQuestions(const std::vector<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

QByteArray NumberedQuestions(const QByteArray& prefix, int first, int last)
{
    QByteArray text;
    // The fixed ending takes 6 bytes, leaving 6 for digits; longer numbers just make the array
    // grow.
    text.reserve((last - first + 1) * (prefix.size() + 12));
    for (int i = first; i <= last; ++i)
        text += prefix + QByteArray::number(i) + ";R;W\r\n";
    return text;
}

QByteArray PseudoRandomBytes(qsizetype size, uint32_t start)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t state = start;
    for (qsizetype i = 0; i < size; ++i) {
        // Shifts and XORs keep a zero state at zero, so a start of 0 would yield nothing but zero
        // bytes.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

QString OpenFailureText(const QString& name)
{
    return QStringLiteral("Nepodařilo se otevřít soubor ") + name;
}

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // Must follow the calls above, since setColor without a group sets the role for all groups,
    // Disabled included.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return p;
}
