// SPDX-License-Identifier: MIT
#pragma once
// What the trainer's and quiz-check's command lines ask for beyond a window or a check:
// --help and --version, answered before any window or display is needed, with texts that go
// through the translation system (LoadTranslations first).

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>
#include <utility>

namespace CommandLine {

enum class TRequest { Run, Help, Version, NewFolder };

// What the trainer's arguments ask for: the first of -h/--help/-?, -v/--version or
// --new-folder decides.
// Qt's own options (-style NAME, -platform NAME, -reverse, also written --style or
// -style=NAME) and their values are passed over, so "-style -h" is a style; anything else the
// trainer does not know is ignored, and the window starts as always.
TRequest TrainerRequest(int argc, const char* const* argv);

// The trainer's help; program is the name it was started as (the launcher "quiz-trainer" or
// "Test"), and the text names the program folder it reads.
QString TrainerHelp(const QString& program);

// quiz-trainer --new-folder FOLDER [--menu | --menu-for-everyone]: a program folder of one's
// own, with a copy of this trainer and a new catalogue, and on request a menu entry for it in
// one's own menu or, for an administrator, in the menu of every user of the computer.
enum class TMenuEntry { None, Own, Everyone };
struct TNewFolderRequest {
    QByteArray Folder; // absolute, ending in "/"; empty when the arguments are not understood
    TMenuEntry Menu = TMenuEntry::None;
};
TNewFolderRequest NewFolderRequest(int argc, const char* const* argv);
// Does what the request asks, telling on out what it made and on err what failed: the menu
// folder is made sure of first, so that a refusal leaves nothing made. The exit status: 0 done,
// 1 failed, 2 the arguments are not understood.
int MakeNewFolder(const TNewFolderRequest& request, FILE* out, FILE* err);

// "PROGRAM (quiz-trainer) VERSION", the version being the project's.
QString VersionText(const QString& program);

// The file name part of argv[0], as the program was started.
QString ProgramName(const char* argv0);

// An option's name, and its value when the argument holds it: "--name=value", "-oFILE" (the
// tools' -o, the one short option that takes a value).
std::pair<QByteArray, std::optional<QByteArray>> SplitOption(const QByteArray& argument);

// Writes text and a line end to stream, as UTF-8.
void Print(FILE* stream, const QString& text);

} // namespace CommandLine
