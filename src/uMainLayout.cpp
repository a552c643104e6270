// SPDX-License-Identifier: MIT
// The stored layout of the main window: every control with its position, size, anchors,
// captions and tags, in pixels of a 96-dpi screen.

#include "uMain.h"

#include "uLayout.h"

#include <QFont>
#include <QKeySequence>
#include <QMenuBar>

namespace {

// Copies the widget's own font and changes only the weight, so family and size stay as they were.
// The widget must exist already.
QFont boldFont(const QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

void TFormMain::CreateLayout()
{
    SetCaption(QStringLiteral("Test"));
    setMenuBar(new QMenuBar(this));
    SetOuterSize(539, 356);
    SetConstraints(500, 356);
    QWidget* client = Client();

    // Pages and the line under the menu, in creation order. Widgets created in tab order
    // get Qt's default focus chain in that order.
    pnlTest = new TPanel(this, client, QStringLiteral("pnlTest"));
    pnlTest->SetBounds(2, 5, 528, 305);
    pnlTest->SetAnchors(akLeft | akTop | akRight);
    pnlTest->SetBevelOuter(TBevel::None);
    pnlTest->SetPage();
    pnlTest->hide();

    pnlScore = new TPanel(this, client, QStringLiteral("pnlScore"));
    pnlScore->SetBounds(2, 5, 528, 300);
    pnlScore->SetAnchors(akLeft | akTop | akRight);
    pnlScore->SetBevelOuter(TBevel::None);
    pnlScore->SetPage();
    pnlScore->hide();

    pnlStatus = new TPanel(this, client, QStringLiteral("pnlStatus"));
    pnlStatus->SetBounds(2, 5, 528, 300);
    pnlStatus->SetAnchors(akLeft | akTop | akRight);
    pnlStatus->SetBevelOuter(TBevel::None);
    pnlStatus->SetPage();
    pnlStatus->hide();

    pnl1 = new TPanel(this, client, QStringLiteral("pnl1"));
    pnl1->SetBounds(0, 0, 531, 2);
    pnl1->SetAnchors(akLeft | akTop | akRight); // aligned to the top: as wide as the window

    // The test page.
    TButton** buttons[] = {&btnA, &btnB, &btnC, &btnD, &btnE};
    const char* letters = "ABCDE";
    for (int r = 0; r < 5; ++r) {
        TButton* b = new TButton(this, pnlTest, QStringLiteral("btn") + QLatin1Char(letters[r]));
        b->SetBounds(7, 74 + 40 * r, 33, 33);
        b->Tag = r + 1;
        b->SetCaption(QString(QLatin1Char(letters[r])));
        b->hide();
        b->OnClick = [this](TObject* s) { btnAnswerClick(s); };
        b->SetAccessibleName(QStringLiteral("Odpověď ") + QLatin1Char(letters[r]));
        // The key a screen reader's user presses (the keypad's digits are the reader's own).
        b->SetAccessibleDescription(QStringLiteral("Klávesa ") + QLatin1Char(letters[r]));
        // Letters and keypad digits (with Num Lock on or off) press the answers on any
        // keyboard layout: on the Czech one the number row types "+ěščř", not digits.
        b->SetKeys({TKey::Letter(letters[r]), TKey::KeypadDigit(r + 1)});
        b->setToolTip(
            QStringLiteral("Klávesa %1 nebo %2 na numerické klávesnici").arg(QLatin1Char(letters[r])).arg(r + 1));
        *buttons[r] = b;
    }
    TMemo** memos[] = {&memoA, &memoB, &memoC, &memoD, &memoE};
    for (int r = 0; r < 5; ++r) {
        TMemo* m = new TMemo(this, pnlTest, QStringLiteral("memo") + QLatin1Char(letters[r]));
        m->SetBounds(51, 74 + 40 * r, AnswerBoxSize.width(), AnswerBoxSize.height());
        m->SetAnchors(akLeft | akTop | akRight);
        m->hide();
        m->SetAccessibleName(QStringLiteral("Odpověď ") + QLatin1Char(letters[r]));
        *memos[r] = m;
    }

    pnlNo = new TPanel(this, pnlTest, QStringLiteral("pnlNo"));
    pnlNo->SetBounds(7, 6, 113, 21);
    pnlNo->SetAccessibleDescription(QStringLiteral("Číslo otázky a počet otázek"));

    memoQuestion = new TMemo(this, pnlTest, QStringLiteral("memoQuestion"));
    memoQuestion->SetBounds(7, 34, QuestionBoxSize.width(), QuestionBoxSize.height());
    memoQuestion->SetAnchors(akLeft | akTop | akRight);
    memoQuestion->setFont(boldFont(memoQuestion));
    memoQuestion->SetAccessibleName(QStringLiteral("Otázka"));
    memoQuestion->SetAccessibleDescription(QStringLiteral("Text otázky"));
    pnlNo->SetFocusControl(memoQuestion); // the counter names the question: "Otázka 3 z 20"

    btnNext = new TButton(this, pnlTest, QStringLiteral("btnNext"));
    btnNext->SetBounds(446, 274, 75, 25);
    btnNext->SetAnchors(akTop | akRight);
    btnNext->SetCaption(QStringLiteral("Další"));
    btnNext->Tag = 0;
    btnNext->OnClick = [this](TObject* s) { btnAnswerClick(s); };
    btnNext->SetAccessibleDescription(QStringLiteral("Přejít na další otázku bez odpovědi"));
    btnNext->SetKeys({TKey::Enter()});
    btnNext->setToolTip(QStringLiteral("Klávesa Enter"));

    pnlRight = new TPanel(this, pnlTest, QStringLiteral("pnlRight"));
    pnlRight->SetBounds(287, 6, 113, 21);
    pnlRight->SetAnchors(akTop | akRight);

    pnlWrong = new TPanel(this, pnlTest, QStringLiteral("pnlWrong"));
    pnlWrong->SetBounds(407, 6, 113, 21);
    pnlWrong->SetAnchors(akTop | akRight);
    pnlRight->SetAccessibleDescription(QStringLiteral("Počet správných odpovědí"));
    pnlWrong->SetAccessibleDescription(QStringLiteral("Počet špatných odpovědí"));
    // The test page itself has no name: a screen reader would say it before every question
    // the focus comes back to, and the question's box says all there is.

    // The score page.
    Label1 = new TLabel(this, pnlScore, QStringLiteral("Label1"));
    Label1->SetAutoSize(false);
    Label1->SetBounds(104, 16, 313, 24);
    Label1->SetAnchorsKeepingWidth(); // on a small screen its margins narrow, not the page's title
    Label1->SetAlignmentCenter();
    QFont headingFont = Label1->font();
    headingFont.setPixelSize(19);
    Label1->setFont(headingFont);
    Label1->SetCaption(QStringLiteral("Výsledek testu"));

    pnlScore->SetAccessibleName(QStringLiteral("Výsledek testu"));
    GroupBox1 = new TGroupBox(this, pnlScore, QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(104, 48, 313, 153);
    GroupBox1->SetAnchorsKeepingWidth();

    struct LabelSpec {
        TLabel** label;
        const char* name;
        int left, top;
        QString caption;
    };
    const LabelSpec labels[] = {
        {&lbTitleT, "lbTitleT", 32, 24, QStringLiteral("Název testu")},
        {&lbCountT, "lbCountT", 32, 48, QStringLiteral("Počet otázek")},
        {&lbRightT, "lbRightT", 32, 72, QStringLiteral("Správných odpovědí")},
        {&lbWrongT, "lbWrongT", 32, 96, QStringLiteral("Špatných odpovědí")},
        {&lbScoreT, "lbScoreT", 32, 120, QStringLiteral("Počet bodů")},
        {&lbTitle, "lbTitle", 184, 24, QStringLiteral("lbTitle")},
        {&lbCount, "lbCount", 184, 48, QStringLiteral("lbCount")},
        {&lbRight, "lbRight", 184, 72, QStringLiteral("lbRight")},
        {&lbWrong, "lbWrong", 184, 96, QStringLiteral("lbWrong")},
        {&lbScore, "lbScore", 184, 120, QStringLiteral("lbScore")},
    };
    for (const LabelSpec& row : labels) {
        TLabel* l = new TLabel(this, GroupBox1, QString::fromLatin1(row.name));
        l->move(row.left, row.top);
        l->SetCaption(row.caption);
        *row.label = l;
    }
    // Each caption names its value: a screen reader reads the pair as one, and the page's
    // description, not the values on their own.
    lbTitleT->SetFocusControl(lbTitle);
    lbCountT->SetFocusControl(lbCount);
    lbRightT->SetFocusControl(lbRight);
    lbWrongT->SetFocusControl(lbWrong);
    lbScoreT->SetFocusControl(lbScore);
    // Tab goes from value to value, each read with its caption.
    for (TLabel* value : {lbTitle, lbCount, lbRight, lbWrong, lbScore})
        value->setFocusPolicy(Qt::TabFocus);
    // A long title is cut with "…" at the group box's edge, whole in its tooltip.
    lbTitle->SetBounds(184, 24, GroupBox1->width() - 184 - 8, 13);
    lbTitle->SetAnchors(akLeft | akTop | akRight);
    lbTitle->SetEllipsis();
    pnlScore->SetAccessibleDescription(QString());

    // The problem list.
    lbWrongAns = new TLabel(this, pnlStatus, QStringLiteral("lbWrongAns"));
    lbWrongAns->move(8, 10);
    lbWrongAns->setFont(boldFont(lbWrongAns));
    lbWrongAns->SetCaption(QStringLiteral("Problematické otázky"));

    lbQuestions = new TListBox(this, pnlStatus, QStringLiteral("lbQuestions"));
    lbQuestions->SetBounds(7, 34, 512, 263);
    lbQuestions->SetAnchors(akLeft | akTop | akRight);
    lbQuestions->SetItemHeight(13);
    lbQuestions->SetAccessibleName(QStringLiteral("Problematické otázky"));
    pnlStatus->SetAccessibleName(QStringLiteral("Problematické otázky"));
    pnlStatus->SetAccessibleDescription(QStringLiteral("Otázky, na které padla špatná odpověď"));

    pnlRightS = new TPanel(this, pnlStatus, QStringLiteral("pnlRightS"));
    pnlRightS->SetBounds(287, 6, 113, 21);
    pnlRightS->SetAnchors(akTop | akRight);

    pnlWrongS = new TPanel(this, pnlStatus, QStringLiteral("pnlWrongS"));
    pnlWrongS->SetBounds(407, 6, 113, 21);
    pnlWrongS->SetAnchors(akTop | akRight);
    pnlRightS->SetAccessibleDescription(QStringLiteral("Počet správných odpovědí"));
    pnlWrongS->SetAccessibleDescription(QStringLiteral("Počet špatných odpovědí"));
    // Tab goes from the list to the counters of the run and back.
    pnlRightS->setFocusPolicy(Qt::TabFocus);
    pnlWrongS->setFocusPolicy(Qt::TabFocus);

    // What to do next, shown only while no page is: under the menu, where the pages start.
    lbHint = new TLabel(this, client, QStringLiteral("lbHint"));
    lbHint->SetAutoSize(false);
    lbHint->SetBounds(12, 12, 507, 60);
    lbHint->SetAnchors(akLeft | akTop | akRight);
    lbHint->SetWordWrap();
    lbHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The menu.
    MainMenu = new TMainMenu(this, menuBar(), QStringLiteral("MainMenu"));
    auto item = [this](const char* name, const QString& caption) {
        auto* mi = new TMenuItem(this, this, QString::fromLatin1(name));
        mi->SetCaption(caption);
        return mi;
    };
    miFile = item("miFile", QStringLiteral("&Soubor"));
    miExit = item("miExit", QStringLiteral("&Konec"));
    miExit->OnClick = [this](TObject* s) { miExitClick(s); };
    miExit->SetWindowKey(QKeySequence(Qt::CTRL | Qt::Key_Q), this); // the desktop's key to quit
    miTest = item("miTest", QStringLiteral("&Test"));
    miTestAll = item("miTestAll", QStringLiteral("&Vše"));
    miTestAll->Tag = 0;
    miTestAll->OnClick = [this](TObject* s) { miTestClick(s); };
    miN1 = item("miN1", QStringLiteral("-"));
    miLearn = item("miLearn", QStringLiteral("&Učení"));
    miLearnAll = item("miLearnAll", QStringLiteral("&Vše"));
    miLearnAll->Tag = 0;
    miLearnAll->OnClick = [this](TObject* s) { miLearnClick(s); };
    miFix = item("miFix", QStringLiteral("&Opravy"));
    miFix->OnClick = [this](TObject* s) { miFixClick(s); };
    miN2 = item("miN2", QStringLiteral("-"));

    MainMenu->Add(miFile);
    miFile->Add(miExit);
    MainMenu->Add(miTest);
    miTest->Add(miTestAll);
    miTest->Add(miN1);
    MainMenu->Add(miLearn);
    miLearn->Add(miLearnAll);
    miLearn->Add(miFix);
    miLearn->Add(miN2);

    Timer = new TTimer(this, this, QStringLiteral("Timer"));
    Timer->SetEnabled(false);
    Timer->SetInterval(3000);
    Timer->Tag = 0;
    Timer->OnTimer = [this](TObject* s) { btnAnswerClick(s); };
}
