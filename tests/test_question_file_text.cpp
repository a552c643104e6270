// SPDX-License-Identifier: MIT
// A question file as the editor holds it (QuestionFileText): saved unchanged it gives the very
// bytes it was read from, over every kind of file the program meets; one field changed rewrites
// that line alone, in the file's encoding and with its line end; the lines the trainer reads
// only in part stay as they are; a new text is held only where the trainer shows it as typed.

#include "TestSupport.h"

#include "QuestionFileText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Writes one UTF-16 code unit at a time, so a character beyond U+FFFF goes out as its two
// surrogates, and half a pair goes out as it is. Example: ž, U+017E, becomes 01 7E in big-endian
// order and 7E 01 in little-endian.
QByteArray Utf16(const QString& text, bool bigEndian, bool mark = true)
{
    QByteArray out = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") : QByteArray();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out += static_cast<char>(bigEndian ? u >> 8 : u & 0xFF);
        out += static_cast<char>(bigEndian ? u & 0xFF : u >> 8);
    }
    return out;
}

struct FileCase {
    std::string Name;
    QByteArray Bytes;
};

// Files that show each rule of the reader, written here, and every question file of the
// samples, the fuzz corpus and the converter's banks.
std::vector<FileCase> AllFiles()
{
    const QString czech = QStringLiteral("Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Vltava;Labe\r\n");
    // Letters such as e, a and b are written as hex right after another hex escape, because an
    // escape takes in every hex digit that follows: \x8A\x65st is Šest in Windows-1250, whereas
    // \x8Aest would be read as the single value 8AE, too large for a char. The row with NUL bytes
    // needs Bytes(), since a QByteArray made from a plain char pointer ends at the first NUL.
    std::vector<FileCase> files = {
        {"crlf", "Q1;A;B\r\nQ2;C;D\r\n"},
        {"lf only", "Q1;A;B\nQ2;C;D\n"},
        {"cr only", "Q1;A;B\rQ2;C;D\r"},
        {"cr and crlf mixed", "Q1;A;B\rQ2;C;D\r\nQ3;E;F\r"},
        {"lone lf inside a cr file", "Q1;A\nstill Q1;B\r\nQ2;C;D\r\n"},
        {"no final line end", "Q1;A;B\r\nQ2;C;D"},
        {"utf8 mark", "\xEF\xBB\xBFQ1;A;B\r\nQ2;C;D\r\n"},
        {"windows 1250", "\x8A\x65st;\x9E\xE1\x62\x61;\xE8\xE1p\r\nQ2;A;B\r\n"},
        {"utf16 le", Utf16(czech, false)},
        {"utf16 be", Utf16(czech, true)},
        {"utf16 le lf", Utf16(QStringLiteral("Otázka;Ano;Ne\nDruhá;A;B"), false)},
        {"utf16 second mark", Utf16(QStringLiteral("\uFEFFOtázka;Ano;Ne\r\n"), false)},
        {"utf16 feff starting a later line", Utf16(QStringLiteral("Q1;A;B\r\n\uFEFFQ2;C;D\r\n"), true)},
        {"utf16 odd last byte", Utf16(QStringLiteral("Q;A;B\r\nQ2;C;D"), false) + "\x41"},
        {"utf16 lone surrogate",
         Utf16(QStringLiteral("Q;A") + QChar(0xD800) + QStringLiteral("x;B\r\nQ2;C;D\r\n"), false)},
        {"utf16 pair beyond bmp", Utf16(QStringLiteral("Q 😀;A;B\r\nQ2;C;D\r\n"), true)},
        {"utf16 ctrl z", Utf16(QStringLiteral("Q;A;B\r\n\x1Arest;x"), false)},
        {"ctrl z with text after", "Q1;A;B\r\nQ2;C;D\x1AQ3;never;read\r\n"},
        {"ctrl z at the start", "\x1AQ1;A;B\r\n"},
        {"blank lines and empty first fields", "\r\nQ1;A;B\r\n   \r\n;orphan;answer\r\n\r\nQ2;C;D\r\n"},
        {"fields after the sixth and trailing separators", "Q;1;2;3;4;5;6;7\r\nQ2;A;;\r\n"},
        {"blanks around fields", "  Q1 ;\tA\t; B \r\n"},
        {"nul bytes", Bytes("Q\0x;A\0;B\r\n\0;\0\r\n")},
        {"only a mark", "\xEF\xBB\xBF"},
        {"empty", ""},
        {"one line end", "\r\n"},
    };
    const QString source = QStringLiteral(QUIZ_SOURCE_DIR);
    for (const QString& folder : {QStringLiteral("/fuzz/corpus/questions"), QStringLiteral("/examples"),
                                  QStringLiteral("/tests/data/convert")}) {
        const QDir dir(source + folder);
        // Sorted by name, so the cases come in the same order on each run.
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Str(file.fileName());
            // The folder is part of the name, which keeps files of the same name in two folders
            // apart.
            files.push_back({(folder + QLatin1Char(' ') + name).toStdString(), file.readAll()});
        }
    }
    return files;
}

// The bytes the two have in common at their start and at their end.
qsizetype CommonPrefix(const QByteArray& a, const QByteArray& b)
{
    // This form of std::mismatch takes no end for the second range, so the first is cut to the
    // shorter length to keep from reading past the end of b. "Q1;A" and "Q1;BC" give 3.
    return std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin();
}

qsizetype CommonSuffix(const QByteArray& a, const QByteArray& b)
{
    // Walks backwards from both ends: "a\r\n" and "bc\r\n" give 2. The result may overlap the
    // common prefix: for "aa" and "aaa" both functions give 2.
    return std::mismatch(a.rbegin(), a.rbegin() + std::min(a.size(), b.size()), b.rbegin()).first - a.rbegin();
}

// The bytes line i takes in the file, its line end included: what removing it takes away.
qsizetype LineBytes(const TQuestionFileText& text, int i)
{
    TQuestionFileText without = text;
    without.RemoveLine(i);
    return text.Bytes().size() - without.Bytes().size();
}

class EveryKindOfFile : public ::testing::TestWithParam<FileCase> { };

} // namespace

// Each FileCase becomes a test of its own, so one failing file does not hide the others.
INSTANTIATE_TEST_SUITE_P(QuestionFileText, EveryKindOfFile, ::testing::ValuesIn(AllFiles()), NameOfCase());

TEST_P(EveryKindOfFile, SavedUnchangedIsIdenticalAndOneEditedFieldChangesOneLine)
{
    const QByteArray original = GetParam().Bytes;
    TQuestionFileText text(original);
    ASSERT_TRUE(text.IsEditable());
    EXPECT_EQ(Printable(text.Bytes()), Printable(original));

    // The cap bounds the work: after each edit all lines of the file are compared, and the
    // original is parsed anew for each of them, so the cost climbs steeply with the number of
    // lines.
    const int lines = std::min(text.LineCount(), 40);
    for (int i = 0; i < lines; ++i) {
        // The question, the first answer and the sixth field, which many lines lack. There
        // WithField has to add separators: field 5 of "Q1;A;B" gives "Q1;A;B;;;" followed by the
        // new text.
        for (const int field : {0, 1, 5}) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ", field " + std::to_string(field));
            QByteArray typed;
            // Windows-1250 has the letter ý as well, so this text can be held whichever encoding
            // the file is in.
            ASSERT_TRUE(AppendInEncoding(QStringLiteral("Nový text"), text.Encoding(), typed));
            // Taken before the change, together with the line end, so that PutLine can bring back
            // the exact bytes.
            const TQuestionFileText::TLine before = text.LineAt(i);
            // A copy, because the old fields are still compared after SetLine has replaced the
            // line.
            const QByteArray line = text.Line(i).toByteArray();
            text.SetLine(i, TQuestionFileText::WithField(line, field, typed));
            const QByteArray edited = text.Bytes();

            // Read again, the file has the same lines but this one, which has the new field.
            const TQuestionFileText reread(edited);
            // This has to stop the test on a mismatch, since the loop below uses one index for
            // both texts.
            ASSERT_EQ(reread.LineCount(), text.LineCount()) << Printable(edited);
            for (int j = 0; j < reread.LineCount(); ++j) {
                if (j == i)
                    continue;
                EXPECT_EQ(Printable(reread.Line(j).toByteArray()),
                          Printable(TQuestionFileText(original).Line(j).toByteArray()))
                    << "line " << j + 1;
            }
            // The two views are cut in step: each CutField takes the first field off its view and
            // leaves the rest for the next call. Past the last field it gives an empty one, so the
            // empty fields that WithField adds before the new text compare as equal.
            QByteArrayView rest = reread.Line(i);
            QByteArrayView was = line;
            for (int k = 0; k <= 5; ++k) {
                const QByteArrayView got = CutField(rest);
                const QByteArrayView had = CutField(was);
                EXPECT_EQ(Printable(got.toByteArray()), Printable(k == field ? typed : had.toByteArray()))
                    << "field " << k;
            }
            // The bytes that differ lie within that one line.
            const qsizetype same = CommonPrefix(original, edited) + CommonSuffix(original, edited);
            // For "Q1;A;B\r\nQ2;C;D\r\n" with field 1 of the first line changed, 3 bytes agree at
            // the start and 12 at the end, so 16 - 15 = 1 byte differs, against the 8 the line
            // takes. The two runs can overlap and add up to more than the size; std::min then
            // keeps the difference at 0.
            EXPECT_LE(original.size() - std::min(same, original.size()), LineBytes(TQuestionFileText(original), i));

            // This also readies the text for the next field, which has to start from the original
            // bytes.
            text.PutLine(i, before);
            EXPECT_EQ(Printable(text.Bytes()), Printable(original)) << "the line put back";
        }
    }
}

TEST(QuestionFileText, TellsEncodingMarkAndLineEndOfEachKindOfFile)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        TTextEncoding Encoding;
        TTextMark Mark;
        QByteArray LineEnd;
        int Lines;
    };
    // The byte 9E by itself is not valid UTF-8, so such a file counts as Windows-1250, unless a
    // mark at the start has settled the encoding already. Where line ends are mixed the first one
    // is taken, and what follows a Ctrl+Z has no say.
    const Case cases[] = {
        {"ascii crlf", "a;b\r\nc;d\r\n", TTextEncoding::Utf8, TTextMark::None, "\r\n", 2},
        {"utf8 lf", "ž;b\nc;d", TTextEncoding::Utf8, TTextMark::None, "\n", 2},
        {"cr", "a\rb\r", TTextEncoding::Utf8, TTextMark::None, "\r", 2},
        {"first line end wins", "a\rb\r\n", TTextEncoding::Utf8, TTextMark::None, "\r", 2},
        {"windows 1250", "\x9E;b\r\n", TTextEncoding::Windows1250, TTextMark::None, "\r\n", 1},
        {"utf8 mark over bytes that are no utf8", "\xEF\xBB\xBF\x9E;b\r\n", TTextEncoding::Utf8, TTextMark::Utf8,
         "\r\n", 1},
        {"utf16 le", Utf16(QStringLiteral("a\nb"), false), TTextEncoding::Utf16LE, TTextMark::Utf16LE, "\n", 2},
        {"utf16 be", Utf16(QStringLiteral("a\r\n"), true), TTextEncoding::Utf16BE, TTextMark::Utf16BE, "\r\n", 1},
        {"one line without an end takes cr lf", "a;b", TTextEncoding::Utf8, TTextMark::None, "\r\n", 1},
        {"text after ctrl z does not count", "a;b\r\n\x1A\x9E\r\r", TTextEncoding::Utf8, TTextMark::None, "\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TQuestionFileText text(c.Bytes);
        EXPECT_EQ(text.Encoding(), c.Encoding);
        EXPECT_EQ(text.Mark(), c.Mark);
        EXPECT_EQ(Printable(text.LineEnd()), Printable(c.LineEnd));
        // A line end closes its line and does not open another: "a\rb\r" has 2 lines, just as
        // "a\nb" has.
        EXPECT_EQ(text.LineCount(), c.Lines);
    }
}

TEST(QuestionFileText, NewLinesTakeTheFileLineEndAndNeverRunIntoEachOther)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        std::function<void(TQuestionFileText&)> Change;
        QByteArray After;
    };
    // InsertLine puts the new line before the given index, and an index equal to the number of
    // lines appends. When a line is appended after one without a line end, the old line gets an
    // end and the new one goes without: "a\rb" becomes "a\rb\rn". An empty last line is the
    // exception, as it needs an end to be a line at all.
    const Case cases[] = {
        {"inserted in the middle", "a\r\nb\r\n", [](TQuestionFileText& t) { t.InsertLine(1, "n"); }, "a\r\nn\r\nb\r\n"},
        {"appended after a line end", "a\nb\n", [](TQuestionFileText& t) { t.InsertLine(2, "n"); }, "a\nb\nn\n"},
        {"appended after a last line without one", "a\rb", [](TQuestionFileText& t) { t.InsertLine(2, "n"); },
         "a\rb\rn"},
        {"appended before a ctrl z", "a\r\nb\x1Atail", [](TQuestionFileText& t) { t.InsertLine(2, "n"); },
         "a\r\nb\r\nn\x1Atail"},
        {"into a new file", "", [](TQuestionFileText& t) { t.InsertLine(0, "n"); }, "n\r\n"},
        {"the last line removed", "a\r\nb", [](TQuestionFileText& t) { t.RemoveLine(1); }, "a\r\n"},
        {"a last line emptied stays a line", "a\r\nb", [](TQuestionFileText& t) { t.SetLine(1, ""); }, "a\r\n\r\n"},
        {"an empty line appended stays a line", "a\r\nb", [](TQuestionFileText& t) { t.InsertLine(2, ""); },
         "a\r\nb\r\n\r\n"},
        {"the last line moved up", "a\r\nb",
         [](TQuestionFileText& t) {
             // The line is fetched before the removal, since afterwards index 1 no longer holds
             // it. It had no line end, so it gets the file's own in its new place.
             const TQuestionFileText::TLine last = t.LineAt(1);
             t.RemoveLine(1);
             t.InsertLine(0, last);
         },
         "b\r\na\r\n"},
        {"a line moved keeps its own line end", "a\rb\r\nc\r",
         [](TQuestionFileText& t) {
             // This TLine brings its CR LF along, although the line end of the file is CR.
             const TQuestionFileText::TLine second = t.LineAt(1);
             t.RemoveLine(1);
             t.InsertLine(0, second);
         },
         "b\r\na\rc\r"},
        {"a utf16 line written anew in utf16", Utf16(QStringLiteral("a\r\nb\r\n"), true),
         [](TQuestionFileText& t) { t.SetLine(1, "ž"); }, Utf16(QStringLiteral("a\r\nž\r\n"), true)},
        // In a file with CR line ends a lone LF is text; right after a lone CR it would join it.
        {"a line written anew after a lone cr drops the lf it starts with", "a\rb\nc",
         [](TQuestionFileText& t) { t.SetLine(1, "\nx"); }, "a\rx"},
        {"a line removed: the lone cr before a line that starts with an lf becomes cr lf", "a\rb\r\n\nc\r",
         [](TQuestionFileText& t) { t.RemoveLine(1); }, "a\r\n\nc\r"},
        {"a line inserted before a line that starts with an lf ends in cr lf", "a\rb\r\n\nc\r",
         [](TQuestionFileText& t) { t.InsertLine(2, "n"); }, "a\rb\r\nn\r\n\nc\r"},
        {"a utf16 line emptied after a lone cr, its lf last", Utf16(QStringLiteral("\r\u0200\n"), false),
         [](TQuestionFileText& t) { t.SetLine(1, TQuestionFileText::WithField(t.Line(1), 0, "")); },
         Utf16(QStringLiteral("\r\r"), false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TQuestionFileText text(c.Bytes);
        c.Change(text);
        EXPECT_EQ(Printable(text.Bytes()), Printable(c.After));
        // The number of lines held must survive writing and reading. An empty last line without a
        // line end would break this: "a\r\n" reads as 1 line where 2 are held.
        EXPECT_EQ(TQuestionFileText(text.Bytes()).LineCount(), text.LineCount()) << "lines ran into each other";
    }
}

TEST(QuestionFileText, ConvertsWindows1250ToUtf8FieldByField)
{
    // A file of Windows-1250 with one field in UTF-8: each field reads on as the trainer showed it.
    TQuestionFileText text(QByteArray("\x8A\x65k ; \xC5\xBEluť ;x\r\nQ2;\xE8\r\n\x1A\x9E"));
    // The byte 8A is enough to make the whole file count as Windows-1250, although the second
    // field is UTF-8.
    ASSERT_EQ(text.Encoding(), TTextEncoding::Windows1250);
    // The bytes C5 BE stay as ž because their field is valid UTF-8 by itself. Converted from
    // Windows-1250 with the rest, they would turn into Ĺľ.
    text.ConvertToUtf8();
    EXPECT_EQ(text.Encoding(), TTextEncoding::Utf8);
    // The blanks around the fields stay, and so does the 9E after Ctrl+Z, which lies beyond the
    // lines and is not converted.
    EXPECT_EQ(Printable(text.Bytes()), Printable(QByteArray("Šek ; žluť ;x\r\nQ2;č\r\n\x1A\x9E")));
    EXPECT_TRUE(text.IsChanged(0));
}

TEST(QuestionFileText, TellsWhenANewStartWouldReadAsAMark)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QByteArray FirstLine;
        bool Starts;
    };
    const Case cases[] = {
        {"windows 1250 text that is the utf8 mark", "\x9E;a\r\n", "\xEF\xBB\xBF;a", false},
        {"windows 1250 text that is a utf16 mark", "\x9E;a\r\n", "\xFF\xFE;a", false},
        {"a plain first line", "\x9E;a\r\n", "x;a", true},
        {"a file with its mark keeps it", "\xEF\xBB\xBFq;a\r\n", "x;a", true},
        {"an empty first line before one that looks like a mark", "\r\n\x9E\r\n", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TQuestionFileText text(c.Bytes);
        text.SetLine(0, c.FirstLine);
        EXPECT_EQ(text.StartsAsRead(), c.Starts);
    }
}

TEST(QuestionFileText, FileThatTheTrainerReadsInPartIsKeptAsItIs)
{
    // One byte over the longest line allowed.
    QByteArray longLine(MaxLineBytes + 1, 'x');
    const QByteArray bytes = "Q;A;B\r\n" + longLine + "\r\nQ2;C;D\r\n";
    const TQuestionFileText text(bytes);
    EXPECT_EQ(text.Lock(), TQuestionFileText::TLock::LineTooLong);
    // The line before the long one is held and the rest is not, yet Bytes gives back the whole
    // file, with the long line and Q2 in it.
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_EQ(text.Bytes(), bytes);

    // The argument false says that the bytes are not the whole file. Its last line may then be cut
    // short, so the text is locked, and Bytes returns just what was passed in.
    const TQuestionFileText start(QByteArray("Q;A;B\r\nQ2;C"), false);
    EXPECT_EQ(start.Lock(), TQuestionFileText::TLock::NotWhole);
    EXPECT_EQ(start.Bytes(), QByteArray("Q;A;B\r\nQ2;C"));
}

TEST(QuestionFileText, ReplacesAFieldWhereCutFieldFindsIt)
{
    struct Case {
        const char* Name;
        QByteArray Line;
        int Field;
        QByteArray Text;
        QByteArray After;
    };
    // The new text replaces the trimmed part of the field. A blank field is trimmed to nothing at
    // its end, so "Q; ;B" becomes "Q; A;B", with the blank before the new text. For a field beyond
    // the last, separators are added until it exists: "Q" needs three for field 3. An empty text
    // for such a field adds none.
    const Case cases[] = {
        {"the question", "Q;A;B", 0, "New", "New;A;B"},
        {"blanks around the field stay", " Q ;\tA\t;B", 1, "X", " Q ;\tX\t;B"},
        {"an empty field in the middle", "Q;;B", 1, "A", "Q;A;B"},
        {"a blank field", "Q; ;B", 1, "A", "Q; A;B"},
        {"missing fields are added empty", "Q", 3, "W", "Q;;;W"},
        {"the field after a trailing separator", "Q;", 1, "A", "Q;A"},
        {"emptied", "Q;A;B", 2, "", "Q;A;"},
        {"nothing added for an empty text", "Q", 4, "", "Q"},
        {"an empty line", "", 0, "Q", "Q"},
        {"fields after the sixth stay", "Q;1;2;3;4;5;6;7", 5, "x", "Q;1;2;3;4;x;6;7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Printable(TQuestionFileText::WithField(c.Line, c.Field, c.Text)), Printable(c.After));
    }
}

TEST(QuestionFileText, TextIsHeldOnlyWhereTheTrainerShowsItAsTyped)
{
    struct Case {
        const char* Name;
        QString Text;
        TTextEncoding Encoding;
        bool Held;
        char32_t Unmapped;
        QByteArray Bytes;
    };
    // Č and š are C8 and 9A in Windows-1250, and together these two bytes are valid UTF-8 for Ț.
    // The field would be shown as that letter, so the text is refused although each of its letters
    // can be encoded, and Unmapped is 0.
    const Case cases[] = {
        {"czech in utf8", QStringLiteral("Žluťoučký"), TTextEncoding::Utf8, true, 0, "Žluťoučký"},
        {"czech in windows 1250", QStringLiteral("žluť"), TTextEncoding::Windows1250, true, 0, "\x9Elu\x9D"},
        {"utf16 holds anything, as utf8", QStringLiteral("ñ 😀"), TTextEncoding::Utf16LE, true, 0, "ñ 😀"},
        {"a letter windows 1250 lacks", QStringLiteral("mañana"), TTextEncoding::Windows1250, false, U'ñ', ""},
        {"windows 1250 bytes that read as utf8", QStringLiteral("Čš"), TTextEncoding::Windows1250, false, 0, ""},
        {"a nul is shown as the end of the text", QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
         TTextEncoding::Utf8, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filled beforehand to show that the text is appended and that a refused one leaves the
        // array as it was: "mañana" adds nothing, not even the "ma" before the letter that fails.
        QByteArray out = "before:";
        // Starts at 1, a value no case expects, so a 0 has to come from the call.
        char32_t unmapped = 1;
        EXPECT_EQ(AppendInEncoding(c.Text, c.Encoding, out, &unmapped), c.Held);
        EXPECT_EQ(unmapped, c.Unmapped);
        EXPECT_EQ(Printable(out), Printable("before:" + c.Bytes));
    }
}

TEST(QuestionFileText, CleansWhatAFieldCannotHold)
{
    struct Case {
        const char* Name;
        QString Typed;
        QString Clean;
        bool Semicolons;
        bool LineBreaks;
    };
    // Characters are replaced one for one, so CR LF leaves two spaces; the byte order mark is
    // dropped instead. The flags report semicolons and line breaks, while a tab or a Ctrl+Z is
    // replaced without setting either.
    const Case cases[] = {
        {"plain text stays", QStringLiteral("Praha, Brno"), QStringLiteral("Praha, Brno"), false, false},
        {"a separator becomes a comma", QStringLiteral("a;b;c"), QStringLiteral("a,b,c"), true, false},
        {"line breaks become spaces", QStringLiteral("a\r\nb\nc\u2028d"), QStringLiteral("a  b c d"), false, true},
        {"a tab and a ctrl z become spaces", QStringLiteral("a\tb\x1A"), QStringLiteral("a b "), false, false},
        {"a byte order mark goes", QStringLiteral("\uFEFFa"), QStringLiteral("a"), false, false},
        {"half a surrogate pair becomes the replacement character", QString(QChar(0xD800)) + QLatin1Char('a'),
         QStringLiteral("\uFFFDa"), false, false},
        {"a whole pair stays", QStringLiteral("😀"), QStringLiteral("😀"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each case, so a flag set by one does not carry over to the next.
        TFieldCleanup cleanup;
        EXPECT_EQ(CleanFieldText(c.Typed, &cleanup), c.Clean);
        EXPECT_EQ(cleanup.Semicolons, c.Semicolons);
        EXPECT_EQ(cleanup.LineBreaks, c.LineBreaks);
    }
}

TEST(QuestionFileText, ReadsOnlyRegularFilesAndAtMostWhatALoadTakesIn)
{
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    {
        // The inner block closes the file before it is read below; until then QFile may still hold
        // the written bytes in its buffer.
        QFile file(QFile::decodeName(base + "q.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q;A;B\r\n");
    }
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((base + "pipe").constData(), 0600), 0);
    // The target is relative and is looked up from the folder the link lies in.
    ASSERT_EQ(::symlink("q.txt", (base + "link").constData()), 0);
    {
        // A sparse file far larger than a load: only the most a load takes in is read.
        const int fd = ::open((base + "huge").constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // The cast comes first so that the product is worked out in 64 bits: 8 * 1024 * 1024 *
        // 1024 is 2 to the power of 33, too large for a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, qint64(8) * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    struct Case {
        const char* Name;
        QByteArray Path;
        TOpenFailure Failure;
        int Lines;
    };
    // Reading /dev/zero never comes to an end, so it has to be turned away by its kind and not by
    // its size.
    const Case cases[] = {
        {"a file", base + "q.txt", TOpenFailure::None, 1},
        {"a link to it", base + "link", TOpenFailure::None, 1},
        {"missing", base + "none.txt", TOpenFailure::Missing, 0},
        {"a folder", base, TOpenFailure::Directory, 0},
        {"a named pipe without a writer", base + "pipe", TOpenFailure::NotRegular, 0},
        {"a device", "/dev/zero", TOpenFailure::NotRegular, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TQuestionFileRead read = ReadQuestionFileText(c.Path);
        EXPECT_EQ(read.Failure, c.Failure);
        EXPECT_EQ(read.Text.LineCount(), c.Lines);
    }
    const TQuestionFileRead huge = ReadQuestionFileText(base + "huge");
    EXPECT_EQ(huge.Failure, TOpenFailure::None);
    // The read itself succeeds but holds no more than the start of the file, so the text must not
    // be editable: saving it would cut off the rest.
    EXPECT_FALSE(huge.Text.IsEditable());
    EXPECT_LE(huge.Text.Bytes().size(), MaxQuestionFileBytes);
}

TEST(FieldSpan, FindsEachFieldAsCutFieldCutsIt)
{
    struct Case {
        const char* Name;
        QByteArray Line;
        int Field;
        TFieldSpan Span;
    };
    // A span gives offset, length, whether the field was found, and the number of fields in the
    // line. In "Q;  A \t;B" field 1 begins at 2, but its letter is at 4, with length 1. A blank
    // field has length 0 and the offset of its end: three blanks from 2 give 5. The number of
    // fields is one more than that of separators, so an empty line has one.
    const Case cases[] = {
        {"the first field", "Q;A", 0, {0, 1, true, 2}},  {"trimmed", "Q;  A \t;B", 1, {4, 1, true, 3}},
        {"blank", "Q;   ;B", 1, {5, 0, true, 3}},        {"after a trailing separator", "Q;", 1, {2, 0, true, 2}},
        {"beyond the last", "Q;A", 2, {0, 0, false, 2}}, {"in an empty line", "", 0, {0, 0, true, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFieldSpan span = FieldSpan(c.Line, c.Field);
        EXPECT_EQ(span.Found, c.Span.Found);
        EXPECT_EQ(span.Fields, c.Span.Fields);
        // For a field that is not there the offset and length are left out of the comparison,
        // while the number of fields must still be right.
        if (c.Span.Found) {
            EXPECT_EQ(span.Offset, c.Span.Offset);
            EXPECT_EQ(span.Length, c.Span.Length);
        }
    }
}
