// SPDX-License-Identifier: MIT
#pragma once
// What the trainer's and quiz-check's command lines ask for beyond a window or a check:
// --help and --version, answered before any window or display is needed, with texts that go
// through the translation system (LoadTranslations first).

#include <QString>
#include <cstdio>

namespace CommandLine {

enum class TRequest { Run, Help, Version };

// What the trainer's arguments ask for: the first of -h/--help/-? or -v/--version decides.
// Qt's own options (-style NAME, -platform NAME, -reverse, also written --style or
// -style=NAME) and their values are passed over, so "-style -h" is a style; anything else the
// trainer does not know is ignored, and the window starts as always.
TRequest TrainerRequest(int argc, const char* const* argv);

// The trainer's help; program is the name it was started as (the launcher "quiz-trainer" or
// "Test"), and the text names the program folder it reads.
QString TrainerHelp(const QString& program);

// "PROGRAM (quiz-trainer) VERSION", the version being the project's.
QString VersionText(const QString& program);

// The file name part of argv[0], as the program was started.
QString ProgramName(const char* argv0);

// Writes text and a line end to stream, as UTF-8.
void Print(FILE* stream, const QString& text);

} // namespace CommandLine
