// SPDX-License-Identifier: MIT
#pragma once
// The lines of a bank for its reader, read with the trainer's text reader (a UTF-8 mark
// skipped, UTF-16 with a mark converted, CR LF, CR or LF line ends, Ctrl+Z ends the text) and
// handed out as UTF-8: a line that is not valid UTF-8 is read as Windows-1250, as the trainer
// shows such text.

#include <QByteArray>
#include <QByteArrayView>

class TTextReader;

namespace Formats {

class TBank;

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

} // namespace Formats
