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

// ---- The menu entry of a program folder -----------------------------------------------------

// The menu folder of this user: $XDG_DATA_HOME/applications (by default
// ~/.local/share/applications), with its trailing "/".
QByteArray OwnMenuFolder();
// The menu folder that serves every user of the computer, an administrator's to write:
// /usr/local/share/applications/ (the desktops read it before the packages' own).
QByteArray EveryonesMenuFolder();

// The name of a program folder's menu entry: one per folder ("quiz-trainer-folder-" and a
// digest of its path), so that a folder's entry is written anew in place of its earlier one and
// never hides the package's own entry (quiz-trainer.desktop).
QByteArray MenuEntryName(const QByteArray& folder);

// Writes the menu entry for the trainer of `folder` (an absolute path ending in "/") into
// `menuFolder` (made when missing), whole, readable by everyone: the package's names, generic
// names, keywords and category, the name "Test – " and the folder's own name, started in the
// folder. `written` is the entry's path. False, with the reason in the user's language, when the
// folder's name cannot stand in an entry (a line end, a tab, not UTF-8) or the entry cannot be
// written there.
bool WriteMenuEntry(const QByteArray& menuFolder, const QByteArray& folder, QByteArray& written, QString& error);
// Whether `menuFolder` takes the entry: made when missing, and writable by this user; false with
// the reason when not.
bool PrepareMenuFolder(const QByteArray& menuFolder, QString& error);
