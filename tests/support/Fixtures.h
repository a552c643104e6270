// SPDX-License-Identifier: MIT
#pragma once
// What a test, a benchmark or a tool sets up around the window, without any test framework:
// a temporary program folder and the files put into it, and the seams of the platform layer
// (dialogs, injected file faults, the clock the draws start from). Each scoped object puts
// back what was in place before it, so they nest.

#include "Dialogs.h"
#include "Random.h"
#include "TextFileSeams.h"

#include <QByteArray>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

// ---- The program folder ------------------------------------------------------------------

// A temporary folder that stands in for the program directory while the object lives; the
// directory in place before it comes back afterwards.
class ProgramFolder {
public:
    ProgramFolder();
    // In a folder of its own below `base` (say, a memory file system).
    explicit ProgramFolder(const QString& base);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString Path() const; // with a trailing "/"
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir FDir;
    QString FPrevious;
};

// The names in the folder (hidden ones too), sorted by name.
QStringList FolderEntries(const ProgramFolder& folder);

// ---- Seams -------------------------------------------------------------------------------

// Records every dialog instead of showing it while the object lives, then puts back the hook
// that was in place.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    const std::vector<TDialog>& Dialogs() const { return FDialogs; }
    std::vector<QString> Texts() const;
    void Clear() { FDialogs.clear(); }

private:
    std::vector<TDialog> FDialogs;
    TDialogHook FPrevious;
};

// Faults injected into the reading and writing of text files while the object lives, through
// the file library's seams (TextFileSeams.h); the seams in place before come back afterwards,
// so they nest (an inner object's faults replace the outer one's until it goes). The write
// faults count every byte a writer writes, its copy for a rewrite in place included; putting
// earlier content back (after a failure, or in a recovery) meets only the crash.
class InjectedFaults : public TTextFileSeams {
public:
    InjectedFaults();
    ~InjectedFaults() override;
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

    // The n-th line read from now on (1-based) fails with errorCode.
    void FailReadAtLine(int line, int errorCode);
    // Writing fails with errorCode once more than `bytes` bytes have been written from now on.
    void FailWriteAfter(qint64 bytes, int errorCode);
    // The process ends at once, as in a crash, once more than `bytes` bytes have been written
    // from now on (with exit status 70).
    void CrashAfter(qint64 bytes);
    // Every piece written from now on waits `milliseconds` first, so that two writers surely
    // overlap.
    void DelayWrites(int milliseconds);
    // Files opened from now on are read in pieces of `bytes` (0: the size a file gets).
    void SetFilePiece(qsizetype bytes);
    // How many files took the piece size from these seams.
    int FilePiecesGiven() const { return FPiecesGiven; }
    // Switches every fault off.
    void Reset();

    int BeforeReadLine() override;
    qsizetype FilePiece(qsizetype normal) override;
    qsizetype BeforeWrite(qsizetype size, TWriteKind kind, int& error) override;
    void AfterWrite(qsizetype written, TWriteKind kind) override;

private:
    int FReadLine = 0; // lines left until the failing one; 0 = off
    int FReadErrno = 0;
    qint64 FWriteBudget = -1; // bytes that may still be written; -1 = off
    int FWriteErrno = 0;
    qint64 FCrashBudget = -1; // bytes until the simulated crash; -1 = off
    int FWriteDelayMs = 0;
    qsizetype FPiece = 0;
    int FPiecesGiven = 0;
    TTextFileSeams* FPrevious;
};

// Fixes the clock reading that the run's draws start from while the object lives, so a run
// draws the same questions and mixes the answers the same way every time. Each reading moves
// the clock on by `step` (0: the same reading every time). The clock in place before it comes
// back afterwards.
class FixedRandomClock {
public:
    explicit FixedRandomClock(uint32_t reading, uint32_t step = 0);
    ~FixedRandomClock();
    FixedRandomClock(const FixedRandomClock&) = delete;
    FixedRandomClock& operator=(const FixedRandomClock&) = delete;

    // The next reading.
    void Set(uint32_t reading) { FReading = reading; }
    // How often the program has read the clock.
    int Readings() const { return FReadings; }

private:
    uint32_t FReading;
    uint32_t FStep;
    int FReadings = 0;
    TRandomClock FPrevious;
};

// A palette as a dark colour scheme of the desktop gives it: light text on dark grey.
QPalette DarkPalette();

// ---- Files for the folder ----------------------------------------------------------------

// The bytes of a literal, embedded NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

// A catalogue of tests as "Test.ini" text: titles, files and ratings with the given options.
struct CatalogueEntry {
    QByteArray Title;
    QByteArray File;
    int Rating = 1;
};
QByteArray MakeCatalogue(const std::vector<CatalogueEntry>& tests, int timeout = 1, int limit = 0);

// Question lines joined with CR LF.
QByteArray MakeQuestions(const std::vector<QByteArray>& lines);

// Lines "<prefix><first>;R;W" .. "<prefix><last>;R;W", each ended by CR LF.
QByteArray NumberedQuestions(const QByteArray& prefix, int first, int last);

// Bytes from a fixed xorshift generator started at `start` (not 0): the same on every run.
QByteArray PseudoRandomBytes(qsizetype size, uint32_t start);

// The text of the error dialog for a file that cannot be opened.
QString OpenFailureText(const QString& name);
