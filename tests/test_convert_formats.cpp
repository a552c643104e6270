// SPDX-License-Identifier: MIT
// quiz-convert's exchange formats and spreadsheets: QTI packages and items (QTI 1.2 as Canvas
// writes it, QTI 2.1), written by hand from the formats' descriptions in tests/data/convert/
// and packed by the test; the QTI export read back.

#include "ConvertHelpers.h"

#include "Formats.h"
#include "IniFiles.h"
#include "TextCodec.h"
#include "ZipArchive.h"
#include "uQuestions.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

using Formats::TBank;
using Formats::TFormat;
using QuizConvert::TOptions;
using QuizConvert::TRun;
using R = Formats::TReason;
using namespace ConvertTests;

namespace {

const auto* const englishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

QByteArray ReadData(const QString& path)
{
    QFile file(DataDir + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Str(path);
    return file.readAll();
}

// A ZIP archive of members (name in the archive, file below tests/data/convert/).
QByteArray Pack(const std::vector<std::pair<QString, QString>>& members)
{
    std::vector<std::pair<QString, QByteArray>> bytes;
    for (const auto& [name, file] : members)
        bytes.emplace_back(name, ReadData(file));
    QByteArray zip;
    EXPECT_TRUE(Formats::WriteZip(bytes, zip));
    return zip;
}

QByteArray CanvasPackage()
{
    return Pack({{QStringLiteral("imsmanifest.xml"), QStringLiteral("qti12/imsmanifest.xml")},
                 {QStringLiteral("g1/g1.xml"), QStringLiteral("qti12/g1.xml")},
                 {QStringLiteral("g1/assessment_meta.xml"), QStringLiteral("qti12/assessment_meta.xml")}});
}

QByteArray Qti21Package()
{
    std::vector<std::pair<QString, QString>> members;
    for (const char* name : {"imsmanifest.xml", "tests/test.xml", "items/choice.xml", "items/truefalse.xml",
                             "items/multiple.xml", "items/text entry.xml", "items/loose.xml"})
        members.emplace_back(QString::fromUtf8(name), QStringLiteral("qti21/") + QString::fromUtf8(name));
    return Pack(members);
}

struct ExpectedTest {
    QByteArray Title;
    std::vector<QByteArray> Lines;
    int Rating;
};

void ExpectCatalogue(const ProgramFolder& folder, const std::vector<ExpectedTest>& tests, const TRun& run)
{
    const TIniFile catalogue(folder.Path() + QStringLiteral("Test.ini"));
    ASSERT_EQ(ReadCatalogueNumber(catalogue, CountSetting), static_cast<int>(tests.size())) << Describe(run);
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const TTest test = ReadCatalogueTest(catalogue, static_cast<int>(i) + 1);
        EXPECT_EQ(Str(ToDisplay(test.Title)), Str(tests[i].Title));
        EXPECT_EQ(test.Rating, tests[i].Rating) << Str(tests[i].Title);
        EXPECT_EQ(Printable(folder.Read(QString::fromUtf8(test.FileName))), Printable(Lines(tests[i].Lines)))
            << Str(tests[i].Title);
    }
}

void ExpectReport(const TRun& run, const QStringList& lines)
{
    const QString report = run.Report.join(QLatin1Char('\n'));
    for (const QString& line : lines)
        EXPECT_TRUE(report.contains(line)) << "missing: " << Str(line) << "\n" << Describe(run);
}

// ---- QTI ------------------------------------------------------------------------------------

// A Canvas export: its assessment becomes a test of its title, its multiple-choice and
// true/false items questions with their points; the others are skipped, each named by the
// package's member and its line.
TEST(ConvertQti, ACanvasPackageOfQti12)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("kviz.zip"), CanvasPackage());
    const TRun run = Convert(folder, {folder.Path() + QStringLiteral("kviz.zip")});
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    ExpectCatalogue(folder,
                    {{"Zeměpis Slovenska",
                      {"Hlavní město Slovenska?;Bratislava;Košice;Nitra", "Dunaj teče Bratislavou.;Pravda;Nepravda",
                       "Nejvyšší hora Slovenska?;Gerlachovský štít;Kriváň;Chopok;Lomnický štít"},
                      2}},
                    run);
    ExpectReport(run,
                 {QStringLiteral("kviz.zip:g1/g1.xml:45: skipped: a question with several right answers"),
                  QStringLiteral("kviz.zip:g1/g1.xml:66: skipped: an essay question"),
                  QStringLiteral("kviz.zip:g1/g1.xml:79: skipped: the question needs a picture or file "
                                 "(\"vlajka.png\")"),
                  QStringLiteral("kviz.zip:g1/g1.xml:98: skipped: a numerical question"),
                  QStringLiteral("kviz.zip:g1/g1.xml:111: skipped: a matching question"), QStringLiteral("5 skipped")});
}

// QTI 2.1: the test's sections become tests with the items they refer to (a name with an
// escaped space among them); an item no test refers to goes to the default test.
TEST(ConvertQti, AQti21PackageWithATestAndItsSections)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("priroda.zip"), Qti21Package());
    TOptions options;
    options.KeepPictures = true;
    const TRun run = Convert(folder, {folder.Path() + QStringLiteral("priroda.zip")}, options);
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    ExpectCatalogue(folder,
                    {{"Řeky", {"Která řeka protéká Prahou? Vyberte jednu.;Vltava;Labe;Morava & Dyje"}, 1},
                     {"Hory", {"Sněžka je vyšší než Mont Blanc.;Nepravda;Pravda"}, 1},
                     {"priroda", {"[mapa] Kde leží Brno?;na Moravě;v Čechách"}, 1}},
                    run);
    ExpectReport(run, {QStringLiteral("priroda.zip:items/multiple.xml:2: skipped: a question with several right "
                                      "answers"),
                       QStringLiteral("priroda.zip:items/text entry.xml:2: skipped: a short-answer question"),
                       QStringLiteral("priroda.zip:items/loose.xml:2: warning: a picture is left out")});
}

// A single item file is QTI by its document element, whatever its extension says.
TEST(ConvertQti, ASingleItemFileByItsContent)
{
    ProgramFolder folder;
    const TRun run = Convert(folder, {QStringLiteral("qti21-item.xml")});
    EXPECT_EQ(run.ExitCode, 0) << Describe(run);
    ExpectCatalogue(folder,
                    {{"qti21-item", {"Která řeka protéká Prahou? Vyberte jednu.;Vltava;Labe;Morava & Dyje"}, 1}}, run);
}

// Choices as the trainer asks them: only a choice between "True" and "False" is its true/false
// question, a choice "true" among others stays as written (found by fuzz_csv through the QTI
// round trip); a choice that shows a picture leaves the question out.
TEST(ConvertQti, ChoicesAsTheTrainerAsksThem)
{
    const auto item = [](const QByteArray& choices) {
        return "<assessmentItem><responseDeclaration identifier=\"R\" cardinality=\"single\"><correctResponse>"
               "<value>A</value></correctResponse></responseDeclaration><itemBody><choiceInteraction "
               "responseIdentifier=\"R\" maxChoices=\"1\"><prompt>Q</prompt>" +
               choices + "</choiceInteraction></itemBody></assessmentItem>";
    };
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        // QTI 2 shows a picture as an <object>: the question needs it.
        {"<simpleChoice identifier=\"A\">a</simpleChoice><simpleChoice identifier=\"B\"><object "
         "data=\"images/mapa.png\" type=\"image/png\"/></simpleChoice>",
         ""},
        {"<simpleChoice identifier=\"A\">FALSE</simpleChoice><simpleChoice identifier=\"B\">true</simpleChoice>",
         "Q;Nepravda;Pravda\r\n"},
        {"<simpleChoice identifier=\"A\">true</simpleChoice><simpleChoice identifier=\"B\">ano</simpleChoice>"
         "<simpleChoice identifier=\"C\">false</simpleChoice>",
         "Q;true;ano;false\r\n"},
    };
    for (const auto& [choices, lines] : cases) {
        TBank bank(QStringLiteral("T"));
        Formats::ReadBank(TFormat::Qti, item(choices), bank);
        EXPECT_EQ(Printable(AllLines(bank)), Printable(lines)) << Str(IssueList(bank));
    }
}

// The export is a QTI 2.1 package: a manifest, a test per test with its title, an item per
// question with its right answer as the correct response; it reads back as the same tests.
TEST(ConvertQti, TheExportIsAPackageThatReadsBack)
{
    TBank bank(QStringLiteral("T"));
    Formats::TDraft draft;
    for (const char* title : {"Řeky & potoky", "Hory"}) {
        bank.StartTest(QString::fromUtf8(title));
        draft.Clear();
        draft.SetText("Kolik je 1 < 2?");
        draft.AddAnswer("ano", true);
        draft.AddAnswer("ne & ne", false);
        draft.AddAnswer("nevím", false);
        ASSERT_TRUE(bank.Add(draft, 1));
    }
    const QByteArray zip = Formats::WriteBank(TFormat::Qti, bank.Tests());
    QBuffer buffer;
    buffer.setData(zip);
    buffer.open(QIODevice::ReadOnly);
    Formats::TZipArchive archive(buffer);
    TBank probe(QStringLiteral("probe"));
    ASSERT_TRUE(archive.Open(probe));
    EXPECT_EQ(archive.Names(),
              (std::vector<QString>{QStringLiteral("imsmanifest.xml"), QStringLiteral("items/test1-item1.xml"),
                                    QStringLiteral("tests/test1.xml"), QStringLiteral("items/test2-item1.xml"),
                                    QStringLiteral("tests/test2.xml")}));
    QByteArray item;
    ASSERT_TRUE(archive.Read(archive.Find(QStringLiteral("items/test1-item1.xml")), item, probe));
    EXPECT_TRUE(
        QString::fromUtf8(item).contains(QRegularExpression(QStringLiteral("<correctResponse>\\s*<value>A</value>"))))
        << item.constData();
    EXPECT_TRUE(item.contains("<simpleChoice identifier=\"B\">ne &amp; ne</simpleChoice>")) << item.constData();
    EXPECT_TRUE(item.contains("<prompt>Kolik je 1 &lt; 2?</prompt>")) << item.constData();

    TBank back(QStringLiteral("default"));
    Formats::ReadBank(TFormat::Qti, zip, back);
    EXPECT_EQ(Str(IssueList(back)), "");
    ASSERT_EQ(back.Tests().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.Tests()[i].Title, bank.Tests()[i].Title);
        EXPECT_EQ(back.Tests()[i].Lines, bank.Tests()[i].Lines);
    }
}

// ---- Spreadsheets ---------------------------------------------------------------------------

QByteArray Workbook(const QString& sheet)
{
    return Pack({{QStringLiteral("[Content_Types].xml"), QStringLiteral("xlsx/workbook.xml.rels")},
                 {QStringLiteral("xl/workbook.xml"), QStringLiteral("xlsx/workbook.xml")},
                 {QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("xlsx/workbook.xml.rels")},
                 {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xlsx/sharedStrings.xml")},
                 {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xlsx/sheet1.xml")},
                 {QStringLiteral("xl/worksheets/sheet2.xml"), sheet}});
}

QByteArray OpenDocument()
{
    std::vector<std::pair<QString, QByteArray>> members = {
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("content.xml"), ReadData(QStringLiteral("ods/content.xml"))}};
    QByteArray zip;
    EXPECT_TRUE(Formats::WriteZip(members, zip));
    return zip;
}

// The first sheet of a workbook and the first table of an OpenDocument file, read by the rules
// of CSV: a header, empty cells, the row number as the line; the cells as they hold their text.
TEST(ConvertSpreadsheets, TheFirstSheetByTheRulesOfATable)
{
    struct Case {
        const char* Name;
        QString File;
        QByteArray Bytes;
        std::vector<QByteArray> Lines;
        QString Skipped; // the report's line of the one question skipped
    };
    const std::vector<Case> cases = {
        {"xlsx: shared strings with runs, an inline string, numbers, truth values, a gap",
         QStringLiteral("t.xlsx"),
         Workbook(QStringLiteral("xlsx/sheet2.xml")),
         {"Hlavní město Česka?;Praha;Brno", "Kolik je 1,5 + 1,5?;3;2.5;3.5", "Je voda mokrá?;Pravda;Nepravda"},
         QStringLiteral("t.xlsx:6: skipped: no right answer: \"Jen text bez odpovědí\"")},
        {"ods: spans, notes, spaces, paragraphs, repeated and covered cells, repeated rows",
         QStringLiteral("t.ods"),
         OpenDocument(),
         {"Která řeka protéká Brnem?;Svratka;Vltava", "1,5;jeden  a půl druhý řádek;dva"},
         QStringLiteral("t.ods:6: skipped: no right answer: \"Jen otázka\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder folder;
        folder.Write(c.File, c.Bytes);
        const TRun run = Convert(folder, {folder.Path() + c.File});
        EXPECT_EQ(run.ExitCode, 1) << Describe(run);
        ExpectCatalogue(folder, {{"t", c.Lines, 1}}, run);
        ExpectReport(run, {c.Skipped, QStringLiteral("1 skipped")});
        // The content tells the format where the name does not.
        ProgramFolder unnamed;
        unnamed.Write(QStringLiteral("bank.dat"), c.Bytes);
        const TRun byContent = Convert(unnamed, {unnamed.Path() + QStringLiteral("bank.dat")});
        EXPECT_EQ(Printable(unnamed.Read(QStringLiteral("bank.txt"))), Printable(Lines(c.Lines)))
            << Describe(byContent);
    }
}

// The quiz template: a question, answers in the columns its header names answers, the number
// of the right one in the column it names so; a CSV file of the same columns reads the same.
TEST(ConvertSpreadsheets, TheQuizTemplateWithTheNumberOfTheRightAnswer)
{
    const std::vector<QByteArray> lines = {"Nejdelší řeka Česka?;Vltava;Labe;Morava"};
    const QStringList skipped = {QStringLiteral(":3: skipped: more than one right answer: \"Sudá čísla?\""),
                                 QStringLiteral(":4: skipped: no right answer: \"Kolik je 2 + 2?\"")};
    ProgramFolder folder;
    folder.Write(QStringLiteral("kviz.xlsx"), Workbook(QStringLiteral("xlsx/template.xml")));
    folder.Write(QStringLiteral("kviz.csv"),
                 "Question - max 120 characters,Answer 1,Answer 2,Answer 3,Answer 4,Time limit (sec),Correct "
                 "answer(s)\r\nNejdelší řeka Česka?,Labe,Vltava,Morava,,20,2\r\nSudá čísla?,2,3,4,5,20,\"1,3\"\r\n"
                 "Kolik je 2 + 2?,3,4,,,20,5\r\n");
    for (const QString file : {QStringLiteral("kviz.xlsx"), QStringLiteral("kviz.csv")}) {
        SCOPED_TRACE(Str(file));
        ProgramFolder out;
        const TRun run = Convert(out, {folder.Path() + file});
        EXPECT_EQ(run.ExitCode, 1) << Describe(run);
        ExpectCatalogue(out, {{"kviz", lines, 1}}, run);
        ExpectReport(run, skipped);
    }
}

// ---- Hostile archives and XML ----------------------------------------------------------------

// Sets a flag bit of every member's entry, in its local header and in the central directory.
QByteArray WithFlag(QByteArray zip, char bit)
{
    for (const auto& [signature, offset] : {std::pair<QByteArray, int>{"PK\x03\x04", 6}, {"PK\x01\x02", 8}}) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            zip[at + offset] = char(zip[at + offset] | bit);
    }
    return zip;
}

QByteArray Archive(const std::vector<std::pair<QString, QByteArray>>& members)
{
    QByteArray zip;
    EXPECT_TRUE(Formats::WriteZip(members, zip));
    return zip;
}

const QByteArray EntityBomb =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
    "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol3 \"&lol2;&lol2;&lol2;"
    "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>\n<lolz>&lol3;</lolz>";

// Whatever an input holds, it is read in bounded memory and time, nothing of it is written
// anywhere, and the report says clearly what stopped the reading.
TEST(ConvertHostile, ArchivesAndXmlThatAreRefused)
{
    const QByteArray item = ReadData(QStringLiteral("qti21-item.xml"));
    const QByteArray manifest = ReadData(QStringLiteral("qti21/imsmanifest.xml"));
    // More than the cap, compressed to a few hundred KiB.
    const QByteArray bomb(Formats::MaxMemberBytes + 1024 * 1024, ' ');
    const QByteArray good =
        Archive({{QStringLiteral("imsmanifest.xml"), manifest}, {QStringLiteral("items/choice.xml"), item}});
    QByteArray flipped = good;
    const qsizetype data = flipped.indexOf("items/choice.xml") + 16 + 40; // inside the compressed item
    for (qsizetype i = data; i < data + 16; ++i)
        flipped[i] = char(~flipped[i]);
    struct Case {
        const char* Name;
        QString File;
        QByteArray Bytes;
        QString Message; // in the report
    };
    const std::vector<Case> cases = {
        {"a zip bomb", QStringLiteral("bomb.zip"),
         Archive({{QStringLiteral("imsmanifest.xml"), manifest}, {QStringLiteral("items/choice.xml"), bomb}}),
         QStringLiteral("bomb.zip: error: the archive's member items/choice.xml expands beyond 64 MiB: the archive is "
                        "not read further")},
        {"a member that leads up out of the archive", QStringLiteral("up.zip"),
         Archive({{QStringLiteral("imsmanifest.xml"), manifest}, {QStringLiteral("items/../../evil.xml"), item}}),
         QStringLiteral("up.zip: error: the archive's member \"items/../../evil.xml\" has a name that leads out of the "
                        "archive")},
        {"an absolute name", QStringLiteral("abs.zip"),
         Archive({{QStringLiteral("/tmp/evil.xml"), item}, {QStringLiteral("imsmanifest.xml"), manifest}}),
         QStringLiteral("abs.zip: error: the archive's member \"/tmp/evil.xml\" has a name that leads out")},
        {"an encrypted member", QStringLiteral("secret.zip"), WithFlag(good, 1),
         QStringLiteral("secret.zip: error: the archive's member imsmanifest.xml is encrypted")},
        {"a truncated archive", QStringLiteral("cut.zip"), good.first(good.size() / 2),
         QStringLiteral("cut.zip: error: the archive is damaged (ZIP error")},
        {"damaged compressed data", QStringLiteral("flipped.zip"), flipped,
         QStringLiteral("flipped.zip: error: the archive is damaged (ZIP error")},
        {"a spreadsheet without its sheet", QStringLiteral("empty.xlsx"),
         Archive({{QStringLiteral("xl/styles.xml"), "<styleSheet/>"}}),
         QStringLiteral("empty.xlsx: error: the archive has no xl/worksheets/sheet1.xml")},
        {"an entity bomb in a QTI item", QStringLiteral("bomb.xml"),
         QByteArray(EntityBomb).replace("lolz>", "assessmentItem>"),
         QStringLiteral("bomb.xml:2: error: the XML declares entities of its own (&lol;), which no bank needs")},
        {"an entity bomb in a sheet", QStringLiteral("bomb.xlsx"),
         Archive({{QStringLiteral("xl/worksheets/sheet1.xml"), EntityBomb}}),
         QStringLiteral("bomb.xlsx:2: error: the XML declares entities of its own (&lol;)")},
        {"an entity bomb in Moodle XML", QStringLiteral("bomb-moodle.xml"),
         QByteArray(EntityBomb).replace("lolz>", "quiz>"),
         QStringLiteral("bomb-moodle.xml:2: error: the XML declares entities of its own (&lol;)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder around; // the output's parent: nothing may appear in it
        around.Write(c.File, c.Bytes);
        const QStringList before = FolderEntries(around);
        TOptions options;
        options.Output = QFile::encodeName(around.Path() + QStringLiteral("out"));
        options.Inputs = {QFile::encodeName(around.Path() + c.File)};
        const TRun run = QuizConvert::Run(options);
        EXPECT_EQ(run.ExitCode, 2) << Describe(run);
        EXPECT_EQ(run.Error, QStringLiteral("no question to convert: nothing was written")) << Describe(run);
        ExpectReport(run, {c.Message});
        EXPECT_EQ(FolderEntries(around), before);
    }
}

// An external entity is never read: the text goes without it, and the report says so.
TEST(ConvertHostile, AnExternalEntityIsSaidAndNotRead)
{
    ProgramFolder folder;
    folder.Write(QStringLiteral("secret.txt"), "TAJNÉ");
    const QByteArray item = "<?xml version=\"1.0\"?>\n<!DOCTYPE assessmentItem [<!ENTITY secret SYSTEM \"file://" +
                            QFile::encodeName(folder.Path()) +
                            "secret.txt\">]>\n<assessmentItem><responseDeclaration identifier=\"R\" "
                            "cardinality=\"single\"><correctResponse><value>A</value></correctResponse>"
                            "</responseDeclaration><itemBody><choiceInteraction responseIdentifier=\"R\" "
                            "maxChoices=\"1\"><prompt>Heslo je &secret;?</prompt><simpleChoice identifier=\"A\">ano"
                            "</simpleChoice><simpleChoice identifier=\"B\">ne</simpleChoice></choiceInteraction>"
                            "</itemBody></assessmentItem>";
    folder.Write(QStringLiteral("item.xml"), item);
    ProgramFolder out;
    const TRun run = Convert(out, {folder.Path() + QStringLiteral("item.xml")});
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    EXPECT_EQ(Printable(out.Read(QStringLiteral("item.txt"))), Printable("Heslo je ?;ano;ne\r\n"));
    ExpectReport(run, {QStringLiteral("item.xml:2: warning: the XML names an external entity (secret file://")});
}

} // namespace
