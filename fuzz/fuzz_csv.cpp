// SPDX-License-Identifier: MIT
// Fuzz target: the CSV reader, with the round trip through the writers (FuzzBank.h).

#include "FuzzBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzBank::run(Formats::TFormat::Csv, data, size);
}
