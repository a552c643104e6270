// SPDX-License-Identifier: MIT
#pragma once
// The trainer of a program folder started from the editor: the folder's own copy ("Test"), which
// reads its catalogue and question files beside itself. A folder without one gets a copy of the
// trainer the editor was installed or built with first, when the user agrees (MakeProgramFolder).

#include <QByteArray>
#include <QString>

class QWidget;

namespace QuizEditor {

enum class LaunchResult { Started, Cancelled, Failed };

// Starts the trainer of the folder (a path ending in "/"), asking first whether to copy the
// trainer into a folder that has none; `trainer` is the one to copy (TrainerExecutable()).
// Failed: the reason is in error.
LaunchResult RunInTrainer(const QByteArray& folder, const QByteArray& trainer, QWidget* parent, QString& error);

// Starts a program on its own (it outlives the editor) in the folder, paths as the file
// system names them; false with the system's error number.
bool StartDetached(const QByteArray& program, const QByteArray& folder, int& error);

} // namespace QuizEditor
