// SPDX-License-Identifier: MIT
// Fuzz target: the .ods reader (FuzzBank.h's checks; a spreadsheet is only read, so the round
// trip goes through another format). An input that is no archive is the content.xml of one,
// packed after its mimetype (FuzzArchive.h).

#include "FuzzArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzArchive::run(Formats::TFormat::Ods, data, size, [](const QByteArray& input) {
        return std::vector<std::pair<QString, QByteArray>>{
            {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
            {QStringLiteral("content.xml"), input}};
    });
}
