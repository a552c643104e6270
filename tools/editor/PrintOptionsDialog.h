// SPDX-License-Identifier: MIT
#pragma once
// The options of a print ("Tisk"): which tests, how many variants, the questions drawn, the
// seed, what to print (sheets and key, the key only, the sheets only) and the paper. It only
// shows a request and gives back the one the author made of it.

#include "SheetPrinting.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace QuizEditor {

class PrintOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // `chosenTitle`: the title of the test chosen in the window (request.Test); empty when none is.
    PrintOptionsDialog(const PrintRequest& request, const QString& chosenTitle, QWidget* parent = nullptr);

    PrintRequest Request() const;
    // Whether the author typed the seed (then it is offered again next time).
    bool SeedTyped() const { return FSeedTyped; }

    QRadioButton* ChosenTest() const { return FChosen; }
    QRadioButton* AllTests() const { return FAll; }
    QSpinBox* Variants() const { return FVariants; }
    QSpinBox* Questions() const { return FQuestions; }
    QLineEdit* Seed() const { return FSeed; }
    QComboBox* Parts() const { return FParts; }
    QComboBox* PageSize() const { return FPageSize; }

private:
    void UpdateButtons();

    int FChosenTest = 0;
    QRadioButton* FChosen;
    QRadioButton* FAll;
    QSpinBox* FVariants;
    QSpinBox* FQuestions;
    QLineEdit* FSeed;
    QComboBox* FParts;
    QComboBox* FPageSize;
    QDialogButtonBox* FButtons;
    bool FSeedTyped = false;
};

} // namespace QuizEditor
