// SPDX-License-Identifier: MIT
#pragma once
// The archive targets (fuzz_qti, fuzz_xlsx, fuzz_ods) read the formats that come in a ZIP
// archive. A mutated archive rarely gets past its checksums, so most inputs are the XML of the
// archive's members instead, which the target packs into an archive (Formats::WriteZip) before
// the reader takes it; an input that starts as a ZIP archive goes to the reader as it is, which
// fuzzes the archive's own caps and checks. FuzzBank.h's checks hold either way.

#include "FuzzBank.h"
#include "ZipArchive.h"

namespace FuzzArchive {

// The input split at each "\n----\n" into at most `parts` pieces, the last taking the rest.
inline std::vector<QByteArray> pieces(const QByteArray& input, int parts)
{
    std::vector<QByteArray> out;
    qsizetype at = 0;
    while (static_cast<int>(out.size()) + 1 < parts) {
        const qsizetype next = input.indexOf("\n----\n", at);
        if (next < 0)
            break;
        out.push_back(input.sliced(at, next - at));
        at = next + 6;
    }
    out.push_back(input.sliced(at));
    return out;
}

// Runs the checks on the input as it is when it is an archive, and otherwise on the archive
// pack(input) makes.
template <class Pack>
int run(Formats::TFormat format, const uint8_t* data, size_t size, Pack pack)
{
    const QByteArray input = rawBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const uint8_t last = size > 0 ? data[size - 1] : 0;
    if (Formats::LooksLikeZip(input)) {
        FuzzBank::checkBank(format, input, last);
        return 0;
    }
    QByteArray zip;
    check(Formats::WriteZip(pack(input), zip), "the members do not make an archive");
    FuzzBank::checkBank(format, zip, last);
    return 0;
}

} // namespace FuzzArchive
