// SPDX-License-Identifier: MIT
#pragma once
// Spreadsheets read directly: Office Open XML (.xlsx) and OpenDocument (.ods), each a ZIP
// archive read in memory through TZipArchive's caps, its XML with Qt's reader. The first sheet
// is read as a table of questions (TTableRows: the rules of CSV, and the quiz template), a row
// number the line of each question.

class QIODevice;

namespace Formats {

class TBank;

// .xlsx: the first sheet the workbook lists (xl/workbook.xml and its relationships), its cells
// by their references (A1), text from the shared strings or the cell, a number as stored ("2.5"),
// a truth value as the trainer's "Pravda" or "Nepravda".
void ReadXlsx(QIODevice& input, TBank& bank);

// .ods: the first table of content.xml, its cells as they show (the text of their paragraphs,
// repeated cells and rows counted).
void ReadOds(QIODevice& input, TBank& bank);

} // namespace Formats
