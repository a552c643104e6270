// SPDX-License-Identifier: MIT
#pragma once
// The clean-up every text of a bank goes through on its way into a question line, whatever its
// format, and the reading of texts written in HTML. Texts are UTF-8.

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

namespace Formats {

// What CleanText changed that an author should hear of.
struct TCleanNotes {
    bool SemicolonReplaced = false;
};

// Writes the text into out (replacing what was there) as one line of a question file:
// - trimmed: blanks and control characters at both ends go (as the trainer trims, and more:
//   the Unicode line breaks too);
// - a run of blanks that holds a line break (CR, LF, VT, FF, NEL, U+2028, U+2029) becomes one
//   space; any other control character (a tab, a NUL) becomes a space;
// - ";", the question file's separator, which no field can hold, becomes ",";
// - the noncharacters U+FFFE and U+FFFF, which no XML can hold, become U+FFFD;
// - U+FEFF (a byte-order mark out of place) is dropped: first in a file it would be taken
//   for the file's mark.
// A title keeps its ";" (keepSemicolons): the catalogue can hold it.
TCleanNotes CleanText(QByteArrayView text, QByteArray& out, bool keepSemicolons = false);

// The same written at w, which has room for text.size() bytes; returns the end of what was
// written (never more than the text). For writers that put several texts into one buffer.
char* WriteCleanText(QByteArrayView text, char* w, TCleanNotes& notes, bool keepSemicolons = false);

// Whether the clean-up has to look at the byte: a control character or line end, ";", or the
// lead byte of NEL, U+2028, U+2029, U+FEFF or a noncharacter.
inline bool IsCleanupByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == ';' || b == 0xC2 || b == 0xE2 || b == 0xEF;
}

// The first such byte in [p, end), or end; or the first of Also, for a reader that looks for
// its own bytes in the same pass.
template <char... Also>
inline const char* FindCleanupByte(const char* p, const char* end)
{
    return std::find_if(p, end, [](char c) { return IsCleanupByte(c) || ((c == Also) || ...); });
}

// Whether a text in which FindCleanupByte found none of those bytes is clean as it stands:
// it is not empty and has no space at either end. A reader that looked for its own bytes that
// way tells the bank so (TDraft), and the text is copied as it is.
inline bool HasCleanEnds(QByteArrayView text)
{
    return !text.isEmpty() && text.front() != ' ' && text.back() != ' ';
}

// The same appended to out.
TCleanNotes AppendCleanText(QByteArrayView text, QByteArray& out, bool keepSemicolons = false);

// Whether CleanText leaves nothing of the text.
bool IsBlankText(QByteArrayView text);

// Whether CleanText leaves the text as it is.
bool IsClean(QByteArrayView text);

// The pictures and other files a text shows, which a question line cannot hold: how many, and
// the first one's alternative text, or else its file's name.
struct TPictures {
    bool AsText = false; // each picture written into the text as "[its alternative text]"
    int Count = 0;
    QByteArray First;
    void Note(QByteArrayView description)
    {
        if (Count++ == 0)
            First = description.toByteArray();
    }
};

// Where the files of a question exported by a learning platform are: a text that names it
// needs such a file.
inline constexpr char PlatformFileMark[] = "@@PLUGINFILE@@";

// The last part of a file's path or address, percent-escapes decoded, without a query.
QByteArray FileNameOf(QByteArrayView path);

// Notes the first platform's file a text names, in pictures; false when it names none.
bool NotePlatformFile(QByteArrayView text, TPictures& pictures);

// The text of an HTML fragment, as a browser shows it on one line: tags dropped (those that
// break a line, such as <p>, <br> or <li>, leave a space), comments and the content of
// <script> and <style> dropped, entities decoded (&nbsp; as a plain space; an unknown or broken
// one stays as written), runs of blanks made one space. Appends to out. An image (<img>),
// audio, video, an embedded object (<object>, <embed>, <iframe>) and a tag that names a
// platform's file are noted in pictures; with AsText, each of the first is written as
// "[its alternative text]" (its file's name when it has none).
void AppendHtmlText(QByteArrayView html, QByteArray& out, TPictures* pictures = nullptr);

} // namespace Formats
