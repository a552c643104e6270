// SPDX-License-Identifier: MIT
#pragma once
// The format of a bank, told by the file's extension or by its content.

#include "Bank.h"

#include <QByteArrayView>
#include <optional>

namespace Formats {

// The format an extension names: .gift, .xml (Moodle XML, unless its content says QTI), .csv,
// .tsv, .zip (a QTI package), .xlsx, .ods; none for any other (.txt among them).
std::optional<TFormat> FormatFromName(QByteArrayView fileName);

// The format the start of a text (UTF-8, UTF-16 with its mark, or Windows-1250) shows: a ZIP
// archive as an OpenDocument spreadsheet, a workbook or else a QTI package; XML by its document element (QTI's <questestinterop>,
// <assessmentItem>, <assessmentTest>, else Moodle XML: <quiz> or a declaration); Aiken by an
// "ANSWER:" line after option lines; GIFT by an answer block or a $CATEGORY line; CSV by a
// ";", "," or tab in its first line. None when it shows none of them.
std::optional<TFormat> FormatFromContent(QByteArrayView head);

} // namespace Formats
