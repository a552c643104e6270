// SPDX-License-Identifier: MIT
#pragma once
// What a run reads and writes with: an input's name and format, and files and folders written
// whole or not at all.

#include "Bank.h"
#include "Converter.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace QuizConvert {

// The base name of a path without its extension.
QString baseName(const QByteArray& path);

std::optional<Formats::TFormat> formatOf(const TOptions& options, const QByteArray& path);

// A folder's path ending in "/".
QByteArray withSlash(QByteArray folder);

// Writes a file whole or not at all; false with errno's text.
bool writeFile(const QByteArray& path, const QByteArray& bytes, QString& error);

// Makes the folder (which ends in "/") and those above it that are missing, and adds each one
// it made to made, the outermost first; false with errno's text.
bool makeFolders(const QByteArray& folder, std::vector<QByteArray>& made, QString& error);

// The bytes of an export to standard output, all of them; false with errno's text.
bool writeStandardOutput(const QByteArray& bytes, QString& error);

// Ends a run that wrote nothing, with the message that says why; false, for the step to return.
bool nothingWritten(TRun& run, const QString& error);

// Writes the file whole, or ends the run: nothing was written.
bool writeWholeFile(TRun& run, const QByteArray& path, const QByteArray& bytes);

// stem + extension, or stem-2, stem-3… + extension, the first that taken(name) does not refuse.
template <class Taken>
QByteArray freeName(const QByteArray& stem, const QByteArray& extension, Taken taken)
{
    QByteArray name = stem + extension;
    for (int k = 2; taken(name); ++k)
        name = stem + '-' + QByteArray::number(k) + extension;
    return name;
}

} // namespace QuizConvert
