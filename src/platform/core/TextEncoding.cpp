// SPDX-License-Identifier: MIT
#include "TextEncoding.h"

#include "TextCodec.h"

#include <QStringDecoder>

TTextEncoding EncodingOfText(TTextMark mark, QByteArrayView text)
{
    switch (mark) {
    case TTextMark::Utf16LE:
        return TTextEncoding::Utf16LE;
    case TTextMark::Utf16BE:
        return TTextEncoding::Utf16BE;
    case TTextMark::Utf8:
        return TTextEncoding::Utf8;
    case TTextMark::None:
        break;
    }
    return IsValidUtf8(text) ? TTextEncoding::Utf8 : TTextEncoding::Windows1250;
}

bool AppendInEncoding(const QString& text, TTextEncoding encoding, QByteArray& out, char32_t* unmapped)
{
    if (unmapped)
        *unmapped = 0;
    QByteArray bytes;
    if (encoding == TTextEncoding::Windows1250) {
        if (!AppendUtf8AsWindows1250(text.toUtf8(), bytes, unmapped))
            return false;
    } else {
        bytes = text.toUtf8();
    }
    // The trainer shows each text by the rule of ToDisplay: what it would show must be what
    // was typed.
    if (ToDisplay(bytes) != text)
        return false;
    out += bytes;
    return true;
}

bool ShowsWhole(QByteArrayView text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    if (IsValidUtf8(text))
        return true;
    return !FromWindows1250(text.toByteArray()).contains(QChar(0xFFFD));
}

QByteArray FileBytesOfText(QByteArrayView text, TTextEncoding encoding)
{
    if (encoding != TTextEncoding::Utf16LE && encoding != TTextEncoding::Utf16BE)
        return text.toByteArray();
    // A U+FEFF at the start of the text is a character of the line here, not a mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString units = decoder.decode(text);
    QByteArray bytes(units.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    const bool big = encoding == TTextEncoding::Utf16BE;
    for (const QChar c : units) {
        const char16_t u = c.unicode();
        *out++ = static_cast<char>(big ? u >> 8 : u & 0xFF);
        *out++ = static_cast<char>(big ? u & 0xFF : u >> 8);
    }
    return bytes;
}
