// SPDX-License-Identifier: MIT
#pragma once
// Questions in and out through the converter's readers and writers: a GIFT, Moodle XML, Aiken or
// CSV bank read into new tests of the folder (one step of the undo stack), with the readers'
// report of what was left out and why; a test, or every test of the folder, written out as such
// a bank, from the editor's text (unsaved changes included).

#include "Bank.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace QuizEditor {

class FolderDocument;

struct TransferReport {
    QString Error;     // why nothing was done; empty when it was
    int Tests = 0;     // tests made (import)
    int Questions = 0; // questions brought in or written out
    int Skipped = 0;   // questions left out
    QStringList Lines; // the readers' report: "file:line: skipped: why: the question"
    int FirstTest = 0; // the first test made (import)
};

// The format a file is read in: by its name's extension, else by its content.
std::optional<Formats::TFormat> FormatOfBank(const QByteArray& path, const QByteArray& bytes);

// Reads the bank at `path` into new tests of the folder, each with a new question file.
TransferReport ImportBank(FolderDocument& document, const QByteArray& path);

// Writes test `test` (0: every test of the catalogue, in order) as a bank of the format to
// `path`, whole or not at all.
TransferReport ExportBank(const FolderDocument& document, int test, Formats::TFormat format, const QByteArray& path);

} // namespace QuizEditor
