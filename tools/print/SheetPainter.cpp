// SPDX-License-Identifier: MIT
#include "SheetPainter.h"

#include "PrintTexts.h"

#include "Graphics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>

namespace QuizPrint {

namespace {

// Type sizes are in points and go to SheetFont as they are. Lengths drawn on the page must go
// through TPages::Pt first, because Y, x and the widths are all in device units.
constexpr qreal BodyPoints = 11;
constexpr qreal TitlePoints = 16;
constexpr qreal SubtitlePoints = 13;
constexpr qreal SmallPoints = 9;

// A text laid out in lines of a width, in the memo's way: line ends kept, words wrapped at
// their boundaries (or inside a word longer than the line).
struct TParagraph {
    // The lines are broken when the paragraph is built, against the metrics of the device it will
    // be painted on. Height is therefore known before anything is drawn, and callers can add up
    // heights and ask MakeRoom once for a whole block.
    TParagraph(const QString& text, const QFont& font, qreal width, QPaintDevice* device)
        : Layout(std::make_unique<QTextLayout>(MemoLayoutText(text), font, device))
    {
        // The option has to be set before the lines are laid out, since it decides where they
        // break.
        Layout->setTextOption(MemoTextOption());
        Height = LayOutMemoLines(*Layout, width);
    }

    // QTextLayout can be neither copied nor moved; holding it by pointer lets a paragraph move
    // into a vector.
    std::unique_ptr<QTextLayout> Layout;
    qreal Height = 0;
};

// The pages being painted: where the next line goes, and the footer of each page.
class TPages {
public:
    // The painter must already be active on the device. Width and height are read once here, so
    // all pages share one page layout. A point is dpi / 72 units: at 1200 dpi, Pt(3) is 50.
    TPages(QPainter& painter, QPagedPaintDevice& device)
        : P(painter),
          FDevice(device),
          FUnit(device.logicalDpiY() / 72.0),
          FWidth(device.width()),
          FFooterFont(SheetFont(SmallPoints))
    {
        const QFontMetricsF footer(FFooterFont, &device);
        // The footer's own line takes the last line height of the page, which leaves about one and
        // a half such lines empty between it and the text.
        FBottom = device.height() - 2.5 * footer.height();
    }

    QPainter& P;
    // The top of the next line, in device units from the top of the page. The paint functions move
    // it on themselves for gaps; NewPage sets it back to 0.
    qreal Y = 0;

    QPaintDevice* Device() const { return &FDevice; }
    // Device units per point.
    qreal Pt(qreal points) const { return points * FUnit; }
    qreal Width() const { return FWidth; }
    qreal PageHeight() const { return FBottom; }
    bool Fits(qreal height) const { return Y + height <= FBottom; }
    bool AtTop() const { return Y <= 0; }
    int Pages() const { return FPages; }

    // A part of its own (a variant's sheet, the key) from a new page on.
    void StartPart(const QString& part)
    {
        // The first page exists once the painter has begun, so the first part must not ask for
        // another. For later parts NewPage has to run before FPart and FPage change, because it
        // paints the footer of the page being closed, which still belongs to the old part.
        if (FPages > 0)
            NewPage();
        else
            FPages = 1;
        FPart = part;
        FPage = 1;
    }
    void NewPage()
    {
        // The footer goes on last, while its page is still the current one; after newPage() the
        // painter draws on the next page.
        PaintFooter();
        FDevice.newPage();
        ++FPages;
        ++FPage;
        Y = 0;
    }
    void Finish()
    {
        // The last page gets no NewPage, so its footer is painted here. If no part was started
        // there is no page to finish.
        if (FPages > 0)
            PaintFooter();
    }
    // Room for `height` on this page, or a new page; a block longer than a page starts at the
    // top of one and flows on.
    void MakeRoom(qreal height)
    {
        // Without the AtTop test a block longer than a page would leave an empty page behind. With
        // room for 1000, Y at 300 and a height of 1500, it starts a new page once, and Draw then
        // breaks the block between its lines.
        if (!Fits(height) && !AtTop())
            NewPage();
    }

    // Draws the paragraph's lines at x from Y on, breaking the page between lines where it must;
    // `first` gets the baseline of the first line, for what stands beside it.
    void Draw(const TParagraph& paragraph, qreal x, const std::function<void(qreal baseline)>& first = {})
    {
        const QTextLayout& layout = *paragraph.Layout;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (!Fits(line.height()) && !AtTop())
                NewPage();
            // A line is drawn at its own place within the layout, so that offset is taken off
            // first: a line at 40 in the layout is drawn from Y - 40 and lands at Y, also after a
            // page break.
            line.draw(&P, QPointF(x, Y - line.y()));
            // Called after a possible page break, so what stands beside the line lands on the same
            // page as the line.
            if (i == 0 && first)
                first(Y + line.ascent());
            Y += line.height();
        }
    }

private:
    void PaintFooter()
    {
        P.setFont(FFooterFont);
        const QFontMetricsF metrics(FFooterFont, &FDevice);
        const QString text = SheetText::Footer(FPart, FPage);
        // A long title is shortened in the middle, which keeps the end of the footer text visible.
        // The result is measured again for centring: 300 wide on a page of 500 starts at 100.
        const QString shown = metrics.elidedText(text, Qt::ElideMiddle, FWidth);
        P.drawText(QPointF((FWidth - metrics.horizontalAdvance(shown)) / 2, FDevice.height() - metrics.descent()),
                   shown);
    }

    QPagedPaintDevice& FDevice;
    qreal FUnit;
    qreal FWidth;
    qreal FBottom = 0;
    QFont FFooterFont;
    QString FPart;
    // The number within the current part, shown in the footer; FPages counts on through all parts
    // and is what PaintSheet returns.
    int FPage = 0;
    int FPages = 0;
};

// Text drawn at a baseline, right-aligned to `right` when asked.
void drawAt(TPages& pages, const QFont& font, const QString& text, qreal x, qreal baseline, bool alignRight = false)
{
    pages.P.setFont(font);
    // Here x is the right edge: a text 40 wide with x at 500 starts at 460.
    if (alignRight)
        x -= QFontMetricsF(font, pages.Device()).horizontalAdvance(text);
    pages.P.drawText(QPointF(x, baseline), text);
}

void paintSheetHeader(TPages& pages, const QString& title, QChar variant)
{
    const QFont titleFont = SheetFont(TitlePoints, true);
    const QFont variantFont = SheetFont(SubtitlePoints, true);
    const QFont body = SheetFont(BodyPoints);
    const QString variantText = SheetText::Variant(variant);
    const qreal variantWidth = QFontMetricsF(variantFont, pages.Device()).horizontalAdvance(variantText);
    // The title wraps 18 points short of the variant's label, which stands at the right margin on
    // the baseline of the title's first line.
    const TParagraph heading(title, titleFont, pages.Width() - variantWidth - pages.Pt(18), pages.Device());
    pages.Draw(heading, 0,
               [&](qreal baseline) { drawAt(pages, variantFont, variantText, pages.Width(), baseline, true); });

    // The student's name, class and date, each on a line to write on.
    const QFontMetricsF metrics(body, pages.Device());
    pages.Y += pages.Pt(14);
    const qreal baseline = pages.Y + metrics.ascent();
    const qreal w = pages.Width();
    // Each field runs from From to To, with 4 % of the width between neighbours: on a width of
    // 1000 they cover 0 to 550, 590 to 760 and 800 to 1000. The writing line starts 4 points after
    // the label.
    const struct {
        QString Label;
        qreal From, To;
    } fields[] = {
        {SheetText::Name(), 0, 0.55 * w}, {SheetText::Class(), 0.59 * w, 0.76 * w}, {SheetText::Date(), 0.80 * w, w}};
    pages.P.setPen(QPen(Qt::black, pages.Pt(0.5)));
    for (const auto& field : fields) {
        drawAt(pages, body, field.Label, field.From, baseline);
        const qreal start = field.From + metrics.horizontalAdvance(field.Label) + pages.Pt(4);
        pages.P.drawLine(QPointF(start, baseline + pages.Pt(2)), QPointF(field.To, baseline + pages.Pt(2)));
    }
    pages.Y += metrics.height() + pages.Pt(10);
    const TParagraph instructions(SheetText::Instructions(), SheetFont(SmallPoints), w, pages.Device());
    pages.Draw(instructions, 0);
    pages.Y += pages.Pt(4);
    pages.P.drawLine(QPointF(0, pages.Y), QPointF(w, pages.Y));
    pages.Y += pages.Pt(12);
}

// Works in two passes: it lays out the question and its answers and adds up their heights, then
// asks for room once and draws. A page break thus falls before the question, unless it is longer
// than a page.
void paintQuestion(TPages& pages, const TPaperQuestion& question, const TPlacedQuestion& placed, int number)
{
    const QFont body = SheetFont(BodyPoints);
    const QFont bold = SheetFont(BodyPoints, true);
    const QFontMetricsF metrics(bold, pages.Device());
    // The number column has a fixed width with room for four digits, so the texts of all questions
    // start at the same x whatever their number.
    const qreal numberWidth = metrics.horizontalAdvance(QStringLiteral("0000."));
    const qreal box = metrics.ascent() * 0.8;
    const qreal letterX = numberWidth + box + pages.Pt(5);
    const qreal answerX = letterX + metrics.horizontalAdvance(QStringLiteral("M)")) + pages.Pt(4);
    const qreal answerGap = pages.Pt(2.5);

    const TParagraph text(question.Text, bold, pages.Width() - numberWidth, pages.Device());
    std::vector<TParagraph> answers;
    // This sum has to match the gaps added while drawing below. With one unit per point, a text 26
    // high and two answers 13 high need 26 + 5 + 2 * (13 + 2.5) = 62. The 9 points after the
    // question are not counted, so one that just fills the page stays on it.
    qreal height = text.Height + pages.Pt(5);
    for (const int a : placed.Answers) {
        answers.emplace_back(question.Answers[a], body, pages.Width() - answerX, pages.Device());
        height += answers.back().Height + answerGap;
    }
    pages.MakeRoom(height);
    const QString numberText = QString::number(number) + QLatin1Char('.');
    pages.Draw(text, numberWidth,
               [&](qreal baseline) { drawAt(pages, bold, numberText, numberWidth - pages.Pt(5), baseline, true); });
    pages.Y += pages.Pt(5);
    pages.P.setPen(QPen(Qt::black, pages.Pt(0.6)));
    for (std::size_t k = 0; k < answers.size(); ++k) {
        // The letter follows the place on paper, not the index in the question: with
        // placed.Answers 2, 0, 1 the answer with index 2 gets the first letter. RightLetter in the
        // key must count in this same order.
        pages.Draw(answers[k], answerX, [&](qreal baseline) {
            pages.P.drawRect(QRectF(numberWidth, baseline - box, box, box));
            drawAt(pages, body, QString(Letter(static_cast<int>(k))) + QLatin1Char(')'), letterX, baseline);
        });
        pages.Y += answerGap;
    }
    pages.Y += pages.Pt(9);
}

void paintVariantSheet(TPages& pages, const TSheetTest& test, const TVariant& variant)
{
    pages.StartPart(SheetText::SheetPart(test.Test.Title, variant.Name));
    paintSheetHeader(pages, test.Test.Title, variant.Name);
    // Numbers start again at 1 for each variant and follow variant.Questions, the order
    // paintVariantKey numbers its cells in.
    int number = 0;
    for (const TPlacedQuestion& placed : variant.Questions)
        paintQuestion(pages, test.Test.Questions[static_cast<std::size_t>(placed.Question)], placed, ++number);
}

// A variant's key: a grid of cells "number. letter points", row after row.
void paintVariantKey(TPages& pages, const TSheetTest& test, const TVariant& variant)
{
    const QFont body = SheetFont(BodyPoints);
    const QFont bold = SheetFont(BodyPoints, true);
    const QFontMetricsF metrics(body, pages.Device());
    // The widest points text of this variant sets the column's width, so the cells of its grid
    // line up.
    qreal pointsWidth = 0;
    for (const TPlacedQuestion& q : variant.Questions)
        pointsWidth = std::max(pointsWidth, metrics.horizontalAdvance(SheetText::Points(
                                                test.Test.Questions[static_cast<std::size_t>(q.Question)].Rating)));
    const qreal numberWidth = metrics.horizontalAdvance(QString::number(variant.Questions.size()) + QLatin1Char('.'));
    const qreal letterWidth = QFontMetricsF(bold, pages.Device()).horizontalAdvance(QStringLiteral("M"));
    const qreal gap = pages.Pt(5);
    const qreal cell = numberWidth + letterWidth + pointsWidth + 2 * gap + pages.Pt(14);
    // At least one column, even if a cell is wider than the page; the column is computed modulo
    // this number. A width of 500 with cells of 90 gives 5 columns.
    const int columns = std::max(1, static_cast<int>(pages.Width() / cell));
    const qreal row = metrics.height() * 1.25;

    const TParagraph heading(SheetText::Variant(variant.Name), bold, pages.Width(), pages.Device());
    // Room for three rows besides the heading, so that it does not stand alone at the foot of a
    // page.
    pages.MakeRoom(heading.Height + row * 3);
    pages.Draw(heading, 0);
    const TParagraph legend(SheetText::KeyColumns(), SheetFont(SmallPoints), pages.Width(), pages.Device());
    pages.Draw(legend, 0);
    pages.Y += pages.Pt(3);
    for (std::size_t i = 0; i < variant.Questions.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columns));
        // Y stays at the top of the current row and moves only when the next one begins. With 5
        // columns, i = 7 is column 2 of the second row. Room is asked for here alone, so a row is
        // never split between pages.
        if (column == 0) {
            if (i > 0)
                pages.Y += row;
            pages.MakeRoom(row);
        }
        const TPlacedQuestion& q = variant.Questions[i];
        const qreal x = column * cell;
        const qreal baseline = pages.Y + metrics.ascent();
        drawAt(pages, body, QString::number(i + 1) + QLatin1Char('.'), x + numberWidth, baseline, true);
        drawAt(pages, bold, QString(Letter(q.RightLetter)), x + numberWidth + gap, baseline);
        drawAt(pages, body, SheetText::Points(test.Test.Questions[static_cast<std::size_t>(q.Question)].Rating),
               x + numberWidth + letterWidth + 2 * gap, baseline);
    }
    // Closes the last row, which the loop leaves open.
    pages.Y += row + pages.Pt(3);
    pages.MakeRoom(row);
    drawAt(pages, bold, SheetText::Total(TotalPoints(test, variant)), 0, pages.Y + metrics.ascent());
    pages.Y += row + pages.Pt(12);
}

void paintKey(TPages& pages, const TSheet& sheet)
{
    // The whole key is one part: its pages are numbered through all the tests, and a test starts a
    // new page only when room runs out.
    pages.StartPart(SheetText::Key());
    const TParagraph heading(SheetText::Key(), SheetFont(TitlePoints, true), pages.Width(), pages.Device());
    pages.Draw(heading, 0);
    const TParagraph seed(SheetText::Seed(sheet.Options.Seed, sheet.Options.Variants, sheet.Options.Questions),
                          SheetFont(SmallPoints), pages.Width(), pages.Device());
    pages.Draw(seed, 0);
    pages.Y += pages.Pt(12);
    for (const TSheetTest& test : sheet.Tests) {
        const TParagraph title(test.Test.Title, SheetFont(SubtitlePoints, true), pages.Width(), pages.Device());
        // The extra 60 points keep a test's title together with the start of its first variant's
        // key.
        pages.MakeRoom(title.Height + pages.Pt(60));
        pages.Draw(title, 0);
        pages.Y += pages.Pt(6);
        for (const TVariant& variant : test.Variants)
            paintVariantKey(pages, test, variant);
    }
}

} // namespace

QFont SheetFont(qreal points, bool bold)
{
    QFont font(QString::fromLatin1(SheetFontFamily));
    // The hint guides Qt's choice of another font when the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool SheetFontInstalled()
{
    return QFontDatabase::families().contains(QString::fromLatin1(SheetFontFamily));
}

QPageSize::PageSizeId LocalePageSize(const QLocale& locale)
{
    // Only the United States' system gives Letter; the British imperial one gives A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

QPageLayout SheetPageLayout(QPageSize::PageSizeId size)
{
    // The margins are given as left, top, right, bottom.
    return QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
}

int PaintSheet(const TSheet& sheet, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setPen(Qt::black);
    // Built only after begin() has succeeded, since it measures the device and paints through this
    // painter.
    TPages pages(painter, device);
    if (sheet.Options.Sheets) {
        for (const TSheetTest& test : sheet.Tests) {
            for (const TVariant& variant : test.Variants)
                paintVariantSheet(pages, test, variant);
        }
    }
    if (sheet.Options.Key)
        paintKey(pages, sheet);
    // Paints the last footer, so it must come before painter.end().
    pages.Finish();
    painter.end();
    return pages.Pages();
}

} // namespace QuizPrint
