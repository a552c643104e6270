// SPDX-License-Identifier: MIT
#include "uLoad.h"

#include <utility>

TQuestionLoad::TQuestionLoad(TQuestionStore& store, int32_t& count, TLoadEvents events, QByteArray folder)
    : FStore(store), FCount(count), FEvents(std::move(events)), FFinder(std::move(folder))
{
}

void TQuestionLoad::Begin()
{
    FCount = 0;
    FStop = TLoadStopFacts();
    FBytes = 0;
    FCorrections = false;
    FUnread = TTextRest();
    FOpenFailures = 0;
    FFinder.Forget();
}

bool TQuestionLoad::Open(TTextReader& reader, const AnsiString& fileName)
{
    // Any name as written opens at once; only a name that does not is looked up as a Windows
    // author may have spelled it (which costs a listing of the folder, once per load).
    if (const QByteArray* held = FContents ? FContents(fileName) : nullptr)
        reader.OpenBytes(*held);
    else if (!reader.Open(FFinder.Directory() + fileName) && !reader.Open(FFinder.Find(fileName)))
        return false;
    reader.SetLimits(MaxLineBytes, MaxLoadBytes - FBytes);
    return true;
}

void TQuestionLoad::LoadQuestions(const AnsiString& fileName, int32_t rating)
{
    LoadFile(fileName, rating, 0);
}

void TQuestionLoad::LoadFile(const AnsiString& fileName, int32_t rating, int test)
{
    TTextReader file;
    if (!Open(file, fileName)) {
        OpenFailed(fileName, file.OpenFailure());
        return;
    }
    Read(file, fileName, rating, test);
}

void TQuestionLoad::LoadCorrections(const QByteArray& path, const AnsiString& fileName, int32_t rating)
{
    FCorrections = true;
    TTextReader file;
    if (!file.Open(path)) {
        OpenFailed(fileName, file.OpenFailure());
        return;
    }
    file.SetLimits(MaxLineBytes, MaxLoadBytes - FBytes);
    Read(file, fileName, rating, 0);
}

void TQuestionLoad::LoadTest(const TCatalogueTests& tests, int index)
{
    if (index != 0) {
        LoadFile(tests[index].FileName, tests[index].Rating, index);
        return;
    }
    for (int i = 1; i <= MaxTests && FStop.Reason == TLoadStop::None; ++i) {
        if (!tests[i].FileName.isEmpty())
            LoadFile(tests[i].FileName, tests[i].Rating, i);
    }
}

void TQuestionLoad::OpenFailed(const AnsiString& fileName, TOpenFailure why)
{
    ++FOpenFailures;
    if (FEvents.OpenFailed)
        FEvents.OpenFailed(fileName, why);
}

void TQuestionLoad::Read(TTextReader& file, const AnsiString& fileName, int32_t rating, int test)
{
    QByteArrayView line; // into the reader's text, until the next line is read
    int lineNo = 0;
    TLoadStop stop = TLoadStop::None;
    while (!file.Eof()) {
        const TReadStatus status = file.ReadLine(line);
        ++lineNo;
        if (status != TReadStatus::Line) {
            stop = status == TReadStatus::LineTooLong ? TLoadStop::LineTooLong : TLoadStop::TooMuchText;
            break;
        }
        // The record after the last one takes the line; it stays as it was when the line is
        // no question.
        if (FCount < MaxQuestions) {
            if (ReadQuestionLine(line, rating, FStore[FCount + 1]))
                ++FCount;
            continue;
        }
        // The store is full: reading stops at the first question it cannot take.
        if (IsQuestionLine(line)) {
            stop = TLoadStop::StoreFull;
            break;
        }
    }
    FBytes += file.BytesRead();
    if (stop == TLoadStop::None)
        return;
    // The correction file's lines from the one the load stopped at on are never loaded; the
    // save at the end of the run writes them back after its own.
    if (FCorrections)
        FUnread = file.RestFromLastLine();
    file.Close();
    FStop = {stop, fileName, lineNo, test};
    if (FEvents.Stopped)
        FEvents.Stopped(FStop);
}
