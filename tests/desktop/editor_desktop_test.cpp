// SPDX-License-Identifier: MIT
// The shipped editor (build/quiz-editor) on a real X server (Xvfb), driven as a teacher drives
// it, by key codes sent through XTest: cells edited by typing, F2, Enter and Escape, undone and
// redone, saved, and the bytes on the disk compared, for question files in UTF-8, Windows-1250
// and UTF-16; the focus visible; a desktop theme's dark scheme and 12-point font, and scale 2 on
// a 1024×600 screen; killed with unsaved changes and started again; a file changed behind its
// back; hostile folders; a folder it may not write, as an ordinary user; a Moodle bank imported
// through the file dialog; Ctrl+P's print options and preview. What a key did is read from the editor's QUIZ_TRACE lines, what the
// screen shows from screenshots kept in build/desktop-shots/.

#include "Desktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto Wait = 15s;
constexpr uid_t Nobody = 65534;

QByteArray Utf16Le(const QString& text)
{
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

const QByteArray kUtf8 = "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Vltava;Morava;Odra\r\nHora;Sněžka;Praděd\r\n";
const QByteArray k1250 = "Hlavn\xED m\xECsto;Praha;Brno\rHora;Sn\xEC\x9Eka;Prad\xEC\x64\r";
const QByteArray kUtf16 = Utf16Le(QStringLiteral("Otázka;Ano;Ne\r\nDruhá;Jedna;Dvě\r\n"));

class EditorOnX11 : public ::testing::Test {
protected:
    explicit EditorOnX11(QSize screen = {1280, 1024}) : FX(screen) { }

    void WriteFolder()
    {
        FProgram.Write(QStringLiteral("Test.ini"),
                       Catalogue({{"Zeměpis", "utf8.txt"}, {"Stará", "cp1250.txt"}, {"Široká", "utf16.txt"}}));
        FProgram.Write(QStringLiteral("utf8.txt"), kUtf8);
        FProgram.Write(QStringLiteral("cp1250.txt"), k1250);
        FProgram.Write(QStringLiteral("utf16.txt"), kUtf16);
    }
    QString Folder() const { return FProgram.Dir() + QStringLiteral("/app"); }

    // The editor on the folder, its window given the keyboard focus; or, when it asks a
    // question at once (the title of its box), the box.
    void Launch(const QStringList& environment = {}, std::optional<uid_t> asUser = std::nullopt,
                const QString& dialog = QString())
    {
        ASSERT_TRUE(FX.Ok()) << "Xvfb did not start";
        ASSERT_TRUE(FProgram.Ok());
        QStringList env = FProgram.BaseEnvironment();
        env << QStringLiteral("DISPLAY=") + FX.Name() << QStringLiteral("QT_QPA_PLATFORM=xcb") << environment;
        ASSERT_TRUE(FEditor.Start({FEditorExe, Folder()}, env, asUser));
        FReady = FEditor.WaitForLine(QStringLiteral("quiz-editor-trace: ready"), Wait).value_or(QString());
        ASSERT_FALSE(FReady.isEmpty()) << Log();
        FOpened = FEditor.WaitForLine(QStringLiteral("quiz-editor-trace: opened"), Wait).value_or(QString());
        ASSERT_FALSE(FOpened.isEmpty()) << Log();
        if (!dialog.isEmpty()) {
            ASSERT_TRUE(FEditor.WaitForLine(QStringLiteral("quiz-editor-trace: dialog ") + dialog, Wait)) << Log();
        }
        const auto deadline = Clock::now() + Wait;
        while (!FX.FocusWindow(QStringLiteral("quiz-editor")) && Clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        if (dialog.isEmpty())
            ASSERT_TRUE(FEditor.WaitForLine(QStringLiteral("quiz-editor-trace: active"), Wait)) << Log();
        else
            ASSERT_TRUE(FEditor.WaitForLine(QStringLiteral("quiz-editor-trace: focus choice"), Wait)) << Log();
    }

    // The editor's window given the keyboard focus again, after a box that had it closed (no
    // window manager gives it back). Qt may take the window as active all along, and then says
    // nothing of it: the focus is given and let settle.
    void FocusEditor()
    {
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(FX.FocusWindow(QStringLiteral("quiz-editor")));
        std::this_thread::sleep_for(300ms);
    }

    // A message box of that title came up and took the focus (its buttons are "choice…"), so
    // that the next key answers it.
    void ExpectBox(const QString& title)
    {
        Expect(QStringLiteral("quiz-editor-trace: dialog ") + title);
        Expect(QStringLiteral("quiz-editor-trace: focus choice"));
    }

    // What the trace says from now on: Expect looks at the lines after this.
    void Step() { FEditor.Mark(); }
    void Key(const char* keysym, const QStringList& modifiers = {})
    {
        ASSERT_TRUE(FX.Key(keysym, modifiers)) << "no key code for " << keysym;
        std::this_thread::sleep_for(30ms);
    }
    // Letters, digits and a few signs, each by its own key code (capitals with Shift).
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            const char ch = c.toLatin1();
            if (ch >= 'A' && ch <= 'Z')
                Key(QByteArray(1, char(ch - 'A' + 'a')).constData(), {QStringLiteral("Shift_L")});
            else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
                Key(QByteArray(1, ch).constData());
            else if (ch == '/')
                Key("slash");
            else if (ch == '.')
                Key("period");
            else if (ch == '-')
                Key("minus");
            else if (ch == '_')
                Key("minus", {QStringLiteral("Shift_L")});
            else if (ch == ' ')
                Key("space");
            else
                ADD_FAILURE() << "no key for " << ch;
        }
    }
    QString Expect(const QString& text)
    {
        const std::optional<QString> line = FEditor.WaitForLine(text, Wait);
        EXPECT_TRUE(line) << "no \"" << text.toStdString() << "\" in the trace:\n" << Log();
        return line.value_or(QString());
    }
    // Whether any line of the trace so far matches, waiting for it as long as the time allows.
    bool Traced(const QRegularExpression& pattern, std::chrono::milliseconds timeout = Wait)
    {
        const auto deadline = Clock::now() + timeout;
        do {
            FEditor.Mark();
            if (!FEditor.Log().filter(pattern).isEmpty())
                return true;
            std::this_thread::sleep_for(50ms);
        } while (Clock::now() < deadline);
        return false;
    }
    QByteArray Read(const char* name) const { return FProgram.Read(QString::fromLatin1(name)); }
    std::string Log() const { return FEditor.Log().join(QLatin1Char('\n')).toStdString(); }
    // Ctrl+S, and the save ended with everything on the disk.
    void Save()
    {
        Step();
        Key("s", {QStringLiteral("Control_L")});
        Expect(QStringLiteral("quiz-editor-trace: saved"));
    }

    XServer FX;
    ProgramCopy FProgram;
    Child FEditor;
    QString FEditorExe = QStringLiteral(QUIZ_EDITOR_EXE);
    QString FReady;
    QString FOpened;
};

} // namespace

TEST_F(EditorOnX11, KeysEditCellsAndOnlyThoseLinesChangeOnTheDisk)
{
    WriteFolder();
    Launch();
    // The first test's first cell has the focus. Down, Right: row 2, the right answer.
    Step();
    Key("Down");
    Key("Right");
    Expect(QStringLiteral("cell 1 1"));
    Type(QStringLiteral("Labe"));
    Expect(QStringLiteral("editing 1 1"));
    Key("Return");
    // F2 edits the next cell, Escape gives the edit up.
    Key("Right");
    Expect(QStringLiteral("cell 1 2"));
    Key("F2");
    Expect(QStringLiteral("editing 1 2"));
    Type(QStringLiteral("xyz"));
    Key("Escape");
    Save();
    EXPECT_EQ(Read("utf8.txt"), "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Labe;Morava;Odra\r\nHora;Sněžka;Praděd\r\n");

    // Undone, the line is as it was; redone, as edited.
    Key("z", {QStringLiteral("Control_L")});
    Save();
    EXPECT_EQ(Read("utf8.txt"), kUtf8);
    Key("z", {QStringLiteral("Control_L"), QStringLiteral("Shift_L")});
    Save();
    EXPECT_EQ(Read("utf8.txt"), "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Labe;Morava;Odra\r\nHora;Sněžka;Praděd\r\n");

    // The Windows-1250 file with CR line ends: Alt+T to the tests, Down, Alt+Q to its questions.
    Step();
    Key("t", {QStringLiteral("Alt_L")});
    Expect(QStringLiteral("focus tests"));
    Key("Down");
    Key("q", {QStringLiteral("Alt_L")});
    Expect(QStringLiteral("focus questions"));
    Key("Down");
    Key("End");
    Expect(QStringLiteral("cell 1 5"));
    Type(QStringLiteral("Lysa hora"));
    Key("Return");
    Save();
    EXPECT_EQ(Read("cp1250.txt"), "Hlavn\xED m\xECsto;Praha;Brno\rHora;Sn\xEC\x9Eka;Prad\xEC\x64;;;Lysa hora\r");

    // The UTF-16 file: the question of its first line.
    Step();
    Key("t", {QStringLiteral("Alt_L")});
    Key("Down");
    Key("q", {QStringLiteral("Alt_L")});
    Key("Home");
    Key("Home", {QStringLiteral("Control_L")});
    Expect(QStringLiteral("cell 0 0"));
    Type(QStringLiteral("Nova"));
    Key("Return");
    Save();
    EXPECT_EQ(Read("utf16.txt"), Utf16Le(QStringLiteral("Nova;Ano;Ne\r\nDruhá;Jedna;Dvě\r\n")));
    EXPECT_EQ(Read("Test.ini"), Catalogue({{"Zeměpis", "utf8.txt"}, {"Stará", "cp1250.txt"}, {"Široká", "utf16.txt"}}));
}

TEST_F(EditorOnX11, FocusIsVisibleOnEachControlItMovesTo)
{
    WriteFolder();
    Launch();
    const std::optional<QRect> questions = TracedGeometry(Expect(QStringLiteral("focus questions")));
    ASSERT_TRUE(questions);
    std::this_thread::sleep_for(300ms);
    const QImage focused = FX.Screenshot();
    SaveShot(focused, QStringLiteral("editor-focus-questions"));
    Key("t", {QStringLiteral("Alt_L")});
    const std::optional<QRect> tests = TracedGeometry(Expect(QStringLiteral("focus tests")));
    ASSERT_TRUE(tests);
    std::this_thread::sleep_for(300ms);
    const QImage moved = FX.Screenshot();
    SaveShot(moved, QStringLiteral("editor-focus-tests"));
    // The control that loses the focus changes where its focus was drawn, the one that gets it too.
    EXPECT_GT(DifferingPixels(focused, moved, *questions), 50);
    EXPECT_GT(DifferingPixels(focused, moved, *tests), 50);
}

struct DesktopLook {
    const char* Name;
    const char* Scheme; // qt6ct's colour scheme, or none
    bool Dark;
};

class EditorLooks : public EditorOnX11, public ::testing::WithParamInterface<DesktopLook> { };

TEST_P(EditorLooks, FollowsTheDesktopsFontAndScheme)
{
    WriteFolder();
    FProgram.WriteQt6ctConfig(12, QString::fromLatin1(GetParam().Scheme));
    Launch({QStringLiteral("QT_QPA_PLATFORMTHEME=qt6ct")});
    EXPECT_TRUE(FReady.contains(QStringLiteral("font DejaVu Sans 12"))) << FReady.toStdString();
    // The table where it stands once the theme's font is in place: the focus away and back.
    std::this_thread::sleep_for(300ms);
    Step();
    Key("t", {QStringLiteral("Alt_L")});
    Key("q", {QStringLiteral("Alt_L")});
    const std::optional<QRect> questions = TracedGeometry(Expect(QStringLiteral("focus questions")));
    ASSERT_TRUE(questions);
    std::this_thread::sleep_for(400ms);
    const QImage shot = FX.Screenshot();
    SaveShot(shot, QStringLiteral("editor-") + QString::fromLatin1(GetParam().Name));
    const QRgb background = CommonColour(shot, *questions);
    EXPECT_EQ(qGray(background) < 110, GetParam().Dark) << std::hex << background;
    // The start of the questions' column, right of the rows' numbers: a row of ink for the
    // header and each of the three questions, each at least as high as a 12-point font's capitals.
    const QRect column(questions->x() + 20, questions->y() + 2, 50, questions->height() - 30);
    const std::vector<TextRow> rows = TextRows(shot, column, 9);
    EXPECT_GE(rows.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorLooks,
                         ::testing::Values(DesktopLook{"light-12pt", "", false},
                                           DesktopLook{"dark-12pt", "darker", true}),
                         [](const auto& info) {
                             return std::string(info.param.Name) == "light-12pt" ? "Light" : "Dark";
                         });

class EditorOnSmallScreen : public EditorOnX11 {
protected:
    EditorOnSmallScreen() : EditorOnX11({1024, 600}) { }
};

TEST_F(EditorOnSmallScreen, FitsA1024By600ScreenAtScale2)
{
    WriteFolder();
    Launch({QStringLiteral("QT_SCALE_FACTOR=2")});
    std::this_thread::sleep_for(400ms);
    FEditor.Mark();
    // The window's last size, once its layout is done.
    const QStringList sizes = FEditor.Log().filter(QStringLiteral("quiz-editor-trace: window "));
    ASSERT_FALSE(sizes.isEmpty()) << Log();
    const std::optional<QRect> window = TracedGeometry(sizes.back());
    ASSERT_TRUE(window);
    EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(*window))
        << window->x() << " " << window->y() << " " << window->width() << "x" << window->height();
    SaveShot(FX.Screenshot(), QStringLiteral("editor-scale2-1024x600"));
    // Still usable by keys: an edit and a save.
    Key("Right");
    Type(QStringLiteral("Plzen"));
    Key("Return");
    Save();
    EXPECT_EQ(Read("utf8.txt"), QByteArray(kUtf8).replace("Hlavní město;Praha", "Hlavní město;Plzen"));
}

TEST_F(EditorOnX11, KilledWithUnsavedChangesOffersThemBack)
{
    WriteFolder();
    Launch();
    Key("Right");
    Type(QStringLiteral("Kolin"));
    Key("Return");
    Expect(QStringLiteral("quiz-editor-trace: kept"));
    ::kill(FEditor.Pid(), SIGKILL);
    ASSERT_TRUE(FEditor.WaitForExit(Wait));
    EXPECT_EQ(Read("utf8.txt"), kUtf8);

    Launch({}, std::nullopt, QStringLiteral("Unsaved changes"));
    Key("Return"); // the default: restore
    FocusEditor();
    Save();
    EXPECT_EQ(Read("utf8.txt"), QByteArray(kUtf8).replace("Hlavní město;Praha", "Hlavní město;Kolin"));
}

TEST_F(EditorOnX11, FileChangedBehindItsBackIsNotOverwrittenWithoutAsking)
{
    WriteFolder();
    Launch();
    Key("Right");
    Type(QStringLiteral("Kolin"));
    Key("Return");
    const QByteArray theirs = "Jiný program;psal;sem\r\n";
    std::this_thread::sleep_for(20ms);
    FProgram.Write(QStringLiteral("utf8.txt"), theirs);
    Step();
    Key("s", {QStringLiteral("Control_L")});
    ExpectBox(QStringLiteral("Changed on the disk"));
    Key("Return"); // the default: cancel
    FocusEditor();
    EXPECT_EQ(Read("utf8.txt"), theirs);
    Step();
    Key("s", {QStringLiteral("Control_L")});
    ExpectBox(QStringLiteral("Changed on the disk"));
    Key("o", {QStringLiteral("Alt_L")}); // &Overwrite
    Expect(QStringLiteral("quiz-editor-trace: saved"));
    EXPECT_EQ(Read("utf8.txt"), QByteArray(kUtf8).replace("Hlavní město;Praha", "Hlavní město;Kolin"));
}

TEST_F(EditorOnX11, HostileFoldersOpenAndNeverHang)
{
    FProgram.Write(QStringLiteral("Test.ini"), Catalogue({{"Roura", "pipe.txt"},
                                                          {"Nuly", "zero.txt"},
                                                          {"Obří", "huge.txt"},
                                                          {"Binární", "binary.txt"},
                                                          {"Složka", "folder.txt"},
                                                          {"Chybí", "missing.txt"}}));
    const QByteArray app = QFile::encodeName(Folder()) + '/';
    ASSERT_EQ(::mkfifo((app + "pipe.txt").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (app + "zero.txt").constData()), 0);
    const int fd = ::open((app + "huge.txt").constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_EQ(::ftruncate(fd, qint64(8) << 30), 0);
    ::close(fd);
    QByteArray binary;
    for (int i = 0; i < 20000; ++i)
        binary += static_cast<char>((i * 7919 + 13) % 256);
    FProgram.Write(QStringLiteral("binary.txt"), binary);
    ASSERT_EQ(::mkdir((app + "folder.txt").constData(), 0700), 0);
    const auto started = Clock::now();
    Launch();
    // The whole folder's check ends, with findings for the files the trainer cannot read.
    EXPECT_TRUE(Traced(QRegularExpression(QStringLiteral("trace: findings [1-9]")))) << Log();
    EXPECT_LT(Clock::now() - started, 20s);
    // Every test can be chosen, and the editor answers.
    Key("t", {QStringLiteral("Alt_L")});
    for (int i = 0; i < 5; ++i)
        Key("Down");
    Key("q", {QStringLiteral("Control_L")});
    const std::optional<int> status = FEditor.WaitForExit(Wait);
    ASSERT_TRUE(status) << Log();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(Read("binary.txt"), binary);
}

TEST_F(EditorOnX11, FolderItMayNotWriteOpensReadOnlyForAnOrdinaryUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the editor as another user";
    WriteFolder();
    // The build folder may be closed to other users (a clone in a private temporary folder,
    // say): the user runs a copy of the editor, which stands on its own.
    FEditorExe = FProgram.Dir() + QStringLiteral("/quiz-editor");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUIZ_EDITOR_EXE), FEditorExe));
    // The folder and its files stay root's; the user's home is the user's.
    FProgram.GiveTo(0, 0);
    QDir().mkpath(FProgram.Home() + QStringLiteral("/.local/share"));
    for (const QString& path :
         {FProgram.Home(), FProgram.Home() + QStringLiteral("/.config"), FProgram.Home() + QStringLiteral("/.local"),
          FProgram.Home() + QStringLiteral("/.local/share"), FProgram.Dir() + QStringLiteral("/run")})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    ::chmod(QFile::encodeName(Folder()).constData(), 0755);
    // The refusal is real: the user cannot make a file in the folder.
    Child touch;
    ASSERT_TRUE(touch.Start({QStringLiteral("touch"), Folder() + QStringLiteral("/probe")},
                            {QStringLiteral("PATH=/usr/bin:/bin")}, Nobody));
    const std::optional<int> touched = touch.WaitForExit(Wait);
    ASSERT_TRUE(touched);
    EXPECT_NE(*touched, 0);

    Launch({}, Nobody, QStringLiteral("Read only"));
    EXPECT_TRUE(FOpened.endsWith(QStringLiteral("read-only"))) << FOpened.toStdString();
    Key("Return");
    FocusEditor();
    Step();
    // Typing opens no editor, and Ctrl+S writes nothing.
    Key("Right");
    Type(QStringLiteral("abc"));
    Key("Return");
    Key("s", {QStringLiteral("Control_L")});
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(FEditor.WaitForLine(QStringLiteral("editing"), 100ms)) << Log();
    EXPECT_FALSE(FEditor.Log().join(QLatin1Char('\n')).contains(QStringLiteral("saved"))) << Log();
    EXPECT_EQ(Read("utf8.txt"), kUtf8);
}

TEST_F(EditorOnX11, MoodleBankImportedThroughTheFileDialogGivesQuizConvertsFiles)
{
    WriteFolder();
    QTemporaryDir bankFolder(QDir::tempPath() + QStringLiteral("/bank-XXXXXX"));
    const QString bank = bankFolder.path() + QStringLiteral("/moodle.xml");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUIZ_CONVERT_DATA_DIR "/moodle.xml"), bank));
    Launch();
    Step();
    Key("i", {QStringLiteral("Control_L")});
    Expect(QStringLiteral("focus fileNameEdit"));
    Type(bank);
    Key("Return");
    ExpectBox(QStringLiteral("Import questions"));
    Key("Return");
    FocusEditor();
    Save();
    // quiz-convert's own conversion of the same bank into a copy of the same folder.
    QTemporaryDir converted;
    for (const char* name : {"Test.ini", "utf8.txt", "cp1250.txt", "utf16.txt"}) {
        QFile out(converted.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(name) == "Test.ini"
                      ? Catalogue({{"Zeměpis", "utf8.txt"}, {"Stará", "cp1250.txt"}, {"Široká", "utf16.txt"}})
                      : Read(name));
    }
    Child convert;
    ASSERT_TRUE(convert.Start({QStringLiteral(QUIZ_CONVERT_EXE), QStringLiteral("-o"), converted.path(), bank},
                              {QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("LANG=C.UTF-8")}));
    ASSERT_TRUE(convert.WaitForExit(Wait));
    QFile catalogue(converted.path() + QStringLiteral("/Test.ini"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    EXPECT_EQ(Read("Test.ini"), catalogue.readAll());
    for (const char* name : {"stredovek.txt", "novovek-dnesek.txt"}) {
        QFile file(converted.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(Read(name), file.readAll()) << name;
    }
}

TEST_F(EditorOnX11, CtrlPOpensThePrintOptionsAndThePreviewAndEscapeClosesThem)
{
    WriteFolder();
    Launch();
    Step();
    Key("p", {QStringLiteral("Control_L")});
    Expect(QStringLiteral("quiz-editor-trace: dialog Print"));
    const std::optional<QRect> options = TracedGeometry(Expect(QStringLiteral("focus printChosenTest")));
    ASSERT_TRUE(options) << Log();
    std::this_thread::sleep_for(300ms);
    SaveShot(FX.Screenshot(), QStringLiteral("editor-print-options"));
    Key("Escape");
    Expect(QStringLiteral("quiz-editor-trace: print options cancelled"));
    EXPECT_FALSE(Traced(QRegularExpression(QStringLiteral("print options accepted|printed")), 300ms)) << Log();

    // Again, and Enter takes the default, the preview: the sheets are painted into it.
    FocusEditor();
    Step();
    Key("p", {QStringLiteral("Control_L")});
    Expect(QStringLiteral("focus printChosenTest"));
    Key("Return");
    Expect(QStringLiteral("quiz-editor-trace: print options accepted"));
    Expect(QStringLiteral("quiz-editor-trace: printed 2 pages"));
    std::this_thread::sleep_for(800ms);
    SaveShot(FX.Screenshot(), QStringLiteral("editor-print-preview"));
    Key("Escape");
    Expect(QStringLiteral("quiz-editor-trace: print preview closed"));
    EXPECT_EQ(Read("utf8.txt"), kUtf8);
}
