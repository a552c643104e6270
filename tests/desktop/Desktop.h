// SPDX-License-Identifier: MIT
#pragma once
// The real program on a real display, driven from outside as a user drives it: an X server of
// its own (Xvfb) or a headless Wayland compositor (sway), key codes through XTest or a virtual
// keyboard, screenshots of the screen, and what the program says it did (QUIZ_TRACE lines on
// its standard error). Every process started here is ended by its own id; every wait has a
// limit and tells whether it got what it waited for.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <sys/types.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A process of ours: started with an environment of our choosing, its standard error read
// line by line, and ended (SIGTERM, then SIGKILL) by its id when the object goes.
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Starts argv[0] (found on the PATH) with exactly the environment given. With asUser, as
    // that uid and gid with no supplementary groups (only when we are root). keepFd is left
    // open in the child, for a -displayfd.
    bool Start(const QStringList& argv, const QStringList& env, std::optional<uid_t> asUser = std::nullopt,
               int keepFd = -1);
    pid_t Pid() const { return FPid; }
    bool Running();
    // The exit status once the process has ended within the time, else nothing.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // The next standard-error line that contains `text`, read within the time; the lines read
    // on the way are kept in Log().
    std::optional<QString> WaitForLine(const QString& text, std::chrono::milliseconds timeout);
    // Every line read so far.
    const QStringList& Log() const { return FLog; }
    // Reads what has come so far; the next WaitForLine looks only at lines after it.
    void Mark();
    void Stop();

private:
    bool ReadLines(std::chrono::milliseconds timeout);

    pid_t FPid = -1;
    int FErr = -1;
    QByteArray FPending;
    QStringList FLog;
    int FNext = 0; // the first line of FLog that WaitForLine has not looked at
    std::optional<int> FStatus;
};

// An X server of our own on a free display, found by Xvfb itself (-displayfd).
class XServer {
public:
    explicit XServer(QSize screen = {1280, 1024});
    ~XServer();
    bool Ok() const { return FDisplay != nullptr; }
    QString Name() const { return FName; } // ":N"

    // A key pressed and released by its X key symbol name ("a", "KP_1", "Return"), with the
    // modifiers' symbols held around it ("Control_L", "Alt_L", "Shift_L"). Real key codes,
    // through XTest, as a keyboard sends them.
    bool Key(const char* keysym, const QStringList& modifiers = {});
    // A key pressed and released by its key code (say, a key of the number row on any layout).
    bool KeyCode(unsigned code);
    bool SetNumLock(bool on);
    bool NumLock();
    // The keyboard layout, as setxkbmap names it ("us", "cz").
    bool SetLayout(const QString& layout);
    // Gives the keyboard focus to the program's topmost top-level window of that WM_CLASS name.
    bool FocusWindow(const QString& wmClass);
    QImage Screenshot();

private:
    Child FServer;
    void* FDisplay = nullptr; // Display*
    QString FName;
};

// A program folder: a copy of the shipped executable with the files written beside it, and
// private home and configuration folders, in a temporary folder readable by every user (the
// Wayland tests run the program as an ordinary user).
class ProgramCopy {
public:
    ProgramCopy();
    bool Ok() const { return FOk; }
    QString Dir() const { return FDir.path(); }
    QString Executable() const { return FDir.path() + QStringLiteral("/app/Test"); }
    QString Home() const { return FDir.path() + QStringLiteral("/home"); }
    void Write(const QString& name, const QByteArray& bytes) const; // into the program folder
    QByteArray Read(const QString& name) const;
    // A qt6ct configuration with a general font of `points` and a colour scheme (or none), in
    // the private configuration folder.
    void WriteQt6ctConfig(int points, const QString& colorScheme) const;
    // The environment of a plain session of the user: home, configuration, locale.
    QStringList BaseEnvironment() const;
    // Every file and folder made readable (and the home writable) by uid/gid.
    void GiveTo(uid_t uid, gid_t gid) const;

private:
    QTemporaryDir FDir;
    bool FOk = false;
};

// A headless Wayland compositor (sway) of our own, run as an ordinary user (nobody, when we are
// root: a compositor is no program for root), with keys typed through a virtual keyboard
// (wtype) and screenshots taken by grim.
class WaylandSession {
public:
    explicit WaylandSession(const ProgramCopy& program);
    bool Ok() const { return !FSocket.isEmpty(); }
    QString Socket() const { return FSocket; } // WAYLAND_DISPLAY
    std::optional<uid_t> User() const { return FUser; }
    // The program as a native Wayland client of the compositor.
    bool StartProgram(Child& program, const QStringList& environment = {});
    // wtype with these arguments (say, {"-k", "KP_1"}); it types once its keyboard is known.
    bool Type(const QStringList& arguments);
    QImage Screenshot();
    const QStringList& CompositorLog() const { return FSway.Log(); }

private:
    const ProgramCopy& FProgram;
    std::optional<uid_t> FUser;
    Child FSway;
    QString FSocket;
};

// A catalogue of tests for the program folder: (title, file) with the pause and the limit.
QByteArray Catalogue(const QList<QPair<QByteArray, QByteArray>>& tests, int timeout = 1, int limit = 0);
// `count` questions, each with a right answer and four wrong ones, lines ended by CR LF.
QByteArray FiveAnswerQuestions(int count);

// The geometry at the end of a trace line "focus NAME x y w h" or "show NAME x y w h".
std::optional<QRect> TracedGeometry(const QString& line);

// Pixels of `a` and `b` that differ inside the rectangle (same size images).
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area);
// The colour that most pixels of the area have.
QRgb CommonColour(const QImage& image, const QRect& area);

// Rows of text in an area: each band of pixel rows that holds ink (pixels unlike the area's
// background), with the gaps between runs of ink along it.
struct TextRow {
    int Top = 0, Bottom = 0;       // image rows
    int InkLeft = 0, InkRight = 0; // first and last column with ink
    int WidestGap = 0;             // the widest run of columns without ink between two inks
    int WidestGapAt = 0;           // its first column
};
std::vector<TextRow> TextRows(const QImage& image, const QRect& area, int minHeight);

// Where screenshots are kept for a person to look at: $QUIZ_DESKTOP_SHOTS or the build's
// desktop-shots folder.
QString SaveShot(const QImage& image, const QString& name);
