// SPDX-License-Identifier: MIT
#include "PrintTexts.h"

namespace QuizPrint::SheetText {

// Builds the longer Czech strings of the sheet. The command for printing again names --questions
// only when that number is above 0, since 0 means all questions and needs no option.
QString Seed(quint64 seed, int variants, int questions)
{
    QString again = QStringLiteral("quiz-print --seed %1 --variants %2").arg(seed).arg(variants);
    if (questions > 0)
        again += QStringLiteral(" --questions %1").arg(questions);
    return QStringLiteral("Semínko: %1 (stejné listy znovu: %2)").arg(seed).arg(again);
}

QString Footer(const QString& part, int page)
{
    return part + QStringLiteral(" · strana ") + QString::number(page);
}

QString SheetPart(const QString& title, QChar variant)
{
    return title + QStringLiteral(" · varianta ") + variant;
}

} // namespace QuizPrint::SheetText
