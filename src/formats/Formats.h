// SPDX-License-Identifier: MIT
#pragma once
// The formats behind one call each, for the converter, the tests and the fuzz targets.

#include "Bank.h"

#include <QByteArray>
#include <QString>

namespace Formats {

// "gift", "moodle-xml", "aiken", "csv", "qti", "xlsx", "ods", as the command line names them.
QString FormatName(TFormat format);
// Whether WriteBank writes the format: the spreadsheets are only read.
bool IsWritten(TFormat format);
bool FormatFromArgument(const QString& name, TFormat& format);
// The file extension an export gets: ".gift", ".xml", ".txt", ".csv", ".zip" (".xlsx", ".ods").
QString FormatExtension(TFormat format);

// Reads a bank in the format from bytes in memory (the reading of a file, without the file).
void ReadBank(TFormat format, const QByteArray& bytes, TBank& bank);
// Reads a file; false when it cannot be opened (or is no regular file).
bool ReadBankFile(TFormat format, const QByteArray& path, TBank& bank);

// The tests in the format, UTF-8.
QByteArray WriteBank(TFormat format, const std::vector<TBankTest>& tests);

} // namespace Formats
