// SPDX-License-Identifier: MIT
// quiz-convert: sample banks of every format (tests/data/convert/) into fresh program folders,
// with the questions, tests and reports they must give; the folders pass quiz-check and load
// in the trainer; every produced question file goes out to each format and comes back the
// same; an existing catalogue keeps what it has; nothing is written on any failure; the
// readers' rules case by case; the command line.

#include "Checker.h"
#include "Converter.h"
#include "ConvertHelpers.h"
#include "TestSupport.h"

#include "Formats.h"
#include "QuestionFileFormat.h"
#include "TextCleanup.h"
#include "Application.h"
#include "IniFiles.h"
#include "TextCodec.h"
#include "TextFiles.h"
#include "uQuestions.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using Formats::TBank;
using Formats::TFormat;
using QuizConvert::TOptions;
using QuizConvert::TRun;

namespace {

using namespace ConvertTests;

// The round-trip tests and the standard-output test loop over this list, so a format that can be
// both written and read is covered there only once it stands here.
const TFormat AllFormats[] = {TFormat::Gift, TFormat::MoodleXml, TFormat::Aiken, TFormat::Csv, TFormat::Qti};

// GoogleTest takes ownership of the environment and deletes it itself, so nothing here may free
// it. The initialiser at namespace scope registers it before main can start the tests; the pointer
// is kept only because a declaration is needed to make the call.
const auto* const englishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

// The question lines of a file read back as the converter's export reads them.
TBank ReadQuestionFileBank(const QByteArray& bytes)
{
    // A question file holds lines and no title, so the bank gets a neutral one.
    // ComeBackUnchangedThroughEveryFormat overwrites the test's title with the one from the
    // catalogue before it exports the bank.
    TBank bank(QStringLiteral("T"));
    TTextReader reader;
    reader.OpenBytes(bytes);
    Formats::ReadQuestionFile(reader, bank);
    return bank;
}

// ---- Sample banks ---------------------------------------------------------------------------

struct ExpectedTest {
    // An ampersand is doubled in this form, as in "Novověk && dnešek". The round-trip test passes
    // the value through ShownTitle before it compares it with a title read back from an export,
    // where the ampersand is single.
    QByteArray Title; // as the catalogue has it
    QString File;
    // One entry per question, without its line end: the text, then the right answer, then the
    // wrong ones. The Lines helper turns the entries into the bytes that the whole file is
    // compared with.
    std::vector<QByteArray> Lines;
};

// One row of the parameterised suite. The order of Tests matters: entry 0 is compared with section
// [Test1], entry 1 with [Test2], and the number of entries must equal the catalogue's Count.
struct Sample {
    const char* Name;
    QString Input;
    std::vector<ExpectedTest> Tests;
    // Each entry is searched for as a part of the joined report, so it may start at the line
    // number and stop before the quoted question. Lines that are not listed here do not fail this
    // check; skipped questions are caught by the count in Skipped.
    std::vector<QString> Report; // report lines that must be there (without the input's path)
    // The exact number of ": skipped: " lines, whether listed in Report or not. It also decides
    // the expected exit status: above 0 means 1. The GIFT row lists ten report lines, of which one
    // is a warning and nine are skips, so its value is 9.
    int Skipped;
};

// The table is built on the first call, as a local static, so its use by INSTANTIATE_TEST_SUITE_P
// does not depend on the order in which objects at namespace scope are initialised. Line numbers
// in the expected reports are those of the files in the data folder: inserting a line into a
// sample file shifts them.
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"GIFT with categories, names, comments, escapes, HTML, missing word, true/false, weights",
         QStringLiteral("zemepis.gift"),
         {{"zemepis",
           QStringLiteral("zemepis.txt"),
           {"Jaké je hlavní město České republiky?;Praha;Brno;Ostrava;Plzeň"}},
          {"Řeky",
           QStringLiteral("reky.txt"),
           {"Která řeka protéká Prahou?;Vltava;Labe;Morava & Dyje",
            "Vltava se vlévá do _____ u Mělníka.;Labe;Dunaje;Odry", "Labe pramení v Krkonoších.;Pravda;Nepravda",
            "Morava se vlévá do Labe.;Nepravda;Pravda", "Nejdelší řeka Česka je _____.;Vltava;Labe;Morava;Dyje",
            "Kolik je přehrad na Vltavě?;9;5;12",
            "Co znamená znak = v rovnici {a = b}?;rovnost;nerovnost;přiřazení: nic jiného",
            "Který znak odděluje pole, a který řádky?;středník, konec řádku;čárka;tečka"}}},
         {QStringLiteral(":35: warning: \";\" replaced by \",\""),
          QStringLiteral(":38: skipped: a numerical question: \"Kolik kilometrů měří Vltava?\""),
          QStringLiteral(":40: skipped: a short-answer question"), QStringLiteral(":42: skipped: a matching question"),
          QStringLiteral(":44: skipped: an essay question"),
          QStringLiteral(":46: skipped: more than one right answer: \"Které řeky tečou Prahou?\""),
          QStringLiteral(":48: skipped: answers worth part of the points"),
          QStringLiteral(":50: skipped: text without answers"),
          QStringLiteral(":52: skipped: 6 answers, more than the trainer's 5"),
          QStringLiteral(":54: skipped: a short-answer question")},
         9},
        {"Moodle XML as exported, with categories, CDATA, HTML, entities and other types",
         QStringLiteral("moodle.xml"),
         {{"Středověk",
           QStringLiteral("stredovek.txt"),
           {"Kdy byl Karel IV. korunován císařem?;1355;1346;1378",
            "Karlova univerzita byla založena v roce 1348.;Pravda;Nepravda"}},
          {"Novověk && dnešek",
           QStringLiteral("novovek-dnesek.txt"),
           {"Ve kterém roce byla bitva na Bílé hoře?;1620;1618;1648"}}},
         {QStringLiteral(":99: skipped: a question with several right answers to choose (<single>false</single>)"),
          QStringLiteral(":132: skipped: the question needs a picture or file (\"tgm.jpg\")"),
          QStringLiteral(":144: skipped: a short-answer question"),
          QStringLiteral(":150: skipped: a numerical question"), QStringLiteral(":156: skipped: an essay question"),
          QStringLiteral(":161: skipped: a matching question"), QStringLiteral(":167: skipped: text without answers"),
          QStringLiteral(":172: skipped: more than one right answer")},
         8},
        {"Aiken with A. and A), without blank lines, missing and wrong ANSWER lines",
         QStringLiteral("chemie.txt"),
         {{"chemie",
           QStringLiteral("chemie.txt"),
           {"Jaká je chemická značka zlata?;Au;Ag;Zn;Fe", "Kolik protonů má atom uhlíku?;6;12;14",
            "Který plyn tvoří většinu vzduchu?;Dusík;Kyslík;Oxid uhličitý",
            "Voda má vzorec H2O, peroxid vodíku?;H2O2;HO",
            "A. Text, který vypadá jako možnost, je první řádek otázky;správně;špatně"}}},
         {QStringLiteral(":19: warning: \";\" replaced by \",\""),
          QStringLiteral(":24: skipped: no ANSWER line after the options: \"Otázka bez řádku ANSWER\""),
          QStringLiteral(":28: skipped: the line \"ANSWER: C\" names no single option"),
          QStringLiteral(":33: skipped: the line \"ANSWER: A, B\" names no single option")},
         3},
        {"CSV from Excel: semicolons, Windows-1250, CRLF, quotes, line breaks in a cell, header",
         QStringLiteral("excel.csv"),
         {{"excel",
           QStringLiteral("excel.txt"),
           {"Kolik je 1,5 + 1,5?;3;2,5;3,5", "Co znamená \"Dobrý den\"?;pozdrav;rozloučení, sbohem;otázka",
            "Otázka na dva řádky;ano;ne", "Žluťoučký kůň úpěl;ďábelské ódy;ábelské"}}},
         {QStringLiteral(":3: warning: \";\" replaced by \",\""), QStringLiteral(":6: skipped: no wrong answer"),
          QStringLiteral(":7: skipped: no question text: \"bez otázky\""),
          QStringLiteral(":8: skipped: 6 answers, more than the trainer's 5")},
         3},
        {"CSV from LibreOffice: commas, UTF-8, LF, an English header",
         QStringLiteral("libreoffice.csv"),
         {{"libreoffice",
           QStringLiteral("libreoffice.txt"),
           {"What is 2 + 2?;4;3;5", "Capital of France, please;Paris;Lyon;Nice", "Question with, semicolon;yes;no"}}},
         {QStringLiteral(":4: warning: \";\" replaced by \",\"")},
         0},
        {"TSV with a lower-case header",
         QStringLiteral("tabulka.tsv"),
         {{"tabulka", QStringLiteral("tabulka.txt"), {"Hlavní město Slovenska?;Bratislava;Košice;Nitra"}}},
         {QStringLiteral(":3: skipped: no question text")},
         1},
    };
    return samples;
}

// The fixture adds nothing of its own; it ties the parameter type to the suite so that both TEST_P
// bodies below run once for each sample.
class SampleBanks : public ::testing::TestWithParam<Sample> { };

// The checks go from the outside in: exit status, catalogue, question files, report, and at last
// the checker's opinion of the folder. A fresh folder per sample means that the new tests are
// numbered from 1 and the file names need no number to be free.
TEST_P(SampleBanks, GiveTheQuestionsAndTestsAndReportTheRest)
{
    const Sample& sample = GetParam();
    ProgramFolder folder;
    const TRun run = Convert(folder, {sample.Input});
    // A left-out question gives 1, while a mere warning does not count: the LibreOffice sample has
    // a replaced semicolon and still ends with 0. Status 2 belongs to runs that write nothing.
    EXPECT_EQ(run.ExitCode, sample.Skipped > 0 ? 1 : 0) << Describe(run);
    EXPECT_TRUE(run.Error.isEmpty()) << Describe(run);

    const TIniFile catalogue(folder.Path() + QStringLiteral("Test.ini"));
    // This has to stop the test on a mismatch, because the loop below reads one section for each
    // expected test and would otherwise compare sections that are not there.
    ASSERT_EQ(ReadCatalogueNumber(catalogue, CountSetting), static_cast<int>(sample.Tests.size())) << Describe(run);
    for (std::size_t i = 0; i < sample.Tests.size(); ++i) {
        const ExpectedTest& want = sample.Tests[i];
        const TTest test = ReadCatalogueTest(catalogue, static_cast<int>(i) + 1);
        EXPECT_EQ(Printable(test.Title), Printable(want.Title));
        EXPECT_EQ(test.FileName, want.File.toUtf8());
        EXPECT_EQ(test.Rating, 1);
        // The whole file is compared, so a surplus question, a changed order or a wrong line end
        // fails here as well as a wrong text.
        EXPECT_EQ(Printable(folder.Read(want.File)), Printable(Lines(want.Lines))) << Str(want.File);
    }
    const QString report = run.Report.join(QLatin1Char('\n'));
    for (const QString& line : sample.Report)
        EXPECT_TRUE(report.contains(line)) << "missing: " << Str(line) << "\n" << Describe(run);
    // The loop above only proves that the listed lines are present. Counting the marker finds a
    // question that was skipped although the sample does not expect it.
    EXPECT_EQ(run.Report.filter(QStringLiteral(": skipped: ")).size(), sample.Skipped) << Describe(run);
    // The sums are the last line of the report, for the GIFT sample one that ends in "9 skipped".
    EXPECT_TRUE(run.Report.last().endsWith(QStringLiteral("%1 skipped").arg(sample.Skipped))) << Describe(run);

    // The folder passes the checker without an error.
    for (const QuizCheck::Finding& finding : QuizCheck::CheckFolder(folder.Path()))
        EXPECT_NE(finding.Level, QuizCheck::Severity::Error) << Str(QuizCheck::FormatFinding(finding));
}

// Every question file goes out to each format and comes back as the same lines, and the
// formats with categories keep the test's title.
TEST_P(SampleBanks, ComeBackUnchangedThroughEveryFormat)
{
    // The path is sample file, converter, question file on disk, bank, exported bytes, second
    // bank. Starting from the file on disk rather than from the sample brings the question-file
    // reader into the round trip, and the expected lines are the same ones the first test uses.
    const Sample& sample = GetParam();
    ProgramFolder folder;
    Convert(folder, {sample.Input});
    for (const ExpectedTest& want : sample.Tests) {
        TBank original = ReadQuestionFileBank(folder.Read(want.File));
        // Tests()[0] is indexed on the next line, so the bank must be known to hold a test before
        // the body goes on.
        ASSERT_EQ(original.Tests().size(), 1u);
        original.Tests()[0].Title = QuizConvert::ShownTitle(QString::fromUtf8(want.Title));
        for (const TFormat format : AllFormats) {
            const QByteArray exported = Formats::WriteBank(format, original.Tests());
            // The title differs from those the samples expect, so a matching title further down
            // can only have come out of the exported bytes and not from the bank's own default.
            TBank back(QStringLiteral("default"));
            Formats::ReadBank(format, exported, back);
            ASSERT_EQ(back.Tests().size(), 1u) << Str(Formats::FormatName(format)) << "\n" << Printable(exported);
            EXPECT_EQ(Printable(back.Tests()[0].Lines), Printable(Lines(want.Lines)))
                << Str(Formats::FormatName(format));
            EXPECT_TRUE(back.Issues().empty()) << Str(Formats::FormatName(format));
            // Aiken and CSV have no place for a category, so a title is lost on the way through
            // them and only the lines are compared. The other three must bring it back.
            if (format == TFormat::Gift || format == TFormat::MoodleXml || format == TFormat::Qti)
                EXPECT_EQ(Str(back.Tests()[0].Title), Str(QuizConvert::ShownTitle(QString::fromUtf8(want.Title))));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Convert, SampleBanks, ::testing::ValuesIn(Samples()), NameOfCase());

// The trainer's own loader reads what the converter wrote: the same questions, right answer first.
TEST_F(WindowTest, ConvertedFolderLoadsInTheTrainer)
{
    // Status 1 is right here, since both banks contain questions that are skipped. The order of
    // the inputs fixes the numbering: zemepis.gift fills tests 1 and 2, and excel.csv becomes test
    // 3.
    ASSERT_EQ(Convert(Folder, {QStringLiteral("zemepis.gift"), QStringLiteral("excel.csv")}).ExitCode, 1);
    TFormMain& form = Open();
    TFormMainTest::LoadTest(form, 3);
    ASSERT_EQ(TFormMainTest::QuestionCount(form), 4);
    // Questions and answers are counted from 1 in the trainer, so index 2 is the second line of
    // excel.txt, and Answers[1] is the right answer because the question file puts it first.
    const TQuestion& q = TFormMainTest::Question(form, 2);
    EXPECT_EQ(Str(ToDisplay(q.Text)), "Co znamená \"Dobrý den\"?");
    EXPECT_EQ(q.AnswerCount, 3);
    EXPECT_EQ(Str(ToDisplay(q.Answers[1])), "pozdrav");
    EXPECT_EQ(Str(ToDisplay(q.Answers[2])), "rozloučení, sbohem");
    TFormMainTest::LoadTest(form, 0); // Vše
    // Choosing entry 0 loads the questions of all three tests together: 1 from zemepis.txt, 8 from
    // reky.txt and 4 from excel.txt, 13 in sum.
    EXPECT_EQ(TFormMainTest::QuestionCount(form), 1 + 8 + 4);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// ---- An existing catalogue --------------------------------------------------------------

QByteArray Utf16Le(const QByteArray& utf8)
{
    // Without WriteBom the encoder puts out the bare code units. The flag puts the bytes FF FE in
    // front, so the files built with this function begin with the mark that tells their encoding.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Before and After are the complete bytes of Test.ini, so a row checks the lines that must stay
// untouched together with the ones that are added.
struct CatalogueCase {
    const char* Name;
    QByteArray Before;
    QByteArray After;
    bool Windows1250 = false;
};

// Each row runs the same one-question bank against a different catalogue. What the rows pin down
// is that the file is edited in place: comments, blank lines, unknown order and the kind of line
// end survive, and new sections go to the end.
TEST(ConvertCatalogue, KeepsWhatItHasAndAddsTheNewTests)
{
    const QByteArray bank = "Otázka?;ano;ne\r\n";
    // In the first row "$1" is a hexadecimal 1, so the new test is number 2: the line's indent and
    // key stay, what follows "=" becomes 2, and the added section ends its lines in LF like the
    // rest. In the second row there is no [Tests], so counting starts at 0 and the new section is
    // [Test1] although [Test9] exists.
    const std::vector<CatalogueCase> cases = {
        {"comments, order, LF line ends and a hex Count stay; Count is raised in place",
         "; Můj katalog\n[Test1]\nTitle=Zeměpis\nFile=z.txt\n\n[Tests]\nTimeout=3\n  Count = $1\nLimit=0\n; konec\n",
         "; Můj katalog\n[Test1]\nTitle=Zeměpis\nFile=z.txt\n\n[Tests]\nTimeout=3\n  Count =2\nLimit=0\n; konec\n"
         "[Test2]\nTitle=Fyzika && chemie\nFile=fyzika-chemie.txt\nRating=1\n"},
        {"a catalogue without [Tests] gets it, and a last line without its end gets one", "[Test9]\r\nTitle=old",
         "[Test9]\r\nTitle=old\r\n[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Fyzika && chemie\r\n"
         "File=fyzika-chemie.txt\r\nRating=1\r\n"},
        {"a Windows-1250 catalogue gets its new title in Windows-1250",
         "[Tests]\r\nCount=0\r\n; \xE8\x65sk\xFD katalog\r\n",
         "[Tests]\r\nCount=1\r\n; \xE8\x65sk\xFD katalog\r\n"
         "[Test1]\r\nTitle=Fyzika && chemie\r\nFile=fyzika-chemie.txt\r\nRating=1\r\n"},
        {"a missing Count is put under [Tests]", "[Tests]\r\nTimeout=2\r\n",
         "[Tests]\r\nCount=1\r\nTimeout=2\r\n[Test1]\r\nTitle=Fyzika && "
         "chemie\r\nFile=fyzika-chemie.txt\r\nRating=1\r\n"},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(QStringLiteral("Test.ini"), c.Before);
        folder.Write(QStringLiteral("fyzika.csv"), bank);
        TOptions options;
        // The single ampersand exercises two rules at once: it is doubled in the catalogue's
        // Title, and it vanishes from the file name, which becomes fyzika-chemie.txt.
        options.Title = QStringLiteral("Fyzika & chemie");
        // The full path is needed because the bank lies in the temporary folder. A bare name, as
        // other tests pass, refers to the test data folder.
        const TRun run = Convert(folder, {folder.Path() + QStringLiteral("fyzika.csv")}, options);
        EXPECT_EQ(run.ExitCode, 0) << Describe(run);
        EXPECT_EQ(Printable(folder.Read(QStringLiteral("Test.ini"))), Printable(c.After));
    }
}

TEST(ConvertCatalogue, AUtf16CatalogueStaysUtf16AndReadsTheNewTest)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("Test.ini"),
                 Utf16Le("[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Čeština\r\nFile=c.txt\r\n"));
    TOptions options;
    // A negative rating is a legal value and has to come out with its sign, both in the bytes and
    // when the catalogue is read again below.
    options.Rating = -2;
    const TRun run = Convert(folder, {QStringLiteral("chemie.txt")}, options);
    ASSERT_EQ(run.ExitCode, 1) << Describe(run);
    const QByteArray after = folder.Read(QStringLiteral("Test.ini"));
    // The expected value is encoded in one go, with a single mark at the start. New lines added in
    // another encoding, or with a second mark in the middle of the file, would not match it.
    EXPECT_EQ(Printable(after), Printable(Utf16Le("[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=Čeština\r\nFile=c.txt\r\n"
                                                  "[Test2]\r\nTitle=chemie\r\nFile=chemie.txt\r\nRating=-2\r\n")));
    // The bytes alone do not show that the file is still usable, so the new section is also read
    // through TIniFile, the way the other tests read a catalogue.
    const TTest test = ReadCatalogueTest(TIniFile(folder.Path() + QStringLiteral("Test.ini")), 2);
    EXPECT_EQ(test.Rating, -2);
    EXPECT_EQ(test.FileName, "chemie.txt");
}

// Whatever stops a conversion leaves the folder exactly as it was.
TEST(ConvertCatalogue, NothingIsWrittenWhenItCannotBeDoneWhole)
{
    // Error is a part of the expected message, and Windows1250 asks for question files in that
    // encoding. A null Catalogue means that the folder has no Test.ini when the run starts.
    struct Case {
        const char* Name;
        QByteArray Catalogue;
        QString Input;
        bool Windows1250;
        QString Error;
    };
    QByteArray thirty = "[Tests]\r\nCount=29\r\n";
    // The first row sits right at the limit: 29 tests and the 2 of moodle.xml make 31, one above
    // 30, so neither is added. In the second row Count is 1, so the new test would be number 2,
    // but an unread [Test2] stands there already and the run has to refuse rather than write a
    // second section of that name.
    const std::vector<Case> cases = {
        {"two more tests than 30 take", thirty, QStringLiteral("moodle.xml"), false,
         QStringLiteral("Test.ini has 29 tests, and 2 more would pass the trainer's 30: nothing was written")},
        {"a section that Count leaves unread stands where the new test goes",
         "[Tests]\r\nCount=1\r\n[Test1]\r\nFile=a.txt\r\n[Test2]\r\nFile=old.txt\r\n", QStringLiteral("chemie.txt"),
         false, QStringLiteral("already has a section [Test2]")},
        {"a character Windows-1250 cannot hold", QByteArray(), QStringLiteral("greek.gift"), true,
         QStringLiteral(
             "the question \"Které písmeno je α?\" has the character \"α\" (U+03B1), which Windows-1250 cannot hold")},
        {"no question at all", QByteArray(), QStringLiteral("empty.csv"), false,
         QStringLiteral("no question to convert: nothing was written")},
        {"an input that does not exist", QByteArray(), QStringLiteral("/nonexistent/bank.gift"), false,
         QStringLiteral("no question to convert")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        // The test is isNull and not isEmpty: only a null array means that there is no catalogue,
        // while an empty one would still be written as an empty file.
        if (!c.Catalogue.isNull())
            folder.Write(QStringLiteral("Test.ini"), c.Catalogue);
        // Both banks are put into the folder in each case, whichever input the case names. The
        // first question alone stops the run for Windows-1250, since the encoding has no α, and
        // the message names that character and the question it is in.
        folder.Write(QStringLiteral("greek.gift"), "Které písmeno je α? {=alfa ~beta}\n\nŘecké β {=beta ~alfa}\n");
        folder.Write(QStringLiteral("empty.csv"), "Otázka;Správná\r\n;\r\n");
        // The snapshot comes after the test's own files are written and before the run, so that
        // whatever differs later was made by the converter.
        const QStringList before = FolderEntries(folder);
        const QByteArray catalogue = folder.Read(QStringLiteral("Test.ini"));
        TOptions options;
        options.Windows1250 = c.Windows1250;
        // Three kinds of input are told apart. "/nonexistent/bank.gift" starts with a slash and
        // stays as it is; "moodle.xml" exists in the data folder and is passed as a bare name;
        // "greek.gift" exists only in the temporary folder and gets that path in front.
        const QString input = c.Input.contains(QLatin1Char('/')) || !QFile::exists(DataDir + c.Input)
                                  ? (c.Input.startsWith(QLatin1Char('/')) ? c.Input : folder.Path() + c.Input)
                                  : c.Input;
        const TRun run = Convert(folder, {input}, options);
        EXPECT_EQ(run.ExitCode, 2) << Describe(run);
        EXPECT_TRUE(run.Error.contains(c.Error)) << Describe(run);
        EXPECT_EQ(FolderEntries(folder), before);
        EXPECT_EQ(folder.Read(QStringLiteral("Test.ini")), catalogue);
    }
}

TEST(ConvertCatalogue, AWriteFailureTakesBackTheFilesAlreadyWritten)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("Test.ini"), "[Tests]\r\nCount=0\r\n");
    const QStringList before = FolderEntries(folder);
    // The arithmetic behind the limit: the first file takes 120 of the 150 bytes, which leaves 30,
    // and the second one needs 60. Changing the questions of moodle.xml changes these sizes, and
    // the limit has to stay between the first file's size and the sum of both.
    InjectedFaults faults;
    // The first question file (stredovek.txt, 120 bytes) is written; the second one fails.
    faults.FailWriteAfter(150, ENOSPC);
    const TRun run = Convert(folder, {QStringLiteral("moodle.xml")});
    // The fault has to be lifted before the checks, so that nothing the test does afterwards runs
    // into it.
    faults.Reset();
    EXPECT_EQ(run.ExitCode, 2) << Describe(run);
    EXPECT_TRUE(run.Error.startsWith(QStringLiteral("cannot write ")) &&
                run.Error.contains(QStringLiteral("novovek-dnesek.txt")))
        << Describe(run);
    // The first question file was already complete when the second one failed, so an unchanged
    // listing proves that it was removed again.
    EXPECT_EQ(FolderEntries(folder), before);
    EXPECT_EQ(folder.Read(QStringLiteral("Test.ini")), "[Tests]\r\nCount=0\r\n");
}

// The catalogue is read before anything is written: one that cannot be read, or a Windows-1250
// one that cannot hold a new title, stops the run with the folder as it was.
TEST(ConvertCatalogue, ACatalogueThatCannotBeReadOrCannotHoldATitleStopsTheRun)
{
    struct Case {
        const char* Name;
        QByteArray Catalogue; // null: Test.ini is a folder
        QString Error;        // %1: the folder
    };
    // The first message stops at the opening bracket, because the reason that follows is the
    // system's. The other is a full sentence; the ending that both share is checked separately
    // below.
    const std::vector<Case> cases = {
        {"Test.ini is a folder", QByteArray(), QStringLiteral("cannot read %1Test.ini (")},
        {"a Windows-1250 catalogue and a title it cannot hold", "[Tests]\r\nCount=0\r\n; \xE8\x65sk\xFD katalog\r\n",
         QStringLiteral("the title \"Řecké α\" has the character \"α\" (U+03B1), which the Windows-1250 catalogue "
                        "cannot hold: nothing was written")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        // A directory under the catalogue's name cannot be read as a file by anyone, even root,
        // whom a missing read permission would not stop.
        if (c.Catalogue.isNull())
            ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("Test.ini")));
        else
            folder.Write(QStringLiteral("Test.ini"), c.Catalogue);
        // The category becomes the test's title, and α is only there: the question itself would
        // fit. The question file would be UTF-8 and could hold the letter, so it is the encoding
        // of the existing catalogue that stops the run.
        folder.Write(QStringLiteral("greek.gift"), "$CATEGORY: Řecké α\n\nOtázka? {=ano ~ne}\n");
        const QStringList before = FolderEntries(folder);
        const TRun run = Convert(folder, {folder.Path() + QStringLiteral("greek.gift")});
        EXPECT_EQ(run.ExitCode, 2) << Describe(run);
        // arg() is called only where the text has a %1, since Qt prints a warning when there is no
        // place marker to fill.
        EXPECT_TRUE(run.Error.startsWith(c.Error.contains(QStringLiteral("%1")) ? c.Error.arg(folder.Path()) : c.Error))
            << Describe(run);
        EXPECT_TRUE(run.Error.endsWith(QStringLiteral(": nothing was written"))) << Describe(run);
        EXPECT_EQ(FolderEntries(folder), before);
        if (!c.Catalogue.isNull())
            EXPECT_EQ(folder.Read(QStringLiteral("Test.ini")), c.Catalogue);
    }
}

// ---- Names, encodings, options -----------------------------------------------------------

TEST(ConvertFiles, NamesComeFromTitlesAndNeverReplaceAFile)
{
    // Letters lose their accents and case, each run of other characters becomes one hyphen, and
    // none is left at the ends: "  Fyzika & chemie (2. díl) " gives "fyzika-chemie-2-dil". Letters
    // without a plain base, such as Œ, drop out, and where nothing is left, as with the Greek
    // title, the name is "test".
    const std::vector<std::pair<QString, QByteArray>> names = {
        {QStringLiteral("Zeměpis České republiky"), "zemepis-ceske-republiky.txt"},
        {QStringLiteral("  Fyzika & chemie (2. díl) "), "fyzika-chemie-2-dil.txt"},
        {QStringLiteral("Ελληνικά"), "test.txt"},
        {QStringLiteral("Ärger über Œuvre"), "arger-uber-uvre.txt"},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(QuizConvert::FileNameForTitle(title), name) << Str(title);

    // Each candidate name is blocked in a different way: chemie.txt exists, chemie-2.txt exists in
    // capitals, and chemie-3.txt is only named by the catalogue, with no such file on disk. The
    // first free name is therefore chemie-4.txt.
    ProgramFolder folder;
    folder.Write(QStringLiteral("chemie.txt"), "keep me");
    folder.Write(QStringLiteral("CHEMIE-2.TXT"), "keep me too");
    folder.Write(QStringLiteral("Test.ini"), "[Tests]\r\nCount=1\r\n[Test1]\r\nFile=chemie-3.txt\r\n");
    const TRun run = Convert(folder, {QStringLiteral("chemie.txt")});
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    EXPECT_EQ(folder.Read(QStringLiteral("chemie.txt")), "keep me");
    EXPECT_EQ(folder.Read(QStringLiteral("CHEMIE-2.TXT")), "keep me too");
    EXPECT_TRUE(folder.Read(QStringLiteral("chemie-4.txt")).startsWith("Jaká je chemická značka zlata?;Au"));
}

TEST(ConvertFiles, Windows1250QuestionFilesAndRating)
{
    ProgramFolder folder;
    TOptions options;
    options.Windows1250 = true;
    options.Rating = 3;
    options.Title = QStringLiteral("Kyselé");
    const TRun run = Convert(folder, {QStringLiteral("excel.csv")}, options);
    ASSERT_EQ(run.ExitCode, 1) << Describe(run);
    // The file ends in a line end, so splitting at LF leaves an empty last piece, and the piece
    // before it is the last question with its CR still on. In the expected bytes the letters "b"
    // and "e" after an escape are escaped too, because a hexadecimal escape in C++ would swallow
    // them as further digits.
    EXPECT_EQ(
        Printable(folder.Read(QStringLiteral("kysele.txt")).split('\n').last(2).first()),
        Printable(
            "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl;\xEF\xE1\x62\x65lsk\xE9 \xF3\x64y;\xE1\x62\x65lsk\xE9\r"));
    // A catalogue made by this run takes the encoding chosen for the question files: the é of the
    // title is the single byte E9.
    EXPECT_EQ(Printable(folder.Read(QStringLiteral("Test.ini"))),
              Printable("[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Kysel\xE9\r\nFile=kysele.txt\r\nRating=3\r\n"));
}

// The format from the content where the name does not tell, in any of the encodings read.
TEST(ConvertFiles, FormatFromContentInEveryEncoding)
{
    // Lines is what the one resulting question file must hold, in UTF-8 whatever the input's
    // encoding. An empty value means that the format cannot be recognised and the run ends with
    // status 2.
    struct Case {
        const char* Name;
        QString File;
        QByteArray Bytes;
        QByteArray Lines; // of the one test written; empty: nothing converted
    };
    // The extensions .txt and .dat do not settle the format, so the ANSWER line, the braces, the
    // separators or the root element have to. In the XML row the answer "false" carries the
    // fraction 100, so "Nepravda" comes first in the result.
    const std::vector<Case> cases = {
        {"Aiken in UTF-16 with its mark", QStringLiteral("a.txt"), Utf16Le("Čí?\r\nA. má\r\nB. ne\r\nANSWER: A\r\n"),
         "Čí?;má;ne\r\n"},
        {"GIFT with a UTF-8 mark", QStringLiteral("b.txt"), "\xEF\xBB\xBF// x\nQ {=r ~w}\n", "Q;r;w\r\n"},
        {"CSV in Windows-1250 under another extension", QStringLiteral("c.dat"), "\xE8\x61j;ano;ne\r\n",
         "čaj;ano;ne\r\n"},
        {"XML without a declaration", QStringLiteral("d.txt"),
         "<quiz><question type=\"truefalse\"><questiontext><text>Q</text></questiontext><answer fraction=\"0\">"
         "<text>true</text></answer><answer fraction=\"100\"><text>false</text></answer></question></quiz>",
         "Q;Nepravda;Pravda\r\n"},
        {"plain prose", QStringLiteral("e.txt"), "Just a sentence.\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(c.File, c.Bytes);
        const TRun run = Convert(folder, {folder.Path() + c.File});
        if (c.Lines.isEmpty()) {
            EXPECT_EQ(run.ExitCode, 2) << Describe(run);
            EXPECT_TRUE(run.Report.join(QLatin1Char('\n')).contains(QStringLiteral("the format is not known")))
                << Describe(run);
            // Such a run writes no catalogue, so there is no test entry to read in the lines
            // below.
            continue;
        }
        EXPECT_EQ(run.ExitCode, 0) << Describe(run);
        // The file name is taken from the catalogue and not assumed: for the .txt inputs the name
        // that the title gives is already taken by the input itself in the same folder, and the
        // output gets another one.
        const TTest test = ReadCatalogueTest(TIniFile(folder.Path() + QStringLiteral("Test.ini")), 1);
        EXPECT_EQ(Printable(folder.Read(QString::fromUtf8(test.FileName))), Printable(c.Lines));
    }
}

// An input that cannot be read is reported and the others are converted, with exit status 1;
// the report lists the inputs read with their tests, then the inputs not read, then the sums.
TEST(ConvertFiles, AnInputThatCannotBeReadLeavesTheOthersConverted)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("prose.txt"), "Just a sentence.\n");
    const QString missing = folder.Path() + QStringLiteral("missing.gift");
    const QString prose = folder.Path() + QStringLiteral("prose.txt");
    // The readable bank comes first, then a file that is missing, then one whose format cannot be
    // told. The two failures take different paths through the converter, and neither may stop the
    // first bank from being written.
    const TRun run = Convert(folder, {QStringLiteral("libreoffice.csv"), missing, prose});
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    EXPECT_TRUE(run.Error.isEmpty()) << Describe(run);
    const QString input = DataDir + QStringLiteral("libreoffice.csv");
    // The full report in order. The warning about the semicolon belongs to the first input but
    // stands after the errors of the other two, because details of questions follow the list of
    // inputs.
    const QStringList expected = {
        input + QStringLiteral(": 3 questions"),
        QStringLiteral("  [Test1] \"libreoffice\" -> libreoffice.txt: 3 questions"),
        missing + QStringLiteral(": error: cannot open the file (No such file or directory)"),
        prose + QStringLiteral(": error: the format is not known from the name or the content; name it with --from"),
        input + QStringLiteral(":4: warning: \";\" replaced by \",\" (the question file's separator cannot be part of "
                               "a text): \"Question with, semicolon\""),
        folder.Path() + QStringLiteral("Test.ini: 1 test added"),
        QStringLiteral("3 questions written, 0 skipped"),
    };
    // The lists are joined and compared as one text, so an extra line or a changed order fails
    // too, which the searches for single lines in other tests would not notice.
    EXPECT_EQ(Str(run.Report.join(QLatin1Char('\n'))), Str(expected.join(QLatin1Char('\n'))));
    EXPECT_EQ(ReadCatalogueNumber(TIniFile(folder.Path() + QStringLiteral("Test.ini")), CountSetting), 1);
}

// The trainer loads the first MaxQuestions questions of a test: a longer test is written whole,
// with a warning.
TEST(ConvertFiles, ATestLongerThanTheTrainerLoadsIsWrittenWithAWarning)
{
    const QString warning = QStringLiteral("  warning: the trainer loads only the first %1 questions of a test");
    // The two sides of the limit: exactly MaxQuestions must pass without a warning, and one more
    // must bring it.
    for (const int count : {MaxQuestions, MaxQuestions + 1}) {
        SCOPED_TRACE(count);
        ProgramFolder folder;
        QByteArray bank;
        for (int i = 1; i <= count; ++i)
            bank += "Otázka " + QByteArray::number(i) + "? {=ano ~ne}\n\n";
        folder.Write(QStringLiteral("many.gift"), bank);
        const TRun run = Convert(folder, {folder.Path() + QStringLiteral("many.gift")});
        EXPECT_EQ(run.ExitCode, 0) << Describe(run);
        // The position of the test's own line is needed because the warning is expected directly
        // below it. indexOf gives -1 when no line matches exactly, and the assertion that follows
        // stops there.
        const qsizetype test =
            run.Report.indexOf(QStringLiteral("  [Test1] \"many\" -> many.txt: %1 questions").arg(count));
        ASSERT_GE(test, 0) << Describe(run);
        // Both sides are truth values: the next line is the warning exactly when the bank is over
        // the limit. value() gives an empty string past the end of the report, so the comparison
        // also works when nothing follows.
        EXPECT_EQ(run.Report.value(test + 1) == warning.arg(MaxQuestions), count > MaxQuestions) << Describe(run);
        // One CRLF per question: with MaxQuestions + 1 questions the last one is in the file as
        // well, although the trainer will not load it.
        EXPECT_EQ(folder.Read(QStringLiteral("many.txt")).count("\r\n"), count);
    }
}

// ---- The readers' rules, case by case ------------------------------------------------------

struct ReadCase {
    const char* Name;
    TFormat Format;
    QByteArray Input;
    QByteArray Lines; // all tests' lines
    QString Issues;   // "line:reason" of each issue, joined by spaces
};

using R = Formats::TReason;

// Each row feeds one small bank straight to a reader, without folder or catalogue, and compares
// both the resulting lines and the issues. A CSV example: "a,1", "b;2", "c" and "d" are separated
// by tabs, which win over the other delimiters. The comma therefore stays in its text, and the
// semicolon becomes a comma with a warning, which gives "a,1;b,2;c;d".
TEST(ConvertReaders, RulesCaseByCase)
{
    // In the GIFT weights row, 100 percent makes an answer the right one, zero and a negative
    // weight make it wrong, and 33.3 percent is partial credit, so question b is left out. In the
    // escapes row "\n" becomes a blank, "\\" one backslash, and the unknown "\x" keeps its
    // backslash. In the Aiken row with a missing ANSWER line, the text line "Q2" after the options
    // begins a new question, so only the first one is lost.
    const std::vector<ReadCase> cases = {
        // GIFT
        {"gift escapes and a line break", TFormat::Gift, "a \\\\ b \\n c \\x {=\\~1 ~\\#2 ~3\\}}",
         "a \\ b c \\x;~1;#2;3}\r\n", ""},
        {"gift name and html with entities and tags", TFormat::Gift,
         "::n::[html]<p>A&lt;b &amp;&#x41;&#66;&unknown &nbsp;<br>x</p>{=<b>r</b> ~w}", "A<b &AB&unknown x;r;w\r\n",
         ""},
        {"gift markdown kept as written", TFormat::Gift, "[markdown]**a** <b>{=r ~w}", "**a** <b>;r;w\r\n", ""},
        {"gift true and false in any spelling", TFormat::Gift, "a{T}\n\nb{false#no}\n\nc{ TRUE }",
         "a;Pravda;Nepravda\r\nb;Nepravda;Pravda\r\nc;Pravda;Nepravda\r\n", ""},
        {"gift weights", TFormat::Gift, "a{~%100%r ~%0%w ~%-33.3%x}\n\nb{~%33.3%r ~w}", "a;r;w;x\r\n",
         Issue(3, R::PartialCredit)},
        {"gift unclosed and two blocks", TFormat::Gift, "a{=r ~w\n\nb{=r ~w} c {=r ~w}", "",
         Issue(1, R::UnclosedAnswers) + QLatin1Char(' ') + Issue(3, R::TwoAnswerBlocks)},
        {"gift category with a slash and a question on its line", TFormat::Gift, "$CATEGORY: a/b//c\nq {=r ~w}",
         "q;r;w\r\n", ""},
        // An answer's own format marker is no part of its text, and says how to read it.
        {"gift answers' own formats", TFormat::Gift,
         "::Q::Pick one {\n=[html]<b>bold</b> right\n~[markdown]*md* wrong\n~[moodle]moodle wrong\n~[plain]blue\n}",
         "Pick one;bold right;*md* wrong;moodle wrong;blue\r\n", ""},
        {"gift an html question's answers are html unless they say otherwise", TFormat::Gift,
         "[html]<i>Q</i> {=%100%[plain]<b>kept</b> ~&amp;x#fb ~ [HTML] <u>y</u>}", "Q;<b>kept</b>;&x;y\r\n", ""},
        // A question that needs a picture is left out, whatever shows it.
        {"gift an image", TFormat::Gift,
         "[html]Který stát má tuto vlajku? <img src\\=\"@@PLUGINFILE@@/cz.png\" alt\\=\"vlajka\"> {=Česko ~Polsko}", "",
         Issue(1, R::Picture)},
        {"gift a platform's file in a plain text", TFormat::Gift, "Poslechni @@PLUGINFILE@@/a.mp3 {=a ~b}", "",
         Issue(1, R::Picture)},
        {"gift an image in an answer", TFormat::Gift, "Vlajka Česka? {=[html]<img src\\=\"cz.png\"> ~[html]jiná}", "",
         Issue(1, R::Picture)},
        // Aiken
        {"aiken question over two lines, answer in lower case", TFormat::Aiken, "Q1\nmore\nA) r\nB) w\nanswer: b\n",
         "Q1 more;w;r\r\n", ""},
        {"aiken options without an answer line, then a new question", TFormat::Aiken,
         "Q1\nA. a\nB. b\nQ2\nA. c\nB. d\nANSWER: B\n", "Q2;d;c\r\n", Issue(1, R::NoAnswerLine)},
        {"aiken six options", TFormat::Aiken, "Q\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nANSWER: A\n", "",
         Issue(1, R::TooManyAnswers)},
        {"aiken options without a space after the letter", TFormat::Aiken, "Q text\nA)first\nB.second\nANSWER: B\n",
         "Q text;second;first\r\n", ""},
        // CSV
        {"csv delimiter: tab before semicolon before comma", TFormat::Csv, "a,1\tb;2\tc\td\n", "a,1;b,2;c;d\r\n",
         Issue(1, R::SemicolonReplaced, false)},
        {"csv quoted delimiter and doubled quote, empty cells ignored", TFormat::Csv, "\"q;\"\"x\"\"\";r;;w;\r\n",
         "q,\"x\";r;w\r\n", Issue(1, R::SemicolonReplaced, false)},
        {"csv header only in the first row", TFormat::Csv, "QUESTION;R;W\nOtázka;ano;ne\n", "Otázka;ano;ne\r\n", ""},
        {"csv a quote left open runs to the end", TFormat::Csv, "q;r;\"w\nx\n", "q;r;w x\r\n", ""},
        // Unquoted cells go over as they stand only when nothing in them needs the clean-up.
        {"csv unquoted cells with blanks at their ends, controls, NEL and a blank cell", TFormat::Csv,
         " q ;\x01r\x01;   ;w\xC2\x85x; y\n", "q;r;w x;y\r\n", ""},
        {"csv an empty right-answer cell", TFormat::Csv, "q;;r;w\n", "", Issue(1, R::NoRightAnswer)},
        // Moodle XML
        {"xml in Windows-1250", TFormat::MoodleXml,
         "<?xml version=\"1.0\" encoding=\"windows-1250\"?><quiz><question type=\"multichoice\"><questiontext>"
         "<text>\xE8\x65sky?</text></questiontext><answer fraction=\"100\"><text>ano</text></answer>"
         "<answer fraction=\"0\"><text>ne</text></answer></question></quiz>",
         "česky?;ano;ne\r\n", ""},
        {"xml pictures: an image, Moodle 1.9's image field, a file", TFormat::MoodleXml,
         "<quiz>\n<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Vlajka?</p><img "
         "src=\"@@PLUGINFILE@@/cz.png\" alt=\"vlajka\">]]></text></questiontext><answer fraction=\"100\"><text>a</text>"
         "</answer><answer fraction=\"0\"><text>b</text></answer></question>\n"
         "<question type=\"multichoice\"><questiontext><text>Mapa?</text></questiontext><image>obr/mapa.gif</image>"
         "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer></question>\n"
         "<question type=\"multichoice\"><questiontext><text>Zvuk?</text><file name=\"z.mp3\">AAAA</file>"
         "</questiontext><answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text>"
         "</answer></question>\n</quiz>",
         "", Issue(2, R::Picture) + QLatin1Char(' ') + Issue(3, R::Picture) + QLatin1Char(' ') + Issue(4, R::Picture)},
        // Found by fuzz_moodle_xml: an <img> without its ">" is text that names the platform's
        // file; the question needs it all the same (and reads the same written as plain text).
        {"xml a broken image tag that names a platform's file", TFormat::MoodleXml,
         "<quiz>\n<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[Kdo? <img "
         "src=\"@@PLUGINFILE@@/tgm.jpg\" alt]]></text></questiontext><answer fraction=\"100\"><text>a</text>"
         "</answer><answer fraction=\"0\"><text>b</text></answer></question>\n</quiz>",
         "", Issue(2, R::Picture)},
        {"csv a text that names a platform's file", TFormat::Csv, "Poslechni @@PLUGINFILE@@/a.mp3;a;b\n", "",
         Issue(1, R::Picture)},
        {"csv a platform's file named with a stray byte-order mark in its mark", TFormat::Csv,
         "Poslechni @@PLUGINFIL\xEF\xBB\xBF"
         "E@@/a.mp3;a;b\n",
         "", Issue(1, R::Picture)},
        {"xml an external entity is said and left out", TFormat::MoodleXml,
         "<!DOCTYPE quiz [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<quiz><question type=\"truefalse\">"
         "<questiontext><text>Q&x;</text></questiontext><answer fraction=\"100\"><text>true</text></answer>"
         "<answer fraction=\"0\"><text>false</text></answer></question></quiz>",
         "Q;Pravda;Nepravda\r\n", Issue(1, R::ExternalEntity, false)},
        {"xml an entity bomb is refused before it expands", TFormat::MoodleXml,
         "<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<quiz><question type=\"truefalse\"><questiontext><text>&c;"
         "</text></questiontext><answer fraction=\"100\"><text>true</text></answer></question></quiz>",
         "", Issue(1, R::DeclaredEntity, false)},
        {"xml partial credit and not well-formed", TFormat::MoodleXml,
         "<quiz>\n<question type=\"multichoice\"><questiontext><text>a</text></questiontext>"
         "<answer fraction=\"50\"><text>r</text></answer><answer "
         "fraction=\"50\"><text>w</text></answer></question>\n<question>",
         "", Issue(2, R::PartialCredit) + QLatin1Char(' ') + Issue(3, R::NotWellFormed, false)},
    };
    // A fresh bank per row keeps the issues and lines of one case out of the next. The bank's
    // title "T" is not compared, as these rows are about texts and answers.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBank bank(QStringLiteral("T"));
        Formats::ReadBank(c.Format, c.Input, bank);
        // The lines of a bank's tests are joined in order, so a row does not see where one
        // category ends and the next begins.
        QByteArray lines;
        for (const Formats::TBankTest& test : bank.Tests())
            lines += test.Lines;
        EXPECT_EQ(Printable(lines), Printable(c.Lines));
        EXPECT_EQ(Str(IssueList(bank)), Str(c.Issues));
    }
}

// Two shapes the fuzz targets found that did not come back: a title that starts with "/" (a
// category path cannot tell it from the "/" before it) and a text that starts with U+FEFF
// (written first in a file, it was read as the file's byte-order mark).
TEST(ConvertReaders, ATitleWithASlashAndAStrayMarkComeBackThroughEveryFormat)
{
    TBank bank(QStringLiteral("default"));
    // Blanks at the ends and the leading slash are dropped when the test is started, while the
    // slash inside stays: the title becomes "Fyzika/chemie".
    bank.StartTest(QStringLiteral(" /Fyzika/chemie "));
    Formats::TDraft draft;
    // U+FEFF stands at the start of the question and at the end of the last answer. It must be
    // gone from both once the draft is added, since the bank's lines are what the writers put out.
    draft.SetText("\xEF\xBB\xBFOtázka?");
    draft.AddAnswer(true).append("ano");
    draft.AddAnswer(false).append("ne\xEF\xBB\xBF");
    ASSERT_TRUE(bank.Add(draft, 1));
    ASSERT_EQ(bank.Tests().size(), 1u);
    EXPECT_EQ(Str(bank.Tests()[0].Title), "Fyzika/chemie");
    EXPECT_EQ(bank.Tests()[0].Lines, "Otázka?;ano;ne\r\n");
    for (const TFormat format : AllFormats) {
        TBank back(QStringLiteral("default"));
        Formats::ReadBank(format, Formats::WriteBank(format, bank.Tests()), back);
        ASSERT_EQ(back.Tests().size(), 1u) << Str(Formats::FormatName(format));
        // The comparison is with the first bank and not with the raw input: a text that was
        // cleaned once has to pass through a writer and a reader without changing again.
        EXPECT_EQ(back.Tests()[0].Lines, bank.Tests()[0].Lines) << Str(Formats::FormatName(format));
        if (format == TFormat::Gift || format == TFormat::MoodleXml || format == TFormat::Qti)
            EXPECT_EQ(back.Tests()[0].Title, bank.Tests()[0].Title) << Str(Formats::FormatName(format));
    }
}

TEST(ConvertReaders, TextCleanUp)
{
    // In the first row the outer blanks go, the two plain blanks between a and b stay, the run
    // with the line break shrinks to one blank, the control character becomes a blank, and the
    // semicolon becomes a comma. In the second, U+2028 and U+0085 become blanks, and the
    // noncharacter U+FFFE becomes U+FFFD.
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"  a  b \r\n\t c\x01;d  ", "a  b c ,d"},
        {"line\xE2\x80\xA8sep\xC2\x85next\xEF\xBF\xBE", "line sep next\xEF\xBF\xBD"},
        {"\t\r\n", ""},
    };
    for (const auto& [in, out] : cases) {
        QByteArray clean;
        Formats::CleanText(in, clean);
        EXPECT_EQ(Printable(clean), Printable(out));
        // The result of the clean-up has to satisfy the check for clean text. If the two
        // disagreed, a text could count as clean although CleanText would still change it.
        EXPECT_TRUE(Formats::IsClean(clean));
    }
    QByteArray html;
    Formats::TPictures pictures;
    // The contents of style, script and comments are no text, even the "<" inside the script. The
    // paragraph border and the non-breaking space each give one blank, and the image adds no text
    // here but is counted, which is how a caller learns that a picture is there.
    Formats::AppendHtmlText("<style>p{x}</style><!-- c --><p>a</p><p>b<img src=x>&nbsp;c</p><script>1<2</script>", html,
                            &pictures);
    EXPECT_EQ(html, "a b c");
    EXPECT_EQ(pictures.Count, 1);
}

// GIFT's format markers: the export writes none into a text that has none, and one in front of
// a text that starts as a marker does, which then comes back as it was.
TEST(ConvertReaders, GiftMarkersOnlyWhereATextNeedsOne)
{
    TBank bank(QStringLiteral("T"));
    Formats::TDraft draft;
    // The first row has three texts that begin with a known marker, one of them with a capital
    // letter. The second has brackets that are no marker and a "//" that does not begin a line, so
    // none of its texts may be changed.
    for (const auto& [text, right, wrong] :
         {std::tuple<QByteArray, QByteArray, QByteArray>{"[html] starts like a marker", "[plain]x", "[Moodle]y"},
          {"Plain [brackets] inside", "[nota] bene", "// not a comment"}}) {
        // The draft is reused, so the first question's text and answers have to be cleared before
        // the second is filled in.
        draft.Clear();
        draft.SetText(text);
        draft.AddAnswer(right, true);
        draft.AddAnswer(wrong, false);
        ASSERT_TRUE(bank.Add(draft, 1));
    }
    const QByteArray gift = Formats::WriteBank(TFormat::Gift, bank.Tests());
    // The reader takes away one marker only. "[plain]x" is written as "[plain][plain]x": the first
    // marker is consumed and the second stays as text. Written without the extra one, the answer
    // would come back as "x".
    EXPECT_TRUE(gift.contains("[plain][html] starts like a marker {=[plain][plain]x ~[plain][Moodle]y}"))
        << Printable(gift);
    EXPECT_TRUE(gift.contains("Plain [brackets] inside {=[nota] bene ~// not a comment}")) << Printable(gift);
    TBank back(QStringLiteral("T"));
    Formats::ReadBank(TFormat::Gift, gift, back);
    ASSERT_EQ(back.Tests().size(), 1u);
    EXPECT_EQ(Printable(back.Tests()[0].Lines), Printable(bank.Tests()[0].Lines));
}

// With --keep-pictures a question that shows a picture is kept, the picture as its text in
// brackets (its file's name where it has none), with a warning.
TEST(ConvertOptions, KeepPicturesWritesThePicturesText)
{
    ProgramFolder folder;
    // The doubled backslash in the source is a single one in the file, where GIFT needs it before
    // "=" inside a text. The first picture has an alt text, which is used; the second has none, so
    // its file name is taken, without the folder and with %20 decoded: "T G M.jpg".
    folder.Write(QStringLiteral("f.gift"), "[html]Který stát má tuto vlajku?<img src\\=\"@@PLUGINFILE@@/cz.png\" "
                                           "alt\\=\"modrý klín\"> {=Česko ~Polsko}\n\n"
                                           "[html]Kdo? <img src\\=\"a/T%20G%20M.jpg\"> {=TGM ~EB}\n");
    TOptions options;
    options.KeepPictures = true;
    const TRun run = Convert(folder, {folder.Path() + QStringLiteral("f.gift")}, options);
    // Keeping a picture's text is reported as a warning and no question is left out, so the status
    // is 0. In the expected file a blank separates "vlajku?" from the bracket although the source
    // has none there.
    EXPECT_EQ(run.ExitCode, 0) << Describe(run);
    EXPECT_EQ(Printable(folder.Read(QStringLiteral("f.txt"))),
              Printable("Který stát má tuto vlajku? [modrý klín];Česko;Polsko\r\nKdo? [T G M.jpg];TGM;EB\r\n"));
    EXPECT_TRUE(run.Report.join(QLatin1Char('\n'))
                    .contains(QStringLiteral(":1: warning: a picture is left out: the trainer shows text only; the "
                                             "question keeps its text in brackets (\"modrý klín\")")))
        << Describe(run);

    ProgramFolder moodle;
    TOptions keep;
    keep.KeepPictures = true;
    const TRun xml = Convert(moodle, {QStringLiteral("moodle.xml")}, keep);
    EXPECT_EQ(Printable(moodle.Read(QStringLiteral("novovek-dnesek.txt"))),
              Printable("Ve kterém roce byla bitva na Bílé hoře?;1620;1618;1648\r\n"
                        "Kdo je na obrázku? [tgm.jpg];T. G. Masaryk;E. Beneš\r\n"))
        << Describe(xml);
}

// Moodle XML's <defaultgrade> becomes the test's Rating when its questions share it.
TEST(ConvertOptions, MarksBecomeTheTestsPoints)
{
    // A null grade leaves the whole element out, which is a different case from an element with a
    // value: the reader then has to assume Moodle's default mark of 1.
    const auto question = [](const char* grade) {
        return QByteArray("<question type=\"truefalse\"><questiontext><text>Q</text></questiontext>") +
               (grade ? "<defaultgrade>" + QByteArray(grade) + "</defaultgrade>" : QByteArray()) +
               "<answer fraction=\"100\"><text>true</text></answer><answer fraction=\"0\"><text>false</text>"
               "</answer></question>";
    };
    struct Case {
        const char* Name;
        QByteArray Questions;
        std::optional<int> Rating; // --rating
        int Points;
        QString Report; // a line the report holds, empty: no warning
    };
    // Marks are compared as numbers, so "2.0000000" and "2" count as shared. A shared 1.5 is
    // rounded up to 2 with a warning, and the marks 1 and 3 cannot be one rating, so the test gets
    // 1 point. A rating given as an option wins over the marks and silences the warning.
    const std::vector<Case> cases = {
        {"a shared mark", question("2.0000000") + question("2"), {}, 2, {}},
        {"no mark: Moodle's 1", question(nullptr) + question(nullptr), {}, 1, {}},
        {"a shared mark that is no whole number",
         question("1.5") + question("1.5"),
         {},
         2,
         QStringLiteral("warning: the mark 1.5 of the questions of \"m\" is rounded to 2 points")},
        {"different marks",
         question("1") + question("3"),
         {},
         1,
         QStringLiteral("warning: the questions of \"m\" have different marks: each gets 1 point")},
        {"--rating over the marks", question("5") + question("5"), 3, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(QStringLiteral("m.xml"), "<quiz>" + c.Questions + "</quiz>");
        TOptions options;
        options.Rating = c.Rating;
        const TRun run = Convert(folder, {folder.Path() + QStringLiteral("m.xml")}, options);
        EXPECT_EQ(run.ExitCode, 0) << Describe(run);
        EXPECT_EQ(ReadCatalogueTest(TIniFile(folder.Path() + QStringLiteral("Test.ini")), 1).Rating, c.Points);
        const QString report = run.Report.join(QLatin1Char('\n'));
        // Rows without an expected line demand that the report holds no warning at all, and not
        // merely none about marks.
        if (c.Report.isEmpty())
            EXPECT_FALSE(report.contains(QStringLiteral("warning"))) << Describe(run);
        else
            EXPECT_TRUE(report.contains(c.Report)) << Describe(run);
    }
}

// A second import of a bank: the report says that the catalogue has the test already; with
// --replace that test gets the new questions, its entry (title, file, rating) as it was.
TEST(ConvertOptions, ImportingAgainAddsBesideOrReplaces)
{
    ProgramFolder folder;
    // The entry says Stare.TXT while the file on disk is stare.txt, so finding the questions of
    // this test depends on matching the name without regard to case.
    folder.Write(QStringLiteral("Test.ini"), "; moje\r\n[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Řeky\r\n"
                                             "File=Stare.TXT\r\nRating=4\r\n");
    folder.Write(QStringLiteral("stare.txt"), "Stará otázka;a;b\r\n");
    // The prefix "$course$/top/" is no part of the title, so this category is "Řeky" and meets the
    // title that the catalogue already has.
    folder.Write(QStringLiteral("b.gift"), "$CATEGORY: $course$/top/Řeky\n\nNová? {=ano ~ne}\n");
    const QString bank = folder.Path() + QStringLiteral("b.gift");
    const TRun again = Convert(folder, {bank});
    // Without the option a title met again is a warning and no failure: the status stays 0, and
    // the new test is added as number 2.
    EXPECT_EQ(again.ExitCode, 0) << Describe(again);
    EXPECT_TRUE(again.Report.contains(bank + QStringLiteral(": warning: the catalogue has a test \"Řeky\" already "
                                                            "([Test1], Stare.TXT): this one is added beside it; "
                                                            "--replace gives that test the new questions instead")))
        << Describe(again);
    EXPECT_EQ(ReadCatalogueNumber(TIniFile(folder.Path() + QStringLiteral("Test.ini")), CountSetting), 2);

    ProgramFolder second;
    // Splitting at "[" and taking the first piece gives the comment that stands before the first
    // section. The sections are then written anew with a Count of 1, so the second folder starts
    // from the state the first one had before its run.
    second.Write(QStringLiteral("Test.ini"), folder.Read(QStringLiteral("Test.ini")).split('[').first() +
                                                 "[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Řeky\r\n"
                                                 "File=Stare.TXT\r\nRating=4\r\n");
    second.Write(QStringLiteral("stare.txt"), "Stará otázka;a;b\r\n");
    const QByteArray catalogue = second.Read(QStringLiteral("Test.ini"));
    TOptions options;
    options.Replace = true;
    const TRun replaced = Convert(second, {bank}, options);
    EXPECT_EQ(replaced.ExitCode, 0) << Describe(replaced);
    EXPECT_EQ(second.Read(QStringLiteral("stare.txt")), "Nová?;ano;ne\r\n");
    // The entry keeps its title, file name and Rating=4, so replacing questions must leave the
    // catalogue's bytes alone, including the comment.
    EXPECT_EQ(second.Read(QStringLiteral("Test.ini")), catalogue);
    // Just the two old entries may be there: a file created under the spelling Stare.TXT, beside
    // stare.txt, would show up as a third.
    EXPECT_EQ(FolderEntries(second), (QStringList{QStringLiteral("Test.ini"), QStringLiteral("stare.txt")}));
    EXPECT_TRUE(replaced.Report.contains(QStringLiteral("  [Test1] \"Řeky\" -> Stare.TXT: 1 question, in place of its "
                                                        "questions")))
        << Describe(replaced);
    EXPECT_TRUE(replaced.Report.contains(second.Path() + QStringLiteral("Test.ini: 0 tests added, 1 test with new "
                                                                        "questions")))
        << Describe(replaced);

    // A write that fails before the replaced file is written leaves it as it was.
    second.Write(QStringLiteral("b2.gift"), "$CATEGORY: Řeky\n\nJiná? {=ano ~ne}\n\n$CATEGORY: Nový\n\nQ? {=a ~b}\n");
    // The bank replaces one test and adds another. With line ends the new question files take 15
    // bytes ("Jiná?;ano;ne") and 8 bytes ("Q?;a;b"), 23 together, so the limit of 20 runs out
    // before both are written.
    InjectedFaults faults;
    faults.FailWriteAfter(20, ENOSPC);
    const TRun failed = Convert(second, {second.Path() + QStringLiteral("b2.gift")}, options);
    faults.Reset();
    EXPECT_EQ(failed.ExitCode, 2) << Describe(failed);
    EXPECT_EQ(second.Read(QStringLiteral("stare.txt")), "Nová?;ano;ne\r\n");
    EXPECT_EQ(second.Read(QStringLiteral("Test.ini")), catalogue);
}

// A bank of more categories than the catalogue holds: the reading stops at the first test
// without room, and the author can put the questions into fewer tests.
TEST(ConvertOptions, MoreCategoriesThanTheCatalogueHolds)
{
    QByteArray gift;
    for (int part = 1; part <= 4; ++part) {
        for (int chapter = 1; chapter <= 10; ++chapter)
            gift += "$CATEGORY: $course$/top/Díl " + QByteArray::number(part) + "/Kapitola " +
                    QByteArray::number(part) + "." + QByteArray::number(chapter) + "\n\nOtázka " +
                    QByteArray::number(part * 100 + chapter) + "? {=ano ~ne}\n\n";
    }
    struct Case {
        const char* Name;
        Formats::TCategories Categories;
        int ExitCode;
        // Empty where the run fails, since no catalogue is written then. Otherwise the titles are
        // in catalogue order, and their number is the expected Count.
        std::vector<QByteArray> Titles;
    };
    // Top takes the first name below "$course$/top/", so ten chapters share "Díl 1". One ignores
    // the categories, and the test is named after the input file.
    const std::vector<Case> cases = {
        {"a test per category: 40 do not fit", Formats::TCategories::Each, 2, {}},
        {"a test per top-level category", Formats::TCategories::Top, 0, {"Díl 1", "Díl 2", "Díl 3", "Díl 4"}},
        {"one test", Formats::TCategories::One, 0, {"bank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(QStringLiteral("bank.gift"), gift);
        TOptions options;
        options.Categories = c.Categories;
        const TRun run = Convert(folder, {folder.Path() + QStringLiteral("bank.gift")}, options);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << Describe(run);
        if (c.ExitCode == 2) {
            // The message says 31 and not 40, because the reader gives up at the first test beyond
            // the limit and does not count the rest.
            EXPECT_EQ(run.Error,
                      QStringLiteral("Test.ini has 0 tests, and 31 more would pass the trainer's 30: nothing "
                                     "was written"));
            // Line 121 holds the 31st category, line 123 its question: the reading stopped there.
            EXPECT_TRUE(run.Report.join(QLatin1Char('\n'))
                            .contains(QStringLiteral("bank.gift:123: error: the test \"Kapitola 4.1\" would be one "
                                                     "more than the catalogue's 30 tests hold: reading stopped here")))
                << Describe(run);
            EXPECT_FALSE(folder.Exists(QStringLiteral("Test.ini")));
            continue;
        }
        const TIniFile catalogue(folder.Path() + QStringLiteral("Test.ini"));
        ASSERT_EQ(ReadCatalogueNumber(catalogue, CountSetting), static_cast<int>(c.Titles.size())) << Describe(run);
        int questions = 0;
        for (std::size_t i = 0; i < c.Titles.size(); ++i) {
            const TTest test = ReadCatalogueTest(catalogue, static_cast<int>(i) + 1);
            EXPECT_EQ(Str(ToDisplay(test.Title)), Str(c.Titles[i]));
            questions += static_cast<int>(folder.Read(QString::fromUtf8(test.FileName)).count("\r\n"));
        }
        // However the categories are merged, no question may get lost: four files of ten lines or
        // one of forty.
        EXPECT_EQ(questions, 40);
    }
}

// ---- Export -------------------------------------------------------------------------------

TEST(ConvertExport, AFolderGoesOutTestByTest)
{
    ProgramFolder folder;
    // The title has a doubled ampersand, which is shown as one, and a single one before "chemie",
    // which disappears: "Fyzika & chemie". The second test has no File, so there is nothing to
    // export for it and the report has to say so.
    folder.Write(QStringLiteral("Test.ini"),
                 "[Tests]\r\nCount=3\r\n[Test1]\r\nTitle=Fyzika && &chemie\r\nFile=f.txt\r\n"
                 "[Test2]\r\nTitle=Prázdný\r\n[Test3]\r\nTitle=Zlý\r\nFile=z.txt\r\n");
    folder.Write(QStringLiteral("f.txt"), "Q1;A;;C\r\n;\r\nQ2;;B\r\n");
    // The bytes C8 and FD are Č and ý in Windows-1250 and no valid UTF-8, so the encoding has to
    // be recognised for each question file; the export writes the text in UTF-8.
    folder.Write(QStringLiteral("z.txt"), "\xC8\x65sk\xFD text?;ano;ne\r\nQ4;jen\r\n");
    const QString out = folder.Path() + QStringLiteral("out.gift");
    TOptions options;
    // Setting To turns the run into an export: the input is then a program folder or a question
    // file, and Output is the file to write.
    options.To = TFormat::Gift;
    options.Output = QFile::encodeName(out);
    options.Inputs = {QFile::encodeName(folder.Path())};
    const TRun run = QuizConvert::Run(options);
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Printable(file.readAll()),
              Printable("$CATEGORY: $course$/top/Fyzika & chemie\r\n\r\nQ1 {=A ~C}\r\n\r\n"
                        "$CATEGORY: $course$/top/Zlý\r\n\r\nČeský text? {=ano ~ne}\r\n\r\n"));
    const QString report = run.Report.join(QLatin1Char('\n'));
    EXPECT_TRUE(report.contains(QStringLiteral("Test.ini: warning: test 2 has no File"))) << Describe(run);
    EXPECT_TRUE(report.contains(QStringLiteral("f.txt:3: skipped: no right answer: \"Q2\""))) << Describe(run);
    EXPECT_TRUE(report.contains(QStringLiteral("z.txt:2: skipped: no wrong answer: \"Q4\""))) << Describe(run);

    // Without -o the file is named after the folder, beside any file of that name.
    TOptions named;
    // Here the input is a single question file and Output stays empty, so the name has to come
    // from the input: f.txt would give f.csv.
    named.To = TFormat::Csv;
    named.Inputs = {QFile::encodeName(folder.Path() + QStringLiteral("f.txt"))};
    const QString cwd = QDir::currentPath();
    // An export without an output name goes into the current directory. The test moves into its
    // folder for the run and goes back before the checks, so that a failure does not leave the
    // process there.
    QDir::setCurrent(folder.Path());
    folder.Write(QStringLiteral("f.csv"), "mine");
    const TRun second = QuizConvert::Run(named);
    QDir::setCurrent(cwd);
    EXPECT_EQ(second.ExitCode, 1) << Describe(second);
    EXPECT_EQ(folder.Read(QStringLiteral("f.csv")), "mine");
    // f.csv is taken, so the next free name is used. The comparison covers the end of the file
    // only, as a line stands before the one question that can be exported.
    EXPECT_TRUE(folder.Read(QStringLiteral("f-2.csv")).endsWith("\r\nQ1;A;C\r\n"));
}

// What keeps an export from being written is said, with exit status 2 and no file written; a
// test whose file is missing is reported and the others go out, with exit status 1.
TEST(ConvertExport, WhatCannotBeExportedIsSaid)
{
    struct Case {
        const char* Name;
        QByteArray Catalogue; // null: none
        QString Input;        // below the folder, or absolute
        QString Output;       // below the folder
        int ExitCode;
        QString Message; // the start of the error (exit 2) or a report line; %1: the folder
    };
    // The first test can be exported, and the second names a file that is not there. The second
    // also has no Title, so the report identifies it by its number.
    const QByteArray twoTests =
        "[Tests]\r\nCount=2\r\n[Test1]\r\nTitle=Fyzika\r\nFile=f.txt\r\n[Test2]\r\nFile=gone.txt\r\n";
    // An empty Input means the folder itself, as it is appended to the folder's path. "/dev/null"
    // exists but is no regular file, and its message is cut at the bracket because only the start
    // of an error is compared.
    const std::vector<Case> cases = {
        {"an input that does not exist", QByteArray(), QStringLiteral("nothing.txt"), QStringLiteral("out.gift"), 2,
         QStringLiteral("'%1nothing.txt' does not exist")},
        {"a folder without a catalogue", QByteArray(), QString(), QStringLiteral("out.gift"), 2,
         QStringLiteral("%1 has no catalogue Test.ini")},
        {"a catalogue without tests", "[Tests]\r\nCount=0\r\n", QString(), QStringLiteral("out.gift"), 2,
         QStringLiteral("no question to export: nothing was written")},
        {"no regular file", QByteArray(), QStringLiteral("/dev/null"), QStringLiteral("out.gift"), 2,
         QStringLiteral("cannot open /dev/null (")},
        {"an output in a folder that is not there", QByteArray(), QStringLiteral("f.txt"),
         QStringLiteral("nodir/out.gift"), 2,
         QStringLiteral("cannot write %1nodir/out.gift (No such file or directory): nothing was written")},
        {"a test whose file is missing", twoTests, QString(), QStringLiteral("out.gift"), 1,
         QStringLiteral("gone.txt: error: cannot open the file of test 2 (No such file or directory)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(QStringLiteral("f.txt"), "Q1;A;B\r\n");
        if (!c.Catalogue.isNull())
            folder.Write(QStringLiteral("Test.ini"), c.Catalogue);
        // Taken after the test's own files are in place; for the cases with status 2 the listing
        // must be the same afterwards, so not even an empty output file may remain.
        const QStringList before = FolderEntries(folder);
        TOptions options;
        options.To = TFormat::Gift;
        options.Inputs = {QFile::encodeName(c.Input.startsWith(QLatin1Char('/')) ? c.Input : folder.Path() + c.Input)};
        options.Output = QFile::encodeName(folder.Path() + c.Output);
        const TRun run = QuizConvert::Run(options);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << Describe(run);
        const QString message = c.Message.contains(QStringLiteral("%1")) ? c.Message.arg(folder.Path()) : c.Message;
        if (c.ExitCode == 2) {
            EXPECT_TRUE(run.Error.startsWith(message)) << Describe(run);
            EXPECT_EQ(FolderEntries(folder), before);
        } else {
            EXPECT_TRUE(run.Error.isEmpty()) << Describe(run);
            // contains() on the list matches a whole line, so the expected message here is the
            // complete report line, while the errors above are compared by their start.
            EXPECT_TRUE(run.Report.contains(message)) << Describe(run);
            EXPECT_EQ(Printable(folder.Read(c.Output)),
                      Printable("$CATEGORY: $course$/top/Fyzika\r\n\r\nQ1 {=A ~B}\r\n\r\n"));
        }
    }
}

TEST(ConvertCommandLine, UsageErrors)
{
    // The arguments are given without the program's name. The rows cover the order of checks as
    // well as single options: a known option in a wrong combination, such as --title with --to,
    // has to be refused even though each of them is valid alone.
    const std::vector<std::pair<std::vector<QByteArray>, QString>> cases = {
        {{"-o", "-", "a.gift"}, QStringLiteral("-o - (standard output) is for an export with --to")},
        {{}, QStringLiteral("no input file given")},
        {{"--bogus", "a.gift"}, QStringLiteral("unknown option '--bogus'")},
        {{"--from", "docx", "a"}, QStringLiteral("the format 'docx' is none of gift, moodle-xml, aiken, csv")},
        {{"--encoding", "latin2", "a"}, QStringLiteral("neither utf-8 nor windows-1250")},
        {{"--rating", "1.5", "a"}, QStringLiteral("the rating '1.5' is not a whole number")},
        {{"--to", "gift", "a", "b"}, QStringLiteral("--to exports one question file or folder")},
        {{"--to=csv", "--title", "T", "a"}, QStringLiteral("--to takes no --from, --title")},
        {{"a", "-o"}, QStringLiteral("the option '-o' needs a value")},
    };
    for (const auto& [arguments, message] : cases) {
        // Declared inside the loop, so a message left over from the row before cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(QuizConvert::ParseArguments(arguments, error).has_value()) << Str(message);
        EXPECT_TRUE(error.contains(message)) << Str(error);
    }
    QString error;
    // The spellings under test are a value attached to the short option, values after "=" and a
    // value in the next argument. "--rating=-4" shows that a leading minus is part of the value,
    // and after "--" the argument "-x.txt" is an input and no option.
    const auto options =
        QuizConvert::ParseArguments({"-oout", "--rating=-4", "--from", "aiken", "--", "-x.txt"}, error);
    ASSERT_TRUE(options.has_value()) << Str(error);
    EXPECT_EQ(options->Output, "out");
    EXPECT_EQ(options->Rating, -4);
    EXPECT_EQ(options->From, TFormat::Aiken);
    EXPECT_EQ(options->Inputs, std::vector<QByteArray>{"-x.txt"});

    // The two rows have --to before and after the output. "-" is allowed only together with --to,
    // so this can be judged only once the whole command line has been read.
    for (const std::vector<QByteArray>& arguments : {std::vector<QByteArray>{"--to", "gift", "-o", "-", "f.txt"},
                                                     std::vector<QByteArray>{"--output=-", "--to=csv", "f.txt"}}) {
        const auto toStandardOutput = QuizConvert::ParseArguments(arguments, error);
        ASSERT_TRUE(toStandardOutput.has_value()) << Str(error);
        EXPECT_EQ(toStandardOutput->Output, "-");
        EXPECT_EQ(toStandardOutput->Inputs, std::vector<QByteArray>{"f.txt"});
    }
}

// -o names a folder that is not there yet: it is made with its parents, and only once there is
// something to write; what cannot be made is said, and a failed run leaves no folder behind.
TEST(ConvertCommandLine, TheFolderIsMadeWhenMissing)
{
    struct Case {
        const char* Name;
        QString Output; // below the temporary folder
        QByteArray Bank;
        qint64 FailWriteAfter; // 0: no fault
        int ExitCode;
        QString Message; // in the report (exit 0) or the error
        QString Made;    // the folder that holds the converted files, empty: none
    };
    const QByteArray bank = "Kolik je 2 + 2? {=4 ~3 ~5}\n\nKolik je 3 + 3? {=6 ~5}\n";
    // Failures fall into three moments: the path is unusable (a file or a dangling link in the
    // way), there is nothing to write, or writing fails after the folders were made. In the last
    // row bank.txt needs more than its first line's 23 bytes, so the limit of 10 is hit after p
    // and p/q exist, and both have to go again.
    const std::vector<Case> cases = {
        {"a new folder", QStringLiteral("nova"), bank, 0, 0, QStringLiteral("nova: folder created"),
         QStringLiteral("nova")},
        {"new parents too, with a trailing slash", QStringLiteral("a/b/c/"), bank, 0, 0,
         QStringLiteral("a/b/c/: folder created"), QStringLiteral("a/b/c")},
        {"an existing folder is no news", QStringLiteral("existing"), bank, 0, 0, QString(),
         QStringLiteral("existing")},
        {"a file stands in the way", QStringLiteral("file.txt/sub"), bank, 0, 2,
         QStringLiteral("cannot create the folder '%1file.txt/sub' (Not a directory): nothing was written"), QString()},
        {"-o names a file", QStringLiteral("file.txt"), bank, 0, 2,
         QStringLiteral("'%1file.txt' is not a folder: nothing was written"), QString()},
        {"a link to nothing", QStringLiteral("dangling"), bank, 0, 2,
         QStringLiteral("'%1dangling' is not a folder: nothing was written"), QString()},
        {"no question: no folder", QStringLiteral("x/y"), "jen text bez odpovědí\n", 0, 2,
         QStringLiteral("no question to convert: nothing was written"), QString()},
        {"a failed write takes the new folders back", QStringLiteral("p/q"), bank, 10, 2,
         QStringLiteral("cannot write %1p/q/bank.txt"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(QStringLiteral("bank.gift"), c.Bank);
        folder.Write(QStringLiteral("file.txt"), "keep me");
        ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("existing")));
        // The link's target is not created anywhere, so an existence test that follows links finds
        // nothing, yet the name is taken and no folder can be made under it.
        ASSERT_TRUE(QFile::link(folder.Path() + QStringLiteral("nowhere"), folder.Path() + QStringLiteral("dangling")));
        const QStringList before = FolderEntries(folder);
        TOptions options;
        options.Output = QFile::encodeName(folder.Path() + c.Output);
        options.Inputs = {QFile::encodeName(folder.Path() + QStringLiteral("bank.gift"))};
        InjectedFaults faults;
        // Only one row asks for a fault; the others must run without a limit on what they write.
        if (c.FailWriteAfter > 0)
            faults.FailWriteAfter(c.FailWriteAfter, ENOSPC);
        const TRun run = QuizConvert::Run(options);
        faults.Reset();
        EXPECT_EQ(run.ExitCode, c.ExitCode) << Describe(run);
        const QString message = c.Message.contains(QStringLiteral("%1")) ? c.Message.arg(folder.Path()) : c.Message;
        if (c.ExitCode == 0) {
            // The creation of a folder is the first line of the report. value(0) gives an empty
            // string for an empty report, so a missing line shows up as a failed comparison and
            // not as an access past the end.
            const QString first = run.Report.value(0);
            if (message.isEmpty())
                EXPECT_FALSE(first.contains(QStringLiteral("folder created"))) << Describe(run);
            else
                EXPECT_EQ(first, folder.Path() + message) << Describe(run);
            EXPECT_TRUE(run.Error.isEmpty()) << Describe(run);
        } else {
            EXPECT_TRUE(run.Error.startsWith(message)) << Describe(run);
        }
        // An empty Made also covers the file standing in the way: its content is checked, since
        // the listing alone would not show that it was overwritten.
        if (c.Made.isEmpty()) {
            EXPECT_EQ(FolderEntries(folder), before);
            EXPECT_EQ(folder.Read(QStringLiteral("file.txt")), "keep me");
        } else {
            const QString made = folder.Path() + c.Made + QLatin1Char('/');
            // Sorting by name puts capitals before small letters, so Test.ini comes first. No
            // third file, such as a leftover of the writing, may be in the folder.
            EXPECT_EQ(QDir(made).entryList(QDir::Files, QDir::Name),
                      (QStringList{QStringLiteral("Test.ini"), QStringLiteral("bank.txt")}));
            QFile questions(made + QStringLiteral("bank.txt"));
            ASSERT_TRUE(questions.open(QIODevice::ReadOnly));
            EXPECT_EQ(questions.readAll(), "Kolik je 2 + 2?;4;3;5\r\nKolik je 3 + 3?;6;5\r\n");
        }
    }
}

// Standard output, swapped for a file (or another target) while the object lives.
class CapturedStandardOutput {
public:
    // Text still buffered in stdout belongs to the old target, so it is flushed before the swap;
    // otherwise it would end up in the captured file. After dup2 the standard descriptor refers to
    // the target itself, so the extra descriptor can be closed.
    explicit CapturedStandardOutput(const QByteArray& target)
    {
        std::fflush(stdout);
        FSaved = ::dup(STDOUT_FILENO);
        // O_TRUNC matters because the test below reuses one file name for each format: the bytes
        // of a longer earlier export would otherwise remain behind a shorter one.
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    // The flush comes first, while the descriptor still refers to the target, so that the last
    // buffered bytes reach it. The object therefore has to go out of scope before the captured
    // file is read.
    ~CapturedStandardOutput()
    {
        std::fflush(stdout);
        ::dup2(FSaved, STDOUT_FILENO);
        ::close(FSaved);
    }
    // A copy would restore and close the same saved descriptor a second time, by which time its
    // number may belong to another file.
    CapturedStandardOutput(const CapturedStandardOutput&) = delete;
    CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

private:
    // A duplicate of the original standard output, owned by the object: it keeps that target open
    // during the swap and is closed by the destructor.
    int FSaved = -1;
};

// --to with -o -: the export goes to standard output, byte for byte what a file would hold,
// and no file called "-" appears; the report is for standard error.
TEST(ConvertExport, ToStandardOutputInEveryFormat)
{
    ProgramFolder folder;
    // Q2 has no right answer, so the export succeeds with two questions and status 1. This gives
    // the report something to say, which must not get into the exported bytes.
    folder.Write(QStringLiteral("f.txt"), "Hlavní město Česka?;Praha;Brno;Ostrava\r\nQ2;;B\r\nQ3;ano;ne\r\n");
    const QString cwd = QDir::currentPath();
    // A relative "-" taken for a file name would be created in the current directory, so the test
    // makes its own folder current and looks for such a file after each run.
    QDir::setCurrent(folder.Path());
    for (const TFormat format : AllFormats) {
        SCOPED_TRACE(Str(Formats::FormatName(format)));
        TOptions options;
        options.To = format;
        options.Inputs = {QFile::encodeName(folder.Path() + QStringLiteral("f.txt"))};
        options.Output = QFile::encodeName(folder.Path() + QStringLiteral("expected"));
        // The same options first write to a file, which gives the bytes that standard output is
        // compared with afterwards.
        ASSERT_EQ(QuizConvert::Run(options).ExitCode, 1);
        const QByteArray expected = folder.Read(QStringLiteral("expected"));
        // This guards against comparing two empty or broken exports. The QTI package is an
        // archive, so it is recognised by its signature and not by a word of the text.
        ASSERT_TRUE(format == TFormat::Qti ? expected.startsWith("PK\x03\x04") : expected.contains("Praha")); // a ZIP

        options.Output = "-";
        TRun run;
        {
            // The inner block ends the capture before the checks, because GoogleTest prints its
            // own messages to standard output and they would go into the file.
            CapturedStandardOutput captured(QFile::encodeName(folder.Path() + QStringLiteral("captured")));
            run = QuizConvert::Run(options);
        }
        EXPECT_EQ(run.ExitCode, 1) << Describe(run);
        // Two runs over the same input have to give identical bytes, which for the QTI archive
        // means that nothing in it may change from one run to the next.
        EXPECT_EQ(Printable(folder.Read(QStringLiteral("captured"))), Printable(expected));
        EXPECT_TRUE(run.ReportToStandardError);
        EXPECT_TRUE(run.Report.join(QLatin1Char('\n')).contains(QStringLiteral("standard output: 2 questions")))
            << Describe(run);
        EXPECT_FALSE(folder.Exists(QStringLiteral("-")));
    }

    // Standard output that takes nothing more: said, with exit status 2.
    TOptions options;
    options.To = TFormat::Gift;
    options.Inputs = {QFile::encodeName(folder.Path() + QStringLiteral("f.txt"))};
    options.Output = "-";
    TRun full;
    {
        // /dev/full is a Linux device on which writing fails with ENOSPC, so the error path is
        // reached without an injected fault.
        CapturedStandardOutput captured("/dev/full");
        full = QuizConvert::Run(options);
    }
    // The old directory is set again before the last checks, while the temporary folder still
    // exists.
    QDir::setCurrent(cwd);
    EXPECT_EQ(full.ExitCode, 2) << Describe(full);
    EXPECT_EQ(full.Error, QStringLiteral("cannot write to standard output (No space left on device)"))
        << Describe(full);
}

// The UTF-8 check every line of a bank goes through, against a table of sequences put at each
// offset of a text of ASCII and of one of accented letters, and cut off by the end of the text.
TEST(ConvertReaders, Utf8CheckAtEveryOffset)
{
    struct Sequence {
        const char* Name;
        QByteArray Bytes;
        bool Valid;
    };
    // The valid rows sit at the borders of the encoding and the invalid ones just beyond. ED 9F BF
    // is U+D7FF, and ED A0 80 would be the first surrogate; F4 8F BF BF is U+10FFFF, and F4 90 80
    // 80 would be the next code point. Literals are split before "A", which would otherwise be
    // read as another digit of the escape.
    const std::vector<Sequence> sequences = {
        {"two bytes (ž)", "\xC5\xBE", true},
        {"three bytes (€)", "\xE2\x82\xAC", true},
        {"four bytes (U+1F600)", "\xF0\x9F\x98\x80", true},
        {"the first three-byte (U+0800)", "\xE0\xA0\x80", true},
        {"the last before the surrogates (U+D7FF)", "\xED\x9F\xBF", true},
        {"a noncharacter is well-formed (U+FFFF)", "\xEF\xBF\xBF", true},
        {"the last (U+10FFFF)", "\xF4\x8F\xBF\xBF", true},
        {"a lone continuation byte", "\x80", false},
        {"FF", "\xFF", false},
        {"a Windows-1250 letter (č)", "\xE8", false},
        {"a lead byte before ASCII",
         "\xC5"
         "A",
         false},
        {"two bytes overlong (C0 AF)", "\xC0\xAF", false},
        {"three bytes overlong", "\xE0\x80\xAF", false},
        {"four bytes overlong", "\xF0\x80\x80\xAF", false},
        {"a surrogate (U+D800)", "\xED\xA0\x80", false},
        {"beyond U+10FFFF (F4 90)", "\xF4\x90\x80\x80", false},
        {"F5", "\xF5\x80\x80\x80", false},
        {"a three-byte sequence with a bad third byte",
         "\xE2\x82"
         "A",
         false},
        {"a continuation too many", "\xC5\xBE\xBE", false},
    };
    // Around it: ASCII, or accented letters.
    const QByteArray ascii(64, 'a');
    // Thirty-two letters of two bytes each, so both surroundings are 64 bytes long and the same
    // offsets can be tried in them.
    const QByteArray accented = QByteArray("\xC3\xA1").repeated(32);
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.Name);
        for (const QByteArray& around : {ascii, accented}) {
            QByteArray piece = s.Bytes;
            // An odd piece would cut a two-byte letter in half and leave a lone continuation byte
            // behind it, which would make a valid sequence look invalid. With the added "b" the
            // three bytes of "€" become four and replace exactly two letters.
            if (around == accented && piece.size() % 2 == 1) // the letters after it stay whole
                piece += 'b';
            // In ASCII text each offset is possible, but among the accented letters only even ones
            // are letter borders, hence the steps of 1 and 2. Going through the offsets puts the
            // sequence at different positions for a check that takes several bytes at a time.
            for (qsizetype at = 0; at + piece.size() <= around.size(); at += around == ascii ? 1 : 2) {
                QByteArray text = around;
                // As many bytes are replaced as are put in, so the text keeps its 64 bytes and
                // what follows the piece stays in place.
                text.replace(at, piece.size(), piece);
                EXPECT_EQ(IsValidUtf8(text), s.Valid) << "at " << at << ": " << Printable(text);
                // The text ends with the sequence: whole it is what it is, cut off never valid.
                const QByteArray ending = text.first(at + s.Bytes.size());
                // The cut is made after the sequence's own bytes, without the added "b", so the
                // sequence really is the last thing in the text.
                EXPECT_EQ(IsValidUtf8(ending), s.Valid) << "ending at " << ending.size();
                // Dropping the last byte leaves a lead byte without all its continuation bytes. A
                // check that reads on past the end, or accepts what it has at that point, fails
                // here.
                if (s.Valid && s.Bytes.size() > 1)
                    EXPECT_FALSE(IsValidUtf8(ending.chopped(1))) << "cut off at " << ending.size() - 1;
            }
        }
    }
    // An empty view may have no data pointer at all and still counts as valid.
    EXPECT_TRUE(IsValidUtf8(QByteArrayView()));
    // The surrounding letters are valid on their own, so an unexpected result in the loop comes
    // from the inserted sequence and not from the text around it.
    EXPECT_TRUE(IsValidUtf8(accented));
}

} // namespace
