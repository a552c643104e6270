// SPDX-License-Identifier: MIT
#include "TextRules.h"

#include <QByteArrayAlgorithms>

// Compares byte text without regard to ASCII case and finds where a line ends, working on views
// without copying.
bool SameNameNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

bool StartsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && SameNameNoCase(text.first(prefix.size()), prefix);
}

TLineSpan LineFrom(QByteArrayView text, qsizetype from)
{
    qsizetype stop = from;
    while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n')
        ++stop;
    if (stop == text.size())
        return {stop, stop};
    // A CR as the very last byte ends its line alone; "a\r\nb" read from 0 gives {1, 3}.
    const bool crLf = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n';
    return {stop, stop + (crLf ? 2 : 1)};
}
