// SPDX-License-Identifier: MIT
#pragma once
// An independent reading of a question file, written from the rules of the format and not
// from the trainer's reader, for the fuzz targets to hold the reader against. It works on
// views of the caller's bytes; only a UTF-16 file needs memory of its own (its UTF-8 form),
// which is kept from file to file.
//
// The rules apply in three steps, each in one place here:
//   1. the file as a whole (Open): a UTF-8 byte-order mark is dropped; after a UTF-16 mark
//      (either byte order) the rest is UTF-16 and becomes its UTF-8 form; the text is what
//      comes before the first Ctrl+Z; a text with no CR among the bytes the reading may take
//      in has LF line ends, any other CR ones;
//   2. lines (NextLine): a line ends at its line end; with CR ones, an LF right after the CR
//      belongs to the line end and a lone LF stays inside the line. Two limits stop the
//      reading instead of a line: the line's bytes within the bytes that may be taken in are
//      more than maxLine (LineTooLong), or the line does not end within them (TooMuchText);
//      once the lines within them are read, any text beyond them stops it too;
//   3. fields (Field, IsQuestion): the ";" pieces of a line, trimmed of bytes 0..32; a line
//      whose first field is empty holds no question.

#include "FuzzCheck.h"
#include "TextReference.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

class TReferenceQuestionFile {
public:
    static constexpr int MaxFields = 6; // the question and five answers; later pieces are ignored

    enum class TMark { None, Utf8, Utf16LE, Utf16BE };
    enum class TStatus { Line, LineTooLong, TooMuchText, End };

    // The bytes must outlive the reading. maxBytes counts the bytes of text after the mark
    // (after the conversion, for UTF-16).
    void Open(std::string_view file, std::size_t maxLine, std::size_t maxBytes)
    {
        FMaxLine = maxLine;
        FMaxBytes = maxBytes;
        FPos = 0;
        FStatus = TStatus::Line;
        FMark = TMark::None;
        if (file.starts_with("\xEF\xBB\xBF")) {
            FMark = TMark::Utf8;
            file.remove_prefix(3);
        } else if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) {
            FMark = file[0] == '\xFF' ? TMark::Utf16LE : TMark::Utf16BE;
            TextReference::DecodeUtf16(file.substr(2), FMark == TMark::Utf16BE, FConverted);
            file = FConverted;
        }
        FAll = file;
        FText = file.substr(0, file.find('\x1A'));
        const std::string_view inReach = FText.substr(0, std::min(FText.size(), FMaxBytes));
        FLineEnd = inReach.find('\r') == std::string_view::npos ? '\n' : '\r';
    }

    // The next line without its line end, or why there is none.
    TStatus NextLine(std::string_view& line)
    {
        line = {};
        if (FStatus != TStatus::Line)
            return FStatus;
        if (FPos >= FText.size())
            return FStatus = TextBeyondLimit() ? TStatus::TooMuchText : TStatus::End;
        const std::size_t lineEnd = FText.find(FLineEnd, FPos);
        const std::size_t end = std::min(lineEnd, FText.size());
        if (std::min(end, FMaxBytes) - std::min(FPos, FMaxBytes) > FMaxLine)
            return FStatus = TStatus::LineTooLong;
        if (lineEnd == std::string_view::npos ? TextBeyondLimit() : lineEnd >= FMaxBytes)
            return FStatus = TStatus::TooMuchText;
        line = FText.substr(FPos, end - FPos);
        FPos = end + 1;
        if (FLineEnd == '\r' && FPos < FText.size() && FText[FPos] == '\n')
            ++FPos;
        return TStatus::Line;
    }

    TMark Mark() const { return FMark; }
    // The line end the text takes: LF when no CR is among the bytes the reading may take in.
    bool LfLineEnds() const { return FLineEnd == '\n'; }
    // There is a line end at all among those bytes: a reader knows its kind once it read one.
    bool HasLineEnd() const
    {
        return FText.substr(0, std::min(FText.size(), FMaxBytes)).find(FLineEnd) != std::string_view::npos;
    }
    // The text: after the mark and the conversion, before any Ctrl+Z.
    std::string_view Text() const { return FText; }

    // The bytes a reader takes in by the time it stopped, when it takes them in pieces of
    // `piece` bytes and only as far as it has to look: to the Ctrl+Z that ended the text, to
    // the end of all bytes, to the byte that made a line too long, or to the limit.
    std::size_t BytesTakenIn(std::size_t piece) const
    {
        std::size_t needed; // the bytes up to and with the last one the reading looked at
        switch (FStatus) {
        case TStatus::LineTooLong:
            needed = FPos + FMaxLine + 1;
            break;
        case TStatus::TooMuchText:
            needed = FMaxBytes;
            break;
        default:
            needed = FText.size() < FAll.size() ? FText.size() + 1 : FAll.size();
            break;
        }
        const std::size_t pieces = (needed + piece - 1) / piece;
        return std::min({pieces * piece, FMaxBytes, FAll.size()});
    }

    // Bytes 0..32 (controls and the space) removed at both ends.
    static std::string_view Trim(std::string_view s)
    {
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
            s.remove_prefix(1);
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
            s.remove_suffix(1);
        return s;
    }

    // Field k of a line (0: the question, 1: the right answer, 2..5: the wrong ones),
    // trimmed; empty when the line has fewer pieces.
    static std::string_view Field(std::string_view line, int k)
    {
        std::size_t start = 0;
        for (; k > 0; --k) {
            const std::size_t separator = line.find(';', start);
            if (separator == std::string_view::npos)
                return {};
            start = separator + 1;
        }
        return Trim(line.substr(start, line.find(';', start) - start));
    }

    static bool IsQuestion(std::string_view line) { return !Field(line, 0).empty(); }

private:
    bool TextBeyondLimit() const { return FText.size() > FMaxBytes; }

    std::string FConverted; // the UTF-8 form of a UTF-16 file
    std::string_view FAll;  // every byte after the mark (converted), the Ctrl+Z and after it too
    std::string_view FText;
    std::size_t FMaxLine = 0;
    std::size_t FMaxBytes = 0;
    char FLineEnd = '\r';
    std::size_t FPos = 0;
    TStatus FStatus = TStatus::Line;
    TMark FMark = TMark::None;
};
