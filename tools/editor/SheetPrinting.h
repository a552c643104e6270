// SPDX-License-Identifier: MIT
#pragma once
// The folder's tests on paper from the editor ("Tisk…"): quiz-print's sheets and key made of the
// editor's content as it stands, unsaved edits of the question files and of the catalogue
// included. The window gives its printer quiz-print's page layout (SheetPageLayout) and paints
// the sheet with PaintSheet, as quiz-print does onto its QPdfWriter; its dialogs only gather the
// options and show the result.

#include "Sheet.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

namespace QuizEditor {

class FolderDocument;

// What the author asks to print.
struct PrintRequest {
    int Test = 0;                                   // the test (from 1); 0: every test of the catalogue
    QuizPrint::TSheetOptions Sheet;                 // variants, seed, questions drawn, sheets, key
    QPageSize::PageSizeId PageSize = QPageSize::A4; // A4 or Letter
};

struct PreparedSheet {
    QuizPrint::TSheet Sheet;
    QStringList Report; // what was left out and why: "FILE:LINE: …", one a line
    QString Error;      // why there is nothing to print; empty when there is
};

// The sheets of the request, made of the document's tests as the editor holds them.
PreparedSheet PrepareSheet(const FolderDocument& document, const PrintRequest& request);

// The options the print dialog offers: the last ones the author chose (at first one variant of
// the chosen test with sheets and key on the locale's paper), with a new seed each time unless
// the author typed one.
class PrintChoices {
public:
    PrintChoices();
    // For the test chosen in the window (0: none, and then every test).
    PrintRequest Next(int chosenTest) const;
    void Remember(const PrintRequest& request, bool seedTyped);

private:
    PrintRequest FLast;
    bool FAllTests = false;
    bool FSeedTyped = false;
};

} // namespace QuizEditor
