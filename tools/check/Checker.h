// SPDX-License-Identifier: MIT
#pragma once
// The checks of quiz-check: reads a program folder's catalogue "Test.ini" and the question
// files it names with the trainer's own readers, and lists what a user would trip over, file
// by file and line by line. Nothing is ever written. The folder is read from the disk, or from
// contents held in memory for some of its files (FolderContent.h); the checks one by one are in
// CatalogueChecks.h, QuestionChecks.h and FolderChecks.h.
//
// The texts are English in the source and go through Qt's translation system (context
// "QuizCheck"): translations/quiz_cs.ts holds the Czech ones, translations/quiz_en.ts the
// English plural forms. Without an installed translator the counts read "1 error(s)".

#include "FolderContent.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <optional>
#include <vector>

namespace QuizCheck {

// The checker's translatable texts: Tr::tr("...") in the checks and in the command.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(QuizCheck)
};

enum class Severity {
    Note,    // how the trainer reads something the author may not expect; nothing to mend
    Warning, // the trainer copes, but not as the author meant
    Error,   // a run breaks: a file cannot be read, a question cannot be answered, text is lost
};

struct Finding {
    Severity Level = Severity::Warning;
    QString File; // "Test.ini", or a question file as the catalogue names it
    int Line = 0; // 1-based, counted as the trainer's reader counts lines; 0 = the whole file
    QString Message;
    // Where on the line, for an editor to mark: in a question file the field (1 the question,
    // 2 the right answer, 3 to 6 the wrong answers, 7 and on the fields after them), in the
    // catalogue the key's name as the line writes it. 0 and empty: the whole line (or file).
    int Field = 0;
    QByteArray Key;
};

// Checks the program folder: its "Test.ini" and every question file it names. Findings come
// grouped by file (the catalogue first), each group in line order. Whether a text fits its box
// in the window is measured only under a QGuiApplication with the trainer's font
// (Application::InitFont).
std::vector<Finding> CheckFolder(const FolderContent& folder);
// The same for a folder on the disk, given as bytes, as the file system names it, or as text.
std::vector<Finding> CheckFolder(const QByteArray& folder);
std::vector<Finding> CheckFolder(const QString& folder);

// For an editor, whose own font is not the window's and which checks as the author types:
// the same checks with the texts measured in the window's font given (none: not measured),
// in any thread (each call measures with fonts of its own); and the findings of one question
// file alone, the one test `n` of the catalogue names, as CheckFolder reports them for it
// (without those of all tests together, "Vše").
std::vector<Finding> CheckFolder(const FolderContent& folder, const std::optional<QFont>& windowFont);
std::vector<Finding> CheckTestFile(const FolderContent& folder, int n, const std::optional<QFont>& windowFont);

// True when any finding is a warning or an error (notes need nothing done).
bool NeedsAttention(const std::vector<Finding>& findings);

// "file:line: severity: message", or "file: severity: message" for a whole file; the
// severity in the installed translation ("error", "chyba").
QString FormatFinding(const Finding& finding);

// "N errors, M warnings", and ", K notes" when there are any, with the plural forms of the
// installed translation.
QString FormatSummary(const std::vector<Finding>& findings);

} // namespace QuizCheck
