// SPDX-License-Identifier: MIT
#include "QuestionPreview.h"

#include "EditorTexts.h"

#include "Graphics.h"
#include "uLayout.h"

#include <QPainter>
#include <QTextLayout>

namespace QuizEditor {

namespace {

// The trainer's test page, in pixels of its 96-dpi layout (uMainLayout.cpp): the counter, the
// question's box, the rows of the answers (a button, then the answer's box) and "Další".
constexpr QSize kPage{528, 305};
// These places count from the page's corner; paintEvent shifts the painter by kMargin, so the
// margin is not added here.
constexpr QRect kCounter{7, 6, 113, 21};
constexpr QPoint kQuestion{7, 34};
constexpr int kAnswerTop = 74;
// Row r starts at 74 + 40 * r: 74, 114, 154, 194 and 234. The last button ends at 234 + 33 = 267,
// above kNext, which starts at 274.
constexpr int kAnswerStep = 40;
// Its top is 0 because paintEvent moves it down to the top of each row.
constexpr QRect kButton{7, 0, 33, 33};
constexpr int kAnswerLeft = 51;
constexpr QRect kNext{446, 274, 75, 25};
constexpr int kMargin = 2; // around the page

// Takes the index used in FBoxes: 0 is the question, 1 to 5 become the letters A to E.
QString boxName(int box)
{
    return box == 0 ? Tr::tr("The question") : Tr::tr("Answer %1").arg(QLatin1Char(char('A' + box - 1)));
}

// Both the measuring in ShowQuestion and the drawing in PaintBox take their font here. With two
// different fonts the marks would no longer agree with the picture.
QFont boxFont(bool bold)
{
    QFont font = Application::DesignFont();
    font.setBold(bold);
    return font;
}

} // namespace

// The size is fixed because the page is drawn at set pixel places and does not scale. The widget
// takes no focus, as there is nothing in it to operate; its content reaches a screen reader
// through the accessible description.
QuestionPreview::QuestionPreview(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(Tr::tr("Preview"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

// The page with the margin on both sides: 528 + 4 by 305 + 4, so 532 by 309.
QSize QuestionPreview::sizeHint() const
{
    return kPage + QSize(2 * kMargin, 2 * kMargin);
}

QSize QuestionPreview::minimumSizeHint() const
{
    return sizeHint();
}

// Clears the boxes and remarks as well, so that Boxes() and Remarks() do not go on reporting the
// question shown before. The counter may keep its old text, since paintEvent does not draw it
// while FShown is false.
void QuestionPreview::ShowNothing(const QString& why)
{
    FShown = false;
    FNothing = why;
    FRemarks.clear();
    FBoxes = {};
    setAccessibleDescription(why);
    update();
}

// Does all the measuring once, when the question changes, and keeps the results in FBoxes;
// painting only reads them. Each box gets all three of its members anew, so nothing of an earlier
// question remains.
void QuestionPreview::ShowQuestion(int number, int count, const std::array<QString, 6>& fields)
{
    FShown = true;
    FCounter = Tr::tr("Question %1 of %2").arg(number).arg(count);
    QStringList remarks;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        Box& box = FBoxes[k];
        box.Text = fields[k];
        const bool question = k == 0;
        // An empty text fits without being measured. The question is measured in bold and in its
        // own box size, the answers in the regular font and theirs.
        box.Fits =
            box.Text.isEmpty() || TextFitsMemo(box.Text, boxFont(question), question ? QuestionBoxSize : AnswerBoxSize);
        // A text of exactly MaxShownLength is still shown whole.
        box.Cut = box.Text.size() > MaxShownLength;
        if (!box.Fits)
            remarks << Tr::tr("%1 does not fit its box: the trainer shows it with a scroll bar.").arg(boxName(int(k)));
        // One box can earn both remarks. The second arg fills both places marked %2.
        if (box.Cut)
            remarks << Tr::tr("%1 is longer than %2 characters: the trainer shows only the first %2.")
                           .arg(boxName(int(k)))
                           .arg(MaxShownLength);
    }
    FRemarks = remarks.join(QLatin1Char(' '));
    QStringList described{FCounter, fields[0]};
    for (std::size_t k = 1; k < fields.size(); ++k) {
        // Empty answers are left out, but the others keep their letters: with an empty B, the
        // third answer is still read as C, as in the picture.
        if (!fields[k].isEmpty())
            described << QStringLiteral("%1: %2").arg(QLatin1Char(char('A' + k - 1))).arg(fields[k]);
    }
    described << FRemarks;
    setAccessibleDescription(described.join(QStringLiteral(". ")));
    update();
}

// Draws one box from the results of ShowQuestion. The frame tells the states apart: thin for a
// text without remarks, thick and solid for one that does not fit, thick and dashed for one that
// is cut.
void QuestionPreview::PaintBox(QPainter& painter, const QRect& box, const Box& content, bool bold) const
{
    // The mark's red follows the theme: a window colour with lightness below 128 counts as dark
    // and gets the lighter red, which stays visible there.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor mark = dark ? QColor(255, 120, 120) : QColor(190, 0, 0);
    painter.fillRect(box, palette().color(QPalette::Base));
    painter.setPen(QPen(content.Fits && !content.Cut ? palette().color(QPalette::Mid) : mark,
                        content.Fits && !content.Cut ? 1 : 2, content.Cut ? Qt::DashLine : Qt::SolidLine));
    // With a pen one pixel wide, drawRect covers one pixel more than the rectangle's width and
    // height, hence the -1.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The lines break at the inner width, so frame and margin must both come off, or the text
    // would wrap elsewhere than in the trainer's memo.
    const int inset = DefaultMemoFrame + MemoMargin;
    const QRect inner = box.adjusted(inset, inset, -inset, -inset);
    QTextLayout layout(MemoLayoutText(content.Text.left(MaxShownLength)), boxFont(bold));
    layout.setTextOption(MemoTextOption());
    LayOutMemoLines(layout, inner.width());
    // The clip keeps the lines of an overflowing text inside the box. Without the restore it would
    // also cut what is painted later, the scroll bar's mark and the next boxes.
    painter.save();
    painter.setClipRect(inner);
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, inner.topLeft());
    painter.restore();
    if (!content.Fits) {
        // Where the trainer's box gets its scroll bar.
        painter.fillRect(QRect(box.right() - 6, box.top() + 3, 4, box.height() - 6), mark);
    }
}

void QuestionPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.translate(kMargin, kMargin);
    painter.setFont(Application::DesignFont());
    if (!FShown) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), kPage), Qt::AlignCenter | Qt::TextWordWrap, FNothing);
        return;
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(kCounter.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(kCounter, Qt::AlignCenter, FCounter);
    PaintBox(painter, QRect(kQuestion, QuestionBoxSize), FBoxes[0], true);
    for (int r = 0; r < 5; ++r) {
        const Box& answer = FBoxes[static_cast<std::size_t>(r + 1)];
        if (answer.Text.isEmpty())
            continue; // the trainer hides the row of an empty answer
        // The place follows r, not the number of rows drawn, so an empty answer leaves a gap:
        // without B, row C is still at 154.
        const int top = kAnswerTop + kAnswerStep * r;
        const QRect button = kButton.translated(0, top);
        painter.fillRect(button, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(button.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(button, Qt::AlignCenter, QString(QLatin1Char(char('A' + r))));
        PaintBox(painter, QRect(QPoint(kAnswerLeft, top), AnswerBoxSize), answer, false);
    }
    painter.fillRect(kNext, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(kNext.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    // The page's own word, not passed through Tr::tr as the editor's texts are.
    painter.drawText(kNext, Qt::AlignCenter, QStringLiteral("Další"));
}

} // namespace QuizEditor
