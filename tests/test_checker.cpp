// SPDX-License-Identifier: MIT
// quiz-check: the findings for small faulty program folders, on the disk and held in memory,
// the sample folder, agreement with what the trainer really loads and shows, the field or key
// of a finding, the checks one by one, the command's exit status, help and read-only
// behaviour, and its language by locale.

#include "CatalogueChecks.h"
#include "Checker.h"
#include "QuestionChecks.h"
#include "TestSupport.h"

#include "Application.h"
#include "Paths.h"
#include "TextWriter.h"
#include "uLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <clocale>
#include <functional>
#include <optional>
#include <sys/stat.h>

using QuizCheck::Finding;
using QuizCheck::Severity;

namespace {

// The findings are compared in English. The English translation gives them their plural forms
// ("1 error", "2 errors"), as the command has them under any locale but a Czech one.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { Application::LoadTranslations(QLocale(QLocale::English)); }
};
const auto* const englishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

// Installs the Czech translation while it lives, then the English one again.
class CzechTexts {
public:
    CzechTexts() { Application::LoadTranslations(QLocale(QLocale::Czech)); }
    ~CzechTexts() { Application::LoadTranslations(QLocale(QLocale::English)); }
    CzechTexts(const CzechTexts&) = delete;
    CzechTexts& operator=(const CzechTexts&) = delete;
};

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Note;

struct FileSpec {
    QString Name;
    QByteArray Bytes;
    bool Directory = false;
    bool Pipe = false; // a named pipe
};

struct Expected {
    Severity Level;
    QString File;
    int Line;
    QString Phrase; // a key part of the message
};

struct Case {
    const char* Name;
    std::vector<FileSpec> Files;
    std::vector<Expected> Findings; // all of them: anything else found fails the case
};

void Populate(const ProgramFolder& folder, const std::vector<FileSpec>& files)
{
    for (const FileSpec& f : files) {
        if (f.Directory)
            ASSERT_TRUE(QDir(folder.Path()).mkpath(f.Name)) << f.Name.toStdString();
        else if (f.Pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Path() + f.Name).constData(), 0600), 0);
        else
            folder.Write(f.Name, f.Bytes);
    }
}

// Every entry below the folder with its size and a hash of its content.
QStringList Listing(const QString& path)
{
    QStringList entries;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(path).relativeFilePath(info.filePath());
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry +=
                    QLatin1Char(' ') +
                    QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

std::string Describe(const std::vector<Finding>& findings)
{
    QString text;
    for (const Finding& f : findings)
        text += QuizCheck::FormatFinding(f) + QLatin1Char('\n');
    return text.toStdString();
}

void ExpectFindings(const std::vector<Finding>& found, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        const bool match = std::any_of(found.begin(), found.end(), [&](const Finding& f) {
            return f.Level == e.Level && f.File == e.File && f.Line == e.Line && f.Message.contains(e.Phrase);
        });
        EXPECT_TRUE(match) << "missing: " << e.File.toStdString() << ":" << e.Line << ": "
                           << (e.Level == E   ? "error"
                               : e.Level == W ? "warning"
                                              : "note")
                           << ": ..." << e.Phrase.toStdString() << "\nfound:\n"
                           << Describe(found);
    }
    EXPECT_EQ(found.size(), expected.size()) << "found:\n" << Describe(found);
}

// A catalogue with one test "Q" on q.txt, the rest of the folder being the given question text.
std::vector<FileSpec> OneTest(const QByteArray& questions)
{
    return {{"Test.ini", MakeCatalogue({{"Q", "q.txt"}})}, {"q.txt", questions}};
}

// Texts at the edge of their boxes at the window's default width, in the trainer's font
// (Liberation Sans in place of MS Sans Serif, with the same widths): each fits, and one more
// word does not. The question box shows its text in bold. FitAgreesWithTheWindow finds the
// edge in the real window for any font.
const QByteArray EdgeQuestion = "Který z českých panovníků vládl nejdéle, počítáme-li jen roky, kdy vládl sám, a ne "
                                "jako spoluvládce svého otce, a který z nich byl zároveň korunován císařem Svaté "
                                "říše římské a založil";
const QByteArray OverQuestion = EdgeQuestion + " v";
const QByteArray EdgeAnswer = "Karel IV., který vládl jako český král od roku 1346 až do své smrti v roce 1378, byl "
                              "korunován římským císařem, založil v Praze univerzitu i Nové Město pražské a dal "
                              "postavit hrad Karlštejn,";
const QByteArray OverAnswer = EdgeAnswer + " kde";

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // ---- the catalogue ----
        {"CatalogueMissing", {{"q.txt", "Q;A;B\r\n"}}, {{E, "Test.ini", 0, "Test.ini is missing"}}},
        {"CatalogueIsADirectory", {{"Test.ini", {}, true}}, {{E, "Test.ini", 0, "is a directory"}}},
        {"CatalogueFoundWithoutRegardToCase",
         {{"TEST.INI", MakeCatalogue({{"Q", "q.txt"}})}, {"q.txt", "Q;A;B\r\n"}},
         {}},
        {"EmptyCatalogueListsNoTests", {{"Test.ini", ""}}, {{W, "Test.ini", 0, "no [Tests] section"}}},
        {"CountZero", {{"Test.ini", "[Tests]\r\nCount=0\r\n"}}, {{W, "Test.ini", 2, "Count is 0"}}},
        {"CountNotANumberFallsBackToZero",
         {{"Test.ini", "[Tests]\r\nCount=two\r\n[Test1]\r\nFile=q.txt\r\n"}, {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "Count value \"two\" is not a number: the trainer uses the default 0"},
          {W, "Test.ini", 3, "section [Test1] is never read: Count is 0"}}},
        {"NumbersClampedOrNotNumbers",
         // The quotes go, the space inside them stays: "5 " is not a number.
         {{"Test.ini", "[Tests]\r\nTimeout=\"5 \"\r\nCount=1\r\nLimit=1001\r\n[Test1]\r\nTitle=T\r\nFile=q.txt\r\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "Timeout value \"5 \" is not a number: the trainer uses the default 1"},
          {W, "Test.ini", 4, "Limit 1001 is above the largest value 1000: the trainer uses 1000"}}},
        {"TimeoutBelowRangeNamesInAnyCase",
         {{"Test.ini", "[tests]\r\ntimeout=0\r\nCOUNT=1\r\n[TEST1]\r\ntitle=T\r\nfile=q.txt\r\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "Timeout 0 is below the smallest value 1: the trainer uses 1"}}},
        {"NumbersInEveryAcceptedForm",
         {{"Test.ini", "\xEF\xBB\xBF[Tests]\r\nTimeout=$A\r\nCount=0x2\r\nLimit= +20 \r\n[Test1]\r\nTitle='A'\r\n"
                       "File=q.txt\r\nRating=-3\r\n[Test2]\r\nTitle=B\r\nFile=q2.txt\r\nRating=x0\r\n"},
          {"q.txt", "Q;A;B\r\n"},
          {"q2.txt", "R;A;B\r\n"}},
         {}},
        {"CountAboveThirty",
         {{"Test.ini", "[Tests]\nCount=31\n[Test1]\nTitle=T\nFile=q.txt\n[Test31]\nFile=q.txt\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "Count 31 is above the largest value 30: the trainer uses 30"},
          {W, "Test.ini", 2, "sections [Test2] to [Test30] are missing"},
          {E, "Test.ini", 2, "tests 2 to 30 have no File"},
          {W, "Test.ini", 6, "section [Test31] is never read: the trainer reads at most 30 tests"}}},
        {"SectionMissingBelowCount",
         {{"Test.ini", "[Tests]\r\nCount=3\r\n[Test1]\r\nFile=q.txt\r\n[Test3]\r\nFile=q.txt\r\nTitle=Three\r\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "section [Test2] is missing: the menu shows \"Test 2\""},
          {E, "Test.ini", 2, "test 2 has no File"},
          {W, "Test.ini", 3, "[Test1] has no Title: the menu shows \"Test 1\""},
          {W, "Test.ini", 6, "test 3 uses the same file as test 1"}}},
        {"SectionsAndKeysNeverRead",
         {{"Test.ini", "[Tests]\r\nCount=1\r\nTimout=3\r\n; Limit=4\r\n[Test1]\r\nTitle=A\r\nFile=q.txt\r\n"
                       "Title=B\r\n[Test2]\r\nTitle=C\r\n[Test01]\r\nTitle=D\r\n[test1]\r\nFile=other.txt\r\n"
                       "[Test0]\r\n[Testing]\r\nTitle=E\r\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 3, "unknown key \"Timout\""},
          {W, "Test.ini", 8, "key Title appears again in its section (first at line 6)"},
          {W, "Test.ini", 9, "section [Test2] is never read: Count is 1"},
          {W, "Test.ini", 11, "section [Test01] is never read: the trainer looks for [Test1]"},
          {W, "Test.ini", 13, "section [test1] appears again (first at line 5)"},
          {W, "Test.ini", 15, "section [Test0] is never read: tests are numbered from 1"}}},
        {"Titles",
         {{"Test.ini", MakeCatalogue({{"Fyzika & chemie", "q.txt"},
                                      {"Fyzika && chemie", "q.txt"},
                                      {"-", "q.txt"},
                                      {"", "q.txt"},
                                      {"Fyzika & chemie", "q.txt"}})},
          {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 6, "has a \"&\": the menu underlines"},
          {W, "Test.ini", 11, "uses the same file as test 1"},
          {W, "Test.ini", 14, "turns its menu item into a separator line"},
          {W, "Test.ini", 15, "uses the same file as test 1"},
          {W, "Test.ini", 18, "the Title of test 4 is empty"},
          {W, "Test.ini", 19, "uses the same file as test 1"},
          {W, "Test.ini", 22, "has a \"&\": the menu underlines"},
          {W, "Test.ini", 22, "test 5 has the same title as test 1"},
          {W, "Test.ini", 23, "uses the same file as test 1"}}},
        {"RatingNotANumber",
         {{"Test.ini", MakeCatalogue({{"Q", "q.txt"}}).replace("Rating=1", "Rating=1.5")}, {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 8, "Rating \"1.5\" of test 1 is not a number: the trainer uses 1"}}},
        {"LongValueIsCut",
         {{"Test.ini", MakeCatalogue({{QByteArray(2048, 'x'), "q.txt"}})}, {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 6, "the value of Title is 2048 bytes long: the trainer cuts it to 2047"}}},
        {"TitleInNeitherEncoding",
         {{"Test.ini", MakeCatalogue({{"Zem\x81pis", "q.txt"}})}, {"q.txt", "Q;A;B\r\n"}},
         {{E, "Test.ini", 6, "byte 0x81 is neither valid UTF-8 nor a character of Windows-1250"}}},

        // ---- files that cannot be opened ----
        {"FilesThatCannotBeOpened",
         {{"Test.ini", MakeCatalogue({{"A", "missing.txt"}, {"B", "folder"}, {"C", ""}})}, {"folder", {}, true}},
         {{E, "Test.ini", 7, "cannot open the file \"missing.txt\" of test 1 (it does not exist)"},
          {E, "Test.ini", 11, "(it is a directory): the trainer shows \"Nepodařilo se otevřít soubor folder\""},
          {E, "Test.ini", 15, "test 3 has no File"}}},
        {"NamesFoundWithoutRegardToCaseAndBackslashes",
         {{"Test.ini", MakeCatalogue({{"A", "Otazky\\ZEMEPIS.TXT"}})},
          {"otazky", {}, true},
          {"otazky/zemepis.txt", "Q;A;B\r\n"}},
         {}},
        {"EmptyFileHasNoQuestions", OneTest(""), {{W, "q.txt", 0, "holds no questions"}}},

        // ---- question lines ----
        {"AnswersAndFields",
         OneTest(MakeQuestions({"Q1;A;;C",             // a gap: C is never shuffled
                                "Q2;A;B;C;A",          // a wrong answer equals the right one
                                "Q3;A;B;B",            // two equal wrong answers
                                "Q4;;B",               // no right answer
                                "Q5",                  // nothing at all
                                "Q6;A",                // only the right answer
                                "Q7;A;B;C;D;E;F;G",    // two fields too many
                                "  ;A;B",              // an empty question: the line is skipped
                                "",                    // an empty line: skipped, nothing to say
                                "Q8;A;B;;;F",          // a gap before the last wrong answer
                                " Q9 ; A ; B ;C;D;E;", // spaces and a trailing ";": fine
                                "Q10;A;B;C;D;E;  ;;",  // empty fields after the sixth: fine
                                "Q11;A;;;D;E",         // a gap before two answers
                                "Q12;A;;C;D;E",        // a gap before three, one of them never shuffled
                                "Q13;A;;C;;E"})),      // two gaps
         {{W, "q.txt", 1,
           "gap between answers: wrong answer 1 is empty, so wrong answer 2 after it is never "
           "shuffled: it always stands in the same row (the correction file keeps it)"},
          {W, "q.txt", 2, "wrong answer 3 repeats the right answer"},
          {W, "q.txt", 3, "wrong answer 2 repeats wrong answer 1"},
          {E, "q.txt", 4, "no right answer"},
          {E, "q.txt", 5, "no right answer"},
          {W, "q.txt", 5, "no answers at all"},
          {W, "q.txt", 6, "only the right answer"},
          {W, "q.txt", 7, "2 fields after the sixth are ignored"},
          {W, "q.txt", 8, "the question (field 1) is empty: the trainer skips the line"},
          {W, "q.txt", 10, "wrong answer 2 is empty, so wrong answer 4 after it"},
          {W, "q.txt", 13,
           "wrong answer 1 is empty, so wrong answer 3 and wrong answer 4 after it are never "
           "shuffled: they always stand in the same rows (the correction file keeps them)"},
          {W, "q.txt", 14,
           "gap between answers: wrong answer 1 is empty, so wrong answer 2, wrong answer 3 and wrong answer 4 after "
           "it stand out of their places: they are shuffled with the empty row, and wrong answer 4 is never shuffled: "
           "it always stands in the same row (the correction file keeps it)"},
          {W, "q.txt", 15,
           "gap between answers: wrong answer 1 is empty, so wrong answer 2 and wrong answer 4 after it stand out of "
           "their places: they are shuffled with the empty row, and wrong answer 4 is never shuffled"}}},

        // ---- text and line ends ----
        {"Windows1250AndUtf8FilesAreFine",
         {{"Test.ini", MakeCatalogue({{"Čeština", "u.txt"}, {"Dějepis", "w.txt"}})},
          {"u.txt", MakeQuestions({"Která řeka?;Vltava;Labe", "Tab\tinside;A;B"})},
          {"w.txt", MakeQuestions({"Kter\xE1 \xF8\x65ka?;Vltava;Labe", "\x84uvozovky\x93;A;B"})}},
         {}},
        {"UnreadableText",
         OneTest(MakeQuestions({"Q1\x81;A;B", "Q2;A\x01x;B", QByteArray("Q3;A\0x;B", 8), "Q4;Vltava;\x98"})),
         {{E, "q.txt", 1, "byte 0x81 is neither valid UTF-8"},
          {E, "q.txt", 2, "control byte 0x01"},
          {E, "q.txt", 3, "control byte 0x00"},
          {E, "q.txt", 4, "byte 0x98"}}},
        {"BrokenUtf8",
         OneTest(MakeQuestions({"Která řeka?;Vltava;Labe", "Kter\xC3 \xC5\x99\x65ka?;Vltava;Labe"})),
         {{E, "q.txt", 2, "holds UTF-8 characters but is not valid UTF-8"},
          {W, "q.txt", 2, "mixes UTF-8 and Windows-1250 text (line 1 is UTF-8, line 2 is not)"}}},
        {"MixedEncodings",
         OneTest(MakeQuestions({"Plain;A;B", "Kter\xE1 \xF8\x65ka?;Vltava;Labe", "Která řeka?;Vltava;Labe"})),
         {{W, "q.txt", 3, "mixes UTF-8 and Windows-1250 text (line 3 is UTF-8, line 2 is not)"}}},
        {"LfLineEndsAreLines", OneTest("Q1;A;B\nQ2;A;B\nQ3;;B\n"), {{E, "q.txt", 3, "no right answer"}}},
        {"Utf8ByteOrderMarkIsNoted",
         OneTest("\xEF\xBB\xBFOt\xC3\xA1zka;A;B\r\n"),
         {{N, "q.txt", 1, "starts with a UTF-8 byte-order mark: the trainer skips it"}}},
        {"Utf16IsNotedAndReadAsUtf8",
         OneTest(Bytes("\xFF\xFEQ\0\x0D\x01;\0A\0;\0B\0\r\0\n\0Q\0;\0;\0B\0\r\0\n\0")),
         {{N, "q.txt", 0, "saved as UTF-16 (little-endian"}, {E, "q.txt", 2, "no right answer"}}},
        {"Utf16BigEndianCtrlZ",
         OneTest(Bytes("\xFE\xFF\0Q\0;\0A\0;\0B\0\x1A\0x")),
         {{N, "q.txt", 0, "saved as UTF-16 (big-endian"},
          {W, "q.txt", 1, "a Ctrl+Z byte (0x1A) ends the file for the trainer: the 1 byte after it"}}},
        {"LineOverTheLimit",
         OneTest("Q1;A;B\r\nQ2;" + QByteArray(MaxLineBytes, 'x') + "\r\nQ3;;B\r\n"),
         {{E, "q.txt", 2, "the line is longer than 1 MiB: the trainer stops loading here"}}},
        {"NamedPipeInPlaceOfAFile",
         {{"Test.ini", MakeCatalogue({{"Q", "pipe.txt"}})}, {"pipe.txt", {}, false, true}},
         {{E, "Test.ini", 7, "cannot open the file \"pipe.txt\" of test 1 (it is not a regular file"}}},
        {"OneLineEndingInLfIsFine", OneTest("Q1;A;B\n"), {}},
        {"CrOnlyLineEndsCountAsLines", OneTest("Q1;A;B\rQ2;A;B\r\rQ3;;B\r"), {{E, "q.txt", 4, "no right answer"}}},
        {"LoneLfInsideALine",
         OneTest("Q1;A;B\r\nQ2;A;B\nQ3;C;D\nQ4;E;F\r\nQ5;;B\r\n"),
         {{W, "q.txt", 2, "lone LF byte inside the line (a line end without CR): the trainer reads 3 lines"},
          {W, "q.txt", 2, "1 field after the sixth is ignored"},
          {E, "q.txt", 3, "no right answer"}}},
        {"CtrlZCutsTheFile",
         OneTest("Q1;A;B\rQ2;A\x1AQ3;;B\r\nQ4;;B\r\n"),
         {{W, "q.txt", 2, "a Ctrl+Z byte (0x1A) ends the file for the trainer: the 14 bytes after it"},
          {W, "q.txt", 2, "only the right answer"}}},
        {"CtrlZAtTheEndIsFine", OneTest("Q1;A;B\r\n\x1A"), {}},
        {"CtrlZStartingALine",
         OneTest("Q1;A;B\r\n\x1AQ2;;B\r\n"),
         {{W, "q.txt", 2, "a Ctrl+Z byte (0x1A) ends the file for the trainer: the 7 bytes after it"}}},
        {"LfFollowedOnlyByWhiteSpaceStartsNoLine",
         OneTest("Q1;A;B\n\n\rQ2;A;B\nx;C\n \r"),
         {{W, "q.txt", 2, "lone LF byte inside the line (a line end without CR): the trainer reads 2 lines"}}},
        // A hostile file: a line of a million LF bytes is counted in one pass (a scan that went
        // over the rest of the line at each LF took minutes; ctest's TIMEOUT stops it).
        {"AMillionLfBytesInOneLine",
         OneTest("Q1;A;B\r\nQ2;A;" + QByteArray(1000000, '\n') + "B\r\n"),
         {{W, "q.txt", 2, "lone LF byte inside the line (a line end without CR): the trainer reads 1000001 lines"}}},

        // ---- the 1000 questions the store holds ----
        {"TooManyQuestionsInOneFile",
         OneTest("\r\n" + NumberedQuestions("Q", 1, 1001)),
         {{E, "q.txt", 1002, "the file holds 1001 questions: the trainer loads only the first 1000"}}},
        {"TooManyQuestionsOverAllTests",
         {{"Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "missing.txt"}, {"C", "c.txt"}})},
          {"a.txt", NumberedQuestions("A", 1, 600)},
          {"c.txt", NumberedQuestions("C", 1, 401)}},
         {{E, "Test.ini", 11, "cannot open the file \"missing.txt\""},
          {E, "c.txt", 401, "all tests together hold 1001 questions: \"Vše\" loads only the first 1000"}}},
        // ---- texts too long for their boxes ----
        {"QuestionTooLongForItsBox",
         OneTest(MakeQuestions({OverQuestion + ";Karel IV.;Václav IV."})),
         {{W, "q.txt", 1,
           "the question does not fit its box at the default window width: the trainer shows it "
           "with a scroll bar"}}},
        {"AnswersTooLongForTheirBoxes",
         OneTest(MakeQuestions({"Kdo založil Karlovu univerzitu?;" + OverAnswer + ";Václav IV.;Václav " + OverAnswer,
                                OverQuestion + ";" + OverAnswer + ";Václav IV."})),
         {{W, "q.txt", 1,
           "the right answer and wrong answer 2 do not fit their boxes at the default window width: "
           "the trainer shows them with scroll bars"},
          {W, "q.txt", 2, "the question and the right answer do not fit their boxes"}}},
        {"TextsJustShortEnoughFit",
         OneTest(MakeQuestions({EdgeQuestion + ";" + EdgeAnswer + ";Václav IV.;" + EdgeAnswer.chopped(1),
                                "Kdo?;Karel;Václav;Jan;Zikmund;Jiří"})),
         {}},
        {"LineBreaksInsideATextCount",
         // Three LF-separated lines in a file with CR line ends: the box holds two.
         OneTest("Otázka\nna dvou řádcích;A;B\r"
                 "Otázka\nna\ntřech řádcích;A;B\r"),
         {{W, "q.txt", 1, "lone LF byte inside the line"},
          {W, "q.txt", 2, "lone LF byte inside the line"},
          {W, "q.txt", 2, "the question does not fit its box"}}},

        {"AllTestsStopAtALongLineBeforeTheStoreIsFull",
         // "Vše" stops at the long line of the first file: the questions of the others, which
         // would overfill the store, are never read.
         {{"Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}, {"C", "c.txt"}})},
          {"a.txt", "Q1;A;B\r\nQ2;" + QByteArray(MaxLineBytes, 'x') + "\r\n"},
          {"b.txt", NumberedQuestions("B", 1, 999)},
          {"c.txt", NumberedQuestions("C", 1, 5)}},
         {{E, "a.txt", 2, "the line is longer than 1 MiB: the trainer stops loading here"}}},
        {"AllTestsOverTheTextLimit",
         // Two files of 9 MB of blank lines each: either loads alone, "Vše" stops in the second.
         {{"Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}})},
          {"a.txt", "Q1;A;B\r\n" + QByteArray(9, 'x').replace("x", QByteArray(1000000, ' ') + "\r\n")},
          {"b.txt", "R1;A;B\r\n" + QByteArray(9, 'x').replace("x", QByteArray(1000000, ' ') + "\r\n")}},
         {{E, "b.txt", 0,
           "all tests together hold more than 16 MiB of text: \"Vše\" stops loading in this file "
           "(test 2), and the tests after it are left out"}}},
        {"CatalogueLongerThanTheLimit",
         {{"Test.ini", MakeCatalogue({{"Q", "q.txt"}}) + QByteArray(17 * 1024 * 1024, ';') + "\r\n[Test2]\r\n"},
          {"q.txt", "Q;A;B\r\n"}},
         {{E, "Test.ini", 9, "the catalogue is longer than 16 MiB: the trainer stops reading it here"}}},
        {"ExactlyAThousandIsFine",
         {{"Test.ini", MakeCatalogue({{"A", "a.txt"}, {"C", "c.txt"}})},
          {"a.txt", NumberedQuestions("A", 1, 600)},
          {"c.txt", NumberedQuestions("C", 1, 400)}},
         {}},
    };
    return cases;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.Name;
}

class CheckerCase : public ::testing::TestWithParam<Case> { };

TEST_P(CheckerCase, ReportsWhatTheAuthorWouldTripOver)
{
    const Case& c = GetParam();
    ProgramFolder folder;
    Populate(folder, c.Files);
    const QStringList before = Listing(folder.Path());
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    ExpectFindings(found, c.Findings);
    EXPECT_EQ(Listing(folder.Path()), before) << "the checker changed the folder";
    EXPECT_FALSE(folder.Exists("Test.fix"));
}

INSTANTIATE_TEST_SUITE_P(Folders, CheckerCase, ::testing::ValuesIn(Cases()), NameOfCase());

// The numbers in a message, in order.
QStringList Numbers(const QString& message)
{
    QStringList numbers;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\\d+")).globalMatch(message))
        numbers << m.captured();
    numbers.sort();
    return numbers;
}

// The trainer's own texts that a message quotes ("Vše", "Test 2", "Nepodařilo se otevřít
// soubor q.txt"), which stay as they are in every language.
QStringList TrainerTexts(const QString& message)
{
    static const QRegularExpression quoted(
        QStringLiteral("[\"„](Vše|Test \\d+|Nepodařilo se otevřít soubor[^\"“]*)[\"“]"));
    QStringList texts;
    for (const QRegularExpressionMatch& m : quoted.globalMatch(message))
        texts << m.captured(1);
    return texts;
}

// Every finding of the table has its Czech text: the same findings, each message translated,
// with the numbers and the trainer's own texts of the English one.
TEST(Checker, EveryFindingHasItsCzechText)
{
    qsizetype trainerTexts = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        Populate(folder, c.Files);
        const std::vector<Finding> english = QuizCheck::CheckFolder(folder.Path());
        std::vector<Finding> czech;
        {
            CzechTexts texts;
            czech = QuizCheck::CheckFolder(folder.Path());
        }
        ASSERT_EQ(czech.size(), english.size()) << Describe(czech);
        for (std::size_t i = 0; i < english.size(); ++i) {
            const Finding& e = english[i];
            const Finding& t = czech[i];
            EXPECT_TRUE(t.Level == e.Level && t.File == e.File && t.Line == e.Line) << Describe({e, t});
            EXPECT_NE(t.Message, e.Message) << "not translated";
            EXPECT_EQ(Numbers(t.Message), Numbers(e.Message)) << Describe({e, t});
            EXPECT_EQ(TrainerTexts(t.Message), TrainerTexts(e.Message)) << Describe({e, t});
            trainerTexts += TrainerTexts(e.Message).size();
        }
    }
    EXPECT_GE(trainerTexts, 10) << "the table quotes the trainer's texts";
}

TEST(Checker, SampleFolderHasNothingToReport)
{
    const QString examples = QStringLiteral(QUIZ_EXAMPLES_DIR);
    const QStringList before = Listing(examples);
    ASSERT_FALSE(before.filter(QStringLiteral("Test.ini")).isEmpty())
        << "no sample catalogue in " << examples.toStdString();
    const std::vector<Finding> found = QuizCheck::CheckFolder(examples);
    EXPECT_TRUE(found.empty()) << Describe(found);
    EXPECT_EQ(Listing(examples), before);
}

TEST(Checker, FindingsAreGroupedByFileInLineOrder)
{
    ProgramFolder folder;
    folder.Write("Test.ini", MakeCatalogue({{"A", "b.txt"}, {"A", "a.txt"}}, 0));
    folder.Write("b.txt", MakeQuestions({"Q;A", "Q;;B"}));
    folder.Write("a.txt", MakeQuestions({"Q;A;A"}));
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    EXPECT_EQ(Describe(found),
              "Test.ini:2: warning: Timeout 0 is below the smallest value 1: the trainer uses 1\n"
              "Test.ini:10: warning: test 2 has the same title as test 1 (\"A\"): the menu shows two equal items\n"
              "b.txt:1: warning: the question has only the right answer: nothing to choose\n"
              "b.txt:2: error: the question has no right answer (field 2 is empty): it never counts as answered "
              "right, so a learning run without a Limit never ends\n"
              "a.txt:1: warning: wrong answer 1 repeats the right answer\n");
    EXPECT_EQ(QuizCheck::FormatSummary(found), QStringLiteral("1 error, 4 warnings"));
    EXPECT_EQ(QuizCheck::FormatSummary({}), QStringLiteral("0 errors, 0 warnings"));
}

TEST(Checker, ReadErrorIsReportedAtItsLine)
{
    ProgramFolder folder;
    Populate(folder, OneTest(MakeQuestions({"Q1;A;B", "Q2;A;B", "Q3;A;B"})));
    InjectedFaults faults;
    faults.FailReadAtLine(2, EIO);
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    ExpectFindings(found, {{E, "q.txt", 2, "read error: I/O error 5"}});
}

// A save that rewrote the correction file in place and was killed leaves the file torn and a
// copy of its earlier content in the user's data folder: the checker says that the copy waits,
// in the user's language, and says nothing once the trainer has put it back.
TEST(Checker, NotesACorrectionFileTornByACutSave)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    ProgramFolder folder;
    Populate(folder, OneTest(MakeQuestions({"Q1;A;B"})));
    const QByteArray old = "F1;R;W;\r\nF2;R;W;\r\n";
    folder.Write("Test.fix", old);
    const QByteArray programFolder = QFile::encodeName(QFileInfo(folder.Path()).canonicalFilePath()) + '/';
    const QByteArray fix = programFolder + "Test.fix";
    const QByteArray copyFolder = UserDataFolder(programFolder);
    EXPECT_TRUE(QuizCheck::CheckFolder(folder.Path()).empty());
    {
        // The save's first steps: the copy of the old content, then the file cut short.
        const int target = ::open(fix.constData(), O_RDWR);
        ASSERT_GE(target, 0);
        TRewriteCopy copy;
        ASSERT_EQ(copy.Make(copyFolder, fix, target), 0);
        ASSERT_EQ(::ftruncate(target, 5), 0);
        ::close(target);
        copy.Leave(); // killed: the copy stays
    }
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    ExpectFindings(found, {{Severity::Note, "Test.fix", 0, QFile::decodeName(copyFolder)}});
    EXPECT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_FALSE(QuizCheck::NeedsAttention(found)) << "the trainer mends it: nothing for the author to do";
    {
        CzechTexts texts;
        const std::vector<Finding> czech = QuizCheck::CheckFolder(folder.Path());
        ASSERT_EQ(czech.size(), 1u);
        EXPECT_NE(czech[0].Message, found[0].Message) << "not translated";
        EXPECT_TRUE(czech[0].Message.contains(QFile::decodeName(copyFolder)));
    }
    RecoverInterruptedRewrites(copyFolder); // what the trainer does when it starts
    EXPECT_EQ(folder.Read("Test.fix"), old);
    EXPECT_TRUE(QuizCheck::CheckFolder(folder.Path()).empty());
    if (oldDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

// The checker's line numbers and counts are the trainer's: what it says is left out is what the
// trainer leaves out, and an LF-only file is one question.
TEST(Checker, AgreesWithWhatTheTrainerLoads)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    // CR-only, CR LF and LF line ends and a skipped line before the limit.
    folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}, {"L", "lf.txt"}}));
    folder.Write("a.txt", NumberedQuestions("A", 1, 700).replace("\r\n", "\r"));
    folder.Write("b.txt", "   ;x;y\r\n" + NumberedQuestions("B", 2, 400));
    folder.Write("lf.txt", "L1;A;B\nL2;;B\nL3;A\n");

    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    const auto limit = std::find_if(found.begin(), found.end(),
                                    [](const Finding& f) { return f.Message.contains("\"Vše\" loads only"); });
    ASSERT_NE(limit, found.end()) << Describe(found);
    EXPECT_EQ(limit->File, QStringLiteral("b.txt"));
    EXPECT_EQ(limit->Line, 302);

    TFormMain form;
    form.show();
    Trigger(form.miTestAll);
    ASSERT_EQ(form.QuestionCount(), 1000);
    EXPECT_EQ(form.Questions(1000).Text, QByteArray("B301")); // the line before the one reported
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_TRUE(dialogs.Dialogs()[0].Text.contains(QStringLiteral("b.txt")));

    // The checker points at the second line of the LF file, and the trainer loads it as the
    // second of three questions.
    const auto lf = std::find_if(found.begin(), found.end(), [](const Finding& f) { return f.File == "lf.txt"; });
    ASSERT_NE(lf, found.end());
    EXPECT_EQ(lf->Line, 2);
    EXPECT_TRUE(lf->Message.contains(QStringLiteral("no right answer")));
    TMenuItem* lfTest = TestItem(form, 3);
    ASSERT_NE(lfTest, nullptr);
    ASSERT_EQ(lfTest->Tag, 3);
    Trigger(lfTest);
    ASSERT_EQ(form.QuestionCount(), 3);
    EXPECT_EQ(form.Questions(2).Text, QByteArray("L2"));
    EXPECT_TRUE(form.Questions(2).Answers[1].isEmpty());
}

// The checker warns of a text exactly where the window shows it with a scroll bar: texts that
// grow a character at a time across the edge of the question's box (bold) and of an answer's,
// and texts broken into lines by LF bytes.
TEST(Checker, FitAgreesWithTheWindow)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    const QByteArray words = OverQuestion + " " + OverAnswer;
    std::vector<QByteArray> texts;
    for (qsizetype n = 140; n <= 240; ++n) {
        QByteArray text = words.left(n);
        // Whole letters only: a cut inside a UTF-8 letter would be shown as Windows-1250.
        while (!IsValidUtf8(text))
            text.chop(1);
        texts.push_back(text.trimmed());
    }
    texts.push_back("Jeden\nDva");
    texts.push_back("Jeden\nDva\nTři");
    QByteArray lines;
    for (const QByteArray& text : texts)
        lines += text + ";" + text + ";Ne\r"; // CR line ends: an LF stays inside the line
    folder.Write("Test.ini", MakeCatalogue({{"Fit", "fit.txt"}}));
    folder.Write("fit.txt", lines);
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());

    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    ASSERT_EQ(form.QuestionCount(), static_cast<int>(texts.size()));
    ASSERT_TRUE(dialogs.Dialogs().empty()) << Str(dialogs.Texts().front());
    // The window at its default width, the width the checker measures for.
    ASSERT_EQ(form.memoQuestion->size(), QuestionBoxSize);
    ASSERT_EQ(form.memoA->size(), AnswerBoxSize);

    int questionBars = 0;
    int answerBars = 0;
    for (int line = 1; line <= static_cast<int>(texts.size()); ++line) {
        SCOPED_TRACE(Printable(texts[line - 1]));
        QString warning; // the one finding of the line about the fit of its texts
        for (const Finding& f : found) {
            if (f.Line == line && f.Message.contains(" fit "))
                warning = f.Message;
        }
        TFormMainTest::ShowQuestion(form, line);
        QCoreApplication::processEvents();
        const QString shown = ToDisplay(texts[line - 1]);
        ASSERT_EQ(form.memoQuestion->Text(), shown);
        TMemo* answer = nullptr;
        for (int r = 1; r <= MaxAnswers; ++r) {
            if (TFormMainTest::Memo(form, r)->Text() == shown)
                answer = TFormMainTest::Memo(form, r);
        }
        ASSERT_NE(answer, nullptr);
        const bool questionBar = form.memoQuestion->verticalScrollBar()->isVisible();
        const bool answerBar = answer->verticalScrollBar()->isVisible();
        EXPECT_EQ(warning.startsWith("the question"), questionBar) << Str(warning);
        EXPECT_EQ(warning.contains("the right answer"), answerBar) << Str(warning);
        questionBars += questionBar;
        answerBars += answerBar;
    }
    // The texts crossed both edges.
    EXPECT_GT(questionBars, 0);
    EXPECT_LT(questionBars, static_cast<int>(texts.size()));
    EXPECT_GT(answerBars, 0);
    EXPECT_LT(answerBars, static_cast<int>(texts.size()));
}

// ---- contents held in memory, and the checks one by one ----

std::string DescribeWhere(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings)
        text += Str(QuizCheck::FormatFinding(f)) + " [field " + std::to_string(f.Field) + ", key " +
                f.Key.toStdString() + "]\n";
    return text;
}

// Every folder of the table gives the same findings, to the field and key, when its files are
// held in memory over an empty folder (directories and pipes stay on the disk): the names are
// found as on the disk (case, "\\"), the limits of a load and of the catalogue are the same,
// and nothing is written.
TEST_P(CheckerCase, FindsTheSameInFilesHeldInMemory)
{
    const Case& c = GetParam();
    ProgramFolder disk;
    Populate(disk, c.Files);
    const std::vector<Finding> onDisk = QuizCheck::CheckFolder(disk.Path());

    ProgramFolder empty;
    QuizCheck::FolderContent held(QFile::encodeName(empty.Path()));
    std::vector<FileSpec> onlyOnDisk;
    for (const FileSpec& f : c.Files) {
        if (f.Directory || f.Pipe)
            onlyOnDisk.push_back(f);
        else
            held.SetContent(QFile::encodeName(f.Name), f.Bytes);
    }
    Populate(empty, onlyOnDisk);
    const QStringList before = Listing(empty.Path());
    const std::vector<Finding> inMemory = QuizCheck::CheckFolder(held);
    EXPECT_EQ(DescribeWhere(inMemory), DescribeWhere(onDisk));
    EXPECT_EQ(Listing(empty.Path()), before) << "the checker wrote to the folder";
}

// What an editor holds stands in for the file on the disk, and a file held only in memory is
// found as the trainer will find it once it is saved (any case, "\\" between folders).
TEST(CheckerInMemory, HeldContentStandsInForTheDisk)
{
    ProgramFolder folder;
    folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}));
    folder.Write("a.txt", MakeQuestions({"Q;A;A"})); // a repeated answer, mended in memory
    const QStringList before = Listing(folder.Path());

    QuizCheck::FolderContent content(QFile::encodeName(folder.Path()));
    content.SetContent("A.TXT", MakeQuestions({"Q;A;B"})); // held under another case: not a.txt
    std::vector<Finding> found = QuizCheck::CheckFolder(content);
    ExpectFindings(found, {{W, "a.txt", 1, "wrong answer 1 repeats the right answer"}});

    content.SetContent("a.txt", MakeQuestions({"Q;A;B"}));
    found = QuizCheck::CheckFolder(content);
    EXPECT_TRUE(found.empty()) << Describe(found);

    content.SetContent("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"N", "Nove\\OTAZKY.txt"}}));
    content.SetContent("nove/otazky.txt", MakeQuestions({"Q;;B"}));
    found = QuizCheck::CheckFolder(content);
    ExpectFindings(found, {{E, "Nove\\OTAZKY.txt", 1, "no right answer"}});

    folder.Write("a.txt", MakeQuestions({"Q;B;B;C"})); // the disk changes: the held text still counts
    found = QuizCheck::CheckFolder(content);
    ExpectFindings(found, {{E, "Nove\\OTAZKY.txt", 1, "no right answer"}});
    folder.Write("a.txt", MakeQuestions({"Q;A;A"}));
    EXPECT_EQ(Listing(folder.Path()), before);
}

// The field of a question line, or the key of a catalogue line, that a finding is about.
TEST(Checker, FindingsNameTheirFieldOrKey)
{
    struct Where {
        const char* Name;
        QString File;
        int Line;
        QString Phrase;
        int Field;
        QByteArray Key;
    };
    ProgramFolder folder;
    folder.Write("Test.ini", "[Tests]\r\ntimeout=0\r\nCount=2\r\nTimout=3\r\n[Test1]\r\nTITLE=A & B\r\nFile=q.txt\r\n"
                             "Rating=x\r\n[Test2]\r\nTitle=C\r\nfile=q.txt\r\ntitle=D\r\n");
    folder.Write("q.txt", MakeQuestions({"Q1;A;;C;A", "Q2;;B", " ;A;B", "Q4;A;B;C;D;E;;G", "Q5;A;B\x81", "Q6",
                                         OverQuestion + ";A;" + OverAnswer}));
    const std::vector<Where> cases = {
        {"TheWrongAnswerThatIsEmpty", "q.txt", 1, "gap between answers", 3, {}},
        {"TheAnswerThatRepeats", "q.txt", 1, "wrong answer 3 repeats the right answer", 5, {}},
        {"TheRightAnswer", "q.txt", 2, "no right answer", 2, {}},
        {"TheQuestion", "q.txt", 3, "the question (field 1) is empty", 1, {}},
        {"TheFirstFieldIgnored", "q.txt", 4, "1 field after the sixth", 8, {}},
        {"TheFieldWithTheByte", "q.txt", 5, "byte 0x81", 3, {}},
        {"TheWholeLine", "q.txt", 6, "no answers at all", 0, {}},
        {"TheFirstTextThatDoesNotFit", "q.txt", 7, "the question and wrong answer 1 do not fit", 1, {}},
        {"ASettingAsWritten", "Test.ini", 2, "Timeout 0 is below", 0, "timeout"},
        {"AnUnknownKey", "Test.ini", 4, "unknown key", 0, "Timout"},
        {"ATitle", "Test.ini", 6, "has a \"&\"", 0, "TITLE"},
        {"ARating", "Test.ini", 8, "Rating \"x\"", 0, "Rating"},
        {"TheFileOfATest", "Test.ini", 11, "uses the same file as test 1", 0, "file"},
        {"ARepeatedKey", "Test.ini", 12, "key title appears again", 0, "title"},
    };
    const std::vector<Finding> found = QuizCheck::CheckFolder(folder.Path());
    for (const Where& w : cases) {
        SCOPED_TRACE(w.Name);
        const auto f = std::find_if(found.begin(), found.end(), [&](const Finding& f) {
            return f.File == w.File && f.Line == w.Line && f.Message.contains(w.Phrase);
        });
        ASSERT_NE(f, found.end()) << DescribeWhere(found);
        EXPECT_EQ(f->Field, w.Field);
        EXPECT_EQ(f->Key, w.Key) << "the key as the line writes it";
    }
}

// An editor checks a line as the author types it: each check of a line alone, and all of them
// together, find what the check of the folder finds on that line of a file.
TEST(Checker, LineChecksRunOneByOne)
{
    const QList<QByteArray> lines = {"Q1;A;;C",          "Q2;A;B;C;A",   "Q3;;B",      "Q4",    "  ;A;B",
                                     "Q5;A;B;C;D;E;F;G", "Q6\nnext;A;B", "Q7;A\x01;B", "Q8;A;B"};
    ProgramFolder folder;
    Populate(folder, OneTest(lines.join("\r") + "\r"));
    std::vector<Finding> ofFolder = QuizCheck::CheckFolder(folder.Path());

    std::vector<Finding> oneByOne;
    QuizCheck::FileReport report(QStringLiteral("q.txt"), oneByOne);
    const std::optional<QuizCheck::BoxFonts> fonts = QuizCheck::WindowFonts();
    ASSERT_TRUE(fonts);
    QuizCheck::QuestionLine line;
    for (int n = 1; n <= lines.size(); ++n) {
        line.Take(lines[n - 1], n);
        QuizCheck::CheckQuestionLine(line, &*fonts, report);
    }
    EXPECT_EQ(DescribeWhere(oneByOne), DescribeWhere(ofFolder));

    struct One {
        const char* Name;
        QByteArray Line;
        void (*Check)(const QuizCheck::QuestionLine&, QuizCheck::FileReport&);
        QString Phrase; // empty: nothing to find
    };
    const std::vector<One> checks = {
        {"Gap", "Q;A;;C", QuizCheck::CheckGaps, "gap between answers"},
        {"NoGap", "Q;A;B;C", QuizCheck::CheckGaps, {}},
        {"Repeat", "Q;A;B;B", QuizCheck::CheckRepeatedAnswers, "wrong answer 2 repeats wrong answer 1"},
        {"RepeatOnlyForAQuestion", ";A;A", QuizCheck::CheckRepeatedAnswers, {}},
        {"NoRightAnswer", "Q;;B", QuizCheck::CheckRightAnswer, "no right answer"},
        {"OnlyTheRightAnswer", "Q;A", QuizCheck::CheckAnswerCount, "only the right answer"},
        {"ExtraFields", "Q;A;B;C;D;E;F", QuizCheck::CheckExtraFields, "1 field after the sixth"},
        {"LoneLineFeed", "Q\n;A;B", QuizCheck::CheckLoneLineFeeds, "lone LF byte"},
        {"LineFeedAtTheEnd", "Q;A;B\n", QuizCheck::CheckLoneLineFeeds, {}},
        {"EmptyQuestion", " ;A", QuizCheck::CheckEmptyQuestion, "the question (field 1) is empty"},
    };
    for (const One& c : checks) {
        SCOPED_TRACE(c.Name);
        std::vector<Finding> found;
        QuizCheck::FileReport one(QStringLiteral("q.txt"), found);
        line.Take(c.Line, 3);
        c.Check(line, one);
        if (c.Phrase.isEmpty()) {
            EXPECT_TRUE(found.empty()) << Describe(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << Describe(found);
            EXPECT_EQ(found[0].Line, 3);
            EXPECT_TRUE(found[0].Message.contains(c.Phrase)) << Describe(found);
        }
    }
}

// The catalogue's checks one by one, on a text an editor holds.
TEST(Checker, CatalogueChecksRunOneByOne)
{
    const TIniFile ini = TIniFile::FromContent(QByteArray("[Tests]\r\nCount=2\r\nTimout=3\r\nCount=5\r\n[Test1]\r\n"
                                                          "Title=-\r\nFile=q.txt\r\n[Test5]\r\n[tests]\r\n"));
    const QuizCheck::CatalogueView catalogue(ini);
    ASSERT_EQ(catalogue.Count(), 2);
    const QuizCheck::Catalogue tests = QuizCheck::ReadTests(catalogue);
    ASSERT_EQ(tests.Tests.size(), 2u);
    EXPECT_TRUE(tests.Tests[1].Missing);
    struct One {
        const char* Name;
        std::function<void(QuizCheck::FileReport&)> Check;
        int Line;
        QString Phrase;
    };
    const std::vector<One> checks = {
        {"UnknownKey", [&](auto& r) { QuizCheck::CheckUnknownKeys(catalogue, r); }, 3, "unknown key \"Timout\""},
        {"RepeatedKey", [&](auto& r) { QuizCheck::CheckRepeatedKeys(catalogue, r); }, 4, "key Count appears again"},
        {"SectionNeverRead", [&](auto& r) { QuizCheck::CheckSectionsNeverRead(catalogue, r); }, 8,
         "section [Test5] is never read: Count is 2"},
        {"RepeatedSection", [&](auto& r) { QuizCheck::CheckRepeatedSections(catalogue, r); }, 9,
         "section [tests] appears again (first at line 1)"},
        {"Separator", [&](auto& r) { QuizCheck::CheckTitle(catalogue, tests.Tests[0], r); }, 6,
         "turns its menu item into a separator"},
        {"MissingSection", [&](auto& r) { QuizCheck::CheckMissingSections(catalogue, tests, r); }, 2,
         "section [Test2] is missing"},
    };
    for (const One& c : checks) {
        SCOPED_TRACE(c.Name);
        std::vector<Finding> found;
        QuizCheck::FileReport report(QStringLiteral("Test.ini"), found);
        c.Check(report);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found[0].Line, c.Line) << Describe(found);
        EXPECT_TRUE(found[0].Message.contains(c.Phrase)) << Describe(found);
    }
}

// ---- the command ----

struct CommandRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

using Settings = std::vector<std::pair<QString, QString>>; // environment variables

// Runs quiz-check without any display (it must not need one, nor a runtime folder), and with
// no locale but the given settings: English unless they say otherwise.
CommandRun RunCheck(const QStringList& arguments, const QString& workingDirectory, const Settings& settings = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith("LC_") || name == "LANG" || name == "LANGUAGE")
            environment.remove(name);
    }
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : settings)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(QUIZ_CHECK_EXE), arguments);
    CommandRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

struct CommandCase {
    const char* Name;
    QStringList Arguments; // "@" stands for the prepared folder, "@/" for a path inside it
    bool RunInFolder;      // the prepared folder is the working directory
    int ExitCode;
    QString Out; // the whole standard output, or (with OutContains) a part of it
    bool OutContains;
    QString ErrPart; // a part of standard error; empty = nothing on it
};

TEST(CheckCommand, ExitStatusOutputAndUsage)
{
    const QString oneWarning =
        QStringLiteral("q.txt:1: warning: wrong answer 1 repeats the right answer\n0 errors, 1 warning\n");
    const std::vector<CommandCase> cases = {
        {"FolderWithAFinding", {"@"}, false, 1, oneWarning, false, {}},
        {"CurrentDirectoryByDefault", {}, true, 1, oneWarning, false, {}},
        {"FolderAfterDoubleDash", {"--", "@"}, false, 1, oneWarning, false, {}},
        {"CleanFolder", {QStringLiteral(QUIZ_EXAMPLES_DIR)}, false, 0, "0 errors, 0 warnings\n", false, {}},
        {"EmptyFolder",
         {"@/empty"},
         false,
         1,
         "Test.ini: error: the catalogue Test.ini is missing: the trainer lists no tests\n1 error, 0 warnings\n",
         false,
         {}},
        {"Help", {"--help"}, false, 0, "Usage: quiz-check [FOLDER]", true, {}},
        {"ShortHelp", {"@", "-h"}, false, 0, "Exit status: 0 when nothing but notes was found", true, {}},
        {"UnknownOption", {"--verbose", "@"}, false, 2, {}, false, "unknown option '--verbose'"},
        {"TwoFolders", {"@", "@/empty"}, false, 2, {}, false, "at most one folder"},
        {"FolderMissing", {"@/nowhere"}, false, 2, {}, false, "does not exist"},
        {"NotAFolder", {"@/Test.ini"}, false, 2, {}, false, "is not a directory"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        Populate(folder, OneTest(MakeQuestions({"Q;A;A"})));
        ASSERT_TRUE(QDir(folder.Path()).mkdir("empty"));
        const QStringList before = Listing(folder.Path());

        QStringList arguments;
        for (const QString& a : c.Arguments)
            arguments << (a == "@" ? folder.Path() : a.startsWith("@/") ? folder.Path() + a.mid(2) : a);
        const CommandRun run = RunCheck(arguments, c.RunInFolder ? folder.Path() : QDir::tempPath());

        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Out.toStdString() << run.Err.toStdString();
        if (c.OutContains)
            EXPECT_TRUE(run.Out.contains(c.Out)) << run.Out.toStdString();
        else
            EXPECT_EQ(run.Out, c.Out);
        if (c.ErrPart.isEmpty())
            EXPECT_EQ(run.Err, QString());
        else
            EXPECT_TRUE(run.Err.contains(c.ErrPart)) << run.Err.toStdString();
        EXPECT_EQ(Listing(folder.Path()), before) << "the command changed the folder";
    }
}

// The command's findings in Czech under a Czech locale and in English under any other, line by
// line for a small folder, with the severities and the summary in each language.
TEST(CheckCommand, SpeaksTheLanguageOfTheLocale)
{
    ProgramFolder folder;
    folder.Write("Test.ini", MakeCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "chybi.txt"}}, 20));
    folder.Write("zemepis.txt",
                 "\xEF\xBB\xBF" + MakeQuestions({"Hlavní město?;Praha;Praha", "Řeka?;;Vltava", OverQuestion + ";A;B"}));
    const QString english =
        "Test.ini:2: warning: Timeout 20 is above the largest value 10: the trainer uses 10\n"
        "Test.ini:11: error: cannot open the file \"chybi.txt\" of test 2 (it does not exist): the trainer shows "
        "\"Nepodařilo se otevřít soubor chybi.txt\"\n"
        "zemepis.txt:1: note: the file starts with a UTF-8 byte-order mark: the trainer skips it\n"
        "zemepis.txt:1: warning: wrong answer 1 repeats the right answer\n"
        "zemepis.txt:2: error: the question has no right answer (field 2 is empty): it never counts as answered "
        "right, so a learning run without a Limit never ends\n"
        "zemepis.txt:3: warning: the question does not fit its box at the default window width: the trainer shows "
        "it with a scroll bar\n"
        "2 errors, 3 warnings, 1 note\n";
    const QString czech =
        "Test.ini:2: varování: Timeout 20 je víc než největší hodnota 10: program použije 10\n"
        "Test.ini:11: chyba: soubor „chybi.txt“ testu 2 nejde otevřít (neexistuje): program ukáže „Nepodařilo se "
        "otevřít soubor chybi.txt“\n"
        "zemepis.txt:1: poznámka: soubor začíná značkou BOM pro UTF-8: program ji přeskočí\n"
        "zemepis.txt:1: varování: chybná odpověď 1 je stejná jako správná odpověď\n"
        "zemepis.txt:2: chyba: otázka nemá správnou odpověď (pole 2 je prázdné): nikdy se nepočítá jako "
        "zodpovězená správně, takže učení bez Limit nikdy neskončí\n"
        "zemepis.txt:3: varování: otázka se při výchozí šířce okna nevejde do svého rámečku: program ji ukáže "
        "s posuvníkem\n"
        "2 chyby, 3 varování, 1 poznámka\n";
    const std::vector<std::pair<Settings, QString>> runs = {
        {{{"LC_ALL", "cs_CZ.UTF-8"}}, czech},
        {{{"LC_ALL", "C"}}, english},
        {{{"LC_ALL", "en_US.UTF-8"}}, english},
    };
    for (const auto& [settings, expected] : runs) {
        SCOPED_TRACE(Str(settings.front().first + "=" + settings.front().second));
        const CommandRun run = RunCheck({folder.Path()}, QDir::tempPath(), settings);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Out.split('\n'), expected.split('\n'));
        EXPECT_EQ(run.Err, QString());
    }
}

// The summary's plural forms: Czech has three (1 chyba, 2 chyby, 5 chyb), English two.
TEST(CheckCommand, SummaryInThePluralFormsOfEachLanguage)
{
    struct Counts {
        int Errors;
        int Warnings;
        int Notes;
        QString English;
        QString Czech;
    };
    const std::vector<Counts> cases = {
        {0, 0, 0, "0 errors, 0 warnings", "0 chyb, 0 varování"},
        {1, 2, 5, "1 error, 2 warnings, 5 notes", "1 chyba, 2 varování, 5 poznámek"},
        {2, 5, 1, "2 errors, 5 warnings, 1 note", "2 chyby, 5 varování, 1 poznámka"},
        {5, 1, 2, "5 errors, 1 warning, 2 notes", "5 chyb, 1 varování, 2 poznámky"},
    };
    for (const Counts& c : cases) {
        SCOPED_TRACE(Str(c.English));
        // One question file per note, each with a byte-order mark; the errors (questions without
        // a right answer) and warnings (a repeated answer) in the first.
        ProgramFolder folder;
        std::vector<CatalogueEntry> tests;
        for (int n = 1; n <= std::max(c.Notes, 1); ++n) {
            const QByteArray file = "q" + QByteArray::number(n) + ".txt";
            tests.push_back({"Test " + QByteArray::number(n), file});
            std::vector<QByteArray> lines{"Otázka;A;B"};
            for (int i = 0; n == 1 && i < c.Errors; ++i)
                lines.push_back("Chyba;;B");
            for (int i = 0; n == 1 && i < c.Warnings; ++i)
                lines.push_back("Varování;A;A");
            folder.Write(QString::fromLatin1(file), (n <= c.Notes ? "\xEF\xBB\xBF" : "") + MakeQuestions(lines));
        }
        folder.Write("Test.ini", MakeCatalogue(tests));
        const CommandRun english = RunCheck({folder.Path()}, QDir::tempPath(), {{"LANG", "en_US.UTF-8"}});
        const CommandRun czech = RunCheck({folder.Path()}, QDir::tempPath(), {{"LANG", "cs_CZ.UTF-8"}});
        ASSERT_TRUE(english.Out.endsWith('\n') && czech.Out.endsWith('\n')) << Str(english.Out + czech.Out);
        EXPECT_EQ(english.Out.chopped(1).section('\n', -1), c.English) << Str(english.Out);
        EXPECT_EQ(czech.Out.chopped(1).section('\n', -1), c.Czech) << Str(czech.Out);
        EXPECT_EQ(english.Out.count('\n'), c.Errors + c.Warnings + c.Notes + 1);
        EXPECT_EQ(czech.Out.count('\n'), c.Errors + c.Warnings + c.Notes + 1);
    }
}

// The language follows LC_ALL, then LC_MESSAGES, then LANG, as Qt reads them from the
// environment: no system locale of that name needs to be installed. The help and a usage error
// show it.
TEST(CheckCommand, LanguageFollowsTheLocaleSettings)
{
    struct LocaleCase {
        const char* Name;
        Settings Locale;
        bool Czech;
    };
    // A name that no system has installed: Qt still reads the language from it.
    const char* const uninstalled = "cs_CZ.UTF-8@quizcheck";
    locale_t probe = ::newlocale(LC_ALL_MASK, uninstalled, static_cast<locale_t>(nullptr));
    if (probe)
        ::freelocale(probe);
    ASSERT_EQ(probe, static_cast<locale_t>(nullptr)) << uninstalled << " is installed here after all";

    const std::vector<LocaleCase> cases = {
        {"LcAllCzech", {{"LC_ALL", "cs_CZ.UTF-8"}}, true},
        {"LangCzech", {{"LANG", "cs_CZ.UTF-8"}}, true},
        {"LangCzechWithoutCodeset", {{"LANG", "cs_CZ"}}, true},
        {"LcMessagesCzechOverLang", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "cs_CZ.UTF-8"}}, true},
        {"CzechLocaleNotInstalled", {{"LC_ALL", uninstalled}}, true},
        {"LcAllCOverCzechLang", {{"LANG", "cs_CZ.UTF-8"}, {"LC_ALL", "C"}}, false},
        {"LcAllEnglishOverCzechMessages", {{"LC_MESSAGES", "cs_CZ.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, false},
        {"SlovakIsNotCzech", {{"LANG", "sk_SK.UTF-8"}}, false},
        {"NoLocaleAtAll", {}, false},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const CommandRun help = RunCheck({"--help"}, QDir::tempPath(), c.Locale);
        EXPECT_EQ(help.ExitCode, 0);
        EXPECT_EQ(help.Out.section('\n', 0, 0),
                  c.Czech ? "Použití: quiz-check [SLOŽKA]" : "Usage: quiz-check [FOLDER]");
        const CommandRun misuse = RunCheck({"--verbose"}, QDir::tempPath(), c.Locale);
        EXPECT_EQ(misuse.ExitCode, 2);
        EXPECT_EQ(misuse.Err, c.Czech ? "quiz-check: neznámý přepínač „--verbose“\nZkuste „quiz-check --help“.\n"
                                      : "quiz-check: unknown option '--verbose'\nTry 'quiz-check --help'.\n");
    }

    // The whole help in Czech, the new check included.
    const CommandRun help = RunCheck({"-h"}, QDir::tempPath(), {{"LC_ALL", "cs_CZ.UTF-8"}});
    EXPECT_TRUE(help.Out.contains("Každé zjištění vypíše jako SOUBOR:ŘÁDEK: chyba|varování|poznámka: POPIS"))
        << Str(help.Out);
    EXPECT_TRUE(help.Out.contains("otázka nebo odpověď, která se při výchozí šířce okna nevejde do svého rámečku"));
    EXPECT_TRUE(help.Out.contains("Návratový kód: 0, když se nenašlo nic než poznámky"));
}

} // namespace
