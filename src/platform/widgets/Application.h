// SPDX-License-Identifier: MIT
#pragma once
// The application object's duties: its title and the default exception handler that stands
// at every event boundary, so that no exception ever crosses Qt's event loop. Its font
// (Graphics.h) and the translation of its texts (Translations.h) need no widget and live
// below the window, where the tools have them too.

#include "Components.h"
#include "Graphics.h"
#include "Translations.h"

#include <QString>
#include <exception>

namespace Application {

// The executable's file name up to its first full stop, every letter after the first in lower case.
QString Title();
QString TitleFromExecutable(const QString& executablePath);

// Shows an exception's message in a box captioned with the title, OK button and stop icon,
// adding a full stop when the message lacks one. The program goes on.
void HandleException(const std::exception& e);
QString ExceptionText(const QString& message);

// Runs an event handler; whatever it throws is caught here and shown by HandleException.
void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept;

} // namespace Application
