// SPDX-License-Identifier: MIT
#pragma once
// The sheets and the key painted onto a paged device: a QPdfWriter (quiz-print) or a QPrinter
// (an editor's "Tisk…", through Qt's print dialog and its preview), in the device's own page
// layout. Each variant's sheet starts on a page of its own with a header (the test's title, the
// variant, "Jméno:", "Třída:", "Datum:"); each question with its answers stays on one page
// unless it is longer than a page; the key follows on pages of its own. Every page has a footer
// with its part (the test and variant, or the key) and its number within that part.

#include "Sheet.h"

#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;

namespace QuizPrint {

// The font family of the sheet, named so that the output does not depend on the desktop's
// fonts: Liberation Sans (Debian's fonts-liberation), which has the Czech and other Central
// European letters; the PDF embeds the subset it uses.
inline constexpr char SheetFontFamily[] = "Liberation Sans";
QFont SheetFont(qreal points, bool bold = false);
// Whether the font family is installed (without it Qt takes another font).
bool SheetFontInstalled();

// A4, or Letter where the locale's measurement system is the United States'.
QPageSize::PageSizeId LocalePageSize(const QLocale& locale = QLocale::system());
// The page layout quiz-print gives a PDF: the size, portrait, with margins of 18 mm at the sides
// and 15 mm at the top and the bottom.
QPageLayout SheetPageLayout(QPageSize::PageSizeId size);

// Paints the sheet onto the device, page after page; the number of pages, or 0 when the device
// cannot be painted on.
int PaintSheet(const TSheet& sheet, QPagedPaintDevice& device);

} // namespace QuizPrint
