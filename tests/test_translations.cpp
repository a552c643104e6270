// SPDX-License-Identifier: MIT
// The program's texts under Qt's translation system: the translation the locale's language
// chooses, the trainer's own text that it translates, and the texts the trainer keeps exactly
// in every language.

#include "TestSupport.h"

#include "Application.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <cerrno>

namespace {

// A text with plural forms from each translation: quiz-check's count of errors.
QString Errors(int n)
{
    return QCoreApplication::translate("QuizCheck", "%n error(s)", "summary", n);
}

// Leaves the English translation installed, whatever a test installed before.
class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::LoadTranslations(QLocale(QLocale::English)); }
};

TEST_F(TranslationTest, ChosenByTheLanguageOfTheLocale)
{
    struct LocaleCase {
        const char* Name;
        QLocale Locale;
        QStringList Forms; // for 1, 2 and 5
    };
    const QStringList czech{"1 chyba", "2 chyby", "5 chyb"};
    const QStringList english{"1 error", "2 errors", "5 errors"};
    // In turn, so that each installs over the one before.
    const std::vector<LocaleCase> cases = {
        {"Czech", QLocale(QStringLiteral("cs_CZ.UTF-8")), czech},
        {"English", QLocale(QStringLiteral("en_US.UTF-8")), english},
        {"CzechWithoutTerritory", QLocale(QStringLiteral("cs")), czech},
        {"TheCLocale", QLocale::c(), english},
        {"CzechAgain", QLocale(QLocale::Czech), czech},
        {"Slovak", QLocale(QStringLiteral("sk_SK")), english},
        {"German", QLocale(QStringLiteral("de_DE")), english},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Application::LoadTranslations(c.Locale);
        EXPECT_EQ((QStringList{Errors(1), Errors(2), Errors(5)}), c.Forms);
    }
}

// Under the Czech translation the exception handler's "Unknown error" is Czech; the error box
// for a file that cannot be opened and the run-time error texts are as the trainer must show
// them in every language.
TEST_F(TranslationTest, TrainerTextsUnderTheCzechTranslation)
{
    Application::LoadTranslations(QLocale(QLocale::Czech));
    DialogRecorder dialogs;
    Application::Dispatch([](TObject*) { throw 42; }, nullptr);
    const std::vector<std::pair<int, QString>> errors = {
        {ENOENT, "File not found."},     {EINVAL, "Invalid filename."}, {EMFILE, "Too many open files."},
        {EACCES, "File access denied."}, {EIO, "I/O error 5."},
    };
    for (const auto& [code, text] : errors)
        Application::Dispatch([code](TObject*) { throw EInOutError(code); }, nullptr);
    ASSERT_EQ(dialogs.Dialogs().size(), errors.size() + 1);
    EXPECT_EQ(dialogs.Dialogs()[0].Text, QStringLiteral("Neznámá chyba."));
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(dialogs.Dialogs()[i + 1].Text, errors[i].second);

    ProgramFolder folder;
    folder.Write("Test.ini", MakeCatalogue({{"Zeměpis", "chybi.txt"}}));
    dialogs.Clear();
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.Dialogs()[0].Text, QStringLiteral("Nepodařilo se otevřít soubor chybi.txt"));

    Application::LoadTranslations(QLocale(QLocale::English));
    dialogs.Clear();
    Application::Dispatch([](TObject*) { throw 42; }, nullptr);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Text, QStringLiteral("Unknown error."));
}

} // namespace
