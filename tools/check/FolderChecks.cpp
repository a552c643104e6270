// SPDX-License-Identifier: MIT
#include "FolderChecks.h"

#include "OpenFailureText.h"
#include "TextCodec.h"
#include "TextWriter.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace QuizCheck {

// The result steers checkTestFiles: on false the test is dropped before its name is looked up, so
// it adds nothing to `loaded`.
bool CheckHasFile(const CatalogueTest& test, FileReport& catalogue)
{
    if (!test.Read.FileName.isEmpty())
        return true;
    catalogue.AddAtKey(Severity::Error, test.FileLine, test.FileKey,
                       Tr::tr("test %1 has no File: choosing it shows \"Nepodařilo se otevřít soubor \" "
                              "(\"Vše\" skips it)")
                           .arg(test.N));
    return false;
}

void CheckSameFile(const CatalogueTest& test, int earlier, FileReport& catalogue)
{
    catalogue.AddAtKey(
        Severity::Warning, test.FileLine, test.FileKey,
        Tr::tr("test %1 uses the same file as test %2: \"Vše\" loads its questions twice").arg(test.N).arg(earlier));
}

// A file whose reading broke off midway (ReadFailed) still counts as opened here:
// CheckQuestionFile has put the read error in the findings, and the test goes on into `loaded`.
bool CheckOpened(const CatalogueTest& test, const QuestionFile& file, FileReport& catalogue)
{
    if (file.State != FileState::NotOpened)
        return true;
    catalogue.AddAtKey(Severity::Error, test.FileLine, test.FileKey,
                       Tr::tr("cannot open the file %1 of test %2 (%3): the trainer shows "
                              "\"Nepodařilo se otevřít soubor %4\"")
                           .arg(Quoted(test.Read.FileName))
                           .arg(test.N)
                           .arg(OpenFailureText(file.Failure), ToDisplay(test.Read.FileName)));
    return false;
}

// A stop at a limit of line length or text is left alone here, since CheckLoadLimit reports it
// while the lines are read.
void CheckStopOfTest(const TLoadStopFacts& stop, const QuestionFile& file, FileReport& report)
{
    if (stop.Reason != TLoadStop::StoreFull)
        return;
    // The first number can exceed MaxQuestions because checkLines goes on collecting question
    // lines after the store would be full.
    report.Add(Severity::Error, stop.Line,
               Tr::tr("the file holds %1 questions: the trainer loads only the first %2, the "
                      "questions from this line on are left out")
                   .arg(file.QuestionLines.size())
                   .arg(MaxQuestions));
}

// Compares the stop of the combined load with the stop of the same test loaded alone, so that one
// cause is not reported twice.
void CheckStopOfAll(const TLoadStopFacts& all, const std::vector<LoadedTest>& loaded, std::vector<Finding>& out)
{
    const auto in = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedTest& l) { return l.N == all.Test; });
    if (in == loaded.end() || (in->Stop.Reason == all.Reason && in->Stop.Line == all.Line))
        return;
    FileReport report(in->Shown, out);
    if (all.Reason == TLoadStop::StoreFull) {
        // A file named by two tests counts twice, as it is loaded twice: files of 300 and 200
        // questions, with a third test naming the first file again, give 800. The std::size_t(0)
        // start value keeps the sum in that type; a plain 0 would add up in int.
        const std::size_t total =
            std::accumulate(loaded.begin(), loaded.end(), std::size_t(0),
                            [](std::size_t sum, const LoadedTest& l) { return sum + l.Questions; });
        report.Add(Severity::Error, all.Line,
                   Tr::tr("all tests together hold %1 questions: \"Vše\" loads only the first "
                          "%2, the questions from this line on (test %3) and of the tests "
                          "after it are left out")
                       .arg(total)
                       .arg(MaxQuestions)
                       .arg(in->N));
    } else if (all.Reason == TLoadStop::TooMuchText) {
        report.Add(Severity::Error, 0,
                   Tr::tr("all tests together hold more than %1 MiB of text: \"Vše\" stops loading "
                          "in this file (test %2), and the tests after it are left out")
                       .arg(MaxLoadBytes / (1024 * 1024))
                       .arg(in->N));
    }
}

void CheckWaitingCorrectionCopy(const FolderContent& folder, std::vector<Finding>& out)
{
    // The trainer knows its folder by the path of its executable, links resolved.
    char* real = ::realpath(folder.Directory().constData(), nullptr);
    // A folder whose path cannot be resolved gets no note.
    if (!real)
        return;
    // realpath gives a folder without a slash at its end, so one is added before the file name is
    // joined on. The QByteArray copies the characters, which is why the buffer can be freed on the
    // next line.
    const QByteArray programFolder = QByteArray(real) + '/';
    std::free(real);
    const QByteArray copyFolder = UserDataFolder(programFolder);
    if (!InterruptedRewriteWaits(copyFolder, programFolder + CorrectionFileName))
        return;
    FileReport(QString::fromLatin1(CorrectionFileName), out)
        .Add(Severity::Note, 0,
             Tr::tr("the last save of this file was cut short, so it is incomplete on the disk; a copy of its "
                    "earlier content waits in %1, and the trainer puts it back when it starts")
                 .arg(QFile::decodeName(copyFolder)));
}

void GroupByFile(std::vector<Finding>& findings)
{
    // Entering the catalogue beforehand gives it group 0 even when its first finding comes after
    // those of a question file.
    QHash<QString, int> groups{{QString::fromLatin1(CatalogueFileName), 0}};
    std::vector<int> group(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        auto known = groups.constFind(findings[i].File);
        // The map's size before the insertion is the next free number: the first file other than
        // the catalogue gets 1, the second 2.
        if (known == groups.constEnd())
            known = groups.insert(findings[i].File, static_cast<int>(groups.size()));
        group[i] = *known;
    }
    // Indices are sorted instead of the findings, because `group` is addressed by a finding's
    // original position.
    std::vector<std::size_t> order(findings.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The sort must be stable: findings with the same file and line compare as equal, and an
    // unstable sort could change the order in which the checks made them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return group[a] != group[b] ? group[a] < group[b] : findings[a].Line < findings[b].Line;
    });
    std::vector<Finding> sorted;
    sorted.reserve(findings.size());
    // The findings are moved from only now, after the sort that reads their lines has finished.
    for (const std::size_t i : order)
        sorted.push_back(std::move(findings[i]));
    findings = std::move(sorted);
}

namespace {

// The trainer's loads of the folder, made by its own loader into a store of the checker's.
class FolderLoads {
public:
    FolderLoads(const FolderContent& folder, const TCatalogueTests& tests)
        : FStore(std::make_unique<TQuestionStore>()), FLoad(*FStore, FCount, {}, folder.Directory()), FTests(tests)
    {
        // The lambda holds the folder by reference, so the folder must outlive this object.
        FLoad.SetContentSource([&folder](const AnsiString& name) { return folder.HeldContent(name); });
    }

    // A load that has read nothing yet, for reading one file as its test's load reads it.
    TQuestionLoad& Fresh()
    {
        // The same FLoad is handed out each time, and StopOf restarts it too, so a caller must
        // finish reading through the reference before it calls either method again.
        FLoad.Begin();
        return FLoad;
    }
    // Where a load of test `index` (0: all tests, "Vše") stops.
    TLoadStopFacts StopOf(int index)
    {
        // Starting afresh keeps what an earlier load took in from counting towards the limits of
        // this one.
        FLoad.Begin();
        FLoad.LoadTest(FTests, index);
        return FLoad.Stop();
    }

private:
    // FLoad is constructed from the store and FCount, and members are initialised in the order
    // they are declared, so both must stay above it.
    std::unique_ptr<TQuestionStore> FStore;
    int32_t FCount = 0;
    TQuestionLoad FLoad;
    // A reference, not a copy: the catalogue it belongs to must live as long as this object.
    const TCatalogueTests& FTests;
};

// A question file that an earlier test named, known by its identity in the folder.
struct SeenFile {
    int Test = 0;
    QuestionFile File;
};

// A test's question file, read and checked, and where the load of the test alone stops (when
// the file opens).
struct CheckedFile {
    QuestionFile File;
    TLoadStopFacts Stop;
};

// Goes over the file twice: CheckQuestionFile reads it line by line for the findings, then StopOf
// runs the trainer's loader on it to learn where that stops.
CheckedFile checkFileOf(const CatalogueTest& test, FolderLoads& loads, const BoxFonts* fonts, std::vector<Finding>& out)
{
    CheckedFile checked;
    const QString shown = ToDisplay(test.Read.FileName);
    checked.File = CheckQuestionFile(shown, test.Read.FileName, loads.Fresh(), fonts, out);
    // No finding is made here for a file that did not open; checkTestFiles leaves that to
    // CheckOpened, which words it for the catalogue.
    if (checked.File.State == FileState::NotOpened)
        return checked;
    checked.Stop = loads.StopOf(test.N);
    FileReport questions(shown, out);
    CheckStopOfTest(checked.Stop, checked.File, questions);
    return checked;
}

// Handles the tests in catalogue order and collects in `loaded` those whose files opened, which
// CheckStopOfAll needs at the end.
void checkTestFiles(const FolderContent& folder, const Catalogue& catalogue, const std::optional<BoxFonts>& fonts,
                    std::vector<Finding>& out)
{
    FolderLoads loads(folder, catalogue.Read);
    std::vector<LoadedTest> loaded;   // the tests whose files "Vše" reads, in order
    QHash<QByteArray, SeenFile> seen; // a file named by two tests is read once
    for (const CatalogueTest& test : catalogue.Tests) {
        FileReport report(QString::fromLatin1(CatalogueFileName), out);
        if (test.Missing || !CheckHasFile(test, report))
            continue; // a missing section is reported with the catalogue, a missing File just now
        // Comparing identities instead of names lets two spellings of one path, or a link and its
        // target, count as the same file.
        const QByteArray identity = folder.Identity(test.Read.FileName);
        auto earlier = seen.find(identity);
        TLoadStopFacts stop;
        if (earlier == seen.end()) {
            CheckedFile checked = checkFileOf(test, loads, fonts ? &*fonts : nullptr, out);
            stop = checked.Stop;
            earlier = seen.insert(identity, {test.N, std::move(checked.File)});
        } else {
            CheckSameFile(test, earlier->Test, report);
            if (earlier->File.State == FileState::NotOpened)
                continue; // reported with the earlier test
            // The line findings are not made again for a repeated file, but the stop is taken for
            // this test's own number, because CheckStopOfAll looks it up by that number.
            stop = loads.StopOf(test.N);
        }
        const QuestionFile& file = earlier->File;
        if (!CheckOpened(test, file, report))
            continue;
        loaded.push_back({ToDisplay(test.Read.FileName), test.N, file.QuestionLines.size(), stop});
    }
    // This has to follow the loop, as it needs the question counts of all the tests in `loaded`.
    CheckStopOfAll(loads.StopOf(0), loaded, out);
}

std::optional<BoxFonts> fontsOf(const std::optional<QFont>& windowFont)
{
    return windowFont ? std::optional<BoxFonts>(BoxFontsOf(*windowFont)) : std::nullopt;
}

std::vector<Finding> checkFolder(const FolderContent& folder, const std::optional<BoxFonts>& fonts)
{
    // The listings are dropped before the catalogue is looked up, since that lookup goes through
    // the same cached finder.
    folder.Rescan();
    std::vector<Finding> out;
    const Catalogue catalogue = CheckCatalogue(folder.Catalogue(), out);
    checkTestFiles(folder, catalogue, fonts, out);
    CheckWaitingCorrectionCopy(folder, out);
    // Grouping comes last because the checks above add findings for the catalogue and the question
    // files in turns.
    GroupByFile(out);
    return out;
}

} // namespace

std::vector<Finding> CheckFolder(const FolderContent& folder)
{
    return checkFolder(folder, WindowFonts());
}

std::vector<Finding> CheckFolder(const FolderContent& folder, const std::optional<QFont>& windowFont)
{
    return checkFolder(folder, fontsOf(windowFont));
}

std::vector<Finding> CheckTestFile(const FolderContent& folder, int n, const std::optional<QFont>& windowFont)
{
    folder.Rescan();
    // Filled because CheckCatalogue needs somewhere to write, then dropped: the result is about
    // the question file alone.
    std::vector<Finding> catalogueFindings;
    const Catalogue catalogue = CheckCatalogue(folder.Catalogue(), catalogueFindings);
    std::vector<Finding> out;
    const auto test =
        std::find_if(catalogue.Tests.begin(), catalogue.Tests.end(), [n](const CatalogueTest& t) { return t.N == n; });
    // An unknown number, an absent section or an empty File gives an empty result, not an error.
    if (test == catalogue.Tests.end() || test->Missing || test->Read.FileName.isEmpty())
        return out;
    FolderLoads loads(folder, catalogue.Read);
    const std::optional<BoxFonts> fonts = fontsOf(windowFont);
    // CheckOpened is not run here, so a file that cannot be opened also gives an empty result.
    checkFileOf(*test, loads, fonts ? &*fonts : nullptr, out);
    GroupByFile(out);
    return out;
}

std::vector<Finding> CheckFolder(const QByteArray& folder)
{
    // The temporary FolderContent lives until the call has returned its findings by value.
    return CheckFolder(FolderContent(folder));
}

std::vector<Finding> CheckFolder(const QString& folder)
{
    return CheckFolder(QFile::encodeName(folder));
}

} // namespace QuizCheck
