// SPDX-License-Identifier: MIT
#pragma once
// What every XML reader of a bank holds a document to, whatever the format: entities of its
// own (the way of entity bombs: a few bytes that expand beyond any memory) refuse the document,
// an external entity (a file or address, which a bank must never make the converter read) is
// left out with a warning, and a document that is not well-formed stops the reading, with the
// parser's message.

#include <QBuffer>
#include <QByteArray>
#include <QLatin1String>
#include <QStringView>

class QXmlStreamReader;

namespace Formats {

// A document in memory for QXmlStreamReader: through a device, which it reads in pieces, so
// that it never holds the whole text decoded at once.
class TXmlBytes {
public:
    explicit TXmlBytes(const QByteArray& bytes);
    QIODevice* Device() { return &FBuffer; }

private:
    QBuffer FBuffer;
};

// Whether an element's or attribute's name (without its prefix) is the one wanted.
inline bool IsXmlName(QStringView name, const char* wanted)
{
    return name == QLatin1String(wanted);
}

class TBank;

class TXmlGuard {
public:
    TXmlGuard(QXmlStreamReader& xml, TBank& bank) : FXml(xml), FBank(bank) { }

    // Reads up to the document element, through the prolog and its DTD: true when the reader
    // stands on it; false when there is none, the document is refused or not well-formed.
    bool ReadDocumentElement();

    // At the end of the reading: a parser's error reported, unless the guard refused.
    void Finish();

private:
    // The entities the DTD in hand declares: false when the document is refused.
    bool CheckEntities();

    QXmlStreamReader& FXml;
    TBank& FBank;
    bool FRefused = false;
};

} // namespace Formats
