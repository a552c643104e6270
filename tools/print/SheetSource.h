// SPDX-License-Identifier: MIT
#pragma once
// The questions of a printed test, read as the trainer reads them: the catalogue through
// ReadCatalogueSettings and ReadCatalogueTest, each test's file through the trainer's own
// loader (TQuestionLoad: its limits, encodings and fields), and each text decoded and cut as
// the trainer's window shows it. A question that a student could not answer on paper (no right
// answer, or no wrong one) is left out and reported with its file and line.

#include "Sheet.h"

#include "IniFiles.h"
#include "uLoad.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace QuizPrint {

struct TReading {
    std::vector<TPaperTest> Tests; // the tests asked for, in the order asked
    QStringList Report;            // what was left out, and why: "FILE:LINE: …", one a line
    bool LeftOut = false;          // a question or a whole test was left out
    QString Error;                 // why nothing could be read at all; empty when something was
};

// The tests of a program folder (ending in "/" or not) named by `selection`: each a number of
// the catalogue or a title (as the trainer shows it, without regard to case); every test of the
// catalogue when it is empty.
TReading ReadFolderTests(const QByteArray& folder, const QStringList& selection);

// The same with the catalogue given, and the bytes of files not saved yet taken from `contents`
// (an editor's texts); names are found below `folder`.
TReading ReadCatalogueTests(const TIniFile& catalogue, const QByteArray& folder, const QStringList& selection,
                            const TContentSource& contents = {});

// The tests of a reading that have a question to print, moved out of it: a test without one is
// left out, and it and a draw of more questions than a test has (`questions`; 0: all) are
// reported in the reading.
std::vector<TPaperTest> PrintableTests(TReading& reading, int questions);

// One question file by itself, as a test of its own named after the file, each question worth
// the catalogue's default rating.
TReading ReadQuestionFileTest(const QByteArray& path);

} // namespace QuizPrint
