// SPDX-License-Identifier: MIT
// Fuzz target: the QTI reader, with the round trip through the writers (FuzzBank.h). An input
// is a single QTI file, or, when it starts with "PK", an archive as it is; one that starts
// with "manifest" holds a package's manifest and a document, split by "\n----\n", packed as
// imsmanifest.xml and doc.xml (FuzzArchive.h).

#include "FuzzArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.starts_with("manifest"))
        return FuzzBank::run(Formats::TFormat::Qti, data, size);
    return FuzzArchive::run(Formats::TFormat::Qti, data, size, [](const QByteArray& input) {
        const std::vector<QByteArray> parts = FuzzArchive::pieces(input.sliced(8), 2);
        std::vector<std::pair<QString, QByteArray>> members{{QStringLiteral("imsmanifest.xml"), parts[0]}};
        if (parts.size() > 1)
            members.emplace_back(QStringLiteral("doc.xml"), parts[1]);
        return members;
    });
}
