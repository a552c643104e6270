// SPDX-License-Identifier: MIT
#pragma once
// A read-only memo: a text in a sunken box, wrapped at word boundaries (or inside a word
// longer than a line), with a vertical scroll bar only while the text does not fit; the memo
// keeps its size; while it has the focus, a line inside its frame shows it. The text is laid
// out once when it is set (again only when the memo's width changes), and painting draws that
// layout, so even long texts show at once. A screen reader reads the memo as read-only text,
// whole; Ctrl+C copies its text.

#include "Controls.h"
#include "Graphics.h"

#include <QAbstractScrollArea>
#include <QTextLayout>

class TMemo : public QAbstractScrollArea, public TControl {
public:
    TMemo(TComponent* AOwner, QWidget* parent, const QString& name);

    // The text as shown: at most MaxShownLength characters.
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    // The background; the text takes black or white, whichever reads better on it.
    void SetColor(const QColor& color);
    QColor Color() const;
    // The colour of the line drawn inside the box while it has the focus: the style's
    // highlight where it stands out from the background by 3:1 or more, else black or white.
    QColor FocusColor() const;

    // Where the character at offset is drawn, in the memo's coordinates (an empty rectangle
    // for an offset out of the text).
    QRect CharacterRect(int offset) const;
    // The offset of the character drawn at pos (memo coordinates), or -1 when none is there.
    int OffsetAt(const QPoint& pos) const;
    // Scrolls so that the line holding offset is in view.
    void ScrollToOffset(int offset);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LayOut();
    // Lays the text out for the viewport with or without the scroll bar; true when it fits.
    bool LayOutFor(bool withScrollBar);
    qreal TextWidth(bool withScrollBar) const;
    qreal TextHeight() const;
    // Where the layout's origin lies in the memo's coordinates, scrolled as shown.
    QPointF LayoutOrigin() const;

    QString FText;
    QTextLayout FLayout;
    qreal FLaidOutWidth = -1; // the width FLayout was made for
    int FVisibleLines = 1;
};
