// SPDX-License-Identifier: MIT
#include "Memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <mutex>

namespace {

constexpr int kMargin = MemoMargin; // around the text inside the frame; the focus line fills it

// A text attribute's value as the accessibility attributes carry it: the characters that
// separate names, values and pairs are escaped.
QString attributeValue(QString value)
{
    for (const QChar c : {u'\\', u':', u';', u',', u'=', u'"'})
        value.replace(c, QStringLiteral("\\") + c);
    return value;
}

QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// What a screen reader learns of a memo: a paragraph of text, whose value is the memo's text.
// The text is one run of attributes (one font, one colour), and its lines are the text's own
// lines, as the text interface's defaults cut them: a screen reader reads the line at the
// caret when the memo takes the focus, so a question wrapped onto two lines on screen is
// still read whole. The memo has no caret and no selection of its own: the caret stays at 0.
// A paragraph that is neither editable nor marked as a place to type text in is read by its
// name and its text alone: a field that takes text would be said as "read-only text" before
// every question, words that tell a student nothing the screen shows.
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::Paragraph) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = false;
        s.editable = false;
        s.focusable = false;
        s.multiLine = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Memo()->Text() : QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const int count = characterCount();
        const int start = std::clamp(startOffset, 0, count);
        const int end = endOffset < 0 ? count : std::clamp(endOffset, start, count);
        return Memo()->Text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Memo()->Text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int offset) const override
    {
        const QRect rect = Memo()->CharacterRect(offset);
        return rect.isEmpty() ? rect : rect.translated(Memo()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override { return Memo()->OffsetAt(Memo()->mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int) override { Memo()->ScrollToOffset(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count) {
            *startOffset = *endOffset = offset;
            return QString();
        }
        *startOffset = 0;
        *endOffset = count;
        const QFont font = Memo()->font();
        const QPalette palette = Memo()->palette();
        QString attributes =
            QStringLiteral("font-family:%1;font-weight:%2;").arg(attributeValue(font.family())).arg(font.weight());
        if (font.pointSize() > 0)
            attributes += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
        return attributes + QStringLiteral("color:%1;background-color:%2;")
                                .arg(rgb(palette.color(QPalette::Text)), rgb(palette.color(QPalette::Base)));
    }

private:
    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
};

QAccessibleInterface* memoAccessibleFactory(const QString&, QObject* object)
{
    if (auto* memo = dynamic_cast<TMemo*>(object))
        return new MemoAccessible(memo);
    return nullptr;
}

} // namespace

TMemo::TMemo(TComponent* AOwner, QWidget* parent, const QString& name)
    : QAbstractScrollArea(parent), TControl(AOwner, this)
{
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(memoAccessibleFactory); });
    SetName(name);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FLayout.setTextOption(MemoTextOption());
    FLayout.setCacheEnabled(true); // painting draws the glyphs shaped for the layout
}

void TMemo::SetText(const QString& text)
{
    const QString shown = text.left(MaxShownLength);
    if (shown != FText && QAccessible::isActive()) {
        // Assistive technology that keeps the text learns that it changed.
        QAccessibleTextUpdateEvent event(this, 0, FText, shown);
        QAccessible::updateAccessibility(&event);
    }
    FText = shown;
    FLayout.setFont(font());
    FLayout.setText(MemoLayoutText(FText));
    FLaidOutWidth = -1;
    LayOut();
}

qreal TMemo::TextWidth(bool withScrollBar) const
{
    qreal width = this->width() - 2 * frameWidth() - 2 * kMargin;
    if (withScrollBar)
        width -= verticalScrollBar()->sizeHint().width();
    return std::max<qreal>(width, 1);
}

qreal TMemo::TextHeight() const
{
    return height() - 2 * frameWidth() - 2 * kMargin;
}

bool TMemo::LayOutFor(bool withScrollBar)
{
    const qreal width = TextWidth(withScrollBar);
    const qreal height = LayOutMemoLines(FLayout, width);
    FLaidOutWidth = width;
    return height <= TextHeight();
}

void TMemo::LayOut()
{
    // A text that seems to take more lines than the box shows is laid out for the box with
    // its scroll bar at once; a guess that proves wrong costs a second layout.
    const QFontMetricsF metrics(font());
    const qreal lines = TextHeight() / metrics.height();
    const bool surelyLong = FText.size() * metrics.averageCharWidth() > TextWidth(false) * lines * 1.2;
    bool withScrollBar = surelyLong;
    if (!LayOutFor(withScrollBar)) {
        if (!withScrollBar) {
            withScrollBar = true;
            LayOutFor(true);
        }
    } else if (withScrollBar) {
        withScrollBar = false; // it fits even beside the scroll bar: it needs none
        LayOutFor(false);
    }
    // The scroll bar moves by lines; the last position shows the last lines.
    int fitting = 0;
    for (int i = 0; i < FLayout.lineCount(); ++i) {
        const QTextLine line = FLayout.lineAt(i);
        if (line.y() + line.height() <= TextHeight())
            fitting = i + 1;
    }
    FVisibleLines = std::max(1, fitting);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, withScrollBar ? std::max(1, FLayout.lineCount() - FVisibleLines) : 0);
    bar->setPageStep(FVisibleLines);
    bar->setSingleStep(1);
    bar->setValue(0);
    viewport()->update();
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a new width of the memo itself needs a new layout; the scroll bar coming or going
    // was foreseen by the layout.
    const bool withScrollBar = verticalScrollBar()->maximum() > 0;
    if (TextWidth(withScrollBar) != FLaidOutWidth)
        LayOut();
}

void TMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetText(FText);
}

void TMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (hasFocus()) {
        // In the margin around the text, so it never covers a letter.
        painter.setPen(QPen(FocusColor(), kMargin, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(
            QRectF(viewport()->rect()).adjusted(kMargin / 2.0, kMargin / 2.0, -kMargin / 2.0, -kMargin / 2.0));
    }
    if (FLayout.lineCount() == 0)
        return;
    // Only the lines in view are drawn: a long text's others cost nothing.
    painter.setPen(palette().color(QPalette::Text));
    const int first = std::clamp(verticalScrollBar()->value(), 0, FLayout.lineCount() - 1);
    const QPointF origin(kMargin, kMargin - FLayout.lineAt(first).y());
    const qreal bottom = viewport()->height();
    for (int i = first; i < FLayout.lineCount(); ++i) {
        const QTextLine line = FLayout.lineAt(i);
        if (origin.y() + line.y() >= bottom)
            break;
        line.draw(&painter, origin);
    }
}

QColor TMemo::FocusColor() const
{
    const QColor background = palette().color(QPalette::Base);
    const QColor highlight = palette().color(QPalette::Highlight);
    return ContrastRatio(highlight, background) >= 3.0 ? highlight : ReadableTextOn(background);
}

void TMemo::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TMemo::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (PassOnWindowKey(this, event))
        return; // the window's key (an answer on the keypad), not a scroll
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(FText);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event); // the arrows and page keys scroll
}

void TMemo::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Text, ReadableTextOn(color));
    setPalette(p);
}

QPointF TMemo::LayoutOrigin() const
{
    // As paintEvent draws the layout: inside the viewport's margin, from the first line in view.
    const int first = std::clamp(verticalScrollBar()->value(), 0, std::max(0, FLayout.lineCount() - 1));
    const qreal top = FLayout.lineCount() > 0 ? FLayout.lineAt(first).y() : 0;
    return QPointF(viewport()->pos()) + QPointF(kMargin, kMargin - top);
}

QRect TMemo::CharacterRect(int offset) const
{
    if (offset < 0 || offset >= FText.size())
        return QRect();
    const QTextLine line = FLayout.lineForTextPosition(offset);
    if (!line.isValid())
        return QRect();
    const qreal from = line.cursorToX(offset);
    const qreal to = line.cursorToX(offset + 1);
    const QRectF rect(QPointF(std::min(from, to), line.y()), QPointF(std::max(from, to), line.y() + line.height()));
    return rect.translated(LayoutOrigin()).toAlignedRect();
}

int TMemo::OffsetAt(const QPoint& pos) const
{
    if (!viewport()->geometry().contains(pos))
        return -1;
    const QPointF at = QPointF(pos) - LayoutOrigin();
    for (int i = 0; i < FLayout.lineCount(); ++i) {
        const QTextLine line = FLayout.lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height())
            continue;
        if (at.x() < 0 || at.x() >= line.naturalTextWidth())
            return -1;
        return std::min(line.xToCursor(at.x(), QTextLine::CursorOnCharacter), static_cast<int>(FText.size()) - 1);
    }
    return -1;
}

void TMemo::ScrollToOffset(int offset)
{
    const QTextLine line = FLayout.lineForTextPosition(std::clamp(offset, 0, static_cast<int>(FText.size())));
    if (!line.isValid())
        return;
    QScrollBar* bar = verticalScrollBar();
    if (line.lineNumber() < bar->value())
        bar->setValue(line.lineNumber());
    else if (line.lineNumber() >= bar->value() + FVisibleLines)
        bar->setValue(line.lineNumber() - FVisibleLines + 1);
}

QColor TMemo::Color() const
{
    return palette().color(QPalette::Base);
}
