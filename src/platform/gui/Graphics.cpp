// SPDX-License-Identifier: MIT
#include "Graphics.h"

#include <QGuiApplication>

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
