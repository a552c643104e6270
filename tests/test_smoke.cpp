// SPDX-License-Identifier: MIT
#include "TestSupport.h"

using Smoke = WindowTest;

// Plays one test through the real window, from files on disk to the score page, answering
// everything right and expecting no dialog.
TEST_F(Smoke, SampleStyleCatalogueRunsATestToItsScorePage)
{
    // With the entry's 2, two right answers score 2 × 2 = 4, hence "4 z 4" below.
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 2}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
    TFormMain& form = Open();
    Trigger(form.miTestAll);
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(AnswerRightToTheEnd(form), 2);
    EXPECT_EQ(ShownPage(form), Page::Score);
    EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("4 z 4"));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}
