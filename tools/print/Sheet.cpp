// SPDX-License-Identifier: MIT
#include "Sheet.h"

#include "Draws.h"

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

namespace QuizPrint {

namespace {

// Makes the variants of a sheet from one stream of draws. MakeSheet passes the same TDraws through
// the choice of questions, their order and the order of their answers, so adding, removing or
// moving a draw changes what an old seed prints. Variants hold indexes into the test's questions
// and answers, not copies of the texts.
std::vector<int> firstIndexes(int n)
{
    std::vector<int> indexes(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

// The questions every variant of the test asks, in the file's order: all, or `wanted` of them
// drawn (a Fisher–Yates shuffle stopped after `wanted` steps).
std::vector<int> chosenQuestions(int available, int wanted, TDraws& draws)
{
    std::vector<int> chosen = firstIndexes(available);
    // Returns without a draw, so the stream stands where it was.
    if (wanted <= 0 || wanted >= available)
        return chosen;
    // With 5 questions, 2 wanted and j drawn as 3, then 2, the indexes become 3 1 2 0 4, then 3 2
    // 1 0 4; cut and sorted, they give 2 3.
    for (int i = 0; i < wanted; ++i) {
        const int j = i + static_cast<int>(draws.Below(static_cast<uint64_t>(available - i)));
        std::swap(chosen[static_cast<std::size_t>(i)], chosen[static_cast<std::size_t>(j)]);
    }
    chosen.resize(static_cast<std::size_t>(wanted));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

TPlacedQuestion placed(const TPaperQuestion& question, int index, TDraws& draws)
{
    TPlacedQuestion p;
    p.Question = index;
    p.Answers = firstIndexes(static_cast<int>(question.Answers.size()));
    draws.Shuffle(p.Answers);
    // Answer 0 is the right one, so its place after the shuffle is its letter: the order 2 0 1
    // gives 1, which is B.
    p.RightLetter = static_cast<int>(std::find(p.Answers.begin(), p.Answers.end(), 0) - p.Answers.begin());
    return p;
}

} // namespace

QChar Letter(int index)
{
    return QChar(u'A' + index);
}

TSheet MakeSheet(std::vector<TPaperTest> tests, const TSheetOptions& options)
{
    TSheet sheet;
    sheet.Options = options;
    sheet.Options.Variants = std::clamp(options.Variants, 1, MaxVariants);
    TDraws draws(options.Seed);
    for (TPaperTest& test : tests) {
        TSheetTest printed;
        printed.Test = std::move(test);
        const std::vector<int> chosen =
            chosenQuestions(static_cast<int>(printed.Test.Questions.size()), options.Questions, draws);
        for (int v = 0; v < sheet.Options.Variants; ++v) {
            TVariant variant;
            variant.Name = Letter(v);
            std::vector<int> order = chosen;
            if (v > 0)
                draws.Shuffle(order);
            for (const int q : order)
                variant.Questions.push_back(placed(printed.Test.Questions[static_cast<std::size_t>(q)], q, draws));
            printed.Variants.push_back(std::move(variant));
        }
        sheet.Tests.push_back(std::move(printed));
    }
    return sheet;
}

uint64_t NewSeed()
{
    // The bound is exclusive: 0 to 999999, at most six digits.
    return QRandomGenerator::system()->bounded(1000000u);
}

int64_t TotalPoints(const TSheetTest& test, const TVariant& variant)
{
    int64_t total = 0;
    for (const TPlacedQuestion& q : variant.Questions)
        total += test.Test.Questions[static_cast<std::size_t>(q.Question)].Rating;
    return total;
}

} // namespace QuizPrint
