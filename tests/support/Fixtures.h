// SPDX-License-Identifier: MIT
#pragma once
// What a test, a benchmark or a tool sets up around the window, without any test framework:
// a temporary program folder and the files put into it, and the seams of the platform layer
// (dialogs, injected file faults, the clock the draws start from). Each scoped object puts
// back what was in place before it, so they nest.

#include "platform/Dialogs.h"
#include "platform/Random.h"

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

// Read and write failures injected into the text files; both are switched off when the
// object goes (or at Reset).
class InjectedFaults {
public:
    InjectedFaults() = default;
    ~InjectedFaults();
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

    // The n-th line read from now on (1-based) fails with errorCode.
    void FailReadAtLine(int line, int errorCode);
    // Writing fails with errorCode once more than `bytes` bytes have been written from now on.
    void FailWriteAfter(qint64 bytes, int errorCode);
    void Reset();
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
