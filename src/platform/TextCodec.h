// SPDX-License-Identifier: MIT
#pragma once
// Texts from the files are kept as bytes. For display only, a text that is valid UTF-8 is
// shown as UTF-8 and any other as Windows-1250, the code page Czech material is written in.
// Like a C string on screen, a shown text ends at its first NUL byte.

#include <QByteArray>
#include <QString>

QString ToDisplay(const QByteArray& bytes);

bool IsValidUtf8(const QByteArray& bytes);
QString FromWindows1250(const QByteArray& bytes);
