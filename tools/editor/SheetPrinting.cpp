// SPDX-License-Identifier: MIT
#include "SheetPrinting.h"

#include "EditorTexts.h"
#include "FolderDocument.h"

#include "SheetPainter.h"
#include "SheetSource.h"

#include <map>

namespace QuizEditor {

// Collects the editor's texts, lets quiz-print read the catalogue with them, keeps the printable
// tests and makes the sheet. On an error the Sheet stays empty and Error says why.
PreparedSheet PrepareSheet(const FolderDocument& document, const PrintRequest& request)
{
    PreparedSheet prepared;
    // Each test's file as the editor holds it, under the name its test gives it; a file the
    // editor could not read is left to the disk, where its reading fails and is reported.
    std::map<QByteArray, QByteArray> held;
    // Tests count from 1. Two tests may name the same file; emplace then keeps the first entry.
    for (int n = 1; n <= document.TestCount(); ++n) {
        const int id = document.FileOfTest(n);
        if (id < 0)
            continue;
        const QuestionFile& file = document.File(id);
        if (file.Failure == TOpenFailure::None || file.Failure == TOpenFailure::Missing)
            held.emplace(document.Test(n).FileName, file.State.Text.Bytes());
    }
    // Hands out pointers into held, which must therefore outlive the reading below.
    const TContentSource contents = [&held](const AnsiString& name) -> const QByteArray* {
        const auto found = held.find(name);
        return found == held.end() ? nullptr : &found->second;
    };
    // An empty selection stands for every test, matching Test == 0 in the request.
    QStringList selection;
    if (request.Test > 0)
        selection << QString::number(request.Test);
    QuizPrint::TReading reading =
        QuizPrint::ReadCatalogueTests(document.Catalogue(), document.Folder(), selection, contents);
    std::vector<QuizPrint::TPaperTest> tests = QuizPrint::PrintableTests(reading, request.Sheet.Questions);
    // Taken over before the error returns, so the author learns what was left out even when
    // nothing can be printed.
    prepared.Report = reading.Report;
    if (!reading.Error.isEmpty()) {
        prepared.Error = Tr::tr("There is nothing to print: %1.").arg(reading.Error);
        return prepared;
    }
    if (tests.empty()) {
        prepared.Error = Tr::tr("There is nothing to print: no question has both a right answer and a wrong one "
                                "that a student could mark on paper.");
        return prepared;
    }
    prepared.Sheet = QuizPrint::MakeSheet(std::move(tests), request.Sheet);
    return prepared;
}

PrintChoices::PrintChoices()
{
    FLast.PageSize = QuizPrint::LocalePageSize();
}

// Test is always set anew from the window's choice, and a negative number counts as none. For
// example, after a print of test 2, Next(5) offers test 5 with the other options unchanged.
PrintRequest PrintChoices::Next(int chosenTest) const
{
    PrintRequest next = FLast;
    next.Test = FAllTests ? 0 : std::max(chosenTest, 0);
    if (!FSeedTyped)
        next.Sheet.Seed = QuizPrint::NewSeed();
    return next;
}

// Of the request's test only "all or one" matters later, since Next replaces the number. A typed
// seed is kept in FLast and offered until a request comes with seedTyped false.
void PrintChoices::Remember(const PrintRequest& request, bool seedTyped)
{
    FLast = request;
    FAllTests = request.Test == 0;
    FSeedTyped = seedTyped;
}

} // namespace QuizEditor
