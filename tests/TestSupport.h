#pragma once
// Shared pieces of the tests: a temporary program folder, a dialog recorder, and access to
// the main window's private steps.

#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "uMain.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The bytes of a literal, embedded NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

// Bytes as printable text for failure messages: control and non-ASCII bytes as \xNN.
std::string Printable(const QByteArray& bytes);

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A temporary folder that stands in for the program directory while the object lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString Path() const; // with a trailing "/"
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir FDir;
};

// Records every dialog instead of showing it, while the object lives.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();

    const std::vector<TDialog>& Dialogs() const { return FDialogs; }
    std::vector<QString> Texts() const;
    void Clear() { FDialogs.clear(); }

private:
    std::vector<TDialog> FDialogs;
};

// A catalogue of tests as "Test.ini" text: titles, files and ratings with the given options.
struct CatalogueEntry {
    QByteArray Title;
    QByteArray File;
    int Rating = 1;
};
QByteArray MakeCatalogue(const std::vector<CatalogueEntry>& tests, int timeout = 1, int limit = 0);

// Question lines joined with CR LF.
QByteArray MakeQuestions(const std::vector<QByteArray>& lines);

// Reaches the window's private steps; tests prefer the real buttons and menus where they can.
struct TFormMainTest {
    static void LoadTest(TFormMain& f, int index) { f.LoadTest(index); }
    static void LoadQuestions(TFormMain& f, const AnsiString& name, int rating) { f.LoadQuestions(name, rating); }
    static void ShowQuestion(TFormMain& f, int n) { f.ShowQuestion(n); }
    static void ShowScore(TFormMain& f) { f.ShowScore(); }
    static void ShowStatus(TFormMain& f) { f.ShowStatus(); }
    static void SaveFixes(TFormMain& f) { f.SaveFixes(); }
    static void StartTest(TFormMain& f) { f.StartTest(); }
    static void StartLearning(TFormMain& f) { f.StartLearning(); }
    static TQuestion& Question(TFormMain& f, int n) { return f.FQuestions[n]; }
    static TMemo* Memo(TFormMain& f, int r) { return f.FMemos[r]; }
    static TButton* Button(TFormMain& f, int r) { return f.FButtons[r]; }
    static void SetLimit(TFormMain& f, int limit) { f.FLimit = limit; }
};

// The visible answer button holding the right answer (Tag 1), or a wrong one (Tag 2 or
// more); null when there is none on screen.
TButton* RightButton(TFormMain& f);
TButton* WrongButton(TFormMain& f);

// Runs an event handler through the platform's dispatch, as a real event would.
void Click(TButton* button);
void Trigger(TMenuItem* item);
// Delivers the pause timer's tick at once, as the running timer would; false when it is off.
bool FireTimer(TFormMain& f);
