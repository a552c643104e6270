// SPDX-License-Identifier: MIT
#pragma once
// A program folder of one's own: a folder with a copy of the trainer ("Test") and its
// catalogue ("Test.ini"), which the trainer runs from wherever it stands (it finds its files
// beside its executable). The authors' tools make one from the trainer they were installed or
// built with.

#include <QByteArray>
#include <QString>

// The trainer beside the running tool: the installed one (the launcher "quiz-trainer" in the
// same folder, a link into the installed program folder) or the build's ("app/Test"); the
// executable itself, links followed. Empty when there is none.
QByteArray TrainerExecutable();

// The catalogue of a new program folder: its settings at their defaults and no test yet.
QByteArray NewCatalogue();

// Makes `folder` (a path ending in "/") a program folder: the folder with the ones above it
// that are missing, a copy of `trainer` (TrainerExecutable(), for a tool) as "Test",
// executable, and a new catalogue; a file of either name already there is kept as it is. Each
// file is written whole or not at all. False, with the reason in the user's language, when
// there is no trainer or the folder cannot be made or written.
bool MakeProgramFolder(const QByteArray& folder, const QByteArray& trainer, QString& error);
