// SPDX-License-Identifier: MIT
#include "SheetSource.h"

#include "PrintTexts.h"

#include "Exceptions.h"
#include "Graphics.h"
#include "OpenFailureText.h"
#include "Paths.h"
#include "TextCodec.h"
#include "TextReader.h"
#include "uQuestions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace QuizPrint {

namespace {

// A text of a question file as the trainer's window shows it.
QString shownText(const AnsiString& bytes)
{
    // Cut after decoding, so the limit counts QString's characters, not the bytes of the file's
    // encoding.
    return ToDisplay(bytes).left(MaxShownLength);
}

QString stopReason(TLoadStop stop)
{
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a new reason without a text.
    switch (stop) {
    case TLoadStop::LineTooLong:
        return Tr::tr("a line longer than %1 MiB").arg(MaxLineBytes / (1024 * 1024));
    case TLoadStop::TooMuchText:
        return Tr::tr("more than %1 MiB of text").arg(MaxLoadBytes / (1024 * 1024));
    case TLoadStop::StoreFull:
        return Tr::tr("more than %1 questions").arg(MaxQuestions);
    case TLoadStop::None:
        break;
    }
    return QString();
}

// One load of a test's questions (or of a question file) into a store of its own, as the
// trainer loads it, with what the load meets reported.
class TTestReader {
public:
    TTestReader(TReading& reading, const QByteArray& folder, const TContentSource& contents)
        : FReading(reading), FStore(std::make_unique<TQuestionStore>()), FLoad(*FStore, FCount, events(), folder)
    {
        // With an empty function the loader keeps its own way of getting at the files.
        if (contents)
            FLoad.SetContentSource(contents);
    }

    // Test n of the catalogue's tests, or (n 0) the file `name` alone, under `title`.
    void Read(const TCatalogueTests& tests, int n, const AnsiString& name, int32_t rating, const QString& title)
    {
        // Each read begins the load afresh, so one reader can serve all the chosen tests in turn.
        // FName is set before loading because the reports name the file by it.
        FLoad.Begin();
        FName = name;
        try {
            if (n > 0)
                FLoad.LoadTest(tests, n);
            else
                FLoad.LoadQuestions(name, rating);
        } catch (const EInOutError& e) {
            // The questions loaded before the error are kept and still make a test. The line is
            // not known here, hence the 0.
            readError(e, 0);
        }
        // The OpenFailed event has already reported this file, so the test is dropped without
        // another message. After a read error or a stop, by contrast, the test goes on with what
        // was read.
        if (FLoad.OpenFailures() > 0)
            return;
        TPaperTest test;
        test.Title = title;
        // The questions are copied out first, because questionLines begins the load again and
        // thereby empties the store's count. The store counts from 1, the vector from 0.
        std::vector<TQuestion> loaded(static_cast<std::size_t>(FCount));
        for (int i = 1; i <= FCount; ++i)
            loaded[static_cast<std::size_t>(i - 1)] = (*FStore)[i];
        const std::vector<int> lines = questionLines(static_cast<int>(loaded.size()));
        for (std::size_t i = 0; i < loaded.size(); ++i)
            take(loaded[i], i < lines.size() ? lines[i] : 0, test);
        // Added even when no question was usable; PrintableTests later leaves such a test out and
        // reports it.
        FReading.Tests.push_back(std::move(test));
    }

private:
    TLoadEvents events()
    {
        // The handlers keep a pointer to this reader, so it must stay where it was built. They are
        // created before FLoad exists and must not use it on creation; when called they touch only
        // FReading, through report.
        TLoadEvents e;
        e.OpenFailed = [this](const AnsiString& fileName, TOpenFailure why) {
            report(Tr::tr("%1: cannot open the question file (%2): its test is left out")
                       .arg(ToDisplay(fileName), OpenFailureText(why)));
        };
        e.Stopped = [this](const TLoadStopFacts& stop) {
            report(Tr::tr("%1:%2: the trainer stops reading here (%3): the questions from this line on are left out")
                       .arg(ToDisplay(stop.FileName))
                       .arg(stop.Line)
                       .arg(stopReason(stop.Reason)));
        };
        return e;
    }

    void report(const QString& line)
    {
        FReading.Report << line;
        // A message given through here always means that something is missing from the paper. Mere
        // notes are added to Report directly and leave the flag alone.
        FReading.LeftOut = true;
    }

    void readError(const EInOutError& e, int line)
    {
        const QString where = line > 0 ? QStringLiteral("%1:%2").arg(ToDisplay(FName)).arg(line) : ToDisplay(FName);
        report(Tr::tr("%1: a read error (%2): the questions after it are left out").arg(where, e.Message()));
    }

    // The lines of the first `count` questions of the file, read again as the load read them:
    // the k-th line that holds a question gave the k-th question.
    std::vector<int> questionLines(int count)
    {
        std::vector<int> lines;
        FLoad.Begin(); // empties the store's count, which the caller has copied
        TTextReader reader;
        // An empty list is a valid result: it only costs the reports their line numbers.
        if (count == 0 || !FLoad.Open(reader, FName))
            return lines;
        int number = 0;
        try {
            QByteArrayView line;
            while (static_cast<int>(lines.size()) < count && !reader.Eof()) {
                if (reader.ReadLine(line) != TReadStatus::Line)
                    break;
                ++number;
                if (IsQuestionLine(line))
                    lines.push_back(number);
            }
        } catch (const EInOutError&) {
            // Reported by the load, which met the same error.
        }
        return lines;
    }

    // The question as the trainer shows it, or a report of why a student could not answer it:
    // the window hides an answer whose shown text is empty (a field that starts with NUL, say).
    void take(const TQuestion& q, int line, TPaperTest& test)
    {
        const QString where = QStringLiteral("%1:%2").arg(ToDisplay(FName)).arg(line);
        TPaperQuestion paper;
        // Answer 1 is the right one and must be there. Empty wrong answers are skipped and the
        // later ones move up: "yes", "", "no" becomes "yes", "no", with the right answer still at
        // index 0.
        for (int k = 1; k <= MaxAnswers; ++k) {
            const QString answer = shownText(q.Answers[k]);
            if (k == 1 && answer.isEmpty()) {
                report(Tr::tr("%1: left out: the question has no right answer").arg(where));
                return;
            }
            if (!answer.isEmpty())
                paper.Answers << answer;
        }
        // One answer left means only the right one, since an empty first answer has already
        // returned above.
        if (paper.Answers.size() < 2) {
            report(Tr::tr("%1: left out: the question has no wrong answer").arg(where));
            return;
        }
        paper.Text = shownText(q.Text);
        paper.Rating = q.Rating;
        paper.File = ToDisplay(FName);
        paper.Line = line;
        test.Questions.push_back(std::move(paper));
    }

    TReading& FReading;
    // FStore and FCount must be declared before FLoad, which is built with references to both:
    // members are initialised in the order of declaration.
    std::unique_ptr<TQuestionStore> FStore;
    int32_t FCount = 0;
    TQuestionLoad FLoad;
    AnsiString FName;
};

QByteArray withSlash(QByteArray folder)
{
    // An empty folder means the current one. Otherwise "data" becomes "data/", and "data/" stays
    // as it is.
    if (folder.isEmpty())
        return "./";
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// The tests a selection names: numbers of the catalogue or titles as the trainer shows them;
// an empty list and the message when one names no test.
std::vector<int> selectedTests(const TCatalogueTests& tests, int count, const QStringList& selection, QString& error)
{
    std::vector<int> chosen;
    // A test named twice, say by number and by title, is taken once, at its first place in the
    // selection.
    auto add = [&chosen](int n) {
        if (std::find(chosen.begin(), chosen.end(), n) == chosen.end())
            chosen.push_back(n);
    };
    if (selection.isEmpty()) {
        for (int n = 1; n <= count; ++n)
            add(n);
        return chosen;
    }
    for (const QString& wanted : selection) {
        bool number = false;
        const int n = wanted.toInt(&number);
        // A number within the catalogue wins over a title. One outside it is tried as a title:
        // with 5 tests, "2024" finds a test of that title. Of several tests with the same title
        // the first is taken.
        int found = number && n >= 1 && n <= count ? n : 0;
        for (int i = 1; i <= count && found == 0; ++i) {
            if (ToDisplay(tests[i].Title).compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found == 0) {
            error =
                Tr::tr("the catalogue has no test '%1': give a number from 1 to %2 or a title").arg(wanted).arg(count);
            // One unknown name gives up the whole selection, including the tests already found.
            return {};
        }
        add(found);
    }
    return chosen;
}

} // namespace

TReading ReadCatalogueTests(const TIniFile& catalogue, const QByteArray& folder, const QStringList& selection,
                            const TContentSource& contents)
{
    TReading reading;
    const int count = ReadCatalogueSettings(catalogue).Count;
    if (count == 0) {
        reading.Error = Tr::tr("the catalogue %1 names no tests (its Count is missing or 0)")
                            .arg(QString::fromLatin1(CatalogueFileName));
        return reading;
    }
    auto tests = std::make_unique<TCatalogueTests>();
    for (int n = 1; n <= count; ++n)
        (*tests)[n] = ReadCatalogueTest(catalogue, n);
    // If the selection fails, `chosen` is empty and Error is set; the loop below then does nothing
    // and the reading comes back without tests.
    const std::vector<int> chosen = selectedTests(*tests, count, selection, reading.Error);
    TTestReader reader(reading, withSlash(folder), contents);
    for (const int n : chosen) {
        const TTest& test = (*tests)[n];
        // Reported here and passed over, since there is no file to give the loader; the other
        // tests are still read.
        if (test.FileName.isEmpty()) {
            reading.Report
                << Tr::tr("%1: test %2 has no File: it is left out").arg(QString::fromLatin1(CatalogueFileName)).arg(n);
            reading.LeftOut = true;
            continue;
        }
        reader.Read(*tests, n, test.FileName, test.Rating, ToDisplay(test.Title));
    }
    return reading;
}

TReading ReadFolderTests(const QByteArray& folder, const QStringList& selection)
{
    const QByteArray directory = withSlash(folder);
    const TIniFile catalogue(TFileFinder(directory).Find(CatalogueFileName));
    // Checked before any setting is read, so the message can tell why the file did not open.
    if (catalogue.OpenFailure() != TOpenFailure::None) {
        TReading reading;
        reading.Error = Tr::tr("cannot read the catalogue %1 of %2 (%3)")
                            .arg(QString::fromLatin1(CatalogueFileName), QFile::decodeName(folder),
                                 OpenFailureText(catalogue.OpenFailure()));
        return reading;
    }
    return ReadCatalogueTests(catalogue, directory, selection);
}

std::vector<TPaperTest> PrintableTests(TReading& reading, int questions)
{
    std::vector<TPaperTest> tests;
    for (TPaperTest& test : reading.Tests) {
        const int count = static_cast<int>(test.Questions.size());
        if (count == 0) {
            reading.Report << Tr::tr("test '%1' has no question to print: it is left out").arg(test.Title);
            reading.LeftOut = true;
            continue;
        }
        // With `questions` 0, for all, this never holds, as count is at least 1 here. Asking for
        // 20 of 12 adds a note but does not set LeftOut, because nothing is missing from the test.
        if (questions > count)
            reading.Report
                << Tr::tr("test '%1' has only %n question(s): all of them are printed", nullptr, count).arg(test.Title);
        tests.push_back(std::move(test));
    }
    // The tests kept were moved from, so the list is emptied; the reading keeps its report, flag
    // and error.
    reading.Tests.clear();
    return tests;
}

TReading ReadQuestionFileTest(const QByteArray& path)
{
    TReading reading;
    const QFileInfo file(QFile::decodeName(path));
    // Without a slash this is -1, and mid(0) below takes the whole path as the name: "a.txt" gives
    // "./" and "a.txt", "tests/a.txt" gives "tests/" and "a.txt".
    const int slash = path.lastIndexOf('/');
    const QByteArray folder = slash >= 0 ? path.left(slash + 1) : QByteArray("./");
    const QByteArray name = path.mid(slash + 1);
    TTestReader reader(reading, folder, {});
    // Number 0 makes Read load the file by name, so the empty catalogue is not looked at. The
    // title drops only the last suffix: "geo.v2.txt" becomes "geo.v2".
    reader.Read(TCatalogueTests(), 0, name, DefaultRating, file.completeBaseName());
    return reading;
}

} // namespace QuizPrint
