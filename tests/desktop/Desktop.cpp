// SPDX-License-Identifier: MIT
#include "Desktop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A null pointer passes through unchanged, so the methods below test the result to learn whether a
// display is open.
Display* dpy(void* d)
{
    return static_cast<Display*>(d);
}

std::vector<QByteArray> toBytes(const QStringList& list)
{
    std::vector<QByteArray> out;
    for (const QString& s : list)
        out.push_back(s.toLocal8Bit());
    return out;
}

// Makes the array execvpe expects, closed by a null pointer. The entries point into the byte
// arrays of the list, so the list must outlive the result and stay unchanged while it is in use.
std::vector<char*> pointers(std::vector<QByteArray>& list)
{
    std::vector<char*> out;
    for (QByteArray& b : list)
        out.push_back(b.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

// ---- Child ---------------------------------------------------------------------------------

Child::~Child()
{
    Stop();
}

// Starts a program with its standard input and output on /dev/null and its standard error piped to
// ReadLines. True means that the fork worked: a program that could not be executed shows up later
// as exit status 127, and one whose user could not be switched as 126.
bool Child::Start(const QStringList& argv, const QStringList& env, std::optional<uid_t> asUser, int keepFd)
{
    int err[2];
    // Close-on-exec keeps both ends out of the programs started; the copy that dup2 makes on
    // descriptor 2 does not carry the flag and survives the exec.
    if (pipe2(err, O_CLOEXEC) != 0)
        return false;
    // Built before the fork, because a child forked from a process with several threads must not
    // count on the memory allocator.
    std::vector<QByteArray> args = toBytes(argv);
    std::vector<QByteArray> vars = toBytes(env);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(vars);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        setpgid(0, 0); // a group of its own, so Stop also ends what it started
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err[1], 2);
        // A descriptor meant for the program, such as the one Xvfb reports its display number on,
        // loses its close-on-exec flag in the child alone.
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        // Groups go first and the user last, since a process that has given up root may no longer
        // change its groups. The parent-death signal has to follow, as the kernel clears it when
        // the credentials change.
        if (asUser) {
            if (setgroups(0, nullptr) != 0 || setgid(*asUser) != 0 || setuid(*asUser) != 0)
                _exit(126);
        }
        // Ended with the test, also when a time limit kills the test before it cleans up.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The name is looked up in the PATH of the test process, not in the one passed in envp. If
        // that fails, _exit ends the child without running the exit handlers it inherited from the
        // test.
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // If the parent kept this end open, reading would never reach the end of the output, even with
    // the child gone.
    close(err[1]);
    FErr = err[0];
    FPid = pid;
    FStatus.reset();
    return true;
}

// Asks without blocking. waitpid hands out a child's status a single time, so it is kept in
// FStatus and later calls answer from there. An end by a signal counts as 128 plus its number, as
// in a shell: SIGKILL, 9, gives 137.
bool Child::Running()
{
    if (FPid <= 0 || FStatus)
        return false;
    int status = 0;
    if (waitpid(FPid, &status, WNOHANG) == FPid) {
        FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

// Returns nothing when the time runs out, and leaves the child running.
std::optional<int> Child::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        // Reading while waiting keeps the pipe from filling up, which would block a talkative
        // child before it could end.
        ReadLines(20ms);
    }
    ReadLines(0ms);
    return FStatus;
}

// Waits for output and takes in one buffer of it at most. True means that bytes arrived, not that
// a line is complete; false stands for a timeout as well as for the end of the output.
bool Child::ReadLines(std::chrono::milliseconds timeout)
{
    if (FErr < 0) {
        // Loops that call this after the pipe is closed would spin without the pause.
        std::this_thread::sleep_for(timeout);
        return false;
    }
    pollfd p{FErr, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = read(FErr, buffer, sizeof buffer);
    if (n <= 0) {
        close(FErr);
        FErr = -1;
        return false;
    }
    // A read may stop in the middle of a line or even of a UTF-8 letter, so text is decoded once
    // its line end is there: "ab\ncd" logs "ab" and leaves "cd" in FPending.
    FPending.append(buffer, n);
    qsizetype end;
    while ((end = FPending.indexOf('\n')) >= 0) {
        FLog.append(QString::fromUtf8(FPending.left(end)));
        FPending.remove(0, end + 1);
    }
    return true;
}

// Searches forward from FNext, which moves past each line looked at, matching or not. A second
// call finds the next occurrence, and lines must be asked for in the order in which they are
// written.
std::optional<QString> Child::WaitForLine(const QString& text, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        while (FNext < FLog.size()) {
            const QString& line = FLog[FNext++];
            if (line.contains(text))
                return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return std::nullopt;
        // Both conditions matter: a child that has ended may have left output in the pipe, and one
        // that closed its standard error may still be running.
        if (FErr < 0 && !Running())
            return std::nullopt; // it ended and said nothing more
        ReadLines(std::min<std::chrono::milliseconds>(left, 100ms));
    }
}

// Drains what is waiting in the pipe and moves FNext to the end of the log, so that the next
// WaitForLine does not match earlier output.
void Child::Mark()
{
    while (ReadLines(0ms)) { }
    FNext = static_cast<int>(FLog.size());
}

// Asks with SIGTERM, gives the child 3 seconds, then kills it. Signals depend on Running, because
// the number of a child already reaped may belong to another process.
void Child::Stop()
{
    if (Running()) {
        kill(-FPid, SIGTERM);
        // The child is signalled by its own number too: right after the fork it may not have made
        // its group yet, and the signal to the group would find nobody.
        kill(FPid, SIGTERM);
        if (!WaitForExit(3s)) {
            kill(-FPid, SIGKILL);
            kill(FPid, SIGKILL);
            WaitForExit(5s);
        }
    }
    if (FErr >= 0) {
        close(FErr);
        FErr = -1;
    }
}

// ---- XServer -------------------------------------------------------------------------------

XServer::XServer(QSize screen)
{
    // With -displayfd Xvfb picks a free display number itself and writes it to this pipe, so
    // servers running side by side do not compete for one.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    const bool started = FServer.Start({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QString::number(fds[1]),
                                        QStringLiteral("-screen"), QStringLiteral("0"), geometry,
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
                                       {QStringLiteral("PATH=/usr/bin:/bin")}, std::nullopt, fds[1]);
    // With this copy closed, the read below meets the end of the pipe if Xvfb dies, instead of
    // waiting out the 30 seconds.
    close(fds[1]);
    QByteArray number;
    if (started) {
        const auto deadline = Clock::now() + 30s;
        // The newline marks the number as complete; without it the digits may be cut short and are
        // not used. From "99\n" the display name becomes ":99".
        while (!number.endsWith('\n') && Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char c;
                if (read(fds[0], &c, 1) != 1)
                    break;
                number.append(c);
            }
        }
    }
    close(fds[0]);
    if (!number.endsWith('\n'))
        return;
    FName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    // Up to 50 tries with pauses of 100 ms, about five seconds in all, for the server to accept a
    // connection.
    for (int i = 0; i < 50 && !FDisplay; ++i) {
        FDisplay = XOpenDisplay(FName.toLatin1().constData());
        if (!FDisplay)
            std::this_thread::sleep_for(100ms);
    }
}

XServer::~XServer()
{
    // The connection goes before the server: by default Xlib ends the whole process when it finds
    // a connection broken.
    if (FDisplay)
        XCloseDisplay(dpy(FDisplay));
    FServer.Stop();
}

// Presses and releases a key by its hardware code, whatever the layout puts on it. XSync returns
// once the server has handled both events; the program under test may not have read them yet.
bool XServer::KeyCode(unsigned code)
{
    Display* d = dpy(FDisplay);
    if (!d || code == 0)
        return false;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    return true;
}

// Types the key that carries the named keysym while the modifiers are held. XKeysymToKeycode finds
// the key but not its shift level, so a character that needs Shift must have it among the
// modifiers.
bool XServer::Key(const char* keysym, const QStringList& modifiers)
{
    Display* d = dpy(FDisplay);
    if (!d)
        return false;
    const auto code = [d](const char* name) { return XKeysymToKeycode(d, XStringToKeysym(name)); };
    const unsigned key = code(keysym);
    if (key == 0)
        return false;
    // The modifiers are looked up before anything is pressed, so an unknown name cannot leave a
    // key held down.
    std::vector<unsigned> held;
    for (const QString& m : modifiers) {
        const unsigned c = code(m.toLatin1().constData());
        if (c == 0)
            return false;
        held.push_back(c);
    }
    for (unsigned c : held)
        XTestFakeKeyEvent(d, c, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    // Released in reverse: after Ctrl, Shift and the key go down, the key, Shift and Ctrl come up.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(d, *it, False, CurrentTime);
    XSync(d, False);
    return true;
}

bool XServer::SetNumLock(bool on)
{
    Display* d = dpy(FDisplay);
    if (!d)
        return false;
    // Which modifier bit Num Lock sits on depends on the key map, so the server is asked; zero
    // means that this map has none.
    const unsigned mask = XkbKeysymToModifiers(d, XStringToKeysym("Num_Lock"));
    if (mask == 0)
        return false;
    // The mask limits the change to the Num Lock bit and leaves locks such as Caps Lock as they
    // are. The state is then read back, so the result tells whether the change took effect.
    XkbLockModifiers(d, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(d, False);
    return NumLock() == on;
}

bool XServer::NumLock()
{
    Display* d = dpy(FDisplay);
    XkbStateRec state;
    if (!d || XkbGetState(d, XkbUseCoreKbd, &state) != Success)
        return false;
    return (state.locked_mods & XkbKeysymToModifiers(d, XStringToKeysym("Num_Lock"))) != 0;
}

bool XServer::SetLayout(const QString& layout)
{
    Child setxkbmap;
    if (!setxkbmap.Start({QStringLiteral("setxkbmap"), QStringLiteral("-display"), FName, layout},
                         {QStringLiteral("PATH=/usr/bin:/bin")}))
        return false;
    // A run of more than 20 seconds counts as a failure, and the destructor of the Child then ends
    // it.
    const std::optional<int> status = setxkbmap.WaitForExit(20s);
    return status && *status == 0;
}

// Gives the input focus to a visible window of this class. It looks at the direct children of the
// root window, which is where application windows are as long as no window manager puts frames
// around them.
bool XServer::FocusWindow(const QString& wmClass)
{
    Display* d = dpy(FDisplay);
    if (!d)
        return false;
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return false;
    // The topmost of them (the list goes from the bottom up): a dialog over its window.
    Window found = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Focusing a window that is not viewable is an X error. Override-redirect windows are
        // those such as menus and tooltips, which could otherwise hide the real window from the
        // search.
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.override_redirect)
            continue;
        XClassHint hint{nullptr, nullptr};
        if (XGetClassHint(d, children[i], &hint)) {
            if (hint.res_class && wmClass == QLatin1String(hint.res_class))
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    if (children)
        XFree(children);
    if (!found)
        return false;
    XSetInputFocus(d, found, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    return true;
}

QImage XServer::Screenshot()
{
    Display* d = dpy(FDisplay);
    if (!d)
        return {};
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    XImage* image = XGetImage(d, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    // The inner QImage merely wraps the memory of the XImage, so copy() must take the pixels out
    // before XDestroyImage frees them. Format_RGB32 goes with the 24-bit depth the server is
    // started with.
    QImage copy = QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height,
                         image->bytes_per_line, QImage::Format_RGB32)
                      .copy();
    XDestroyImage(image);
    return copy;
}

// ---- ProgramCopy ---------------------------------------------------------------------------

ProgramCopy::ProgramCopy()
{
    if (!FDir.isValid())
        return;
    QDir dir(FDir.path());
    dir.mkpath(QStringLiteral("app"));
    dir.mkpath(QStringLiteral("home/.config"));
    dir.mkpath(QStringLiteral("home/.local/share"));
    dir.mkpath(QStringLiteral("run"));
    // A runtime directory has to be closed to everyone but its user. The folder around it is
    // opened for reading and entering, as QTemporaryDir creates it private to its owner.
    QFile::setPermissions(FDir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(FDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    FOk = QFile::copy(QStringLiteral(QUIZ_APP_EXE), Executable());
}

// Replaces a file of the same name in the app folder; a file that cannot be opened is passed over
// without a report.
void ProgramCopy::Write(const QString& name, const QByteArray& bytes) const
{
    QFile f(FDir.path() + QStringLiteral("/app/") + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramCopy::Read(const QString& name) const
{
    QFile f(FDir.path() + QStringLiteral("/app/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the qt6ct settings where XDG_CONFIG_HOME of BaseEnvironment leads. An empty colorScheme
// means no custom palette; otherwise it is the name of an installed scheme without its ".conf".
// BaseEnvironment does not select the platform theme that reads this file.
void ProgramCopy::WriteQt6ctConfig(int points, const QString& colorScheme) const
{
    QDir().mkpath(Home() + QStringLiteral("/.config/qt6ct"));
    QFile f(Home() + QStringLiteral("/.config/qt6ct/qt6ct.conf"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray text = "[Appearance]\n";
    if (!colorScheme.isEmpty())
        text += "color_scheme_path=/usr/share/qt6ct/colors/" + colorScheme.toUtf8() + ".conf\ncustom_palette=true\n";
    else
        text += "custom_palette=false\n";
    text += "style=Fusion\n\n[Fonts]\n";
    text += "general=\"DejaVu Sans," + QByteArray::number(points) + ",-1,5,50,0,0,0,0,0\"\n";
    text += "fixed=\"DejaVu Sans Mono," + QByteArray::number(points) + ",-1,5,50,0,0,0,0,0\"\n";
    f.write(text);
}

// The whole environment, not additions to the test's own: Child passes on just the list it is
// given, so the settings and the display of whoever runs the tests stay out. Home and the XDG
// folders lie in the temporary folder.
QStringList ProgramCopy::BaseEnvironment() const
{
    return {QStringLiteral("PATH=/usr/bin:/bin"),
            QStringLiteral("HOME=") + Home(),
            QStringLiteral("XDG_CONFIG_HOME=") + Home() + QStringLiteral("/.config"),
            QStringLiteral("XDG_DATA_HOME=") + Home() + QStringLiteral("/.local/share"),
            QStringLiteral("XDG_RUNTIME_DIR=") + FDir.path() + QStringLiteral("/run"),
            QStringLiteral("LANG=C.UTF-8"),
            QStringLiteral("QUIZ_TRACE=1")};
}

void ProgramCopy::GiveTo(uid_t uid, gid_t gid) const
{
    QStringList paths{FDir.path()};
    // Hidden entries are included because .config and .local are among them. The iterator does not
    // return the folder it starts from, so that one is put in the list first.
    QDirIterator it(FDir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString& p : paths) {
        if (chown(p.toLocal8Bit().constData(), uid, gid) != 0)
            qWarning("chown %s: %s", qPrintable(p), strerror(errno));
    }
}

// ---- WaylandSession ------------------------------------------------------------------------

namespace {
constexpr uid_t Nobody = 65534;
}

WaylandSession::WaylandSession(const ProgramCopy& program) : FProgram(program)
{
    if (!program.Ok())
        return;
    QFile config(program.Dir() + QStringLiteral("/sway.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write("output HEADLESS-1 resolution 1280x1024\ninput * xkb_numlock enabled\n");
    config.close();
    // Run by root, the session gets an ordinary user instead. The folder is handed over after
    // sway.conf is written, so that this file changes hands too, and before sway needs to create
    // its socket in the run folder.
    if (geteuid() == 0) {
        FUser = Nobody;
        program.GiveTo(Nobody, Nobody);
    }
    QStringList env = program.BaseEnvironment();
    // Lets sway run without a screen, input devices or a graphics card: a headless output, drawn
    // in software by pixman.
    env << QStringLiteral("WLR_BACKENDS=headless") << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1")
        << QStringLiteral("WLR_RENDERER=pixman");
    if (!FSway.Start({QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()}, env, FUser))
        return;
    // The compositor is ready once its socket is there.
    const QDir run(program.Dir() + QStringLiteral("/run"));
    const auto deadline = Clock::now() + 30s;
    // Stops early when sway has ended. For a socket wayland-1 there is also a wayland-1.lock,
    // which is passed over; QDir::System is the filter that lists sockets. If none appears in
    // time, FSocket is left unset.
    while (Clock::now() < deadline && FSway.Running()) {
        for (const QString& name : run.entryList({QStringLiteral("wayland-*")}, QDir::System)) {
            if (!name.endsWith(QLatin1String(".lock")))
                FSocket = name;
        }
        if (!FSocket.isEmpty())
            return;
        std::this_thread::sleep_for(100ms);
    }
}

// The program runs as the same user as sway, because the socket lies in a runtime directory closed
// to others.
bool WaylandSession::StartProgram(Child& program, const QStringList& environment)
{
    QStringList env = FProgram.BaseEnvironment();
    env << QStringLiteral("WAYLAND_DISPLAY=") + FSocket << QStringLiteral("QT_QPA_PLATFORM=wayland") << environment;
    return program.Start({FProgram.Executable()}, env, FUser);
}

bool WaylandSession::Type(const QStringList& arguments)
{
    Child wtype;
    QStringList env = FProgram.BaseEnvironment();
    env << QStringLiteral("WAYLAND_DISPLAY=") + FSocket;
    // Each wtype brings a virtual keyboard of its own with its own key map; a client that has
    // not yet taken the map in would read the first keys with the old one.
    if (!wtype.Start(QStringList{QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("300")} + arguments, env,
                     FUser))
        return false;
    // Returns after wtype has sent its keys and ended, so calls in a row keep their order. The
    // program under test may still be handling the last ones.
    const std::optional<int> status = wtype.WaitForExit(20s);
    return status && *status == 0;
}

QImage WaylandSession::Screenshot()
{
    // The run folder is one the session's user can write to. An older picture is removed first, so
    // that it cannot be taken for the new one.
    const QString path = FProgram.Dir() + QStringLiteral("/run/screen.png");
    QFile::remove(path);
    Child grim;
    QStringList env = FProgram.BaseEnvironment();
    env << QStringLiteral("WAYLAND_DISPLAY=") + FSocket;
    if (!grim.Start({QStringLiteral("grim"), path}, env, FUser))
        return {};
    const std::optional<int> status = grim.WaitForExit(20s);
    if (!status || *status != 0)
        return {};
    return QImage(path);
}

// ---- Files and pictures --------------------------------------------------------------------

QByteArray Catalogue(const QList<QPair<QByteArray, QByteArray>>& tests, int timeout, int limit)
{
    // Count is taken from the list and the sections are numbered from 1, so two tests give Count=2
    // with [Test1] and [Test2]. Titles and file names go in as they are, without escaping.
    QByteArray text = "[Tests]\r\nTimeout=" + QByteArray::number(timeout) +
                      "\r\nCount=" + QByteArray::number(tests.size()) + "\r\nLimit=" + QByteArray::number(limit) +
                      "\r\n";
    for (int i = 0; i < tests.size(); ++i) {
        text += "[Test" + QByteArray::number(i + 1) + "]\r\nTitle=" + tests[i].first + "\r\nFile=" + tests[i].second +
                "\r\nRating=1\r\n";
    }
    return text;
}

QByteArray FiveAnswerQuestions(int count)
{
    // Each line has the question, its right answer first and four wrong ones: number 3 starts
    // "Otázka 3;Správně 3;Špatně 3a". A count of zero gives an empty text.
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "Otázka " + n + ";Správně " + n + ";Špatně " + n + "a;Špatně " + n + "b;Špatně " + n + "c;Špatně " + n +
                "d\r\n";
    }
    return text;
}

// Takes the last four numbers of a line as x, y, width and height: a line ending in "10 -5 528
// 305" gives a rectangle at (10, -5) of 528 by 305. Positions may be negative, sizes may not; a
// line that ends otherwise gives nothing.
std::optional<QRect> TracedGeometry(const QString& line)
{
    static const QRegularExpression numbers(QStringLiteral("(-?\\d+) (-?\\d+) (\\d+) (\\d+)$"));
    const QRegularExpressionMatch m = numbers.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    // Clipped to both pictures, so pixels that one of them lacks are not counted. Pictures of
    // different sizes can therefore give 0.
    const QRect r = area & a.rect() & b.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // The mask drops the alpha byte, so pixels with equal colours match whatever their
            // alpha.
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                ++count;
        }
    }
    return count;
}

// Returns the colour that covers the most pixels of the area, which TextRows takes as the
// background. Alpha is set to opaque before counting, so that it cannot split one colour in two;
// an area outside the picture gives 0. On a tie the lowest value wins, as the map is sorted.
QRgb CommonColour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// Finds lines of text as runs of pixel rows that hold ink, separated by at least one row without
// any. Runs lower than minHeight are dropped, which leaves out thin rules and specks.
std::vector<TextRow> TextRows(const QImage& image, const QRect& area, int minHeight)
{
    const QRect r = area & image.rect();
    const QRgb background = CommonColour(image, r);
    const auto ink = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        // A pixel is ink when one colour channel is more than 60 away from the background; fainter
        // shades, such as the soft edges of letters, do not count.
        return std::max({std::abs(qRed(c) - qRed(background)), std::abs(qGreen(c) - qGreen(background)),
                         std::abs(qBlue(c) - qBlue(background))}) > 60;
    };
    std::vector<TextRow> rows;
    int top = -1;
    // Goes one row past the bottom, where no pixel is read and no ink is found, so that text
    // touching the lower edge is closed and stored like the rest.
    for (int y = r.top(); y <= r.bottom() + 1; ++y) {
        bool any = false;
        for (int x = r.left(); y <= r.bottom() && x <= r.right() && !any; ++x)
            any = ink(x, y);
        if (any && top < 0)
            top = y;
        if (!any && top >= 0) {
            if (y - top >= minHeight) {
                TextRow row;
                row.Top = top;
                row.Bottom = y - 1;
                int last = -1;
                row.InkLeft = -1;
                for (int x = r.left(); x <= r.right(); ++x) {
                    bool column = false;
                    for (int yy = row.Top; yy <= row.Bottom && !column; ++yy)
                        column = ink(x, yy);
                    if (!column)
                        continue;
                    if (row.InkLeft < 0)
                        row.InkLeft = x;
                    // With ink in columns 10 and 15 and none between, the gap is 15 - 10 - 1 = 4
                    // columns wide and starts at 11. Of equally wide gaps the leftmost is kept.
                    if (last >= 0 && x - last - 1 > row.WidestGap) {
                        row.WidestGap = x - last - 1;
                        row.WidestGapAt = last + 1;
                    }
                    last = x;
                }
                row.InkRight = last;
                rows.push_back(row);
            }
            top = -1;
        }
    }
    return rows;
}

QString SaveShot(const QImage& image, const QString& name)
{
    // The environment variable overrides the folder set at build time. The path is returned
    // whether or not the picture could be saved.
    QString dir = qEnvironmentVariable("QUIZ_DESKTOP_SHOTS");
    if (dir.isEmpty())
        dir = QStringLiteral(QUIZ_DESKTOP_SHOTS_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}
