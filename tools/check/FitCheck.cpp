// SPDX-License-Identifier: MIT
#include "FitCheck.h"

#include "TextCodec.h"
#include "uLayout.h"

#include <QGuiApplication>

namespace QuizCheck {

std::optional<BoxFonts> WindowFonts()
{
    // The cast yields null both when no application exists and when it is a plain
    // QCoreApplication, so a console run returns before asking for a GUI font.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    return BoxFontsOf(QGuiApplication::font());
}

BoxFonts BoxFontsOf(const QFont& font)
{
    // Work on a copy: the answers are still measured in the unchanged font.
    QFont question = font;
    question.setBold(true);
    return BoxFonts{TMemoFit(font, AnswerBoxSize), TMemoFit(question, QuestionBoxSize)};
}

void CheckFit(const TQuestion& question, int line, const BoxFonts& fonts, FileReport& report)
{
    QStringList names;
    int field = 0; // the first that does not fit
    if (!fonts.Question.Fits(ToDisplay(question.Text))) {
        names << Tr::tr("the question");
        field = 1;
    }
    for (int k = 1; k <= MaxAnswers; ++k) {
        const AnsiString& answer = question.Answers[k];
        if (answer.isEmpty() || fonts.Answer.Fits(ToDisplay(answer)))
            continue;
        names << AnswerName(k);
        // The question is field 1, so answer k is field k + 1. Only the first misfit sets it: if
        // answers 2 and 4 overflow, both are named but the field stays 3.
        if (field == 0)
            field = k + 1;
    }
    if (names.isEmpty())
        return;
    // The count only selects the plural form of the translation; the names themselves fill %1.
    report.Add(Severity::Warning, line,
               Tr::tr("%1 does not fit its box at the default window width: the trainer shows it with a "
                      "scroll bar",
                      "the count is the number of texts named", static_cast<int>(names.size()))
                   .arg(JoinNames(names)),
               field);
}

} // namespace QuizCheck
