// SPDX-License-Identifier: MIT
#pragma once
// Three small rules of text that the readers of the program share, each written once here:
// trimming, names compared without regard to case, and where a line of an INI text or a bank
// ends. (A question file ends its lines by a rule of its own: TextReader.h.)

#include <QByteArrayView>

// Trimming, as the fields of a question line are trimmed: the bytes 0..32 (space and the
// control characters, CR and LF among them) at both ends go.
inline bool IsTrimmedByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline QByteArrayView Trimmed(QByteArrayView text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && IsTrimmedByte(*begin))
        ++begin;
    while (end != begin && IsTrimmedByte(end[-1]))
        --end;
    return QByteArrayView(begin, end - begin);
}

// Names that differ only in the case of ASCII letters are the same name: the catalogue's
// sections and keys, the keywords and tags of the banks. Other bytes compare as they are.
bool SameNameNoCase(QByteArrayView a, QByteArrayView b);
bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix);

// A line of an INI text or of a bank ends at CR LF, at a CR or at an LF, whichever comes
// first; the last line ends with the text. The line that starts at `from` runs to End (its
// line end excluded), and the next one starts at Next (the text's size after the last line).
struct TLineSpan {
    qsizetype End = 0;
    qsizetype Next = 0;
};
TLineSpan LineFrom(QByteArrayView text, qsizetype from);
