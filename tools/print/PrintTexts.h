// SPDX-License-Identifier: MIT
#pragma once
// The texts of quiz-print. Its messages are English in the source and go through Qt's
// translation system (context "QuizPrint"; translations/quiz_cs.ts holds the Czech ones). The
// sheet itself is Czech, as the trainer's window is, whatever the locale: its texts are here,
// for the PDF and the ODT alike.

#include <QCoreApplication>
#include <QString>

namespace QuizPrint {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(QuizPrint)
};

namespace SheetText {
inline QString Name()
{
    return QStringLiteral("Jméno:");
}
inline QString Class()
{
    return QStringLiteral("Třída:");
}
inline QString Date()
{
    return QStringLiteral("Datum:");
}
inline QString Variant(QChar name)
{
    return QStringLiteral("Varianta ") + name;
}
inline QString Instructions()
{
    return QStringLiteral("U každé otázky označte křížkem jednu odpověď.");
}
inline QString Key()
{
    return QStringLiteral("Klíč odpovědí");
}
inline QString KeyColumns()
{
    return QStringLiteral("otázka – správná odpověď – body");
}
inline QString Points(qint64 points)
{
    return QString::number(points) + QStringLiteral(" b.");
}
inline QString Total(qint64 points)
{
    return QStringLiteral("Celkem bodů: ") + QString::number(points);
}
// How the same sheets are made again: the seed and the options that shaped the variants.
QString Seed(quint64 seed, int variants, int questions);
// The footer of a page: the part it belongs to (a variant's sheet, the key) and its number.
QString Footer(const QString& part, int page);
// The part of a variant's sheet in the footer.
QString SheetPart(const QString& title, QChar variant);
} // namespace SheetText

} // namespace QuizPrint
