// SPDX-License-Identifier: MIT
// The shared test pieces themselves: each seam puts back what was in place before it, so
// fixtures and inner scopes nest, and a driving step that cannot be done fails the test
// instead of crashing it.

#include "TestSupport.h"

#include "Exceptions.h"
#include "Paths.h"
#include "TextFiles.h"

#include <cerrno>
#include <gtest/gtest-spi.h>

namespace {

TEST(Seams, ProgramFoldersNest)
{
    ProgramFolder outer;
    {
        ProgramFolder inner;
        EXPECT_EQ(ProgramDirectory(), inner.Path());
        EXPECT_NE(inner.Path(), outer.Path());
    }
    EXPECT_EQ(ProgramDirectory(), outer.Path());
}

TEST(Seams, DialogRecordersNest)
{
    DialogRecorder outer;
    {
        DialogRecorder inner;
        ShowErrorDialog(QStringLiteral("inner"));
        EXPECT_EQ(inner.Texts(), std::vector<QString>{QStringLiteral("inner")});
    }
    ShowErrorDialog(QStringLiteral("outer"));
    EXPECT_EQ(outer.Texts(), std::vector<QString>{QStringLiteral("outer")});
}

TEST(Seams, FixedClocksNestAndStartTheSameDrawsEveryTime)
{
    auto draws = [] {
        TRandom random;
        random.Randomize();
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(random.Next(1000));
        return values;
    };
    FixedRandomClock outer(1000);
    const std::vector<int> first = draws();
    EXPECT_EQ(draws(), first);
    {
        FixedRandomClock inner(2000);
        EXPECT_NE(draws(), first);
    }
    EXPECT_EQ(draws(), first);
    EXPECT_EQ(outer.Readings(), 3);

    // A clock that moves on gives other draws at each reading.
    FixedRandomClock moving(1000, 1);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(draws(), first);
    EXPECT_EQ(moving.Readings(), 2);
}

TEST(Seams, InjectedFaultsNestAndEndWithTheirScope)
{
    ProgramFolder folder;
    folder.Write("a.txt", "one\r\ntwo\r\n");
    auto readAll = [&] {
        TTextReader reader;
        EXPECT_TRUE(reader.Open(folder.Path() + "a.txt"));
        int lines = 0;
        while (!reader.Eof()) {
            reader.ReadLine();
            ++lines;
        }
        return lines;
    };
    {
        InjectedFaults faults;
        faults.FailReadAtLine(2, EIO);
        {
            // An inner one's faults replace the outer one's while it lives.
            InjectedFaults inner;
            EXPECT_EQ(readAll(), 2);
        }
        EXPECT_THROW(readAll(), EInOutError);
    }
    EXPECT_EQ(readAll(), 2);
}

using Driver = WindowTest;

TEST_F(Driver, AMissingControlIsAFailureNotACrash)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1", "Q2;;W2", "Q3;R3", "Q4;R4"}));
    TFormMain& form = Open();
    const int before = DriverFailures();

    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Trigger(TestItem(form, 2))), "no menu item to choose");
    Trigger(TestItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);
    // Q1 has only its right answer.
    EXPECT_EQ(WrongButton(form), nullptr);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Click(WrongButton(form))), "no button to click");
    EXPECT_EQ(form.Current(), 1);

    // Q2 has no right answer on screen: the run cannot be answered right to its end.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AnswerRightToTheEnd(form), 1), "no right answer on screen");
    EXPECT_EQ(form.Current(), 2);
    Click(form.btnNext);

    // A bound shorter than the run is reached with the run still on the test page.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AnswerRightToTheEnd(form, 1), 1), "still on the test page after 1 answers");
    EXPECT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(AnswerRightToTheEnd(form), 1);
    EXPECT_EQ(ShownPage(form), Page::Score);
    EXPECT_EQ(DriverFailures(), before + 4);
}

TEST(CaseName, MakesReadableIdentifiersOfDescriptions)
{
    struct Case {
        const char* Description;
        const char* Name;
    } cases[] = {
        {"no catalogue", "NoCatalogue"},
        {"Count -$1a", "Count_1a"},
        {"Učení › Opravy during a pause", "Uceni_OpravyDuringAPause"},
        {"[Test31] is never read", "Test31_IsNeverRead"},
        {"a single 1 MB line without =", "ASingle1MBLineWithout"},
        {"", "Unnamed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Description);
        EXPECT_EQ(CaseName(c.Description), c.Name);
    }
}

} // namespace
