// SPDX-License-Identifier: MIT
#pragma once
// The checks of the folder as a whole, over the trainer's own loads (TQuestionLoad, into a
// store of the checker's): a test without a file, a file two tests name, a file that cannot be
// opened, and where the load of one test, and of all tests together ("Vše"), stops. CheckFolder
// (Checker.h) runs them, and the checks of the catalogue and of each question file, in order.

#include "CatalogueChecks.h"
#include "QuestionChecks.h"

#include "uLoad.h"

#include <vector>

namespace QuizCheck {

// A test whose file was read, and where a load of it alone stops.
struct LoadedTest {
    QString Shown; // its file's name as findings show it
    int N = 0;
    std::size_t Questions = 0;
    TLoadStopFacts Stop;
};

// An error for a test of the catalogue without a File; true when it has none.
bool CheckHasFile(const CatalogueTest& test, FileReport& catalogue);
// A warning for a test whose file an earlier test names already.
void CheckSameFile(const CatalogueTest& test, int earlier, FileReport& catalogue);
// An error for a test whose file cannot be opened; true when it could.
bool CheckOpened(const CatalogueTest& test, const QuestionFile& file, FileReport& catalogue);
// An error where the load of a test alone stops because the store is full.
void CheckStopOfTest(const TLoadStopFacts& stop, const QuestionFile& file, FileReport& report);
// An error where the load of all tests together stops, unless the test's own load stops there
// too (which is reported with the test, or with its line).
void CheckStopOfAll(const TLoadStopFacts& all, const std::vector<LoadedTest>& loaded, std::vector<Finding>& out);

// A note on the correction file of the folder when a save that rewrote it in place was cut
// short: the file is torn on the disk while a copy of its earlier content waits in this user's
// data folder for the program folder, and the trainer puts it back when it next starts.
void CheckWaitingCorrectionCopy(const FolderContent& folder, std::vector<Finding>& out);

// The findings grouped by file, the catalogue first and then in the order the files came up,
// each group in line order; findings of one line stay in the order they were made.
void GroupByFile(std::vector<Finding>& findings);

} // namespace QuizCheck
