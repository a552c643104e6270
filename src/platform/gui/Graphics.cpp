// SPDX-License-Identifier: MIT
#include "Graphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <limits>

namespace Application {

QFont DesignFont()
{
    // The layout is measured for "MS Sans Serif" at 11 pixels, which Linux does not have; its
    // stand-in is named directly, as matching a missing family through a chain of substitutes
    // would cost the start-up a noticeable share of its time. Liberation Sans comes with the
    // program's package; where it is missing, the system's usual sans-serif font takes its
    // place. Latin text needs no shaping (no kerning at this size), which makes laying out a
    // long text take a third of the time.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal); // set, so that a bold or italic desktop font stays out
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void InitFont()
{
    QGuiApplication::setFont(DesignFont());
}

} // namespace Application

QString MemoLayoutText(const QString& shown)
{
    QString text = shown;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

QTextOption MemoTextOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal LayOutMemoLines(QTextLayout& layout, qreal width)
{
    layout.clearLayout();
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

bool TextFitsMemo(const QString& text, const QFont& font, QSize size, int frame)
{
    QTextLayout layout(MemoLayoutText(text.left(MaxShownLength)), font);
    layout.setTextOption(MemoTextOption());
    const int inset = 2 * frame + 2 * MemoMargin;
    return LayOutMemoLines(layout, size.width() - inset) <= size.height() - inset;
}

namespace {

// The characters whose advances bound a text's width: printable Latin-1 and Latin Extended-A
// (the Czech letters among them) without the soft hyphen, and the dashes, quotation marks and
// ellipsis of General Punctuation. Others (controls, tabs, combining marks, directional marks,
// other scripts) may change a line's layout beyond their advance.
bool boundsWidth(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x180 && c != 0xAD) || (c >= 0x2010 && c < 0x2028) ||
           (c >= 0x2030 && c < 0x203B);
}

constexpr char16_t kAdvancesEnd = 0x2040;

} // namespace

TMemoFit::TMemoFit(const QFont& font, QSize size, int frame)
    : FFont(font),
      FSize(size),
      FFrame(frame),
      FLineWidth(size.width() - 2 * frame - 2 * MemoMargin),
      FOneLineFits(TextFitsMemo(QStringLiteral("x"), font, size, frame)),
      FAdvances(kAdvancesEnd, std::numeric_limits<qreal>::quiet_NaN())
{
}

qreal TMemoFit::Advance(QChar c) const
{
    const char16_t code = c.unicode();
    if (code >= kAdvancesEnd || !boundsWidth(code))
        return -1;
    qreal& advance = FAdvances[code];
    if (std::isnan(advance)) {
        // A character the font lacks comes from another font, whose line may be higher.
        const QFontMetricsF metrics(FFont);
        advance = metrics.inFont(c) ? metrics.horizontalAdvance(c) : -1;
    }
    return advance;
}

bool TMemoFit::Fits(const QString& text) const
{
    if (FOneLineFits && text.size() <= MaxShownLength) {
        qreal bound = 0;
        for (const QChar c : text) {
            const qreal advance = Advance(c);
            if (advance < 0 || (bound += advance + 1) > FLineWidth)
                return TextFitsMemo(text, FFont, FSize, FFrame);
        }
        return true;
    }
    return TextFitsMemo(text, FFont, FSize, FFrame);
}
