// SPDX-License-Identifier: MIT
#pragma once
// The translation of the program's texts, the trainer's and the tools', with Qt Core alone.

#include <QLocale>

namespace Application {

// Installs the translation of the program's texts (Qt's translation system; the .qm files are
// resources of the file library): Czech for a Czech locale, English otherwise. The system
// locale follows LC_ALL, LC_MESSAGES and LANG, and needs no installed system locale of that
// name. The English translation holds the plural forms of the English source texts ("1 error",
// "2 errors"). A later call replaces the translation installed before. Call after the
// application object is made. The texts the trainer must show exactly ("Error", "Nepodařilo
// se otevřít soubor ...", the run-time error texts) are never translated, and Qt's own
// translations are not loaded, so the error box's button stays "Cancel".
void LoadTranslations(const QLocale& locale = QLocale::system());

} // namespace Application
