// SPDX-License-Identifier: MIT
#pragma once
// The application object's duties: its title, its font, the translation of its texts, and
// the default exception handler that stands at every event boundary, so that no exception
// ever crosses Qt's event loop.

#include "platform/Components.h"

#include <QFont>
#include <QLocale>
#include <QString>
#include <exception>

namespace Application {

// The executable's file name up to its first full stop, every letter after the first in lower case.
QString Title();
QString TitleFromExecutable(const QString& executablePath);

// The font the window's fixed layout is measured for: a stand-in for "MS Sans Serif", 11 pixels.
QFont DesignFont();
// Sets it as the program's font. Call once after QApplication (or QGuiApplication, for a tool
// that measures texts as the window shows them). A desktop's platform theme may set its own
// font later; the window and its menus keep this one (TForm), message boxes take the desktop's.
void InitFont();

// Installs the translation of the program's texts (Qt's translation system; the .qm files are
// resources of this library): Czech for a Czech locale, English otherwise. The system locale
// follows LC_ALL, LC_MESSAGES and LANG, and needs no installed system locale of that name.
// The English translation holds the plural forms of the English source texts ("1 error",
// "2 errors"). A later call replaces the translation installed before. Call after the
// application object is made. The texts the trainer must show exactly ("Error", "Nepodařilo
// se otevřít soubor ...", the run-time error texts) are never translated, and Qt's own
// translations are not loaded, so the error box's button stays "Cancel".
void LoadTranslations(const QLocale& locale = QLocale::system());

// Shows an exception's message in a box captioned with the title, OK button and stop icon,
// adding a full stop when the message lacks one. The program goes on.
void HandleException(const std::exception& e);
QString ExceptionText(const QString& message);

// Runs an event handler; whatever it throws is caught here and shown by HandleException.
void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept;

} // namespace Application
