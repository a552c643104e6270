#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Smoke, SampleStyleCatalogueRunsATestToItsScorePage)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 2}}));
    folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
    TFormMain form;
    form.show();
    Trigger(form.miTestAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    for (int q = 0; q < 2; ++q) {
        for (int r = 1; r <= 5; ++r) {
            if (TFormMainTest::Button(form, r)->Tag == 1) {
                Click(TFormMainTest::Button(form, r));
                break;
            }
        }
    }
    EXPECT_TRUE(form.pnlScore->Visible());
    EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("4 z 4"));
    EXPECT_TRUE(dialogs.Dialogs().empty());
}
