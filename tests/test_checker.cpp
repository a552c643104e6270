// quiz-check: the findings for small faulty program folders, the sample folder, agreement with
// what the trainer really loads, and the command's exit status, help and read-only behaviour.

#include "Checker.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <cerrno>
#include <sys/stat.h>

using QuizCheck::Finding;
using QuizCheck::Severity;

namespace {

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
                entry += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(file.readAll(),
                                                                                            QCryptographicHash::Sha1)
                                                                     .toHex());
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
                           << (e.Level == E ? "error" : e.Level == W ? "warning" : "note") << ": ..." << e.Phrase.toStdString()
                           << "\nfound:\n"
                           << Describe(found);
    }
    EXPECT_EQ(found.size(), expected.size()) << "found:\n" << Describe(found);
}

// A catalogue with one test "Q" on q.txt, the rest of the folder being the given question text.
std::vector<FileSpec> OneTest(const QByteArray& questions)
{
    return {{"Test.ini", MakeCatalogue({{"Q", "q.txt"}})}, {"q.txt", questions}};
}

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
         {{"Test.ini", "[tests]\r\ntimeout=0\r\nCOUNT=1\r\n[TEST1]\r\ntitle=T\r\nfile=q.txt\r\n"}, {"q.txt", "Q;A;B\r\n"}},
         {{W, "Test.ini", 2, "Timeout 0 is below the smallest value 1: the trainer uses 1"}}},
        {"NumbersInEveryAcceptedForm",
         {{"Test.ini", "\xEF\xBB\xBF[Tests]\r\nTimeout=$A\r\nCount=0x2\r\nLimit= +20 \r\n[Test1]\r\nTitle='A'\r\n"
                       "File=q.txt\r\nRating=-3\r\n[Test2]\r\nTitle=B\r\nFile=q2.txt\r\nRating=x0\r\n"},
          {"q.txt", "Q;A;B\r\n"},
          {"q2.txt", "R;A;B\r\n"}},
         {}},
        {"CountAboveThirty",
         {{"Test.ini", "[Tests]\nCount=31\n[Test1]\nTitle=T\nFile=q.txt\n[Test31]\nFile=q.txt\n"}, {"q.txt", "Q;A;B\r\n"}},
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
         OneTest(MakeQuestions({"Q1;A;;C",             // a gap: C is lost in the correction file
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
                                "Q10;A;B;C;D;E;  ;;"})), // empty fields after the sixth: fine
         {{W, "q.txt", 1, "gap between answers: wrong answer 1 is empty, so wrong answer 2 after it is never "
                          "shuffled and is lost in the correction file, which keeps only the first 2 answers"},
          {W, "q.txt", 2, "wrong answer 3 repeats the right answer"},
          {W, "q.txt", 3, "wrong answer 2 repeats wrong answer 1"},
          {E, "q.txt", 4, "no right answer"},
          {E, "q.txt", 5, "no right answer"},
          {W, "q.txt", 5, "no answers at all"},
          {W, "q.txt", 6, "only the right answer"},
          {W, "q.txt", 7, "2 fields after the sixth are ignored"},
          {W, "q.txt", 8, "the question (field 1) is empty: the trainer skips the line"},
          {W, "q.txt", 10, "wrong answer 2 is empty, so wrong answer 4 after it"}}},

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
        {"LfLineEndsAreLines",
         OneTest("Q1;A;B\nQ2;A;B\nQ3;;B\n"),
         {{E, "q.txt", 3, "no right answer"}}},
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
        {"CrOnlyLineEndsCountAsLines",
         OneTest("Q1;A;B\rQ2;A;B\r\rQ3;;B\r"),
         {{E, "q.txt", 4, "no right answer"}}},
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

class CheckerCase : public ::testing::TestWithParam<Case> {};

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

TEST(Checker, SampleFolderHasNothingToReport)
{
    const QString examples = QStringLiteral(QUIZ_EXAMPLES_DIR);
    const QStringList before = Listing(examples);
    ASSERT_FALSE(before.filter(QStringLiteral("Test.ini")).isEmpty()) << "no sample catalogue in " << examples.toStdString();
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

// ---- the command ----

struct CommandRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs quiz-check without any display: it must not need one.
CommandRun RunCheck(const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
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
    QString Out;           // the whole standard output, or (with OutContains) a part of it
    bool OutContains;
    QString ErrPart;       // a part of standard error; empty = nothing on it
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
        {"EmptyFolder", {"@/empty"}, false, 1,
         "Test.ini: error: the catalogue Test.ini is missing: the trainer lists no tests\n1 error, 0 warnings\n",
         false, {}},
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

} // namespace
