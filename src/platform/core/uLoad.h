// SPDX-License-Identifier: MIT
#pragma once
// Loading questions into the store, with no window in it: one file (LoadQuestions), one test
// or all tests together, "Vše" (LoadTest), or the correction file. A load stops at the first
// question the store cannot take (it holds MaxQuestions) and at the limits of what it reads:
// a line longer than MaxLineBytes, or more than MaxLoadBytes of text from all its files
// together; the files after the one it stopped in are not read. What a load meets on the way
// goes to its events: the trainer shows its dialogs, the checker for authors reports where
// the trainer stops. Both run these very steps, so they cannot disagree.

#include "Paths.h"
#include "TextReader.h"
#include "uQuestions.h"

#include <functional>
#include <utility>

// Why a load stopped before the end of its files.
enum class TLoadStop {
    None,
    LineTooLong, // a line longer than MaxLineBytes
    TooMuchText, // the files of the load gave MaxLoadBytes bytes of text
    StoreFull,   // a question beyond the MaxQuestions the store holds
};

// Where a load stopped, and why: what the trainer's notice and the checker's finding say.
struct TLoadStopFacts {
    TLoadStop Reason = TLoadStop::None;
    AnsiString FileName; // as the load was asked for it
    int Line = 0;        // the line of that file at which reading stopped, from 1
    int Test = 0;        // the catalogue's test whose file it is; 0 for a file loaded by itself
};

struct TLoadEvents {
    // A file of the load cannot be opened; the load goes on with the next one.
    std::function<void(const AnsiString& fileName, TOpenFailure why)> OpenFailed;
    // A limit stopped the load; nothing more is read.
    std::function<void(const TLoadStopFacts& stop)> Stopped;
};

// Where a load takes a file's bytes from instead of the disk: the bytes held for a name as the
// catalogue gives it (an author's text not saved yet), or null for the file on the disk. The
// bytes must outlive the load.
using TContentSource = std::function<const QByteArray*(const AnsiString& fileName)>;

using TQuestionStore = TArray1<TQuestion, MaxQuestions>;
using TCatalogueTests = TArray1<TTest, MaxTests>;

class TQuestionLoad {
public:
    // Loads into `store`, whose questions `count` counts (both the caller's); file names are
    // taken below `folder` (ending in "/"; empty: the program directory at each load).
    TQuestionLoad(TQuestionStore& store, int32_t& count, TLoadEvents events, QByteArray folder = QByteArray());

    // From now on, a file that `source` holds is read from its bytes, and not opened on the disk.
    void SetContentSource(TContentSource source) { FContents = std::move(source); }

    // A fresh load: an empty store, nothing read yet, and the folder as it is now.
    void Begin();
    // Appends the questions of one file, named as the catalogue names it, each with `rating`.
    void LoadQuestions(const AnsiString& fileName, int32_t rating);
    // The same for the correction file at `path` (named `fileName` to the user): when a limit
    // stops it, the lines it leaves unread are kept in UnreadCorrections for the save.
    void LoadCorrections(const QByteArray& path, const AnsiString& fileName, int32_t rating);
    // Test `index` of the catalogue, even when its file name is empty (its open then fails);
    // with 0, every test's file in catalogue order, passing over slots without a file name,
    // until a limit stops the load. Each question carries its own test's rating.
    void LoadTest(const TCatalogueTests& tests, int index);

    // Opens a file of the folder as LoadQuestions opens it (or reads the bytes the content
    // source holds for it), with the limits the load has left; false when it cannot be opened
    // (the reader's OpenFailure says why).
    bool Open(TTextReader& reader, const AnsiString& fileName);
    // The path of the file that a name of the catalogue names.
    QByteArray PathOf(const AnsiString& fileName) { return FFinder.Find(fileName); }

    // Where and why the load stopped (Reason None while it has not).
    const TLoadStopFacts& Stop() const { return FStop; }
    // Files of the load that could not be opened.
    int OpenFailures() const { return FOpenFailures; }
    // The lines of the correction file that its load left unread (Offset -1: none).
    const TTextRest& UnreadCorrections() const { return FUnread; }

private:
    void LoadFile(const AnsiString& fileName, int32_t rating, int test);
    void OpenFailed(const AnsiString& fileName, TOpenFailure why);
    void Read(TTextReader& file, const AnsiString& fileName, int32_t rating, int test);

    TQuestionStore& FStore;
    int32_t& FCount;
    TLoadEvents FEvents;
    TContentSource FContents; // none in the trainer
    TFileFinder FFinder;      // the folder's listings, for names spelled as on Windows
    TLoadStopFacts FStop;
    qint64 FBytes = 0;         // the bytes of text the load's files gave
    bool FCorrections = false; // the load is of the correction file
    TTextRest FUnread;
    int FOpenFailures = 0;
};
