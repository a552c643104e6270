// SPDX-License-Identifier: MIT
#pragma once
// The encoding a file's texts are in, as the trainer shows them, and a new text put into such
// a file so that the trainer shows it as it was typed: what an editor needs to change one text
// of a question file or of the catalogue and leave the others as they read.

#include "TextSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class TTextEncoding { Utf8, Windows1250, Utf16LE, Utf16BE };

// A text with a UTF-16 mark is UTF-16; one with a UTF-8 mark, or that is valid UTF-8 as a
// whole, is UTF-8; any other is Windows-1250 (how ToDisplay shows its texts). `text` is the
// text as the readers hand it out (without its mark).
TTextEncoding EncodingOfText(TTextMark mark, QByteArrayView text);

// Appends `text` in the form the readers hand out the texts of a file in that encoding: UTF-8
// (for a UTF-16 file too, which the readers convert), or Windows-1250 bytes. False, with out
// as it was, when the trainer would not show those bytes as this text: a character that
// Windows-1250 has no place for (unmapped is then that character), or a NUL, or Windows-1250
// bytes that happen to be valid UTF-8 and would be shown as UTF-8 (unmapped 0 then).
bool AppendInEncoding(const QString& text, TTextEncoding encoding, QByteArray& out, char32_t* unmapped = nullptr);

// Whether ToDisplay shows every byte of a text as a character one can see and type again: no
// control byte, and in a text that is no UTF-8 no byte that Windows-1250 leaves undefined. An
// editor changes only such texts, so that it never drops a byte it did not show.
bool ShowsWhole(QByteArrayView text);

// The bytes of a file in that encoding for a text as the readers hand it out (UTF-8 for
// UTF-16): UTF-16 in its byte order, the others as they are. No mark is added.
QByteArray FileBytesOfText(QByteArrayView text, TTextEncoding encoding);
