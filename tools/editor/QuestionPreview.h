// SPDX-License-Identifier: MIT
#pragma once
// "Náhled": a question as the trainer's test page shows it, at the trainer's own box sizes
// (uLayout.h) and in its font (Application::DesignFont), laid out as its memos lay a text out
// (Graphics.h). A text that does not fit its box (the trainer shows it with a scroll bar) and a
// text longer than the trainer shows are marked, in the picture and in words.

#include <QString>
#include <QWidget>
#include <array>

namespace QuizEditor {

class QuestionPreview : public QWidget {
    Q_OBJECT

public:
    // The question's box and the five answers' ones.
    struct Box {
        QString Text;
        bool Fits = true;
        bool Cut = false; // longer than the trainer shows
    };

    explicit QuestionPreview(QWidget* parent = nullptr);

    // The question (number `number` of `count`) and its answers as the trainer shows them, the
    // right one first; an empty answer is no row of the page. None: no question chosen.
    void ShowQuestion(int number, int count, const std::array<QString, 6>& fields);
    void ShowNothing(const QString& why);

    const std::array<Box, 6>& Boxes() const { return FBoxes; }
    // What the preview says of the boxes: each one that does not fit, or is cut.
    QString Remarks() const { return FRemarks; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBox(class QPainter& painter, const QRect& box, const Box& content, bool bold) const;

    std::array<Box, 6> FBoxes;
    bool FShown = false;
    QString FCounter;
    QString FNothing;
    QString FRemarks;
};

} // namespace QuizEditor
