// SPDX-License-Identifier: MIT
#include "TextCleanup.h"

#include "TextCodec.h"
#include "TextRules.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace Formats {

namespace {

enum class Kind { Plain, Blank, Break, Dropped };

// The kind of the character at p (end bounds it) and its length in bytes.
inline Kind kindAt(const unsigned char* p, const unsigned char* end, int& length)
{
    length = 1;
    const unsigned char c = *p;
    if (c <= 32)
        return c == '\r' || c == '\n' || c == 0x0B || c == 0x0C ? Kind::Break : Kind::Blank;
    if (c == 0xC2 && end - p >= 2 && p[1] == 0x85) {
        length = 2;
        return Kind::Break;
    }
    if (c == 0xE2 && end - p >= 3 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9)) {
        length = 3;
        return Kind::Break;
    }
    if (c == 0xEF && end - p >= 3 && p[1] == 0xBB && p[2] == 0xBF) { // U+FEFF, a stray byte-order mark
        length = 3;
        return Kind::Dropped;
    }
    return Kind::Plain;
}

inline bool isNonCharacter(const unsigned char* p, const unsigned char* end)
{
    return p[0] == 0xEF && end - p >= 3 && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF);
}

} // namespace

char* WriteCleanText(QByteArrayView text, char* w, TCleanNotes& notes, bool keepSemicolons)
{
    char* const first = w;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    int length;
    while (p != end && kindAt(p, end, length) != Kind::Plain) // leading blanks
        p += length;
    while (p != end) {
        // Spaces between words stay as they are, so that a text goes over in a few long copies.
        const auto* q = reinterpret_cast<const unsigned char*>(
            FindCleanupByte(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
        if (q != p) {
            std::memcpy(w, p, static_cast<std::size_t>(q - p));
            w += q - p;
            p = q;
            continue;
        }
        const Kind kind = kindAt(p, end, length);
        if (kind == Kind::Dropped) {
            p += length;
        } else if (kind == Kind::Break) {
            // The blanks around a line break become one space.
            while (w != first && w[-1] == ' ')
                --w;
            while (p != end && kindAt(p, end, length) != Kind::Plain)
                p += length;
            *w++ = ' ';
        } else if (kind == Kind::Blank) {
            *w++ = ' ';
            ++p;
        } else if (*p == ';' && !keepSemicolons) {
            *w++ = ',';
            notes.SemicolonReplaced = true;
            ++p;
        } else if (isNonCharacter(p, end)) {
            std::memcpy(w, "\xEF\xBF\xBD", 3);
            w += 3;
            p += 3;
        } else {
            *w++ = char(*p++);
        }
    }
    while (w != first && w[-1] == ' ') // trailing blanks
        --w;
    return w;
}

TCleanNotes AppendCleanText(QByteArrayView text, QByteArray& out, bool keepSemicolons)
{
    TCleanNotes notes;
    const qsizetype start = out.size();
    if (out.capacity() < start + text.size())
        out.reserve(std::max(start + text.size(), 2 * out.capacity()));
    out.resize(start + text.size());
    char* const w = WriteCleanText(text, out.data() + start, notes, keepSemicolons);
    out.truncate(w - out.data());
    return notes;
}

TCleanNotes CleanText(QByteArrayView text, QByteArray& out, bool keepSemicolons)
{
    out.resize(0);
    return AppendCleanText(text, out, keepSemicolons);
}

bool IsBlankText(QByteArrayView text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p != end) {
        int length;
        if (kindAt(p, end, length) == Kind::Plain)
            return false;
        p += length;
    }
    return true;
}

bool IsClean(QByteArrayView text)
{
    QByteArray out;
    CleanText(text, out);
    return out == text;
}

namespace {

// The named character references of HTML 4 and the Czech and Slovak letters of HTML 5.
const QHash<QByteArray, char32_t>& entities()
{
    static const QHash<QByteArray, char32_t> table = [] {
        QHash<QByteArray, char32_t> t;
        // U+00A0..U+00FF in order.
        static const char* const latin1[96] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
            "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
            "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
            "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
            "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
            "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
            "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
            "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        for (int i = 0; i < 96; ++i)
            t.insert(latin1[i], char32_t(0xA0 + i));
        // Greek letters, U+0391..U+03A9 and U+03B1..U+03C9 (U+03A2 is unassigned).
        static const char* const greek[25] = {"alpha",   "beta", "gamma", "delta",  "epsilon", "zeta", "eta",
                                              "theta",   "iota", "kappa", "lambda", "mu",      "nu",   "xi",
                                              "omicron", "pi",   "rho",   "sigmaf", "sigma",   "tau",  "upsilon",
                                              "phi",     "chi",  "psi",   "omega"};
        for (int i = 0; i < 25; ++i) {
            QByteArray lower(greek[i]);
            t.insert(lower, char32_t(0x3B1 + i));
            if (lower != "sigmaf") {
                lower[0] = char(lower[0] - 'a' + 'A');
                t.insert(lower, char32_t(0x391 + i));
            }
        }
        static const struct {
            const char* Name;
            char32_t Code;
        } others[] = {
            {"quot", 0x22},
            {"amp", 0x26},
            {"apos", 0x27},
            {"lt", 0x3C},
            {"gt", 0x3E},
            {"OElig", 0x152},
            {"oelig", 0x153},
            {"Scaron", 0x160},
            {"scaron", 0x161},
            {"Yuml", 0x178},
            {"fnof", 0x192},
            {"circ", 0x2C6},
            {"tilde", 0x2DC},
            {"thetasym", 0x3D1},
            {"upsih", 0x3D2},
            {"piv", 0x3D6},
            {"ensp", 0x2002},
            {"emsp", 0x2003},
            {"thinsp", 0x2009},
            {"zwnj", 0x200C},
            {"zwj", 0x200D},
            {"lrm", 0x200E},
            {"rlm", 0x200F},
            {"ndash", 0x2013},
            {"mdash", 0x2014},
            {"lsquo", 0x2018},
            {"rsquo", 0x2019},
            {"sbquo", 0x201A},
            {"ldquo", 0x201C},
            {"rdquo", 0x201D},
            {"bdquo", 0x201E},
            {"dagger", 0x2020},
            {"Dagger", 0x2021},
            {"bull", 0x2022},
            {"hellip", 0x2026},
            {"permil", 0x2030},
            {"prime", 0x2032},
            {"Prime", 0x2033},
            {"lsaquo", 0x2039},
            {"rsaquo", 0x203A},
            {"oline", 0x203E},
            {"frasl", 0x2044},
            {"euro", 0x20AC},
            {"image", 0x2111},
            {"weierp", 0x2118},
            {"real", 0x211C},
            {"trade", 0x2122},
            {"alefsym", 0x2135},
            {"larr", 0x2190},
            {"uarr", 0x2191},
            {"rarr", 0x2192},
            {"darr", 0x2193},
            {"harr", 0x2194},
            {"crarr", 0x21B5},
            {"lArr", 0x21D0},
            {"uArr", 0x21D1},
            {"rArr", 0x21D2},
            {"dArr", 0x21D3},
            {"hArr", 0x21D4},
            {"forall", 0x2200},
            {"part", 0x2202},
            {"exist", 0x2203},
            {"empty", 0x2205},
            {"nabla", 0x2207},
            {"isin", 0x2208},
            {"notin", 0x2209},
            {"ni", 0x220B},
            {"prod", 0x220F},
            {"sum", 0x2211},
            {"minus", 0x2212},
            {"lowast", 0x2217},
            {"radic", 0x221A},
            {"prop", 0x221D},
            {"infin", 0x221E},
            {"ang", 0x2220},
            {"and", 0x2227},
            {"or", 0x2228},
            {"cap", 0x2229},
            {"cup", 0x222A},
            {"int", 0x222B},
            {"there4", 0x2234},
            {"sim", 0x223C},
            {"cong", 0x2245},
            {"asymp", 0x2248},
            {"ne", 0x2260},
            {"equiv", 0x2261},
            {"le", 0x2264},
            {"ge", 0x2265},
            {"sub", 0x2282},
            {"sup", 0x2283},
            {"nsub", 0x2284},
            {"sube", 0x2286},
            {"supe", 0x2287},
            {"oplus", 0x2295},
            {"otimes", 0x2297},
            {"perp", 0x22A5},
            {"sdot", 0x22C5},
            {"lceil", 0x2308},
            {"rceil", 0x2309},
            {"lfloor", 0x230A},
            {"rfloor", 0x230B},
            {"lang", 0x2329},
            {"rang", 0x232A},
            {"loz", 0x25CA},
            {"spades", 0x2660},
            {"clubs", 0x2663},
            {"hearts", 0x2665},
            {"diams", 0x2666},
            // Czech and Slovak letters (HTML 5).
            {"Ccaron", 0x10C},
            {"ccaron", 0x10D},
            {"Dcaron", 0x10E},
            {"dcaron", 0x10F},
            {"Ecaron", 0x11A},
            {"ecaron", 0x11B},
            {"Lacute", 0x139},
            {"lacute", 0x13A},
            {"Lcaron", 0x13D},
            {"lcaron", 0x13E},
            {"Ncaron", 0x147},
            {"ncaron", 0x148},
            {"Racute", 0x154},
            {"racute", 0x155},
            {"Rcaron", 0x158},
            {"rcaron", 0x159},
            {"Tcaron", 0x164},
            {"tcaron", 0x165},
            {"Uring", 0x16E},
            {"uring", 0x16F},
            {"Zcaron", 0x17D},
            {"zcaron", 0x17E},
        };
        for (const auto& e : others)
            t.insert(e.Name, e.Code);
        return t;
    }();
    return table;
}

// The UTF-8 form of u (U+FFFD for what no text may hold) at w, which has room for 4 bytes;
// returns its length.
int writeCodePoint(char32_t u, char* w)
{
    if (u == 0 || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
        u = 0xFFFD;
    return static_cast<int>(PutUtf8(w, u) - w);
}

// The entity at the start of text ("&...;"): its character and its length, or 0.
qsizetype decodeEntity(QByteArrayView text, char32_t& u)
{
    const qsizetype semicolon = text.first(std::min<qsizetype>(text.size(), 40)).indexOf(';');
    if (semicolon < 3)
        return 0;
    const QByteArrayView name = text.sliced(1, semicolon - 1);
    if (name.front() == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        char32_t value = 0;
        for (const char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return 0;
            value = value * (hex ? 16 : 10) + char32_t(d);
        }
        u = value;
        return semicolon + 1;
    }
    const auto found = entities().constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (found == entities().constEnd())
        return 0;
    u = *found == 0xA0 ? char32_t(' ') : *found;
    return semicolon + 1;
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The tags after which a browser starts a new line or cell.
bool breaksLine(QByteArrayView name)
{
    static constexpr QByteArrayView names[] = {
        "br", "p",  "div",     "li",      "ul",     "ol",     "tr",      "td",    "th",         "table",
        "h1", "h2", "h3",      "h4",      "h5",     "h6",     "hr",      "pre",   "blockquote", "dd",
        "dt", "dl", "section", "article", "header", "footer", "caption", "tbody", "thead"};
    return std::any_of(std::begin(names), std::end(names), [&](QByteArrayView n) { return SameNameNoCase(name, n); });
}

bool isHtmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Appends to a QByteArray with plain copies, room made ahead in steps; what was not used is
// cut off at the end.
class TSink {
public:
    TSink(QByteArray& out, qsizetype expected) : FOut(out), FSize(out.size()) { Grow(expected); }
    ~TSink() { FOut.truncate(FSize); }
    TSink(const TSink&) = delete;
    TSink& operator=(const TSink&) = delete;

    bool IsEmpty() const { return FSize == 0; }
    char Last() const { return FData[FSize - 1]; }
    // Room for n more bytes, to write at End() and then Take.
    char* Room(qsizetype n)
    {
        if (FOut.size() - FSize < n)
            Grow(n);
        return FData + FSize;
    }
    void Take(qsizetype n) { FSize += n; }
    void Append(QByteArrayView text)
    {
        if (text.isEmpty())
            return;
        std::memcpy(Room(text.size()), text.data(), static_cast<std::size_t>(text.size()));
        FSize += text.size();
    }

private:
    void Grow(qsizetype n)
    {
        FOut.resize(std::max(FSize + n, 2 * FOut.size()));
        FData = FOut.data();
    }

    QByteArray& FOut;
    qsizetype FSize;
    char* FData = nullptr;
};

// The value of the attribute in a tag's text ("<img src=x alt='y'>"), as written; empty when
// the tag has none.
QByteArrayView attributeValue(QByteArrayView tag, QByteArrayView name)
{
    for (qsizetype at = 1; at + name.size() < tag.size(); ++at) {
        if (!isHtmlBlank(tag[at - 1]) || !StartsWithNoCase(tag.sliced(at), name))
            continue;
        qsizetype i = at + name.size();
        while (i < tag.size() && isHtmlBlank(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && isHtmlBlank(tag[i]))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const qsizetype end = tag.indexOf(tag[i], i + 1);
            return end < 0 ? tag.sliced(i + 1) : tag.sliced(i + 1, end - i - 1);
        }
        qsizetype end = i;
        while (end < tag.size() && !isHtmlBlank(tag[end]) && tag[end] != '>')
            ++end;
        return tag.sliced(i, end - i);
    }
    return {};
}

bool showsFile(QByteArrayView name)
{
    for (const char* n : {"img", "audio", "video", "source", "embed", "object", "iframe"}) {
        if (SameNameNoCase(name, n))
            return true;
    }
    return false;
}

// A picture or file the tag shows, noted, and with AsText its text to write ("" for none).
QByteArray notePicture(QByteArrayView name, QByteArrayView tag, TPictures& pictures)
{
    // An image, audio, video or an embedded object shows a file; any other tag only when it
    // names a platform's file (a link to a document).
    const bool image = SameNameNoCase(name, "img");
    if (!showsFile(name) && (!tag.contains('@') || !tag.contains(PlatformFileMark)))
        return {};
    QByteArray description;
    if (image)
        AppendHtmlText(attributeValue(tag, "alt"), description);
    if (description.isEmpty()) {
        QByteArrayView source = attributeValue(tag, "src");
        for (const char* other : {"href", "data"}) {
            if (source.isEmpty())
                source = attributeValue(tag, other);
        }
        AppendHtmlText(FileNameOf(source), description);
    }
    pictures.Note(description);
    if (!pictures.AsText || !showsFile(name))
        return {};
    return "[" + (description.isEmpty() ? QByteArray("obrázek") : description) + "]";
}

} // namespace

QByteArray FileNameOf(QByteArrayView path)
{
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path = path.first(query);
    const qsizetype slash = path.lastIndexOf('/');
    return QByteArray::fromPercentEncoding(path.sliced(slash + 1).toByteArray());
}

bool NotePlatformFile(QByteArrayView text, TPictures& pictures)
{
    const qsizetype at = text.indexOf(PlatformFileMark);
    if (at < 0)
        return false;
    qsizetype end = at;
    while (end < text.size() && !isHtmlBlank(text[end]) && text[end] != '"' && text[end] != '\'' && text[end] != ')' &&
           text[end] != '>')
        ++end;
    pictures.Note(FileNameOf(text.sliced(at, end - at)));
    return true;
}

void AppendHtmlText(QByteArrayView html, QByteArray& out, TPictures* pictures)
{
    // The text is never longer than the fragment: each blank written stands for a blank, a tag
    // or an entity that writes nothing else, and an entity's character is shorter than it.
    TSink sink(out, html.size());
    bool blank = false; // a blank waits to be written
    const auto putBlank = [&] { blank = true; };
    const auto put = [&](QByteArrayView text) {
        if (blank && !sink.IsEmpty() && sink.Last() != ' ')
            sink.Append(" ");
        blank = false;
        sink.Append(text);
    };
    qsizetype i = 0;
    const qsizetype n = html.size();
    const char* const data = html.data();
    while (i < n) {
        const char c = html[i];
        if (isHtmlBlank(c)) {
            putBlank();
            ++i;
            continue;
        }
        if (c == '<' && i + 1 < n &&
            (isNameChar(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!' || html[i + 1] == '?')) {
            const QByteArrayView rest = html.sliced(i);
            if (rest.startsWith("<!--")) {
                const qsizetype close = rest.indexOf("-->", 4);
                i = close < 0 ? n : i + close + 3;
                continue;
            }
            const qsizetype close = rest.indexOf('>');
            if (close < 0) { // no tag after all
                put(rest);
                break;
            }
            qsizetype s = rest[1] == '/' ? 2 : 1;
            qsizetype e = s;
            while (e < close && isNameChar(rest[e]))
                ++e;
            const QByteArrayView name = rest.sliced(s, e - s);
            i += close + 1;
            if (s == 1 && (SameNameNoCase(name, "script") || SameNameNoCase(name, "style"))) {
                const QByteArray end = "</" + name.toByteArray();
                qsizetype at = i;
                while (at < n && !StartsWithNoCase(html.sliced(at), end))
                    ++at;
                const qsizetype after = html.sliced(at).indexOf('>');
                i = at >= n || after < 0 ? n : at + after + 1;
                continue;
            }
            if (pictures && s == 1) {
                const QByteArray shown = notePicture(name, rest.first(close), *pictures);
                if (!shown.isEmpty()) {
                    putBlank();
                    put(shown);
                    putBlank();
                }
            }
            if (breaksLine(name))
                putBlank();
            continue;
        }
        if (c == '&') {
            char32_t u = 0;
            const qsizetype length = decodeEntity(html.sliced(i), u);
            if (length > 0) {
                if (u == ' ' || u == '\t' || u == '\n' || u == '\r') {
                    putBlank();
                } else {
                    char bytes[4];
                    put(QByteArrayView(bytes, writeCodePoint(u, bytes)));
                }
                i += length;
                continue;
            }
        }
        // Ordinary text up to the next blank, tag or entity, and on over single spaces between
        // words, which it writes as they are.
        const char* j = data + i + 1;
        const char* const end = data + n;
        for (;;) {
            j = std::find_if(j, end, [](char c) { return c == '<' || c == '&' || isHtmlBlank(c); });
            if (j == end || *j != ' ' || j + 1 == end || isHtmlBlank(j[1]) || j[1] == '<' || j[1] == '&')
                break;
            j += 2;
        }
        put(QByteArrayView(data + i, j));
        i = j - data;
    }
}

} // namespace Formats
