// SPDX-License-Identifier: MIT
#include "PrintOptionsDialog.h"

#include "EditorTexts.h"

#include "uQuestions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

namespace QuizEditor {

namespace {

// What the sheets hold, in the order of the list.
enum Parts { SheetsAndKey, KeyOnly, SheetsOnly };

// Gives nothing when toULongLong refuses the text: when it is empty, holds something other than a
// number or overflows. 18446744073709551615 (2^64 - 1) is the largest seed taken; one more gives
// nullopt. UpdateButtons and Request both read the field through here, so they agree on what a
// seed is.
std::optional<quint64> seedOf(const QString& text)
{
    bool ok = false;
    const quint64 seed = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(seed) : std::nullopt;
}

// A row of the form: the field, named for the trace and for a screen reader, beside a label
// that takes its accelerator.
void addField(QFormLayout* form, QWidget* field, const char* name, const QString& label, const QString& accessibleName)
{
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    auto* text = new QLabel(label, field->parentWidget());
    // The buddy is what makes the label's & shortcut move the focus to the field. The accessible
    // name is passed apart from the label because the label's text carries the &.
    text->setBuddy(field);
    form->addRow(text, field);
}

} // namespace

// Builds the controls from the request; Request() later reads them back, and nothing else of the
// request is kept but the test. FChosenTest becomes 0 when the title is empty, even if
// request.Test names a test, so the radio button and Request() need to look at one number only.
PrintOptionsDialog::PrintOptionsDialog(const PrintRequest& request, const QString& chosenTitle, QWidget* parent)
    : QDialog(parent), FChosenTest(chosenTitle.isEmpty() ? 0 : request.Test)
{
    setObjectName(QStringLiteral("printOptions"));
    setWindowTitle(Tr::tr("Print"));
    auto* layout = new QVBoxLayout(this);

    FChosen = new QRadioButton(chosenTitle.isEmpty() ? Tr::tr("The &chosen test (none is chosen)")
                                                     : Tr::tr("The &chosen test: %1").arg(chosenTitle),
                               this);
    FChosen->setObjectName(QStringLiteral("printChosenTest"));
    FChosen->setEnabled(FChosenTest > 0);
    FAll = new QRadioButton(Tr::tr("&All tests of the catalogue, each with sheets of its own"), this);
    FAll->setObjectName(QStringLiteral("printAllTests"));
    // The group keeps exactly one of the two checked, so Request() can ask FChosen alone.
    auto* which = new QButtonGroup(this);
    which->addButton(FChosen);
    which->addButton(FAll);
    (FChosenTest > 0 && request.Test > 0 ? FChosen : FAll)->setChecked(true);
    layout->addWidget(FChosen);
    layout->addWidget(FAll);

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    FVariants = new QSpinBox(this);
    // The range comes before the value: a QSpinBox starts with 0 to 99 and clamps what it is
    // given, so a value set first could be cut to the old range.
    FVariants->setRange(1, QuizPrint::MaxVariants);
    FVariants->setValue(request.Sheet.Variants);
    FVariants->setToolTip(Tr::tr("Sheets A, B, … with the questions and answers in orders of their own; variant A "
                                 "keeps the file's order of questions"));
    addField(form, FVariants, "printVariants", Tr::tr("&Variants:"), Tr::tr("Variants"));

    FQuestions = new QSpinBox(this);
    FQuestions->setRange(0, MaxQuestions);
    // The special text stands for the minimum of the range, so 0 reads as "all". Raising the
    // minimum would move that text to another number.
    FQuestions->setSpecialValueText(Tr::tr("all"));
    FQuestions->setValue(request.Sheet.Questions);
    FQuestions->setToolTip(Tr::tr("Questions of each test drawn at random, the same for every variant"));
    addField(form, FQuestions, "printQuestions", Tr::tr("&Questions drawn from each test:"),
             Tr::tr("Questions drawn from each test"));

    FSeed = new QLineEdit(QString::number(request.Sheet.Seed), this);
    // Twenty digits are what 2^64 - 1 needs, but 99999999999999999999 matches too and is no
    // quint64; UpdateButtons catches that. An empty field is an unfinished input to the validator,
    // so the author can clear it before typing.
    FSeed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeed));
    FSeed->setToolTip(Tr::tr("The seed of the random orders, printed on the key: the same seed, options and "
                             "questions give the same sheets again"));
    addField(form, FSeed, "printSeed", Tr::tr("&Seed:"), Tr::tr("Seed"));

    FParts = new QComboBox(this);
    FParts->addItems({Tr::tr("Sheets and answer key"), Tr::tr("Answer key only"), Tr::tr("Sheets only, no key")});
    // The index is a value of Parts, so the items above must stay in the order of that enum.
    // Sheets is tested first: a request with neither sheets nor key is shown as the key only.
    FParts->setCurrentIndex(!request.Sheet.Sheets ? KeyOnly : !request.Sheet.Key ? SheetsOnly : SheetsAndKey);
    addField(form, FParts, "printParts", Tr::tr("&What to print:"), Tr::tr("What to print"));

    FPageSize = new QComboBox(this);
    // Each item carries its page size id as data, and Request() reads that instead of the index.
    FPageSize->addItem(QStringLiteral("A4"), static_cast<int>(QPageSize::A4));
    FPageSize->addItem(QStringLiteral("Letter"), static_cast<int>(QPageSize::Letter));
    // A size other than Letter is shown as A4.
    FPageSize->setCurrentIndex(request.PageSize == QPageSize::Letter ? 1 : 0);
    addField(form, FPageSize, "printPageSize", Tr::tr("Pa&per:"), Tr::tr("Paper"));
    layout->addLayout(form);

    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the text changes; the button keeps its accept role, so it still ends the dialog through
    // accepted.
    FButtons->button(QDialogButtonBox::Ok)->setText(Tr::tr("P&review…"));
    FButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("printPreview"));
    FButtons->button(QDialogButtonBox::Cancel)->setText(Tr::tr("Cancel"));
    layout->addWidget(FButtons);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited comes from the user's typing only, not from text set by the program, so the seed
    // offered by the constructor does not count as typed. Once set, the flag stays set, even if
    // the author types the old number again.
    connect(FSeed, &QLineEdit::textEdited, this, [this] {
        FSeedTyped = true;
        UpdateButtons();
    });
    // The seed's first text sent no textEdited, so the button's state has to be set once here.
    UpdateButtons();
}

void PrintOptionsDialog::UpdateButtons()
{
    // A seed is a whole number below 2^64: twenty digits may still be too many.
    FButtons->button(QDialogButtonBox::Ok)->setEnabled(seedOf(FSeed->text()).has_value());
}

// Starts from a default PrintRequest, not from the one the constructor was given. An option added
// to the request must therefore be both shown above and read back here, or the dialog drops it.
PrintRequest PrintOptionsDialog::Request() const
{
    PrintRequest request;
    request.Test = FChosen->isChecked() ? FChosenTest : 0;
    request.Sheet.Variants = FVariants->value();
    request.Sheet.Questions = FQuestions->value();
    // The 0 is reached only while the field holds no valid seed, when the preview button is
    // disabled.
    request.Sheet.Seed = seedOf(FSeed->text()).value_or(0);
    // The two flags undo the choice made in the constructor: SheetsAndKey gives true and true,
    // KeyOnly false and true, SheetsOnly true and false. Both false cannot come out.
    request.Sheet.Sheets = FParts->currentIndex() != KeyOnly;
    request.Sheet.Key = FParts->currentIndex() != SheetsOnly;
    request.PageSize = static_cast<QPageSize::PageSizeId>(FPageSize->currentData().toInt());
    return request;
}

} // namespace QuizEditor
