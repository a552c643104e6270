// SPDX-License-Identifier: MIT
// quiz-print: the draws, the variants, the reading of a folder as the trainer reads it, and the
// sheets and keys themselves read back: the PDF through pdftotext (poppler-utils), the ODT
// unpacked with QuaZip, over random folders made here with a fixed seed. Every question and
// answer once per variant, each question on one page with its answers, the key's letters as
// each variant orders the answers, the same seed the same text; hostile folders and arguments
// give messages and exit statuses, never a crash or a half-written file.

#include "Draws.h"
#include "OdtWriter.h"
#include "Printer.h"
#include "Sheet.h"
#include "SheetSource.h"
#include "TestSupport.h"

#include "Application.h"
#include "Graphics.h"
#include "uQuestions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <random>
#include <set>
#include <sys/stat.h>

using namespace QuizPrint;

namespace {

// Some tests call ReadFolderTests() and ReadQuestionFileTest() inside this process and compare
// their messages word for word in English. googletest runs SetUp() from RUN_ALL_TESTS(), which
// main() reaches after it has built the QApplication. Programs started through Print() are
// separate processes and take their language from the locale passed to them.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { Application::LoadTranslations(QLocale(QLocale::English)); }
};
// The registration runs while the globals are initialised, before main(); the pointer is kept just
// to give the call a place to stand. googletest takes ownership of the environment and deletes it,
// so nothing here may do so.
const auto* const englishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

// ---- Folders and the command --------------------------------------------------------------

class Folder {
public:
    // The slash at the end is part of the contract: callers append a file name directly, as in
    // Path() + "out.pdf" or Bytes() + "zemepis.txt".
    QString Path() const { return FDir.path() + QLatin1Char('/'); }
    QByteArray Bytes() const { return QFile::encodeName(Path()); }
    // The assertion ends this helper and not the test that called it, so a test goes on after a
    // failed write, already marked as failed. Opening a file does not create missing parent
    // folders; a name such as "texty/otazky.txt" needs its folder made first.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Str(name);
        file.write(bytes);
    }

private:
    // The directory and what was written into it disappear with this object, so a Folder has to
    // live until the last program that reads from it has finished. It also makes Folder impossible
    // to copy.
    QTemporaryDir FDir;
};

// Catalogue({{"Z", "z.txt"}}) gives the section Tests with Count=1, then the section Test1 with
// Title=Z, File=z.txt and Rating=1. Sections are numbered from 1 while the vector counts from 0.
// One rating serves the whole catalogue, and the bytes of titles and names go in unchanged, so a
// caller can choose their encoding.
QByteArray Catalogue(const std::vector<std::pair<QByteArray, QByteArray>>& tests, int rating = 1)
{
    QByteArray ini = "[Tests]\r\nCount=" + QByteArray::number(static_cast<int>(tests.size())) + "\r\n";
    for (std::size_t i = 0; i < tests.size(); ++i)
        ini += "[Test" + QByteArray::number(static_cast<int>(i + 1)) + "]\r\nTitle=" + tests[i].first +
               "\r\nFile=" + tests[i].second + "\r\nRating=" + QByteArray::number(rating) + "\r\n";
    return ini;
}

using Output = ToolOutput;

// Runs the real program as a child process. The default locale has no language, which keeps its
// messages in the untranslated English; the printed sheets and keys are in Czech even so, as the
// patterns further down expect. QUIZ_PRINT_EXE has to be a string literal defined by the build,
// because QStringLiteral accepts nothing else.
Output Print(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8"))
{
    return RunTool(QStringLiteral(QUIZ_PRINT_EXE), arguments, locale);
}

std::string Describe(const Output& o)
{
    return "status " + std::to_string(o.Status) + "\nout: " + Str(o.Out) + "\nerr: " + Str(o.Err);
}

// The pages of a PDF as pdftotext lays them out.
QStringList PdfPages(const QString& pdf)
{
    // With -layout, pdftotext keeps text that stands side by side on paper on one line, which the
    // reading of the key depends on. The final "-" sends the text to standard output.
    const Output text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A function that returns a value cannot use the fatal ASSERT macros, so a failed run is
    // recorded here and the caller goes on with whatever text there is.
    EXPECT_EQ(text.Status, 0) << "pdftotext (poppler-utils, which scripts/test.sh installs): " << Describe(text);
    QStringList pages = text.Out.split(QLatin1Char('\f'));
    // pdftotext ends a page with a form feed, so splitting two pages gives three pieces, the last
    // one blank. Just that one piece is dropped; a blank page in the middle stays and is reported
    // by ReadPdf().
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// ---- Random folders -----------------------------------------------------------------------

// A question as written into a folder: tokens that name it and each answer, found again on paper.
struct WrittenQuestion {
    QString Token;       // "t1q7"
    QStringList Answers; // their tokens, the right one first
    QStringList Texts;   // the question's text, then each answer's
};

// What a reader of the printed test should find. Questions and LeftOut share no token: the first
// must appear on every variant (or a drawn part of them must), the second on none. Rating is the
// points for one question, so it is also the factor between the number of questions and the key's
// total.
struct WrittenTest {
    QString Title;
    int Rating = 1;
    std::vector<WrittenQuestion> Questions; // those a student can answer
    QStringList LeftOut;                    // tokens of questions that must not be printed
};

// Letters with Czech, Slovak, Polish, Hungarian and German marks have to survive decoding, drawing
// and reading back. No word holds a semicolon or a line end, which would split a question, or a
// digit, so no word can pass for a token such as t1q7.
const char* const Words[] = {"řeka",   "hora",   "Žluťoučký", "kůň",     "úpěl",  "ďábelské", "ódy",  "město", "Brno",
                             "přítok", "Šumava", "čeština",   "hranice", "ještě", "jezero",   "Ústí", "nad",   "Labem",
                             "křída",  "počet",  "sídlo",     "kraj",    "Łódź",  "Győr",     "ß",    "ŕ",     "ő"};

// Folders of 1 to 3 tests with 3 to 40 questions of 2 to 5 answers each, texts of 1 to 30 words
// (so that lines wrap and questions meet page ends), and now and then a line that must be left
// out; the same folders on every run.
class RandomFolder {
public:
    // The generator belongs to the caller and moves on from folder to folder. A draw added,
    // removed or reordered in here therefore changes the rest of this folder and the folders after
    // it, and with them whether a sheet still runs over a page end, which PrintPdf requires of at
    // least one.
    RandomFolder(std::mt19937_64& random, int index)
    {
        // Gives 0 to n - 1 and needs n above 0. The plain remainder is deliberate in effect:
        // std::mt19937_64 yields the same numbers with every standard library, while
        // std::uniform_int_distribution may not, so the folders stay the same everywhere.
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
        // Gives 1 to most words with a space before each, so it can be appended straight to a
        // token: "t1q7" becomes "t1q7 řeka Brno". That space ends the token, which the patterns
        // and Occurrences() recognise by a word boundary.
        auto words = [&](int most) {
            QString text;
            for (int w = below(most) + 1; w > 0; --w)
                text += QLatin1Char(' ') + QString::fromUtf8(Words[below(std::size(Words))]);
            return text;
        };
        const int tests = below(3) + 1;
        std::vector<std::pair<QByteArray, QByteArray>> catalogue;
        for (int t = 1; t <= tests; ++t) {
            WrittenTest test;
            // The title identifies a test when sheets and keys are read back, as it is half of the
            // map key Part. The folder's index and the test's number keep titles apart within a
            // folder: folder 2, test 1 gives "Zkouška 2.1 – Čtvrťák".
            test.Title = QStringLiteral("Zkouška %1.%2 – Čtvrťák").arg(index).arg(t);
            test.Rating = below(4) + 1;
            QByteArray file;
            const int questions = below(38) + 3;
            for (int q = 1; q <= questions; ++q) {
                const QString token = QStringLiteral("t%1q%2").arg(t).arg(q);
                // About one question in ten gets a right answer and no wrong one. Its token is
                // used up, so the numbers in the tokens can have gaps and do not follow the
                // numbers printed on a sheet. One such line also changes the expected exit status
                // from 0 to 1.
                if (below(10) == 0) {
                    // No wrong answer: left out.
                    file += (token + words(5) + QStringLiteral(";") + token + QStringLiteral("a1\r\n")).toUtf8();
                    test.LeftOut << token;
                    continue;
                }
                WrittenQuestion written;
                written.Token = token;
                written.Texts << token + words(30);
                // Gives 2 to 5 answers, so the printed letters stay within A to E, the range that
                // AnswerAt and KeyAt accept.
                const int answers = below(4) + 2;
                for (int a = 1; a <= answers; ++a) {
                    // The first answer field of a line is the right one, so the token ending in a1
                    // marks the right answer wherever a variant puts it. Answers and Texts are
                    // filled in step: Answers[0] is the token that opens Texts[1].
                    written.Answers << QStringLiteral("%1a%2").arg(token).arg(a);
                    written.Texts << written.Answers.back() + words(8);
                }
                // The line reads "t1q7 text;t1q7a1 text;t1q7a2 text" and ends in CR LF, the line
                // end the reader goes by; a lone LF would become part of the text.
                file += (written.Texts.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8();
                if (below(8) == 0)
                    file += "\r\n"; // a blank line, which is no question
                test.Questions.push_back(written);
            }
            const QByteArray name = "test" + QByteArray::number(t) + ".txt";
            FFolder.Write(QString::fromLatin1(name), file);
            catalogue.emplace_back(test.Title.toUtf8(), name);
            FTests.push_back(test);
        }
        // The catalogue is put together here and not by Catalogue() because every test has a
        // rating of its own, which that helper cannot express.
        QByteArray ini = "[Tests]\r\nCount=" + QByteArray::number(tests) + "\r\n";
        for (int t = 1; t <= tests; ++t)
            ini += "[Test" + QByteArray::number(t) + "]\r\nTitle=" + catalogue[t - 1].first +
                   "\r\nFile=" + catalogue[t - 1].second + "\r\nRating=" + QByteArray::number(FTests[t - 1].Rating) +
                   "\r\n";
        FFolder.Write(QStringLiteral("Test.ini"), ini);
    }

    const Folder& Dir() const { return FFolder; }
    const std::vector<WrittenTest>& Tests() const { return FTests; }
    // Tells the exit status to expect: the program gives 1 when it printed something but left
    // questions out, and 0 when it printed them all.
    bool HasLeftOut() const
    {
        return std::any_of(FTests.begin(), FTests.end(), [](const WrittenTest& t) { return !t.LeftOut.isEmpty(); });
    }

private:
    Folder FFolder;
    std::vector<WrittenTest> FTests;
};

// ---- What a sheet and a key say, read back --------------------------------------------------

struct PrintedAnswer {
    QChar Letter;
    QString Token;
};

// Answers and AnswerPages are filled together, so entry k of one belongs to entry k of the other.
// Page counts the pages of the whole PDF from 0, not the number in the footer. An ODT has no pages
// to read, and there these values stay 0.
struct PrintedQuestion {
    int Number = 0;
    QString Token;
    int Page = 0;
    std::vector<PrintedAnswer> Answers;
    std::vector<int> AnswerPages;
};

struct KeyEntry {
    int Number = 0;
    QChar Letter;
    int Points = 0;
};

struct VariantKey {
    std::vector<KeyEntry> Entries;
    // A total of -1 means that no total line was found; it cannot equal a sum of points, so a
    // missing line fails the comparison.
    int Total = -1;
};

// A part of the document: (the test's title, the variant's letter).
using Part = std::pair<QString, QChar>;

// ReadPdf() and ReadOdt() both fill this structure, which lets ExpectSheetsMatchKey() check either
// format. Reading a map with the square brackets creates the entry, so a Part that is present
// means that at least its heading or page was seen.
struct ReadBack {
    std::map<Part, std::vector<PrintedQuestion>> Sheets;
    std::map<Part, QString> SheetText; // all the text of a variant's sheet, for counting
    std::map<Part, int> SheetPages;
    std::map<Part, VariantKey> Keys;
    QString KeyText;
    // Kept outside readKey() because that is called once for each page of the key: when a
    // variant's entries run on to the next page, they still go to the test and variant named on
    // the page before.
    Part KeyPart; // where the key's reading stands: its test and variant
};

// Matches "12. t1q7" but not "12. t1q7a1": the word boundary fails between the 7 and the a, so an
// answer's token is not taken for a question's.
const QRegularExpression QuestionAt(QStringLiteral("(\\d+)\\.\\s+(t\\d+q\\d+)\\b"));
const QRegularExpression AnswerAt(QStringLiteral("([A-E])\\)\\s+(t\\d+q\\d+a\\d+)\\b"));
// An entry such as "12. C 3 b." gives question 12, letter C and 3 points. It is not tied to the
// ends of the line, since several entries can stand side by side on one line.
const QRegularExpression KeyAt(QStringLiteral("(\\d+)\\.\\s+([A-E])\\s+(\\d+) b\\."));
const QRegularExpression TotalAt(QStringLiteral("^Celkem bodů: (\\d+)$"));
const QRegularExpression VariantAt(QStringLiteral("^Varianta ([A-Z])$"));
// The title is matched greedily, up to the last " · varianta " that still lets the rest fit, so a
// title with a middle dot of its own is read whole. A footer "Zeměpis · varianta B · strana 2"
// gives the title, B and 2.
const QRegularExpression SheetFooter(QStringLiteral("^(.+) · varianta ([A-Z]) · strana (\\d+)$"));

// Reads one page of a variant's sheet: its questions and their answers, in order.
void readSheetPage(const QString& text, int page, std::vector<PrintedQuestion>& questions)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch q = QuestionAt.match(line);
        // The match has to begin at the first character of the line that is not a space. A number
        // and a token further along the line, inside some text, do not open a new question.
        if (q.hasMatch() && q.capturedStart() == line.indexOf(QRegularExpression(QStringLiteral("\\S")))) {
            questions.push_back({q.captured(1).toInt(), q.captured(2), page, {}, {}});
            continue;
        }
        const QRegularExpressionMatch a = AnswerAt.match(line);
        // An answer goes to the latest question, and the list carries on from page to page. So an
        // answer at the top of a new page still joins its question but with a higher page number,
        // which is how a question torn apart by a page end is noticed. An answer before the first
        // question is dropped.
        if (a.hasMatch() && !questions.empty()) {
            questions.back().Answers.push_back({a.captured(1).at(0), a.captured(2)});
            questions.back().AnswerPages.push_back(page);
        }
    }
}

// Reads the key's lines: a test's title, then each variant's heading, entries and total.
void readKey(const QStringList& lines, const std::vector<WrittenTest>& tests, ReadBack& back)
{
    // Both names are references into back, so a change made here is still there when the next page
    // is read.
    QString& test = back.KeyPart.first;
    QChar& variant = back.KeyPart.second;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        back.KeyText += line + QLatin1Char('\n');
        // A title counts when the whole trimmed line equals a title that was written, so the
        // titles must be known in advance and must fit on one line. The variant's letter is not
        // reset here; the heading of the first variant has to follow before any entry.
        if (std::any_of(tests.begin(), tests.end(), [&](const WrittenTest& t) { return t.Title == line; })) {
            test = line;
            continue;
        }
        if (const QRegularExpressionMatch v = VariantAt.match(line); v.hasMatch()) {
            variant = v.captured(1).at(0);
            back.Keys[{test, variant}]; // present even when empty
            continue;
        }
        if (const QRegularExpressionMatch t = TotalAt.match(line); t.hasMatch()) {
            back.Keys[{test, variant}].Total = t.captured(1).toInt();
            continue;
        }
        // Takes the entries of a line from left to right. ExpectSheetsMatchKey() compares entry n
        // with question n + 1, so the numbers have to run across the line in order, not down the
        // columns.
        for (auto it = KeyAt.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch e = it.next();
            back.Keys[{test, variant}].Entries.push_back(
                {e.captured(1).toInt(), e.captured(2).at(0), e.captured(3).toInt()});
        }
    }
}

ReadBack ReadPdf(const QString& pdf, const std::vector<WrittenTest>& tests)
{
    ReadBack back;
    const QStringList pages = PdfPages(pdf);
    for (int p = 0; p < pages.size(); ++p) {
        QStringList lines = pages[p].split(QLatin1Char('\n'));
        // pdftotext can leave blank lines at the end of a page. They have to go first, because the
        // last line that remains is taken for the footer.
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        EXPECT_FALSE(lines.isEmpty()) << "page " << p + 1 << " is empty";
        if (lines.isEmpty())
            continue;
        // The footer tells whose page this is, so it is read before anything else. Removing it
        // from the lines also keeps the footer's text out of what is counted as the sheet's own.
        const QString footer = lines.takeLast().trimmed();
        if (footer.startsWith(QStringLiteral("Klíč odpovědí · strana "))) {
            readKey(lines, tests, back);
            continue;
        }
        const QRegularExpressionMatch m = SheetFooter.match(footer);
        EXPECT_TRUE(m.hasMatch()) << "page " << p + 1 << " has the footer " << Str(footer);
        if (!m.hasMatch())
            continue;
        const Part part{m.captured(1), m.captured(2).at(0)};
        // A new entry in the map starts at 0, so the first page of a part is expected to say 1 and
        // the next one 2. The numbering therefore has to start again with each variant, and the
        // pages of one variant have to come in order.
        EXPECT_EQ(m.captured(3).toInt(), ++back.SheetPages[part]) << "page number on page " << p + 1;
        back.SheetText[part] += lines.join(QLatin1Char('\n'));
        readSheetPage(lines.join(QLatin1Char('\n')), p, back.Sheets[part]);
    }
    return back;
}

// The word boundaries keep t1q1 from being counted inside t1q12 or t1q1a2. A token consists of
// letters and digits alone, so it needs no escaping in the pattern.
int Occurrences(const QString& text, const QString& token)
{
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(token))));
}

// Every variant's sheet asks every printed question once, each with its answers on its page, and
// the key gives the letter under which each variant's sheet shows the right answer.
void ExpectSheetsMatchKey(const ReadBack& back, const std::vector<WrittenTest>& tests, int variants, int drawn,
                          bool pagesKnown)
{
    for (const WrittenTest& test : tests) {
        std::set<QString> firstSet;
        for (int v = 0; v < variants; ++v) {
            // Variants are numbered from 0 and named by letter: 0 is A, 1 is B. A failed ASSERT
            // below leaves the whole function, so the remaining variants and tests go unchecked
            // after it.
            const Part part{test.Title, QChar(u'A' + v)};
            SCOPED_TRACE(Str(test.Title) + " variant " + std::string(1, static_cast<char>('A' + v)));
            ASSERT_TRUE(back.Sheets.count(part)) << "no sheet";
            const std::vector<PrintedQuestion>& printed = back.Sheets.at(part);
            const QString& text = back.SheetText.at(part);
            // A drawn count of 0 stands for the whole test. Otherwise the smaller number holds: 7
            // drawn from 20 questions gives 7, but 7 drawn from a test of 5 gives 5.
            const int expected = drawn > 0 ? std::min<int>(drawn, static_cast<int>(test.Questions.size()))
                                           : static_cast<int>(test.Questions.size());
            ASSERT_EQ(static_cast<int>(printed.size()), expected);
            std::set<QString> tokens;
            for (std::size_t n = 0; n < printed.size(); ++n) {
                const PrintedQuestion& q = printed[n];
                EXPECT_EQ(q.Number, static_cast<int>(n + 1));
                tokens.insert(q.Token);
                const auto written = std::find_if(test.Questions.begin(), test.Questions.end(),
                                                  [&](const WrittenQuestion& w) { return w.Token == q.Token; });
                // Fatal because the iterator is dereferenced on the lines that follow. It also
                // catches a question printed under another test's title.
                ASSERT_NE(written, test.Questions.end()) << Str(q.Token) << " is not a question of this test";
                EXPECT_EQ(Occurrences(text, q.Token), 1) << Str(q.Token);
                // With the counts equal, each token found once in the text and each one belonging
                // to this question, the printed answers can only be the written ones in another
                // order.
                ASSERT_EQ(q.Answers.size(), static_cast<std::size_t>(written->Answers.size())) << Str(q.Token);
                // Stays a null character until the right answer turns up among the printed ones.
                // If it is missing from the sheet, the comparison with the key's letter fails.
                QChar right;
                for (std::size_t k = 0; k < q.Answers.size(); ++k) {
                    EXPECT_EQ(q.Answers[k].Letter, QChar(u'A' + static_cast<int>(k))) << Str(q.Token);
                    EXPECT_EQ(Occurrences(text, q.Answers[k].Token), 1) << Str(q.Answers[k].Token);
                    EXPECT_TRUE(written->Answers.contains(q.Answers[k].Token)) << Str(q.Answers[k].Token);
                    // Page numbers mean something for a PDF alone. For an ODT the paragraph styles
                    // are checked instead, since the office program decides where the pages end.
                    if (pagesKnown)
                        EXPECT_EQ(q.AnswerPages[k], q.Page)
                            << Str(q.Answers[k].Token) << " is not on its question's page";
                    if (q.Answers[k].Token == written->Answers.front())
                        right = q.Answers[k].Letter;
                }
                ASSERT_TRUE(back.Keys.count(part)) << "no key";
                const VariantKey& key = back.Keys.at(part);
                // Entries[n] is read next, so the key must hold more than n entries. That it holds
                // none beyond the last question is checked after the loop.
                ASSERT_GT(key.Entries.size(), n);
                EXPECT_EQ(key.Entries[n].Number, static_cast<int>(n + 1));
                EXPECT_EQ(key.Entries[n].Letter, right) << "question " << n + 1 << " " << Str(q.Token);
                EXPECT_EQ(key.Entries[n].Points, test.Rating);
            }
            EXPECT_EQ(static_cast<int>(tokens.size()), expected) << "a question twice";
            EXPECT_EQ(back.Keys.at(part).Entries.size(), printed.size());
            // Every question of a test is worth the same, so 7 questions with a rating of 3 must
            // add up to 21.
            EXPECT_EQ(back.Keys.at(part).Total, expected * test.Rating);
            for (const QString& gone : test.LeftOut)
                EXPECT_EQ(Occurrences(text, gone), 0) << Str(gone) << " has no wrong answer and was printed";
            // The first variant sets the measure for the others. Sets are compared, not lists,
            // because the order may differ between variants while the choice of questions may not.
            if (v == 0)
                firstSet = tokens;
            else
                EXPECT_EQ(tokens, firstSet) << "the variants ask different questions";
        }
        // Looks for the letter after the last one expected: with 2 variants that is C.
        EXPECT_FALSE(back.Keys.count({test.Title, QChar(u'A' + variants)})) << "a variant too many";
    }
}

// ---- The draws ----------------------------------------------------------------------------

TEST(PrintDraws, SplitMix64GivesTheReferenceSequence)
{
    // The published SplitMix64 from the state 0, and from 1234567.
    TDraws zero(0);
    // Each call moves the state on, so the order of these calls is part of what is checked. Fixed
    // numbers make a change in the generator's arithmetic show up here and not as other draws for
    // a seed already in use.
    EXPECT_EQ(zero.Next(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(zero.Next(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(zero.Next(), 0x06c45d188009454fu);
    TDraws other(1234567);
    EXPECT_EQ(other.Next(), 6457827717110365317u);
    EXPECT_EQ(other.Next(), 3203168211198807973u);
}

TEST(PrintDraws, BoundedDrawsAreUniformAndInRange)
{
    // The seed is fixed, so the counts and the chi-square value come out the same on every run and
    // the test cannot fail by chance.
    TDraws draws(7);
    std::vector<int> counts(6);
    constexpr int Total = 60000;
    for (int i = 0; i < Total; ++i) {
        const uint64_t d = draws.Below(6);
        // Fatal because the value is used as an index into the six counters on the next line.
        ASSERT_LT(d, 6u);
        ++counts[d];
    }
    // The expected count is 10000 for each value. A count of 10100 adds 100 * 100 / 10000 = 1 to
    // the sum, so small deviations are allowed and a lopsided generator soon goes past the limit.
    double chi = 0;
    for (const int c : counts)
        chi += (c - Total / 6.0) * (c - Total / 6.0) / (Total / 6.0);
    EXPECT_LT(chi, 20.5) << "chi-square of 5 degrees of freedom beyond p = 0.001";
    // A bound just above half the range rejects almost half the draws and still ends.
    const uint64_t big = (uint64_t(1) << 63) + 1;
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(draws.Below(big), big);
    EXPECT_EQ(draws.Below(1), 0u);
    // No number lies below 0. The test settles that the answer is then 0, where a plain remainder
    // would divide by zero.
    EXPECT_EQ(draws.Below(0), 0u);
}

TEST(PrintDraws, ShufflesGiveEveryOrder)
{
    TDraws draws(99);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items = {0, 1, 2};
        draws.Shuffle(items);
        ++seen[items];
    }
    // The size has to be checked on its own: an order that did not come up has no entry in the
    // map, so the loop below would pass over it. The limit of 800 is about seven standard
    // deviations (some 29 each) below the expected 1000.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_GT(count, 800) << "an order of three comes up about 1000 times in 6000";
}

// ---- The variants -------------------------------------------------------------------------

TPaperTest MadeTest(int questions, int answers, int rating = 2)
{
    // Builds a test in memory, without a folder or a reader. Answer 0 of each question is the
    // right one, as in a file.
    TPaperTest test;
    test.Title = QStringLiteral("Test");
    for (int q = 0; q < questions; ++q) {
        TPaperQuestion question;
        question.Text = QStringLiteral("q%1").arg(q);
        // The number of answers changes from question to question, between 2 and the given
        // maximum. With 5 it runs 3, 4, 5, 2 and then repeats: for q = 0, 2 + 5 % 4 = 3. The
        // maximum must be at least 2, since the remainder is taken by one less.
        for (int a = 0; a < 2 + (q + answers) % (answers - 1); ++a)
            question.Answers << QStringLiteral("q%1a%2").arg(q).arg(a);
        question.Rating = rating;
        test.Questions.push_back(question);
    }
    return test;
}

// Drawn is the value of the --questions option as MakeSheet() takes it, with 0 for a whole test.
// It may be larger than Questions.
struct VariantCase {
    const char* Name;
    int Questions;
    int Variants;
    int Drawn;
    uint64_t Seed;
};

class PrintVariants : public ::testing::TestWithParam<VariantCase> { };

TEST_P(PrintVariants, EachVariantAsksTheSameQuestionsOnceWithTheRightLetterMarked)
{
    const VariantCase& c = GetParam();
    TSheetOptions options;
    options.Variants = c.Variants;
    options.Questions = c.Drawn;
    options.Seed = c.Seed;
    const TSheet sheet = MakeSheet({MadeTest(c.Questions, 5)}, options);
    ASSERT_EQ(sheet.Tests.size(), 1u);
    const TSheetTest& test = sheet.Tests.front();
    ASSERT_EQ(static_cast<int>(test.Variants.size()), c.Variants);
    // Works out the count apart from MakeSheet(): 40 drawn of 12 must give 12, and 0 drawn gives
    // them all.
    const int expected = c.Drawn > 0 ? std::min(c.Drawn, c.Questions) : c.Questions;
    std::set<int> first;
    for (std::size_t v = 0; v < test.Variants.size(); ++v) {
        const TVariant& variant = test.Variants[v];
        EXPECT_EQ(variant.Name, QChar(u'A' + static_cast<int>(v)));
        ASSERT_EQ(static_cast<int>(variant.Questions.size()), expected);
        std::set<int> asked;
        std::vector<int> order;
        // A placed question holds indexes, not texts: Question points into the test's list, and
        // Answers lists the answers in the order shown. With Answers {2, 0, 1}, letter A shows
        // answer 2 and B shows answer 0, the right one, so RightLetter is 1.
        for (const TPlacedQuestion& q : variant.Questions) {
            asked.insert(q.Question);
            order.push_back(q.Question);
            const int answers = static_cast<int>(test.Test.Questions[q.Question].Answers.size());
            std::vector<int> sorted = q.Answers;
            std::sort(sorted.begin(), sorted.end());
            // Sorted, the order shown must be 0, 1, 2 and so on up to the number of answers; a
            // repeated or a missing answer breaks the row.
            std::vector<int> all(answers);
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(sorted, all) << "the answers are not each shown once";
            // Both bounds are fatal checks because RightLetter serves as an index just below.
            ASSERT_GE(q.RightLetter, 0);
            ASSERT_LT(q.RightLetter, answers);
            EXPECT_EQ(q.Answers[q.RightLetter], 0) << "the right letter does not show the right answer";
        }
        EXPECT_EQ(static_cast<int>(asked.size()), expected) << "a question twice";
        // Variant A is the one whose questions stay in the order of the file, even when a part of
        // them is drawn. Its set is kept as the measure for the later variants.
        if (v == 0) {
            first = asked;
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "variant A keeps the file's order";
        } else {
            EXPECT_EQ(asked, first) << "the variants ask other questions";
        }
        // The factor 2 is the default rating of MadeTest(), which is called here without one.
        EXPECT_EQ(TotalPoints(test, variant), 2 * expected);
    }
    // The same seed gives the same sheet; another seed another one (for more than a few questions).
    const TSheet again = MakeSheet({MadeTest(c.Questions, 5)}, options);
    // For the largest seed the sum wraps round to 0, which is defined for unsigned numbers and is
    // still another seed.
    options.Seed = c.Seed + 1;
    const TSheet other = MakeSheet({MadeTest(c.Questions, 5)}, options);
    bool same = true;
    bool differs = false;
    // The loops take their limits from the first sheet and index the other two with them. That
    // works because the numbers of variants and questions come from the options and the test, not
    // from the seed.
    for (std::size_t v = 0; v < test.Variants.size(); ++v) {
        for (std::size_t n = 0; n < test.Variants[v].Questions.size(); ++n) {
            const TPlacedQuestion& a = test.Variants[v].Questions[n];
            const TPlacedQuestion& b = again.Tests[0].Variants[v].Questions[n];
            const TPlacedQuestion& o = other.Tests[0].Variants[v].Questions[n];
            same = same && a.Question == b.Question && a.Answers == b.Answers;
            differs = differs || a.Question != o.Question || a.Answers != o.Answers;
        }
    }
    EXPECT_TRUE(same);
    // With few questions two seeds can agree by chance: a single question with three answers has
    // six orders in all. From 10 questions on, equal sheets would point to a seed that is ignored.
    if (c.Questions >= 10)
        EXPECT_TRUE(differs);
    // The same reasoning holds for the order of questions: two or three can fall into the file's
    // order by themselves, ten hardly can. A and B ask the same set, so the comparison is about
    // order alone.
    if (c.Variants > 1 && expected >= 10) {
        std::vector<int> a, b;
        for (const TPlacedQuestion& q : test.Variants[0].Questions)
            a.push_back(q.Question);
        for (const TPlacedQuestion& q : test.Variants[1].Questions)
            b.push_back(q.Question);
        EXPECT_NE(a, b) << "variant B asks in the same order as A";
    }
}

// The cases sit on the limits: a single question, a draw larger than the test, 26 variants that
// use up the letters to Z, and the largest seed, whose successor wraps to 0.
INSTANTIATE_TEST_SUITE_P(Cases, PrintVariants,
                         ::testing::Values(VariantCase{"one question, one variant", 1, 1, 0, 1},
                                           VariantCase{"twenty questions, three variants", 20, 3, 0, 2},
                                           VariantCase{"ten drawn of fifty, four variants", 50, 4, 10, 3},
                                           VariantCase{"more drawn than there are", 12, 2, 40, 4},
                                           VariantCase{"all 26 variants of a thousand", 1000, 26, 0, 5},
                                           VariantCase{"the largest seed", 30, 2, 29, UINT64_MAX}),
                         NameOfCase());

// ---- Reading a folder as the trainer does ---------------------------------------------------

struct ReadingCase {
    const char* Name;
    // A name may contain a slash; the test makes the folder before it writes the file.
    std::vector<std::pair<QString, QByteArray>> Files; // with "Test.ini"
    QStringList Selection;
    QStringList Titles;    // of the tests read
    QStringList Questions; // the texts read, test after test
    QStringList Answers;   // the answers of the first question read, "|"-joined per question
    QStringList Report;    // what the report must hold, in order
    // When this is set, the test compares the beginning of the error, expects no tests at all and
    // then returns, so the other expected lists of the case are not looked at.
    QString Error;
};

QByteArray Windows1250(const QString& text)
{
    // Chosen by name because Qt's own list of encodings has no value for Windows-1250; on Linux Qt
    // finds it through ICU.
    QStringEncoder encoder("windows-1250");
    return encoder(text);
}

QByteArray Utf16(const QString& text)
{
    // The two bytes FF FE are the byte order mark for little-endian UTF-16. The text's units are
    // copied as they lie in memory, so they agree with the mark on a little-endian machine. The
    // size counts 16-bit units, hence the factor 2.
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// Zeměpis is test 1 and Dějepis test 2. The cases that choose by number or title depend on this
// order.
const QByteArray TwoTests = Catalogue({{"Zeměpis", "z.txt"}, {"Dějepis", "d.txt"}});

// The selection decides the order of the tests read. With "dějepis", "1", "2" the first names test
// 2, the second test 1, and the third names test 2 again and adds nothing, which leaves Dějepis,
// Zeměpis. An empty selection means the whole catalogue.
std::vector<ReadingCase> ReadingCases()
{
    return {
        {"questions without a right or a wrong answer are left out with their lines",
         {{"Test.ini", Catalogue({{"Z", "z.txt"}})},
          {"z.txt", "Q1;R;W\r\n\r\n;answer of no question\r\nQ2;;W1;W2\r\nQ3;R\r\nQ4;R;;W\r\n"}},
         {},
         {"Z"},
         {"Q1", "Q4"},
         {"R|W", "R|W"},
         {"z.txt:4: left out: the question has no right answer", "z.txt:5: left out: the question has no wrong answer"},
         {}},
        {"Windows-1250 and UTF-16 files are decoded as the trainer shows them",
         {{"Test.ini", Catalogue({{"Win", "w.txt"}, {"Uni", "u.txt"}})},
          {"w.txt", Windows1250(QStringLiteral("Žluťoučký kůň;úpěl;ďábelské ódy\r\n"))},
          {"u.txt", Utf16(QStringLiteral("Łódź;Győr;Kraków\r\n"))}},
         {},
         {"Win", "Uni"},
         {"Žluťoučký kůň", "Łódź"},
         {"úpěl|ďábelské ódy", "Győr|Kraków"},
         {},
         {}},
        {"tests are chosen by number and by title without regard to case, each once",
         {{"Test.ini", TwoTests}, {"z.txt", "Kde;tady;tam\r\n"}, {"d.txt", "Kdy;dnes;včera\r\n"}},
         {"dějepis", "1", "2"},
         {"Dějepis", "Zeměpis"},
         {"Kdy", "Kde"},
         {"dnes|včera", "tady|tam"},
         {},
         {}},
        {"a test that is not there",
         {{"Test.ini", TwoTests}, {"z.txt", "Kde;tady;tam\r\n"}},
         {"3"},
         {},
         {},
         {},
         {},
         "the catalogue has no test '3': give a number from 1 to 2 or a title"},
        {"a missing file leaves its test out and the others are read",
         {{"Test.ini", TwoTests}, {"d.txt", "Kdy;dnes;včera\r\n"}},
         {},
         {"Dějepis"},
         {"Kdy"},
         {"dnes|včera"},
         {"z.txt: cannot open the question file (it does not exist): its test is left out"},
         {}},
        {"a test without a file is left out",
         {{"Test.ini", "[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=A\r\n[Test2]\r\nTitle=B\r\nFile=b.txt\r\n"},
          {"b.txt", "Otázka;ano;ne\r\n"}},
         {},
         {"B"},
         {"Otázka"},
         {"ano|ne"},
         {"Test.ini: test 1 has no File: it is left out"},
         {}},
        {"no catalogue", {{"z.txt", "Kde;tady;tam\r\n"}}, {}, {}, {}, {}, {}, "cannot read the catalogue Test.ini"},
        {"a catalogue without tests",
         {{"Test.ini", "[Tests]\r\nCount=0\r\n"}},
         {},
         {},
         {},
         {},
         {},
         "the catalogue Test.ini names no tests (its Count is missing or 0)"},
        {"the trainer's store of 1000 questions stops the load",
         {{"Test.ini", Catalogue({{"Big", "big.txt"}})}, {"big.txt", QByteArray("Q;R;W\r\n").repeated(1001)}},
         {},
         {"Big"},
         {},
         {},
         {"big.txt:1001: the trainer stops reading here (more than 1000 questions): the questions from this line on "
          "are left out"},
         {}},
        {"a line longer than the trainer reads stops the load",
         {{"Test.ini", Catalogue({{"Long", "l.txt"}})},
          {"l.txt", "Q;R;W\r\nQ2;R;W;" + QByteArray(MaxLineBytes + 10, 'x') + "\r\nQ3;R;W\r\n"}},
         {},
         {"Long"},
         {"Q"},
         {"R|W"},
         {"l.txt:2: the trainer stops reading here (a line longer than 1 MiB): the questions from this line on are "
          "left out"},
         {}},
        {"a file name as a Windows author wrote it",
         {{"Test.ini", Catalogue({{"Win", "Texty\\OTAZKY.TXT"}})}, {"texty/otazky.txt", "Kde;tady;tam\r\n"}},
         {},
         {"Win"},
         {"Kde"},
         {"tady|tam"},
         {},
         {}},
    };
}

class PrintReading : public ::testing::TestWithParam<ReadingCase> { };

TEST_P(PrintReading, ReadsWhatTheTrainerShowsAndReportsWhatIsLeftOut)
{
    const ReadingCase& c = GetParam();
    Folder folder;
    for (const auto& [name, bytes] : c.Files) {
        // Cuts the last part off the name: "texty/otazky.txt" needs the folder "texty". Its
        // catalogue says "Texty\OTAZKY.TXT", so the reader has to cope with the backslash and with
        // other letter case on a file system that tells them apart.
        if (name.contains(QLatin1Char('/')))
            QDir(folder.Path()).mkpath(name.section(QLatin1Char('/'), 0, -2));
        folder.Write(name, bytes);
    }
    const TReading reading = ReadFolderTests(folder.Bytes(), c.Selection);
    const std::string report =
        Str(reading.Report.join(QLatin1Char('\n')) + QStringLiteral("\nerror: ") + reading.Error);
    if (!c.Error.isEmpty()) {
        EXPECT_TRUE(reading.Error.startsWith(c.Error)) << report;
        EXPECT_TRUE(reading.Tests.empty());
        return;
    }
    EXPECT_TRUE(reading.Error.isEmpty()) << report;
    QStringList titles, questions, answers;
    int total = 0;
    for (const TPaperTest& test : reading.Tests) {
        titles << test.Title;
        total += static_cast<int>(test.Questions.size());
        for (const TPaperQuestion& q : test.Questions) {
            questions << q.Text;
            answers << q.Answers.join(QLatin1Char('|'));
        }
    }
    EXPECT_EQ(titles, c.Titles) << report;
    // The case is recognised by its name, because a thousand expected texts are not listed. If the
    // name changes in ReadingCases(), it has to change here too, or the case is compared with its
    // empty lists.
    if (c.Name == std::string("the trainer's store of 1000 questions stops the load")) {
        EXPECT_EQ(total, MaxQuestions);
        // Every line of that file is one question, so the last one kept stands on the line with
        // the number of the limit, and the report names the line after it.
        EXPECT_EQ(reading.Tests.front().Questions.back().Line, MaxQuestions);
    } else {
        EXPECT_EQ(questions, c.Questions) << report;
        EXPECT_EQ(answers, c.Answers) << report;
    }
    EXPECT_EQ(reading.Report, c.Report) << report;
    // The flag must agree with the report: set when there is at least one line in it, clear when
    // there is none.
    EXPECT_EQ(reading.LeftOut, !c.Report.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintReading, ::testing::ValuesIn(ReadingCases()), NameOfCase());

TEST(PrintReadingLines, EachQuestionKnowsItsLineAndRatingAndItsTextIsCutAsTheWindowCutsIt)
{
    Folder folder;
    // Three times the limit, so that the cut certainly takes place.
    const QByteArray longText(3 * MaxShownLength, 'x');
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"T", "t.txt"}}, 7));
    // By CR LF the lines are: 1 blank, 2 nothing but semicolons, 3 the first question, 4 blank, 5
    // the second question. The lone LF inside "a\nb" ends no line; if it did, the second question
    // would lose an answer.
    folder.Write(QStringLiteral("t.txt"), "\r\n;;\r\nprvní;a;b\r\n\r\n" + longText + ";a\nb;c\r\n");
    const TReading reading = ReadFolderTests(folder.Bytes(), {});
    ASSERT_EQ(reading.Tests.size(), 1u);
    const std::vector<TPaperQuestion>& q = reading.Tests.front().Questions;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].Line, 3);
    EXPECT_EQ(q[1].Line, 5);
    EXPECT_EQ(q[0].Rating, 7);
    EXPECT_EQ(q[0].File, QStringLiteral("t.txt"));
    EXPECT_EQ(q[1].Text.size(), MaxShownLength);
    EXPECT_EQ(q[1].Answers.front(), QStringLiteral("a\nb")) << "a lone LF stays in the text, as the memo shows it";
}

TEST(PrintReadingLines, AQuestionFileByItselfIsATestNamedAfterIt)
{
    Folder folder;
    folder.Write(QStringLiteral("zemepis.txt"), "Kde;tady;tam\r\nKdy;;x\r\n");
    const TReading reading = ReadQuestionFileTest(folder.Bytes() + "zemepis.txt");
    ASSERT_EQ(reading.Tests.size(), 1u);
    EXPECT_EQ(reading.Tests.front().Title, QStringLiteral("zemepis"));
    ASSERT_EQ(reading.Tests.front().Questions.size(), 1u);
    // Without a catalogue there is no Rating to read, so the default applies.
    EXPECT_EQ(reading.Tests.front().Questions.front().Rating, DefaultRating);
    EXPECT_EQ(reading.Report, QStringList{QStringLiteral("zemepis.txt:2: left out: the question has no right answer")});
}

// ---- The PDF read back --------------------------------------------------------------------

TEST(PrintPdf, RandomFoldersGiveSheetsWhoseKeyMatchesEveryVariant)
{
    // One generator serves the six folders in turn, so each folder depends on the ones made before
    // it.
    std::mt19937_64 random(20270104);
    bool pageBreaks = false;
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE("folder " + std::to_string(f));
        const RandomFolder folder(random, f);
        // The folders get 1, 2, 3, 4, 1 and 2 variants. Folder 4 is the one that also draws 7
        // questions.
        const int variants = 1 + f % 4;
        const int drawn = f == 4 ? 7 : 0;
        const QString pdf = folder.Dir().Path() + QStringLiteral("out.pdf");
        // The positions matter: the second run replaces entry 1, the output, and the third
        // replaces entry 5, the seed. A new option must go behind these six.
        QStringList arguments = {QStringLiteral("-o"),         pdf,
                                 QStringLiteral("--variants"), QString::number(variants),
                                 QStringLiteral("--seed"),     QString::number(1000 + f)};
        if (drawn > 0)
            arguments << QStringLiteral("--questions") << QString::number(drawn);
        // The << operator appends to arguments itself, not to a copy. The folder is thus part of
        // the list for the two later runs, which do not add it again.
        const Output run = Print(arguments << folder.Dir().Path());
        ASSERT_EQ(run.Status, folder.HasLeftOut() ? 1 : 0) << Describe(run);
        EXPECT_TRUE(run.Out.contains(QStringLiteral("seed: %1").arg(1000 + f))) << Describe(run);
        const ReadBack back = ReadPdf(pdf, folder.Tests());
        ExpectSheetsMatchKey(back, folder.Tests(), variants, drawn, true);
        EXPECT_TRUE(back.KeyText.contains(QStringLiteral("Semínko: %1").arg(1000 + f))) << "the seed is on the key";
        // Remembers whether any sheet took more than one page. Without such a sheet the check that
        // answers stay on their question's page would pass without having tested anything.
        for (const auto& [part, pages] : back.SheetPages)
            pageBreaks = pageBreaks || pages > 1;

        // The same seed gives the same text; another seed other orders.
        const QString again = folder.Dir().Path() + QStringLiteral("again.pdf");
        arguments[1] = again;
        // Statuses 0 and 1 both mean that the file was written, with or without questions left
        // out.
        ASSERT_LE(Print(arguments).Status, 1);
        EXPECT_EQ(PdfPages(again), PdfPages(pdf));
        arguments[5] = QString::number(5000 + f);
        ASSERT_LE(Print(arguments).Status, 1);
        // A short test could come out alike under two seeds. With a single variant the questions
        // keep the file's order, so the difference has to come from the order of the answers.
        const int questions = static_cast<int>(folder.Tests().front().Questions.size());
        if (questions >= 8)
            EXPECT_NE(PdfPages(again), PdfPages(pdf)) << "another seed gave the same sheets";
    }
    EXPECT_TRUE(pageBreaks) << "no sheet went over a page, so no question met a page end";
}

TEST(PrintPdf, FontsAreEmbeddedAndThePageSizeFollowsTheLocaleOrTheOption)
{
    Folder folder;
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"Čeština", "c.txt"}}));
    folder.Write(QStringLiteral("c.txt"), "Příliš žluťoučký kůň úpěl ďábelské ódy;ano;ne\r\n");
    struct {
        const char* Locale;
        QStringList Options;
        // The name in brackets that pdfinfo adds to a page size it knows.
        const char* Size;
    } const cases[] = {{"cs_CZ.UTF-8", {}, "(A4)"},
                       {"en_US.UTF-8", {}, "(letter)"},
                       {"C.UTF-8", {}, "(A4)"},
                       {"en_US.UTF-8", {QStringLiteral("--page-size"), QStringLiteral("A4")}, "(A4)"},
                       {"cs_CZ.UTF-8", {QStringLiteral("--page-size=letter")}, "(letter)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + Str(c.Options.join(QLatin1Char(' '))));
        const QString pdf = folder.Path() + QStringLiteral("out.pdf");
        // The + binds before the <<, so the options are joined to the list first and the folder
        // comes last. Each round writes over the same file, and the checks after the loop read the
        // PDF of the last round.
        const Output run =
            Print(QStringList{QStringLiteral("-o"), pdf} + c.Options << folder.Path(), QString::fromLatin1(c.Locale));
        ASSERT_EQ(run.Status, 0) << Describe(run);
        const Output info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        // The brackets in "(A4)" have to be escaped or they would form a group. The dot does not
        // match a line end, so the name must stand on the line of the page size.
        EXPECT_TRUE(info.Out.contains(QRegularExpression(
            QStringLiteral("Page size: .*%1").arg(QRegularExpression::escape(QString::fromLatin1(c.Size))))))
            << Str(info.Out);
        EXPECT_TRUE(info.Out.contains(QStringLiteral("Čeština"))) << "the title in the PDF's information";
    }
    const QString pdf = folder.Path() + QStringLiteral("out.pdf");
    const Output fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    ASSERT_EQ(fonts.Status, 0) << Describe(fonts);
    // pdffonts begins its table with two lines, the column names and a row of dashes, which are no
    // fonts.
    const QStringList rows = fonts.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(rows.size(), 2) << Str(fonts.Out) << " (the regular and the bold font)";
    for (const QString& row : rows) {
        EXPECT_TRUE(row.startsWith(QStringLiteral("LiberationSans"))) << Str(row);
        // The three columns are embedded, subset and Unicode map. The first and the last must say
        // yes, the middle one may say anything; without the Unicode map the text could not be
        // reliably read back from the PDF.
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("\\byes\\s+\\S+\\s+yes\\b"))))
            << "not embedded: " << Str(row);
    }
    EXPECT_LT(QFileInfo(pdf).size(), 100 * 1024) << "the fonts are embedded as subsets";
    EXPECT_TRUE(PdfPages(pdf).join(QString()).contains(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")));
}

TEST(PrintPdf, TheKeyAndTheSheetsAlone)
{
    Folder folder;
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"Zeměpis", "z.txt"}}, 3));
    folder.Write(QStringLiteral("z.txt"), "t1q1 Kde;t1q1a1;t1q1a2\r\nt1q2 Kdy;t1q2a1;t1q2a2;t1q2a3\r\n");
    const QString pdf = folder.Path() + QStringLiteral("out.pdf");
    // Two questions at 3 points give the total of 6 expected below. The key lists both variants on
    // one page, although no sheet is printed for them.
    ASSERT_EQ(
        Print({QStringLiteral("-o"), pdf, QStringLiteral("--key-only"), QStringLiteral("--variants=2"), folder.Path()})
            .Status,
        0);
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Klíč odpovědí · strana 1")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Jméno:")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Varianta B")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Celkem bodů: 6")));
    ASSERT_EQ(
        Print({QStringLiteral("-o"), pdf, QStringLiteral("--no-key"), QStringLiteral("--variants=2"), folder.Path()})
            .Status,
        0);
    pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << "one page for each variant";
    for (const QString& page : pages) {
        // The heading and the footer of the key both contain this word, so its absence shows that
        // no key page was added.
        EXPECT_FALSE(page.contains(QStringLiteral("Klíč")));
        for (const char* label : {"Zeměpis", "Jméno:", "Třída:", "Datum:"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(label))) << label;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Varianta A")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Varianta B")));
}

TEST(PrintPdf, AQuestionLongerThanAPageFlowsOnWhole)
{
    Folder folder;
    QByteArray line = "t1q1 " + QByteArray("Otázka ").repeated(MaxShownLength / 7);
    // An answer is built from 200 runs of 15 characters behind a token of 7 with its space, 3007
    // in all, which has to exceed MaxShownLength for the count below to come out. MaxAnswers must
    // stay a single digit for the prefix to keep its length.
    for (int a = 1; a <= MaxAnswers; ++a)
        line += ";t1q1a" + QByteArray::number(a) + " " + QByteArray("dlouhá odpověď ").repeated(200);
    line += "\r\nt1q2 " + QByteArray(3000, 'w') + ";t1q2a1;t1q2a2\r\n"; // a word longer than a line
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"Dlouhý", "d.txt"}}));
    folder.Write(QStringLiteral("d.txt"), line);
    const QString pdf = folder.Path() + QStringLiteral("out.pdf");
    const Output run = Print({QStringLiteral("-o"), pdf, QStringLiteral("--no-key"), folder.Path()});
    ASSERT_EQ(run.Status, 0) << Describe(run);
    const QStringList pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    QString all;
    // The footer is the last line once the page is trimmed; left in, it would stand in the middle
    // of an answer that goes on over the page.
    for (const QString& page : pages)
        all += page.trimmed().section(QLatin1Char('\n'), 0, -2); // without its footer
    // Where lines and pages break depends on the font and the paper. Without any white space, a
    // phrase or a word split across lines is whole again and can be counted.
    all.remove(QRegularExpression(QStringLiteral("\\s+")));
    // Each answer is cut after MaxShownLength characters, as the window cuts it: "t1q1aN " and
    // whole runs of "dlouhá odpověď " (15 characters) before the cut.
    EXPECT_EQ(all.count(QStringLiteral("dlouháodpověď")), MaxAnswers * ((MaxShownLength - 7) / 15));
    // The prefix "t1q2 " takes 5 of the characters that are shown, and the rest are the letter w.
    // Nothing else on the sheet contains that letter, so each one counted comes from the long
    // word.
    EXPECT_EQ(all.count(QLatin1Char('w')), MaxShownLength - 5) << "the long word whole, wrapped inside";
}

// ---- The ODT read back --------------------------------------------------------------------

// A file of the package, whether it is stored as it is, and its place in the package.
QByteArray Unzipped(const QByteArray& package, const char* name, bool* stored = nullptr, int* index = nullptr)
{
    QBuffer buffer;
    buffer.setData(package);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        ADD_FAILURE() << "not a ZIP package";
        return {};
    }
    int at = 0;
    // The position counts the entries passed over as well, since a continue in the loop still runs
    // its last part. Position 0 is the first file of the package.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++at) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info) || info.name != QLatin1String(name))
            continue;
        // Method 0 of the ZIP format means stored without compression.
        if (stored)
            *stored = info.method == 0;
        if (index)
            *index = at;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot open " << name;
            return {};
        }
        const QByteArray bytes = file.readAll();
        // The checksum is compared when the entry is closed after it has been read to its end, so
        // the error has to be asked for after this call.
        file.close();
        EXPECT_EQ(file.getZipError(), UNZ_OK) << name << ": its checksum";
        EXPECT_EQ(static_cast<quint64>(bytes.size()), info.uncompressedSize) << name;
        return bytes;
    }
    // The failure is recorded and the caller gets empty bytes, with which it carries on.
    ADD_FAILURE() << "no " << name << " in the package";
    return {};
}

// A local header of the package as an ODF reader walks it: no extra field, and the sizes in
// the header itself (no data descriptor after the data, flag bit 3).
struct LocalHeader {
    QByteArray Name;
    quint16 Flags = 0;
    quint16 Method = 0;
    quint16 ExtraLength = 0;
};

template <typename T>
T LittleEndianAt(const QByteArray& bytes, qsizetype at)
{
    // Reads from any position, aligned or not, and checks no bounds: the caller has to make sure
    // that the whole value lies within the bytes.
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// The local headers one after another from the start, each followed at once by its data, up to
// the central directory; a data descriptor or a size left out of a header stops the walk early.
std::vector<LocalHeader> LocalHeaders(const QByteArray& package)
{
    std::vector<LocalHeader> headers;
    qsizetype at = 0;
    // A local header has 30 fixed bytes before the name. The last field read below lies at offset
    // 28 and is 2 bytes long, so this check covers them all.
    while (at + 30 <= package.size() && package.mid(at, 4) == QByteArray("PK\x03\x04")) {
        LocalHeader header;
        header.Flags = LittleEndianAt<quint16>(package, at + 6);
        header.Method = LittleEndianAt<quint16>(package, at + 8);
        const quint32 compressed = LittleEndianAt<quint32>(package, at + 18);
        const quint16 nameLength = LittleEndianAt<quint16>(package, at + 26);
        header.ExtraLength = LittleEndianAt<quint16>(package, at + 28);
        header.Name = package.mid(at + 30, nameLength);
        headers.push_back(header);
        // The next header begins after the fixed part, the name, the extra field and the data. For
        // the first entry that is 30 + 8 + 0 + 39 = 77. A size of 0 left in the header would lead
        // into the data, where no signature is found and the walk stops.
        at += 30 + nameLength + header.ExtraLength + compressed;
    }
    EXPECT_EQ(package.mid(at, 4), QByteArray("PK\x01\x02")) << "the central directory right after the last entry";
    return headers;
}

struct OdtParagraph {
    QString Style;
    QString Text;
    QStringList Cells; // for a row of a table
};

// The paragraphs of the document's body, and the rows of its tables, as LibreOffice reads them.
std::vector<OdtParagraph> OdtBody(const QByteArray& content)
{
    std::vector<OdtParagraph> body;
    QXmlStreamReader xml(content);
    bool inRow = false;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.qualifiedName().toString();
        if (xml.isStartElement()) {
            if (name == QStringLiteral("table:table-row")) {
                inRow = true;
                // A row becomes one entry under the made-up style "row", and the paragraphs in its
                // cells are gathered in Cells instead of becoming entries themselves. Text stays
                // empty for a row.
                body.push_back({QStringLiteral("row"), {}, {}});
            } else if (name == QStringLiteral("text:p")) {
                text.clear();
                // The entry is added when the paragraph starts and gets its text when it ends.
                // Nothing else is added in between, so the last entry is still the right one.
                if (!inRow)
                    body.push_back({xml.attributes().value(QStringLiteral("text:style-name")).toString(), {}, {}});
            } else if (name == QStringLiteral("text:s")) {
                // ODF writes runs of spaces as an element with a count. If the count is absent the
                // conversion gives 0, which stands for one space.
                const int n = xml.attributes().value(QStringLiteral("text:c")).toInt();
                text += QString(std::max(n, 1), QLatin1Char(' '));
            } else if (name == QStringLiteral("text:tab")) {
                text += QLatin1Char('\t');
            } else if (name == QStringLiteral("text:line-break")) {
                text += QLatin1Char('\n');
            }
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (name == QStringLiteral("text:p")) {
                if (inRow)
                    body.back().Cells << text;
                else
                    body.back().Text = text;
            } else if (name == QStringLiteral("table:table-row")) {
                inRow = false;
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << Str(xml.errorString());
    return body;
}

// The sheets and the key of an ODT, read as the PDF's are: a part starts at a paragraph of a
// style "Start…"; the key's tables give its entries.
ReadBack ReadOdt(const QByteArray& package)
{
    ReadBack back;
    Part part;
    bool inKey = false;
    QString keyTest;
    QChar keyVariant;
    for (const OdtParagraph& p : OdtBody(Unzipped(package, "content.xml"))) {
        if (p.Style.startsWith(QStringLiteral("Start"))) {
            // A paragraph with a Start style opens either a sheet or the key, and what follows
            // belongs to it until the next such paragraph.
            inKey = p.Text == QStringLiteral("Klíč odpovědí");
            if (!inKey) {
                // The heading is the title, a tab and the variant, so "Zeměpis", tab, "Varianta B"
                // gives the title and, from the last character, B. A title with a tab in it would
                // not pass the count of two fields.
                const QStringList title = p.Text.split(QLatin1Char('\t'));
                EXPECT_EQ(title.size(), 2) << Str(p.Text);
                part = {title.front(), title.back().back()};
                back.SheetPages[part] = 1;
            }
            continue;
        }
        if (inKey) {
            // An entry is a row of three cells: "12.", "C" and "3 b." give 12, C and 3. Rows whose
            // first cell does not end in a full stop, such as a heading row, are passed over.
            const QRegularExpressionMatch total = TotalAt.match(p.Text);
            if (p.Style == QStringLiteral("KeyTitle"))
                keyTest = p.Text;
            else if (p.Style == QStringLiteral("KeyVariant"))
                keyVariant = p.Text.back();
            else if (total.hasMatch())
                back.Keys[{keyTest, keyVariant}].Total = total.captured(1).toInt();
            else if (p.Style == QStringLiteral("row") && p.Cells.size() == 3 && p.Cells[0].endsWith(QLatin1Char('.')))
                back.Keys[{keyTest, keyVariant}].Entries.push_back(
                    {p.Cells[0].chopped(1).toInt(), p.Cells[1].at(0),
                     p.Cells[2].section(QLatin1Char(' '), 0, 0).toInt()});
            back.KeyText += p.Text + QLatin1Char('\n');
            continue;
        }
        back.SheetText[part] += p.Text + QLatin1Char('\n');
        std::vector<PrintedQuestion>& questions = back.Sheets[part];
        if (p.Style == QStringLiteral("Question")) {
            // The paragraph "3.", tab, "t1q7 řeka" gives the number 3 and the token t1q7. The full
            // stop is cut off before the conversion, which would otherwise give 0.
            const QStringList fields = p.Text.split(QLatin1Char('\t'));
            questions.push_back(
                {fields.front().chopped(1).toInt(), fields.back().section(QLatin1Char(' '), 0, 0), 0, {}, {}});
        } else if (p.Style.endsWith(QStringLiteral("Answer")) && !questions.empty()) {
            // "☐ A)", a tab, the answer
            const QStringList fields = p.Text.split(QLatin1Char('\t'));
            EXPECT_TRUE(fields.front().startsWith(QChar(0x2610))) << Str(p.Text);
            // In "☐ A)" the box is character 0, the space 1 and the letter 2. The branch takes the
            // styles Answer and LastAnswer alike, as both end in the same word.
            questions.back().Answers.push_back({fields.front().at(2), fields.back().section(QLatin1Char(' '), 0, 0)});
            questions.back().AnswerPages.push_back(0);
        }
    }
    return back;
}

TEST(PrintOdt, RandomFoldersGiveADocumentWhoseKeyMatchesEveryVariant)
{
    std::mt19937_64 random(20270105);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("folder " + std::to_string(f));
        const RandomFolder folder(random, f);
        // The folders get 2, 3, 1 and 2 variants.
        const int variants = 1 + (f + 1) % 3;
        const QString odt = folder.Dir().Path() + QStringLiteral("out.odt");
        const QStringList arguments = {QStringLiteral("-o"),         odt,
                                       QStringLiteral("--variants"), QString::number(variants),
                                       QStringLiteral("--seed"),     QString::number(f),
                                       folder.Dir().Path()};
        const Output run = Print(arguments);
        ASSERT_EQ(run.Status, folder.HasLeftOut() ? 1 : 0) << Describe(run);
        QFile file(odt);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray package = file.readAll();
        ExpectSheetsMatchKey(ReadOdt(package), folder.Tests(), variants, 0, false);
        // The same seed, the same bytes.
        ASSERT_LE(Print(arguments).Status, 1);
        QFile again(odt);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // The file is overwritten by a second run with the same arguments, and even its bytes must
        // agree. A time of writing stored in the package would break this as soon as the clock
        // moved on between the runs.
        EXPECT_EQ(again.readAll(), package);
    }
}

TEST(PrintOdt, ThePackageIsAnOpenDocumentTextWithFootersAndQuestionsKeptWithTheirAnswers)
{
    TPaperTest test = MadeTest(3, 4);
    test.Title = QStringLiteral("Zeměpis <&> \"1\"");
    // Holds what XML would lose or refuse if written plainly: spaces at the start, at the end and
    // in a row, a tab, a line feed, and the control character 1, which XML 1.0 cannot contain at
    // all.
    test.Questions[0].Text = QStringLiteral("  dvě  mezery\ttab\nřádek \x01 konec ");
    TSheetOptions options;
    options.Variants = 2;
    const TSheet sheet = MakeSheet({test}, options);
    // The width of Letter is 8.5 inches, and 8.5 * 2.54 = 21.59 cm.
    for (const auto& [size, width] : {std::pair{QPageSize::A4, "21.000cm"}, std::pair{QPageSize::Letter, "21.590cm"}}) {
        const QByteArray package = OdtDocument(sheet, size);
        bool stored = false;
        int index = -1;
        EXPECT_EQ(Unzipped(package, "mimetype", &stored, &index), "application/vnd.oasis.opendocument.text");
        EXPECT_TRUE(stored) << "the mime type is stored as it is";
        EXPECT_EQ(index, 0) << "the mime type comes first";
        // The fixed part of the header takes 30 bytes and the name 8, which puts the content at
        // offset 38. A program can then tell the type of the file without unpacking it.
        EXPECT_EQ(package.mid(30, 8), "mimetype") << "its name right after the first header";
        EXPECT_EQ(package.mid(38, 39), "application/vnd.oasis.opendocument.text")
            << "the mime type at offset 38, with no extra field before it";
        const std::vector<LocalHeader> headers = LocalHeaders(package);
        ASSERT_EQ(headers.size(), 5u);
        for (const LocalHeader& header : headers) {
            EXPECT_EQ(header.ExtraLength, 0) << header.Name.constData() << ": no extra field";
            EXPECT_EQ(header.Flags & 0x8, 0) << header.Name.constData() << ": no data descriptor";
            // Method 8 is deflate and 0 is stored; the mime type alone may be stored.
            EXPECT_EQ(header.Method, header.Name == "mimetype" ? 0 : 8) << header.Name.constData();
        }
        const QByteArray manifest = Unzipped(package, "META-INF/manifest.xml");
        for (const char* file : {"content.xml", "styles.xml", "meta.xml"})
            EXPECT_TRUE(manifest.contains(QByteArray("manifest:full-path=\"") + file)) << file;
        const QByteArray styles = Unzipped(package, "styles.xml");
        EXPECT_TRUE(styles.contains(QByteArray("fo:page-width=\"") + width)) << width;
        // A master page with a page number in its footer for each of the two sheets and the key.
        EXPECT_EQ(styles.count("<text:page-number"), 3);
        EXPECT_TRUE(styles.contains("Zeměpis &lt;&amp;&gt; ")) << "the title escaped";
        EXPECT_TRUE(styles.contains(" · varianta B · strana<text:s text:c=\"1\"/><text:page-number"));
        // Reading to the end makes the parser check the whole document, including the escaped
        // title in the footers.
        QXmlStreamReader xml(styles);
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << Str(xml.errorString());

        const std::vector<OdtParagraph> body = OdtBody(Unzipped(package, "content.xml"));
        // Every paragraph of a question but its last answer keeps with the next one.
        for (std::size_t i = 0; i + 1 < body.size(); ++i) {
            // An Answer style must be followed by another answer, so a question's run can end with
            // LastAnswer alone. The loop stops one short of the end because it looks at the next
            // paragraph.
            if (body[i].Style == QStringLiteral("Question") || body[i].Style == QStringLiteral("Answer"))
                EXPECT_TRUE(body[i + 1].Style == QStringLiteral("Answer") ||
                            body[i + 1].Style == QStringLiteral("LastAnswer"))
                    << "paragraph " << i << " " << Str(body[i].Text);
        }
        EXPECT_TRUE(std::any_of(body.begin(), body.end(), [](const OdtParagraph& p) {
            // Question 0 is number 1 in variant A, which keeps the file's order, so this text is
            // found there if nowhere else. Both spaces round the removed control character remain.
            return p.Text == QStringLiteral("1.\t  dvě  mezery\ttab\nřádek  konec ");
        })) << "spaces, tabs and line ends kept, a control character left out";
    }
    EXPECT_TRUE(Unzipped(OdtDocument(sheet, QPageSize::A4), "styles.xml").contains("keep-with-next=\"always\""));
}

// ---- The command --------------------------------------------------------------------------

struct UsageCase {
    const char* Name;
    QStringList Arguments; // "FOLDER" and "OUT" stand for a folder with a test, and a file in it
    // The beginning of the message after "quiz-print: ", in UTF-8. Where it is a lone quotation
    // mark, the message starts with a path, which differs on every run.
    const char* Message;
};

class PrintUsage : public ::testing::TestWithParam<UsageCase> { };

TEST_P(PrintUsage, RefusesWithAMessageAndWritesNothing)
{
    Folder folder;
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"Z", "z.txt"}}));
    folder.Write(QStringLiteral("z.txt"), "Kde;tady;tam\r\n");
    QStringList arguments;
    for (const QString& a : GetParam().Arguments)
        arguments << QString(a)
                         .replace(QStringLiteral("FOLDER"), folder.Path())
                         .replace(QStringLiteral("OUT"), folder.Path() + QStringLiteral("out"));
    const Output run = Print(arguments);
    EXPECT_EQ(run.Status, 2) << Describe(run);
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("quiz-print: ") + QString::fromUtf8(GetParam().Message)))
        << Describe(run);
    // Looks for files and folders, hidden ones too, whose names start with "out". That covers a
    // half-written file beside the output and, for the path "OUT/none/t.pdf", a parent folder made
    // on the way.
    EXPECT_TRUE(QDir(folder.Path()).entryList({QStringLiteral("out*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << "something was written";
}

// The values lie just outside the limits: 0 and 27 variants around 1 to 26, and
// 18446744073709551616, which is one more than 64 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintUsage,
    ::testing::Values(
        UsageCase{"no output", {"FOLDER"}, "no output given"},
        UsageCase{"an output of another format", {"-o", "OUT.docx", "FOLDER"}, "the output '"},
        UsageCase{"no input", {"-o", "OUT.pdf"}, "no program folder or question file given"},
        UsageCase{"no variants",
                  {"-o", "OUT.pdf", "--variants", "0", "FOLDER"},
                  "--variants takes a whole number from 1 to 26"},
        UsageCase{"too many variants", {"-o", "OUT.pdf", "--variants=27", "FOLDER"}, "--variants takes a whole number"},
        UsageCase{"no questions drawn", {"-o", "OUT.pdf", "--questions", "0", "FOLDER"}, "--questions takes"},
        UsageCase{
            "a seed that is no number", {"-o", "OUT.pdf", "--seed", "x1", "FOLDER"}, "--seed takes a whole number"},
        UsageCase{
            "a seed beyond 64 bits", {"-o", "OUT.pdf", "--seed", "18446744073709551616", "FOLDER"}, "--seed takes"},
        UsageCase{
            "a page size of neither kind", {"-o", "OUT.pdf", "--page-size", "A5", "FOLDER"}, "the page size 'A5'"},
        UsageCase{
            "nothing left to print", {"-o", "OUT.pdf", "--key-only", "--no-key", "FOLDER"}, "--key-only and --no-key"},
        UsageCase{"an unknown option", {"-o", "OUT.pdf", "--colour", "FOLDER"}, "unknown option '--colour'"},
        UsageCase{"an option without its value", {"FOLDER", "-o"}, "the option '-o' needs a value"},
        UsageCase{"an input that is not there", {"-o", "OUT.pdf", "FOLDER/nothing"}, "'"},
        UsageCase{"a test that is not there", {"-o", "OUT.pdf", "FOLDER", "Dějepis"}, "the catalogue has no test"},
        UsageCase{"tests named for a question file", {"-o", "OUT.pdf", "FOLDER/z.txt", "1"}, "'"},
        UsageCase{"an output in a folder that is not there", {"-o", "OUT/none/t.pdf", "FOLDER"}, "cannot write"},
        UsageCase{"an output that is a folder", {"-o", "FOLDER", "FOLDER"}, "the output '"}),
    NameOfCase());

struct HostileCase {
    const char* Name;
    std::vector<std::pair<QString, QByteArray>> Files;
    // The expected exit status: 0 for everything printed, 1 for printed with something left out, 2
    // for nothing printed and no file written.
    int Status;
    const char* Message; // in the report (status 1) or the error (status 2)
};

class PrintHostile : public ::testing::TestWithParam<HostileCase> { };

TEST_P(PrintHostile, GivesAMessageNotACrash)
{
    const HostileCase& c = GetParam();
    Folder folder;
    for (const auto& [name, bytes] : c.Files) {
        // Two contents are markers and not bytes to write: one makes a folder under the name, the
        // other a named pipe. Opening a pipe that nobody writes to would wait without end, so the
        // program has to recognise it before it reads.
        if (bytes == "<dir>")
            QDir(folder.Path()).mkdir(name);
        else if (bytes == "<fifo>")
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Path() + name).constData(), 0600), 0);
        else
            folder.Write(name, bytes);
    }
    for (const char* format : {"pdf", "odt"}) {
        const QString out = folder.Path() + QStringLiteral("out.") + QLatin1String(format);
        const Output run = Print({QStringLiteral("-o"), out, folder.Path()});
        EXPECT_EQ(run.Status, c.Status) << format << ": " << Describe(run);
        // Errors that stop the program go to standard error, while the report of what was left out
        // goes to standard output together with the result.
        EXPECT_TRUE((c.Status == 2 ? run.Err : run.Out).contains(QString::fromUtf8(c.Message))) << Describe(run);
        // The output must exist exactly when the status says that something was printed.
        EXPECT_EQ(QFile::exists(out), c.Status != 2) << format;
    }
}

QByteArray Garbage(int size, uint32_t seed)
{
    // The seed makes the same bytes on every run, so a failing case can be repeated.
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The random question file begins with one good line, so there is something to print and the
// status is 1, not 2. The last case gives its length of 20 because it contains NUL bytes, at which
// a plain string would end; its second line has nothing but NULs for a question and is not
// counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintHostile,
    ::testing::Values(
        HostileCase{"a catalogue of random bytes",
                    {{"Test.ini", Garbage(4096, 1)}},
                    2,
                    "the catalogue Test.ini names no tests"},
        HostileCase{"a question file of random bytes",
                    {{"Test.ini", Catalogue({{"T", "t.txt"}})}, {"t.txt", "Q;R;W\r\n" + Garbage(65536, 2)}},
                    1,
                    "t.txt:"},
        HostileCase{"only questions that cannot be answered",
                    {{"Test.ini", Catalogue({{"T", "t.txt"}})}, {"t.txt", "A;;B\r\nC;D\r\n"}},
                    2,
                    "no question to print"},
        HostileCase{"an empty question file",
                    {{"Test.ini", Catalogue({{"T", "t.txt"}})}, {"t.txt", ""}},
                    2,
                    "no question to print"},
        HostileCase{"a question file that is a folder",
                    {{"Test.ini", Catalogue({{"T", "t.txt"}})}, {"t.txt", "<dir>"}},
                    2,
                    "no question to print"},
        HostileCase{
            "a question file that is a pipe",
            {{"Test.ini", Catalogue({{"T", "t.txt"}, {"U", "u.txt"}})}, {"t.txt", "<fifo>"}, {"u.txt", "Q;R;W\r\n"}},
            1,
            "it is not a regular file"},
        HostileCase{"a catalogue that is a folder", {{"Test.ini", "<dir>"}}, 2, "cannot read the catalogue"},
        HostileCase{"thirty tests of one file",
                    {{"Test.ini", Catalogue(std::vector<std::pair<QByteArray, QByteArray>>(30, {"T", "t.txt"}))},
                     {"t.txt", "Q;R;W\r\n"}},
                    0,
                    "30 tests"},
        HostileCase{
            "a file of NUL bytes and lone line feeds",
            {{"Test.ini", Catalogue({{"T", "t.txt"}})}, {"t.txt", QByteArray("Q\0x;R\nS;W\r\n\0\0\0;a;b\r\n", 20)}},
            0,
            "1 question"}),
    NameOfCase());

TEST(PrintCommand, SpeaksCzechUnderACzechLocale)
{
    Folder folder;
    folder.Write(QStringLiteral("Test.ini"), Catalogue({{"Z", "z.txt"}}));
    folder.Write(QStringLiteral("z.txt"), "Kde;tady;tam\r\nKdy;;x\r\n");
    // The second question has no right answer, so there is a line to report and the status is 1.
    // The child process chooses its language by the locale given here; the English set for this
    // process does not reach it.
    const Output run = Print({QStringLiteral("-o"), folder.Path() + QStringLiteral("t.pdf"), QStringLiteral("--seed"),
                              QStringLiteral("5"), folder.Path()},
                             QStringLiteral("cs_CZ.UTF-8"));
    EXPECT_EQ(run.Status, 1) << Describe(run);
    EXPECT_TRUE(run.Out.contains(QStringLiteral("z.txt:2: vynechána: otázka nemá správnou odpověď"))) << Describe(run);
    EXPECT_TRUE(run.Out.contains(QStringLiteral("semínko: 5"))) << Describe(run);
    // No output and no input are given either, yet the message is about the unknown option: that
    // is found first.
    const Output usage = Print({QStringLiteral("--bogus")}, QStringLiteral("cs_CZ.UTF-8"));
    EXPECT_EQ(usage.Status, 2);
    EXPECT_TRUE(usage.Err.contains(QStringLiteral("neznámý přepínač „--bogus“"))) << Describe(usage);
    EXPECT_TRUE(usage.Err.contains(QStringLiteral("Zkuste „quiz-print --help“."))) << Describe(usage);
}

TEST(PrintCommand, AQuestionFileByItselfIsPrinted)
{
    Folder folder;
    folder.Write(QStringLiteral("otazky.txt"), "t1q1 Kde;t1q1a1;t1q1a2\r\nt1q2 Kdy;t1q2a1;t1q2a2;t1q2a3\r\n");
    const QString pdf = folder.Path() + QStringLiteral("o.pdf");
    const Output run = Print({QStringLiteral("-o"), pdf, QStringLiteral("--variants"), QStringLiteral("2"),
                              folder.Path() + QStringLiteral("otazky.txt")});
    ASSERT_EQ(run.Status, 0) << Describe(run);
    // The expected test is written out by hand. Its rating stays at 1, which has to agree with the
    // rating the program gives to a question file without a catalogue. Texts stays empty because
    // the comparison works with the tokens alone.
    WrittenTest test;
    test.Title = QStringLiteral("otazky");
    test.Questions = {
        {QStringLiteral("t1q1"), {QStringLiteral("t1q1a1"), QStringLiteral("t1q1a2")}, {}},
        {QStringLiteral("t1q2"), {QStringLiteral("t1q2a1"), QStringLiteral("t1q2a2"), QStringLiteral("t1q2a3")}, {}}};
    ExpectSheetsMatchKey(ReadPdf(pdf, {test}), {test}, 2, 0, true);
}

} // namespace
