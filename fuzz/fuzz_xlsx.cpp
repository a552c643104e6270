// SPDX-License-Identifier: MIT
// Fuzz target: the .xlsx reader (FuzzBank.h's checks; a spreadsheet is only read, so the round
// trip goes through another format). An input that is no archive holds the shared strings,
// the sheet and the workbook, split by "\n----\n", packed with the workbook's relationships
// (FuzzArchive.h).

#include "FuzzArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzArchive::run(Formats::TFormat::Xlsx, data, size, [](const QByteArray& input) {
        const std::vector<QByteArray> parts = FuzzArchive::pieces(input, 3);
        std::vector<std::pair<QString, QByteArray>> members{
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {QStringLiteral("xl/sharedStrings.xml"), parts[0]}};
        if (parts.size() > 1)
            members.emplace_back(QStringLiteral("xl/worksheets/sheet1.xml"), parts[1]);
        if (parts.size() > 2)
            members.emplace_back(QStringLiteral("xl/workbook.xml"), parts[2]);
        return members;
    });
}
