#pragma once
// The application object's duties: its title, its font, and the default exception handler
// that stands at every event boundary, so that no exception ever crosses Qt's event loop.

#include "platform/Components.h"

#include <QString>
#include <exception>

namespace Application {

// The executable's file name up to its first full stop, every letter after the first in lower case.
QString Title();
QString TitleFromExecutable(const QString& executablePath);

// Sets the program's font ("MS Sans Serif", 11 pixels, with Linux fallbacks). Call once after
// QApplication (or QGuiApplication, for a tool that measures texts as the window shows them).
void InitFont();

// Shows an exception's message in a box captioned with the title, OK button and stop icon,
// adding a full stop when the message lacks one. The program goes on.
void HandleException(const std::exception& e);
QString ExceptionText(const QString& message);

// Runs an event handler; whatever it throws is caught here and shown by HandleException.
void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept;

} // namespace Application
