// SPDX-License-Identifier: MIT
#pragma once
// The sheets and the key as an OpenDocument text, for a teacher to edit in LibreOffice or Word:
// the same parts as on paper, as paragraphs with styles of their own (a question kept with its
// answers, a hanging indent for its number and for each answer's box and letter), each part
// from a new page with a footer of its own (its name and the page's number within it), the key
// as tables. Qt's own ODF writer has no page footers, page breaks or keeping paragraphs
// together, so the document is written here and packed with QuaZip.

#include "Sheet.h"

#include <QByteArray>
#include <QPageSize>

namespace QuizPrint {

// The document's bytes (a ZIP package), or an empty array when it could not be packed.
QByteArray OdtDocument(const TSheet& sheet, QPageSize::PageSizeId pageSize);

} // namespace QuizPrint
