// SPDX-License-Identifier: MIT
#include "Translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace Application {

void LoadTranslations(const QLocale& locale)
{
    // Owned by the application object; the pointer clears itself when the object goes.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = locale.language() == QLocale::Czech ? QStringLiteral("quiz_cs") : QStringLiteral("quiz_en");
    if (!translator->load(name, QStringLiteral(":/i18n")) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return;
    }
    installed = translator;
}

} // namespace Application
