// SPDX-License-Identifier: MIT
#include "BankLines.h"

#include "Bank.h"
#include "TextCodec.h"
#include "TextFiles.h"

#include <limits>

namespace Formats {

TBankLines::TBankLines(TTextReader& reader, TBank& bank) : FReader(reader), FBank(bank)
{
    // Only the length of a line is bounded here: the second limit is the largest qint64.
    FReader.SetLimits(MaxLineBytes, std::numeric_limits<qint64>::max());
}

bool TBankLines::Next(QByteArrayView& line)
{
    // FEnded makes the stop final: later calls return false without a second warning.
    if (FEnded || FReader.Eof())
        return false;
    const TReadStatus status = FReader.ReadLine(line);
    // Counted before the status is checked, so the warning names the line that was too long.
    ++FLineNo;
    if (status != TReadStatus::Line) {
        FEnded = true;
        FBank.Warn(FLineNo, TReason::LineTooLong, {}, QString::number(MaxLineBytes / (1024 * 1024)));
        return false;
    }
    // Decided line by line, so a single Windows-1250 line among UTF-8 ones is converted alone.
    if (!IsValidUtf8(line)) {
        FConverted.resize(0);
        AppendWindows1250AsUtf8(line, FConverted);
        line = FConverted;
    }
    return true;
}

} // namespace Formats
