// SPDX-License-Identifier: MIT
// Fuzz target: a question file as the editor holds it (TQuestionFileText).
//
// The input is a question file followed by an edit: its last two bytes choose a line and a
// field, and the eight bytes before them (read as UTF-8) the text typed into that field. The
// property, for every input:
//   - saved unchanged, the file is the very bytes it was read from;
//   - with the one field changed, the bytes read again give the same lines but that one, which
//     has the new text in that field and its other fields as they were, and the bytes that
//     differ lie within that line;
//   - where the file's encoding cannot hold the text (Windows-1250), the file converted to
//     UTF-8 shows every field as the trainer showed it before, and then takes the text.
// The fields and what the trainer shows of them are taken from the trainer's own rules
// (CutField, ToDisplay), which fuzz_questions holds against a reference of their own. Every
// check that fails calls abort().

#include "FuzzCheck.h"
#include "QuestionFileText.h"
#include "TextCodec.h"
#include "TextRules.h"
#include "uQuestions.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace {

constexpr qsizetype kTyped = 8;

QByteArrayView fieldOf(QByteArrayView line, int n)
{
    QByteArrayView rest = line;
    for (int k = 0; k < n; ++k)
        CutField(rest);
    return CutField(rest);
}

// The same lines, as the trainer shows each field.
void checkSameShownFields(const TQuestionFileText& before, const TQuestionFileText& after)
{
    check(after.LineCount() == before.LineCount(), "converting the file changed its lines");
    for (int i = 0; i < before.LineCount(); ++i) {
        for (int k = 0; k <= MaxAnswers; ++k)
            check(ToDisplay(fieldOf(before.Line(i), k)) == ToDisplay(fieldOf(after.Line(i), k)),
                  "converting the file changed how a field is shown");
    }
}

// The edit of one field, read back from the saved bytes.
void checkEdit(const TQuestionFileText& text, const TQuestionFileText& unedited, int line, int field,
               QByteArrayView typed)
{
    const QByteArray saved = text.Bytes();
    const TQuestionFileText reread(saved);
    check(reread.IsEditable(), "a file saved after an edit cannot be read back whole");
    check(reread.LineCount() == unedited.LineCount(), "an edited field changed the number of lines");
    for (int j = 0; j < reread.LineCount(); ++j) {
        if (j != line) {
            check(reread.Line(j) == unedited.Line(j), "an edited field changed another line");
            continue;
        }
        for (int k = 0; k <= MaxAnswers + 2; ++k) {
            const QByteArrayView want = k == field ? Trimmed(typed) : fieldOf(unedited.Line(j), k);
            check(fieldOf(reread.Line(j), k) == want, "the edited line does not read back as edited");
        }
    }
}

// The bytes that differ between the file as read and as saved lie within the edited line.
void checkOneLineChanged(const QByteArray& original, const TQuestionFileText& text, int line)
{
    const QByteArray saved = text.Bytes();
    const qsizetype common = std::min(original.size(), saved.size());
    const qsizetype prefix =
        std::mismatch(original.begin(), original.begin() + common, saved.begin()).first - original.begin();
    const qsizetype suffix =
        std::mismatch(original.rbegin(), original.rbegin() + common, saved.rbegin()).first - original.rbegin();
    TQuestionFileText without(original);
    without.RemoveLine(line);
    const qsizetype lineBytes = original.size() - without.Bytes().size();
    check(original.size() - std::min(prefix + suffix, original.size()) <= lineBytes,
          "an edited field changed bytes outside its line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype tail = std::min<qsizetype>(input.size(), kTyped + 2);
    const QByteArray original = input.first(input.size() - tail).toByteArray();
    const QByteArrayView edit = input.sliced(input.size() - tail);

    TQuestionFileText text(original);
    check(text.Bytes() == original, "a file saved unchanged is not the bytes it was read from");
    if (!text.IsEditable() || text.LineCount() == 0 || edit.size() < 2)
        return 0;
    const auto choice = static_cast<unsigned char>(edit[edit.size() - 1]) |
                        static_cast<unsigned>(static_cast<unsigned char>(edit[edit.size() - 2])) << 8;
    const int line = static_cast<int>(choice % static_cast<unsigned>(text.LineCount()));
    const int field = static_cast<int>((choice >> 10) % (MaxAnswers + 2));
    const QString typed = CleanFieldText(QString::fromUtf8(edit.first(edit.size() - 2)));

    const TQuestionFileText unedited = text;
    QByteArray bytes;
    bool held = AppendInEncoding(typed, text.Encoding(), bytes);
    if (held) {
        text.SetLine(line, TQuestionFileText::WithField(text.Line(line), field, Trimmed(bytes)));
        held = text.StartsAsRead();
        if (held) {
            checkEdit(text, unedited, line, field, bytes);
            checkOneLineChanged(original, text, line);
            return 0;
        }
    }
    check(text.Encoding() == TTextEncoding::Windows1250, "a text that UTF-8 or UTF-16 holds is refused");
    TQuestionFileText converted = unedited;
    converted.ConvertToUtf8();
    checkSameShownFields(unedited, TQuestionFileText(converted.Bytes()));
    const TQuestionFileText before = converted;
    bytes.clear();
    check(AppendInEncoding(typed, converted.Encoding(), bytes), "a file in UTF-8 cannot hold a text");
    converted.SetLine(line, TQuestionFileText::WithField(converted.Line(line), field, Trimmed(bytes)));
    check(converted.StartsAsRead(), "a file in UTF-8 starts with a mark it did not have");
    checkEdit(converted, before, line, field, bytes);
    return 0;
}
