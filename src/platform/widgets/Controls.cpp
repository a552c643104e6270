// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "Application.h"
#include "Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QResizeEvent>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>
#include <mutex>

namespace {

// Re-places the anchored children of one parent widget when it is resized.
class AnchorFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QResizeEvent*>(event)->size().width();
            for (QObject* child : watched->children()) {
                if (auto* control = dynamic_cast<TControl*>(child))
                    control->ParentResized(width);
            }
        }
        return false;
    }
};

void ensureAnchorFilter(QWidget* parent)
{
    static const char* const kProperty = "quizAnchorFilter";
    if (!parent || parent->property(kProperty).toBool())
        return;
    parent->installEventFilter(new AnchorFilter(parent));
    parent->setProperty(kProperty, true);
}

} // namespace

void TControl::SetBounds(int left, int top, int width, int height)
{
    FSelf->setGeometry(left, top, width, height);
}

void TControl::SetAnchors(TAnchors anchors)
{
    FAnchors = anchors;
    QWidget* parent = FSelf->parentWidget();
    if (!parent || !(anchors & akRight))
        return;
    FRightMargin = parent->width() - FSelf->geometry().right() - 1;
    ensureAnchorFilter(parent);
}

void TControl::SetFocus()
{
    if (FSelf->focusPolicy() == Qt::NoFocus && !FSelf->focusProxy())
        FSelf->setFocusPolicy(Qt::TabFocus);
    if (FSelf->hasFocus()) {
        // A screen reader reads a control when the focus comes to it, and not again while the
        // focus stays. What the control now holds (a new question) is new content: it is shown
        // to assistive technology as a new object, which takes the focus and is read.
        if (QAccessible::isActive()) {
            if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(FSelf))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
        QAccessibleEvent event(FSelf, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        return;
    }
    FSelf->setFocus(Qt::OtherFocusReason);
}

void TControl::SetAccessibleName(const QString& name)
{
    if (FSelf->accessibleName() != name)
        FSelf->setAccessibleName(name);
}

void TControl::SetAccessibleDescription(const QString& description)
{
    if (FSelf->accessibleDescription() == description)
        return;
    FSelf->setAccessibleDescription(description);
    QAccessibleEvent event(FSelf, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TControl::SetAnchorsKeepingWidth()
{
    FDesignWidth = FSelf->width();
    FDesignLeft = FSelf->x();
    SetAnchors(akLeft | akTop | akRight);
}

void TControl::ParentResized(int parentWidth)
{
    if (!(FAnchors & akRight))
        return;
    QRect r = FSelf->geometry();
    const int right = parentWidth - FRightMargin; // one past the control's right edge
    if (FDesignWidth >= 0) {
        // The design's side distances while they leave the design width, else centred.
        const int width = right - FDesignLeft;
        if (width >= FDesignWidth)
            r.setRect(FDesignLeft, r.top(), width, r.height());
        else
            r.setRect(std::max(0, (parentWidth - FDesignWidth) / 2), r.top(), std::min(FDesignWidth, parentWidth),
                      r.height());
    } else if (FAnchors & akLeft) {
        r.setWidth(std::max(0, right - r.left()));
    } else {
        r.moveLeft(right - r.width());
    }
    FSelf->setGeometry(r);
}

namespace {

QAccessibleInterface* pageAccessibleFactory(const QString&, QObject* object)
{
    auto* panel = dynamic_cast<TPanel*>(object);
    if (panel && panel->IsPage())
        return new QAccessibleWidget(panel, QAccessible::Pane);
    return nullptr;
}

} // namespace

namespace {

// The style's focus frame around a label or a panel that Tab reaches (the score page's values,
// the problem list's counters), so that a sighted keyboard user sees where the focus is.
void paintFocusFrame(QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QPainter painter(widget);
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = widget->rect().adjusted(1, 1, -1, -1);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

} // namespace

void TPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(this);
}

void TLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(this);
}

TPanel::TPanel(TComponent* AOwner, QWidget* parent, const QString& name) : QLabel(parent), TControl(AOwner, this)
{
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(pageAccessibleFactory); });
    SetName(name);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    SetBevelOuter(TBevel::Raised);
}

void TPanel::SetCaption(const QString& caption)
{
    setText(caption);
    setAccessibleName(caption);
}

void TPanel::SetPage()
{
    FPage = true;
}

void TPanel::SetBevelOuter(TBevel bevel)
{
    if (bevel == TBevel::None) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
    }
}

TButton::TButton(TComponent* AOwner, QWidget* parent, const QString& name) : QPushButton(parent), TControl(AOwner, this)
{
    SetName(name);
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Application::Dispatch(OnClick, this); });
}

void TButton::SetKeys(const QList<TKey>& keys)
{
    auto* form = dynamic_cast<TForm*>(window());
    if (!form)
        return;
    for (const TKey& key : keys)
        form->ClaimKey(key, this, [this] { click(); });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // A push button moves the focus with the arrows, which with Num Lock off are keypad
    // digits that press answers.
    if (!PassOnWindowKey(this, event))
        QPushButton::keyPressEvent(event);
}

bool PassOnWindowKey(QWidget* control, QKeyEvent* event)
{
    auto* form = dynamic_cast<TForm*>(control->window());
    if (!form || !form->ClaimsKey(*event))
        return false;
    event->ignore(); // Qt hands an ignored key to the parent, and so on up to the window
    return true;
}

namespace {

// The relative luminance of an sRGB colour.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& background)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

TLabel::TLabel(TComponent* AOwner, QWidget* parent, const QString& name) : QLabel(parent), TControl(AOwner, this)
{
    SetName(name);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void TLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    ShowCaption();
}

void TLabel::ShowCaption()
{
    const QString& caption = FCaption;
    if (FEllipsis) {
        const QString plain = StripMnemonic(caption);
        if (fontMetrics().horizontalAdvance(plain) > width()) {
            setTextFormat(Qt::PlainText);
            setText(fontMetrics().elidedText(plain, Qt::ElideRight, width()));
            setToolTip(plain);
            setAccessibleName(plain);
            return;
        }
        setToolTip(QString());
    }
    if (!caption.contains(QLatin1Char('&'))) {
        // Nothing to underline: plain text looks the same and spares the rich-text machinery
        // (HTML and CSS parsing, a text document per label) at start-up.
        setTextFormat(Qt::PlainText);
        setText(caption);
    } else {
        setTextFormat(Qt::RichText);
        // Keep runs of spaces as they are written; rich text would fold them.
        setText(QStringLiteral("<span style=\"white-space:pre\">") + MnemonicToHtml(caption) +
                QStringLiteral("</span>"));
    }
    setAccessibleName(StripMnemonic(caption));
    if (FAutoSize)
        resize(sizeHint());
}

void TLabel::SetEllipsis()
{
    FEllipsis = true;
    FAutoSize = false;
    ShowCaption();
}

void TLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (FEllipsis)
        ShowCaption();
}

void TLabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    if (FAutoSize)
        resize(sizeHint());
}

void TLabel::SetAlignmentCenter()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

TGroupBox::TGroupBox(TComponent* AOwner, QWidget* parent, const QString& name) : QWidget(parent), TControl(AOwner, this)
{
    SetName(name);
}

void TGroupBox::showEvent(QShowEvent* event)
{
    if (!FFrame) {
        FFrame = new QGroupBox(this);
        FFrame->setObjectName(objectName() + QStringLiteral("Frame"));
        FFrame->setGeometry(rect());
        FFrame->lower(); // beneath the controls it frames
        FFrame->show();
    }
    QWidget::showEvent(event);
}

void TGroupBox::resizeEvent(QResizeEvent* event)
{
    if (FFrame)
        FFrame->setGeometry(rect());
    QWidget::resizeEvent(event);
}

TListBox::TListBox(TComponent* AOwner, QWidget* parent, const QString& name) : QWidget(parent), TControl(AOwner, this)
{
    SetName(name);
}

namespace {

// Rows of the list at least as high as the layout asks, all of one height.
class RowHeight : public QStyledItemDelegate {
public:
    RowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), FHeight(height) { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(FHeight, size.height()));
        return size;
    }

private:
    int FHeight;
};

} // namespace

// The list's lines in one string list, and beside them what assistive technology says of each
// line after its text.
class TDescribedLines : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::AccessibleDescriptionRole)
            return FDescriptions.value(index.row());
        return QStringListModel::data(index, role);
    }
    void SetLines(const QStringList& lines, const QStringList& descriptions)
    {
        FDescriptions = descriptions;
        setStringList(lines);
    }
    QStringList Descriptions() const { return FDescriptions; }

private:
    QStringList FDescriptions;
};

QListView* TListBox::View()
{
    if (!FView) {
        FView = new QListView(this);
        FModel = new TDescribedLines(FView);
        FView->setObjectName(objectName() + QStringLiteral("View"));
        FView->setModel(FModel);
        FView->setUniformItemSizes(true);
        FView->setItemDelegate(new RowHeight(FItemHeight, FView));
        FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A line wider than the list is cut at its edge, as in a list box of the window's
        // design; no "…" to measure for every row.
        FView->setTextElideMode(Qt::ElideNone);
        FView->setSelectionMode(QAbstractItemView::SingleSelection);
        // The layout names the list before the view exists; the view carries the names for
        // screen readers.
        FView->setAccessibleName(accessibleName());
        FView->setAccessibleDescription(accessibleDescription());
        FView->setGeometry(rect());
        setFocusProxy(FView);
        FView->installEventFilter(this);
        FView->show();
    }
    return FView;
}

void TListBox::SetFocus()
{
    TControl::SetFocus();
    AnnounceCurrentLine();
}

// Taking the focus, the view tells assistive technology of its current line first and of
// itself last, so a screen reader reads the list and not the line. Told of the line once
// more, it reads the line, with the list and the page around it.
void TListBox::AnnounceCurrentLine()
{
    QListView* view = View();
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && view->hasFocus()) {
        QAccessibleEvent event(view, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

bool TListBox::eventFilter(QObject* watched, QEvent* event)
{
    // The focus that comes by Tab: the line is told once the view has told of itself.
    if (watched == FView && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, [this] { AnnounceCurrentLine(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TListBox::Clear()
{
    FPending.clear();
    FPendingDescriptions.clear();
    if (FModel)
        FModel->SetLines({}, {});
}

void TListBox::Add(const QString& line, const QString& description)
{
    FPending.append(line.left(MaxShownLength));
    FPendingDescriptions.append(description.left(MaxShownLength));
    if (FUpdating == 0)
        EndUpdate();
}

void TListBox::EndUpdate()
{
    if (FUpdating > 0 && --FUpdating > 0)
        return;
    View();
    if (FModel->rowCount() == 0)
        FModel->SetLines(FPending, FPendingDescriptions);
    else
        FModel->SetLines(FModel->stringList() + FPending, FModel->Descriptions() + FPendingDescriptions);
    FPending.clear();
    FPendingDescriptions.clear();
}

int TListBox::Count() const
{
    return (FModel ? FModel->rowCount() : 0) + static_cast<int>(FPending.size());
}

QString TListBox::Line(int index) const
{
    const int shown = FModel ? FModel->rowCount() : 0;
    if (index >= 0 && index < shown)
        return FModel->stringList().at(index);
    return FPending.value(index - shown);
}

void TListBox::showEvent(QShowEvent* event)
{
    View();
    QWidget::showEvent(event);
}

void TListBox::resizeEvent(QResizeEvent* event)
{
    if (FView)
        FView->setGeometry(rect());
    QWidget::resizeEvent(event);
}

QString MnemonicToHtml(const QString& caption)
{
    QString html;
    html.reserve(caption.size() + 8);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption[i];
        bool underline = false;
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            c = caption[++i];
            underline = c != QLatin1Char('&');
        }
        const QString piece = QString(c).toHtmlEscaped();
        html += underline ? QStringLiteral("<u>") + piece + QStringLiteral("</u>") : piece;
    }
    return html;
}

QString StripMnemonic(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}
