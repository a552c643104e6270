// SPDX-License-Identifier: MIT
#include "Converter.h"

#include "Conversion.h"
#include "Export.h"

namespace QuizConvert {

// The stem comes from the title alone and can be the same for two titles, and nothing here looks
// for an existing file. "Příklad č. 2" gives "priklad-c-2.txt".
QByteArray FileNameForTitle(const QString& title)
{
    // Decomposing splits "ř" into "r" and a combining mark, and the loop then drops the mark
    // without opening a gap.
    const QString decomposed = title.normalized(QString::NormalizationForm_KD);
    QByteArray name;
    bool gap = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            // The "-" is written only once another letter or digit follows, so a name never starts
            // or ends with one.
            if (gap && !name.isEmpty())
                name.append('-');
            gap = false;
            name.append(char(u));
        } else {
            gap = true;
        }
        if (name.size() >= 60)
            break;
    }
    if (name.isEmpty())
        name = "test";
    return name + ".txt";
}

QString ShownTitle(const QString& catalogueTitle)
{
    QString title;
    for (qsizetype i = 0; i < catalogueTitle.size(); ++i) {
        if (catalogueTitle[i] == QLatin1Char('&')) {
            if (i + 1 < catalogueTitle.size() && catalogueTitle[i + 1] == QLatin1Char('&'))
                title += QLatin1Char('&');
            // Steps past the character after the "&", so "&&" gives one "&" and "&File" gives
            // "File"; a "&" at the very end gives nothing.
            ++i;
            if (i < catalogueTitle.size() && catalogueTitle[i] != QLatin1Char('&'))
                title += catalogueTitle[i];
            continue;
        }
        title += catalogueTitle[i];
    }
    return title;
}

QString CatalogueTitle(const QString& shownTitle)
{
    return QString(shownTitle).replace(QStringLiteral("&"), QStringLiteral("&&"));
}

TRun Run(const TOptions& options)
{
    return options.To ? ExportBank(options) : ConvertIntoFolder(options);
}

} // namespace QuizConvert
