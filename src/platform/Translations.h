// SPDX-License-Identifier: MIT
#pragma once
// The translation of the program's texts through Qt's translation system, with nothing of a
// window in it, so that a command-line tool needs only Qt Core for it. The .qm files are
// resources of the library.

#include <QLocale>

namespace Translations {

// Installs Czech for a Czech locale and English otherwise; see Application::LoadTranslations.
// Call after the application object (a QCoreApplication will do) is made.
void Load(const QLocale& locale = QLocale::system());

} // namespace Translations
