// SPDX-License-Identifier: MIT
#pragma once
// The checks of a text's encoding, for a title of the catalogue and the fields of a question
// line: the trainer shows text as UTF-8 when it is valid UTF-8, and as Windows-1250 otherwise.

#include "CheckTexts.h"

#include <QByteArrayView>

namespace QuizCheck {

// What the texts of a line hold: the first trouble of each kind, with the field it is in.
struct TextCensus {
    int ControlByte = -1; // the first byte below 0x20 other than TAB and LF
    int ControlField = 0;
    int UndefinedByte = -1; // the first byte Windows-1250 leaves undefined, in a text that is not UTF-8
    int UndefinedField = 0;
    bool BrokenUtf8 = false; // a text with UTF-8 characters that is not valid UTF-8
    int BrokenField = 0;
    bool Utf8 = false;  // a valid UTF-8 text with characters beyond ASCII
    bool Other = false; // a text that is not valid UTF-8: shown as Windows-1250
};

// Adds one text, the field `field` of its line, to the census.
void TakeCensus(QByteArrayView text, int field, TextCensus& census);

// Errors for text that is neither UTF-8 nor Windows-1250, at `line`: in a question line at the
// field of each trouble, in the catalogue at `key`.
void CheckTextEncoding(const TextCensus& census, int line, FileReport& report, QByteArrayView key = {});

} // namespace QuizCheck
