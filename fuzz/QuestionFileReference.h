#pragma once
// An independent reading of a question file, written from the rules of the format and not
// from the trainer's reader, for the fuzz targets to hold the reader against. It works on
// views of the caller's bytes and allocates nothing.
//
// The rules apply in three steps, each in one place here:
//   1. the file as a whole (the constructor): which bytes are the text — today everything
//      before the first Ctrl+Z;
//   2. lines (NextLine): a line ends at CR, and an LF right after that CR belongs to the
//      line end; a lone LF stays inside the line;
//   3. fields (Field, IsQuestion): the ";" pieces of a line, trimmed of bytes 0..32; a line
//      whose first field is empty holds no question.
// Rules still to come go into the step they change: a UTF-8 byte-order mark dropped, a
// UTF-16 file converted to UTF-8 (then the text is a buffer this class owns) and the limit
// on one load's bytes belong to step 1, and so does the choice of LF as the line end of a
// file without any CR (FLineEnd); the limit on one line's length belongs to step 2.

#include <algorithm>
#include <cstddef>
#include <string_view>

class TReferenceQuestionFile {
public:
    static constexpr int MaxFields = 6; // the question and five answers; later pieces are ignored

    // The bytes must outlive the reading.
    explicit TReferenceQuestionFile(std::string_view file)
        : FText(file.substr(0, file.find('\x1A')))
    {
    }

    // The next line without its line end; false after the last one.
    bool NextLine(std::string_view& line)
    {
        if (FPos >= FText.size())
            return false;
        const std::size_t end = std::min(FText.find(FLineEnd, FPos), FText.size());
        line = FText.substr(FPos, end - FPos);
        FPos = end + 1;
        if (FLineEnd == '\r' && FPos < FText.size() && FText[FPos] == '\n')
            ++FPos;
        return true;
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
    std::string_view FText;
    char FLineEnd = '\r';
    std::size_t FPos = 0;
};
