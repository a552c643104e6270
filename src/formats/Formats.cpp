// SPDX-License-Identifier: MIT
#include "Formats.h"

#include "AikenFormat.h"
#include "CsvFormat.h"
#include "GiftFormat.h"
#include "MoodleXmlFormat.h"
#include "QtiFormat.h"
#include "SpreadsheetFormats.h"
#include "TextFiles.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace Formats {

namespace {

void readText(TFormat format, TTextReader& reader, TBank& bank)
{
    switch (format) {
    case TFormat::Gift:
        ReadGift(reader, bank);
        break;
    case TFormat::Aiken:
        ReadAiken(reader, bank);
        break;
    case TFormat::Csv:
        ReadCsv(reader, bank);
        break;
    case TFormat::MoodleXml:
    case TFormat::Qti:
    case TFormat::Xlsx:
    case TFormat::Ods:
        break;
    }
}

// The formats read from a device rather than as lines of text.
bool readsDevice(TFormat format)
{
    return format != TFormat::Gift && format != TFormat::Aiken && format != TFormat::Csv;
}

void readDevice(TFormat format, QIODevice& input, TBank& bank)
{
    switch (format) {
    case TFormat::Qti:
        ReadQti(input, bank);
        break;
    case TFormat::Xlsx:
        ReadXlsx(input, bank);
        break;
    case TFormat::Ods:
        ReadOds(input, bank);
        break;
    default:
        ReadMoodleXml(input, bank);
        break;
    }
}

} // namespace

QString FormatName(TFormat format)
{
    switch (format) {
    case TFormat::Gift:
        return QStringLiteral("gift");
    case TFormat::MoodleXml:
        return QStringLiteral("moodle-xml");
    case TFormat::Aiken:
        return QStringLiteral("aiken");
    case TFormat::Csv:
        return QStringLiteral("csv");
    case TFormat::Qti:
        return QStringLiteral("qti");
    case TFormat::Xlsx:
        return QStringLiteral("xlsx");
    case TFormat::Ods:
        return QStringLiteral("ods");
    }
    return {};
}

bool IsWritten(TFormat format)
{
    return format != TFormat::Xlsx && format != TFormat::Ods;
}

bool FormatFromArgument(const QString& name, TFormat& format)
{
    for (const TFormat f :
         {TFormat::Gift, TFormat::MoodleXml, TFormat::Aiken, TFormat::Csv, TFormat::Qti, TFormat::Xlsx, TFormat::Ods}) {
        if (name == FormatName(f)) {
            format = f;
            return true;
        }
    }
    return false;
}

QString FormatExtension(TFormat format)
{
    switch (format) {
    case TFormat::Gift:
        return QStringLiteral(".gift");
    case TFormat::MoodleXml:
        return QStringLiteral(".xml");
    case TFormat::Aiken:
        return QStringLiteral(".txt");
    case TFormat::Csv:
        return QStringLiteral(".csv");
    case TFormat::Qti:
        return QStringLiteral(".zip");
    case TFormat::Xlsx:
        return QStringLiteral(".xlsx");
    case TFormat::Ods:
        return QStringLiteral(".ods");
    }
    return {};
}

void ReadBank(TFormat format, const QByteArray& bytes, TBank& bank)
{
    if (readsDevice(format)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        readDevice(format, buffer, bank);
        return;
    }
    TTextReader reader;
    // A small text gets a small buffer, as a small file does.
    reader.OpenBytes(bytes, std::clamp<qsizetype>(bytes.size() + 1, 4096, 64 * 1024));
    readText(format, reader, bank);
}

bool ReadBankFile(TFormat format, const QByteArray& path, TBank& bank)
{
    if (!readsDevice(format)) {
        TTextReader reader;
        if (!reader.Open(path))
            return false;
        readText(format, reader, bank);
        return true;
    }
    struct stat info { };
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An archive is read in many small pieces here and there: one that is not too large is
    // read from memory, which spares a system call for each.
    if (format != TFormat::MoodleXml && info.st_size <= MaxMemberBytes) {
        QBuffer buffer;
        buffer.setData(file.readAll());
        buffer.open(QIODevice::ReadOnly);
        readDevice(format, buffer, bank);
        return true;
    }
    readDevice(format, file, bank);
    return true;
}

QByteArray WriteBank(TFormat format, const std::vector<TBankTest>& tests)
{
    QByteArray out;
    switch (format) {
    case TFormat::Gift:
        WriteGift(tests, out);
        break;
    case TFormat::MoodleXml:
        WriteMoodleXml(tests, out);
        break;
    case TFormat::Aiken:
        WriteAiken(tests, out);
        break;
    case TFormat::Csv:
        WriteCsv(tests, out);
        break;
    case TFormat::Qti:
        WriteQti(tests, out);
        break;
    case TFormat::Xlsx:
    case TFormat::Ods:
        break; // read only
    }
    return out;
}

} // namespace Formats
