// SPDX-License-Identifier: MIT
#pragma once
// Where a bank comes from: its format, told by the file's extension or its content, and its
// lines, read with the trainer's text reader (a UTF-8 mark skipped, UTF-16 with a mark
// converted, CR LF, CR or LF line ends, Ctrl+Z ends the text) and handed out as UTF-8: a line
// that is not valid UTF-8 is read as Windows-1250, as the trainer shows such text.

#include "Bank.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class TTextReader;

namespace Formats {

// The format an extension names: .gift, .xml, .csv, .tsv; none for any other (.txt among them).
std::optional<TFormat> FormatFromName(QByteArrayView fileName);

// The format the start of a text (UTF-8, UTF-16 with its mark, or Windows-1250) shows: XML by its declaration or <quiz>; Aiken by an
// "ANSWER:" line after option lines; GIFT by an answer block or a $CATEGORY line; CSV by a
// ";", "," or tab in its first line. None when it shows none of them.
std::optional<TFormat> FormatFromContent(QByteArrayView head);

// The lines of a text for a reader of a bank, as UTF-8, numbered from 1.
class TBankLines {
public:
    // Reads from an open reader; the longest line is the trainer's (MaxLineBytes). A line beyond
    // it stops the reading, with a warning in the bank.
    TBankLines(TTextReader& reader, TBank& bank);

    // The next line, valid until the next call; false at the end.
    bool Next(QByteArrayView& line);
    int LineNo() const { return FLineNo; }

private:
    TTextReader& FReader;
    TBank& FBank;
    QByteArray FConverted;
    int FLineNo = 0;
    bool FEnded = false;
};

// A line that holds nothing but blanks.
inline bool IsBlankLine(QByteArrayView line)
{
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > 32)
            return false;
    }
    return true;
}

// Without the bytes 0..32 at both ends, as the trainer trims.
inline QByteArrayView Trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && static_cast<unsigned char>(s.front()) <= 32)
        s = s.sliced(1);
    while (!s.isEmpty() && static_cast<unsigned char>(s.back()) <= 32)
        s.chop(1);
    return s;
}

// Whether text starts with prefix, ASCII letters compared without regard to case.
bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix);

} // namespace Formats
