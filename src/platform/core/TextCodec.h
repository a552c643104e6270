// SPDX-License-Identifier: MIT
#pragma once
// Texts from the files are kept as bytes. For display only, a text that is valid UTF-8 is
// shown as UTF-8 and any other as Windows-1250, the code page Czech material is written in.
// Like a C string on screen, a shown text ends at its first NUL byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString ToDisplay(QByteArrayView bytes);

// Well-formed UTF-8 as Qt's decoder takes it (Qt's own check): no overlong forms, no
// surrogates, nothing beyond U+10FFFF, no sequence cut off by the end.
bool IsValidUtf8(QByteArrayView bytes);
bool IsValidUtf8(const QByteArray& bytes);
QString FromWindows1250(const QByteArray& bytes);

// Writes the UTF-8 form of the code point c (at most 4 bytes) at out; returns the end.
char* PutUtf8(char* out, char32_t c);

// Appends the UTF-8 form of Windows-1250 bytes; the five bytes the code page leaves undefined
// become U+FFFD.
void AppendWindows1250AsUtf8(QByteArrayView bytes, QByteArray& out);

// Appends the Windows-1250 form of a UTF-8 text. False when a character has no place in the
// code page: unmapped is then that character, and out holds the bytes before it.
bool AppendUtf8AsWindows1250(QByteArrayView utf8, QByteArray& out, char32_t* unmapped = nullptr);
