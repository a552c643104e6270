// SPDX-License-Identifier: MIT
#pragma once
// Fonts and the measuring of text, with Qt Gui and no widget: the font the window's fixed
// layout is measured for, and how a memo lays out its text, so that the memo (Memo.h) and the
// checker for authors, which has no window, measure a text alike.

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

// The longest text a memo or a list line shows. A box two lines high could never show more,
// and laying out megabytes of text would freeze the window.
constexpr qsizetype MaxShownLength = 2000;

// The space between a memo's frame and its text on every side; the focus line fills it.
constexpr int MemoMargin = 2;
// The width of a memo's frame under Qt's default style (Fusion), which the window has where no
// desktop theme sets another; the memo itself asks its style.
constexpr int DefaultMemoFrame = 1;

namespace Application {

// The font the window's fixed layout is measured for: a stand-in for "MS Sans Serif", 11 pixels.
QFont DesignFont();
// Sets it as the program's font. Call once after QApplication (or QGuiApplication, for a tool
// that measures texts as the window shows them). A desktop's platform theme may set its own
// font later; the window and its menus keep this one (TForm), message boxes take the desktop's.
void InitFont();

} // namespace Application

// How a memo lays out the text it shows (at most MaxShownLength characters of it): each LF
// breaks the line, and words wrap at their boundaries (or inside a word longer than a line).
QString MemoLayoutText(const QString& shown);
QTextOption MemoTextOption();
// Lays the layout's text out in lines of `width`, one under the other; their height in all.
qreal LayOutMemoLines(QTextLayout& layout, qreal width);

// Whether a text fits a memo of the given outer size without scrolling, laid out as a memo
// lays it out (its frame, margins and word wrap) in the given font.
bool TextFitsMemo(const QString& text, const QFont& font, QSize size, int frame = DefaultMemoFrame);

// The same answer for many texts in one font and one size, cheaper for a text that fits on one
// line with room to spare: the sum of its characters' advances, each measured once, and a
// pixel for each character for what kerning and rounding may add, bounds its width from above
// without a layout. A text with a character outside the font's common Latin letters and
// punctuation, or a bound beyond the line, is laid out as TextFitsMemo does.
class TMemoFit {
public:
    TMemoFit(const QFont& font, QSize size, int frame = DefaultMemoFrame);
    bool Fits(const QString& text) const;

private:
    // The advance of a character the bound may use, or a negative number for one it may not.
    qreal Advance(QChar c) const;

    QFont FFont;
    QSize FSize;
    int FFrame;
    qreal FLineWidth;
    bool FOneLineFits;
    mutable std::vector<qreal> FAdvances; // by code point below 0x2040; NaN: not measured yet
};
