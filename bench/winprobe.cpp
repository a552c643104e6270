// SPDX-License-Identifier: MIT
// Whole-process measurements of a Qt program under an X server (Xvfb): how long from the
// launch until its main window is mapped, and its peak resident memory (VmHWM) once shown and,
// for the trainer, once Test › Vše has loaded every question (typed as Alt+T, Enter).
//
// The probe launches each program with no arguments, exactly as a user would, and watches the
// root window for the first map of a top-level window of that process; it uses no Qt itself.
//
// Usage: quiz-winprobe startup RUNS TRAINER BARE
//        quiz-winprobe memory RUNS TRAINER BARE
// Prints one line per run, then "RESULT name value" lines with the medians. With
// QUIZ_PROBE_PICTURE=file.ppm set, the memory mode saves the trainer's window after the load,
// to check by eye that the question page is on screen.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void sleepMs(int ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) { }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0; // a window that went away between two requests is no fault of the probe
}

class Probe {
public:
    Probe()
    {
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay) {
            std::fprintf(stderr, "cannot open the X display (run under xvfb-run)\n");
            std::exit(2);
        }
        XSetErrorHandler(ignoreXErrors);
        FRoot = DefaultRootWindow(FDisplay);
        XSelectInput(FDisplay, FRoot, SubstructureNotifyMask);
        FPidAtom = XInternAtom(FDisplay, "_NET_WM_PID", False);
        XSync(FDisplay, False);
    }
    ~Probe() { XCloseDisplay(FDisplay); }

    // Starts the program from its own folder with no arguments; its output is discarded.
    pid_t Launch(const std::string& exe)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string dir = exe.substr(0, exe.find_last_of('/') + 1);
            if (!dir.empty() && chdir(dir.c_str()) != 0)
                _exit(126);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // The first window of pid mapped from now on: a top-level window, or a popup (override-redirect).
    // 0 when the process ended or nothing came before the deadline.
    Window WaitMap(pid_t pid, bool popup, double timeoutMs)
    {
        const double deadline = nowMs() + timeoutMs;
        for (;;) {
            while (XPending(FDisplay)) {
                XEvent e;
                XNextEvent(FDisplay, &e);
                if (e.type == UnmapNotify && e.xunmap.window == FUnmapWatch)
                    FUnmapSeen = true;
                if (e.type != MapNotify || e.xmap.event != FRoot || bool(e.xmap.override_redirect) != popup)
                    continue;
                const long owner = WindowPid(e.xmap.window);
                if (owner == 0 || owner == pid)
                    return e.xmap.window;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "the program ended before showing a window (status %d)\n", status);
                FEnded = pid;
                return 0;
            }
            const double left = deadline - nowMs();
            if (left <= 0)
                return 0;
            pollfd p{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&p, 1, std::min(50, static_cast<int>(left) + 1));
        }
    }

    // Waits until the window's picture has stayed the same for stableMs (and, when a reference
    // is given, differs from it). Returns the picture, or an empty one on a time-out.
    std::vector<char> WaitStable(Window w, const std::vector<char>* differentFrom, int stableMs, double timeoutMs)
    {
        const double deadline = nowMs() + timeoutMs;
        std::vector<char> last = Grab(w);
        double since = nowMs();
        while (nowMs() < deadline) {
            sleepMs(25);
            Drain();
            std::vector<char> now = Grab(w);
            if (now != last) {
                last = std::move(now);
                since = nowMs();
                continue;
            }
            const bool changed = !differentFrom || (!last.empty() && last != *differentFrom);
            if (changed && !last.empty() && nowMs() - since >= stableMs)
                return last;
        }
        return {};
    }

    // Types Alt+letter, then Enter once the menu it opens is on screen. False when no menu came.
    bool OpenMenuAndEnter(pid_t pid, Window w, KeySym letter)
    {
        int x = 0, y = 0;
        Window child;
        XWindowAttributes a{};
        XGetWindowAttributes(FDisplay, w, &a);
        XTranslateCoordinates(FDisplay, w, FRoot, a.width / 2, a.height / 2, &x, &y, &child);
        XTestFakeMotionEvent(FDisplay, -1, x, y, CurrentTime);
        XSetInputFocus(FDisplay, w, RevertToPointerRoot, CurrentTime);
        XSync(FDisplay, False);
        sleepMs(200); // let the program take the focus in
        Key(XK_Alt_L, true);
        Key(letter, true);
        Key(letter, false);
        Key(XK_Alt_L, false);
        XSync(FDisplay, False);
        const Window menu = WaitMap(pid, true, 5000);
        if (!menu)
            return false;
        FUnmapWatch = menu;
        FUnmapSeen = false;
        Key(XK_Return, true);
        Key(XK_Return, false);
        XSync(FDisplay, False);
        const double deadline = nowMs() + 5000;
        while (!FUnmapSeen && nowMs() < deadline) {
            pollfd p{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&p, 1, 50);
            Drain();
        }
        FUnmapWatch = 0;
        return FUnmapSeen;
    }

    // "name WxH" of a window, to show which window was seen.
    std::string Describe(Window w)
    {
        char* name = nullptr;
        std::string text = XFetchName(FDisplay, w, &name) && name ? name : "(no name)";
        if (name)
            XFree(name);
        XWindowAttributes a{};
        XGetWindowAttributes(FDisplay, w, &a);
        return "'" + text + "' " + std::to_string(a.width) + "x" + std::to_string(a.height);
    }

    // Writes the window's picture as a PPM file (a check by eye that the questions were loaded).
    void SavePicture(Window w, const char* path)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(FDisplay, w, &a);
        XImage* image = XGetImage(FDisplay, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        FILE* out = image ? std::fopen(path, "wb") : nullptr;
        if (out) {
            std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                                  static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
                    std::fwrite(rgb, 1, 3, out);
                }
            }
            std::fclose(out);
        }
        if (image)
            XDestroyImage(image);
    }

    void Terminate(pid_t pid)
    {
        if (FEnded != pid) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        XSync(FDisplay, False);
        sleepMs(100);
        Drain();
    }

private:
    void Drain()
    {
        while (XPending(FDisplay)) {
            XEvent e;
            XNextEvent(FDisplay, &e);
            if (e.type == UnmapNotify && e.xunmap.window == FUnmapWatch)
                FUnmapSeen = true;
        }
    }

    long WindowPid(Window w)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(FDisplay, w, FPidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data && count == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::vector<char> Grab(Window w)
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(FDisplay, w, &a) || a.map_state != IsViewable)
            return {};
        XImage* image = XGetImage(FDisplay, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<char> bytes(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return bytes;
    }

    void Key(KeySym sym, bool press)
    {
        XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, sym), press ? True : False, CurrentTime);
        XFlush(FDisplay);
        sleepMs(20);
    }

    Display* FDisplay;
    Window FRoot;
    Atom FPidAtom;
    Window FUnmapWatch = 0;
    bool FUnmapSeen = false;
    pid_t FEnded = 0;
};

long statusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
    }
    return -1;
}

// Launch to first map of the main window, in milliseconds; negative when it failed.
double startupOnce(Probe& probe, const std::string& exe, bool describe = false)
{
    const double t0 = nowMs();
    const pid_t pid = probe.Launch(exe);
    const Window w = probe.WaitMap(pid, false, 30000);
    const double t1 = nowMs();
    if (w && describe)
        std::printf("window of %s: %s\n", exe.c_str(), probe.Describe(w).c_str());
    probe.Terminate(pid);
    return w ? t1 - t0 : -1;
}

int startup(int runs, const std::string& trainer, const std::string& bare)
{
    Probe probe;
    // One unmeasured launch of each brings the libraries into the page cache.
    if (startupOnce(probe, trainer, true) < 0 || startupOnce(probe, bare, true) < 0) {
        std::fprintf(stderr, "a program did not show its window\n");
        return 1;
    }
    std::vector<double> trainerMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        // Alternate the order so that neither program always runs after the other.
        for (int k = 0; k < 2; ++k) {
            const bool isTrainer = (i + k) % 2 == 0;
            const double ms = startupOnce(probe, isTrainer ? trainer : bare);
            if (ms < 0) {
                std::fprintf(stderr, "a program did not show its window\n");
                return 1;
            }
            (isTrainer ? trainerMs : bareMs).push_back(ms);
            std::printf("run %2d  %-7s %8.1f ms\n", i + 1, isTrainer ? "trainer" : "bare", ms);
        }
    }
    std::printf("RESULT startup_trainer_ms %.2f\n", median(trainerMs));
    std::printf("RESULT startup_bare_ms %.2f\n", median(bareMs));
    std::printf("RESULT startup_trainer_min_ms %.2f\n", *std::min_element(trainerMs.begin(), trainerMs.end()));
    std::printf("RESULT startup_bare_min_ms %.2f\n", *std::min_element(bareMs.begin(), bareMs.end()));
    return 0;
}

struct Memory {
    long Hwm = -1;
    long Rss = -1;
    long Anon = -1;  // of Rss: the process's own memory
    long File = -1;  // of Rss: pages of mapped files (code of the libraries, fonts)
    long Shmem = -1; // of Rss: shared memory (the X backing stores of the windows)
};

// Peak memory of a program once its window is shown and painted; with loadAll, after
// Test › Vše as well.
Memory memoryOnce(Probe& probe, const std::string& exe, bool loadAll)
{
    Memory m;
    const pid_t pid = probe.Launch(exe);
    const Window w = probe.WaitMap(pid, false, 30000);
    if (w) {
        const std::vector<char> shown = probe.WaitStable(w, nullptr, 300, 10000);
        bool ok = !shown.empty();
        if (ok && loadAll) {
            ok = probe.OpenMenuAndEnter(pid, w, XK_t);
            if (!ok)
                std::fprintf(stderr, "the Test menu did not open and close\n");
            // The question page replaces the empty window once the load is done.
            ok = ok && !probe.WaitStable(w, &shown, 300, 10000).empty();
            if (!ok)
                std::fprintf(stderr, "the window did not change after Test > Vše\n");
        }
        if (ok) {
            m.Hwm = statusKb(pid, "VmHWM:");
            m.Rss = statusKb(pid, "VmRSS:");
            m.Anon = statusKb(pid, "RssAnon:");
            m.File = statusKb(pid, "RssFile:");
            m.Shmem = statusKb(pid, "RssShmem:");
            if (const char* path = std::getenv("QUIZ_PROBE_PICTURE"); path && loadAll)
                probe.SavePicture(w, path);
        }
    }
    probe.Terminate(pid);
    return m;
}

int memory(int runs, const std::string& trainer, const std::string& bare)
{
    Probe probe;
    std::vector<double> loaded, idle, reference, loadedRss, idleRss, referenceRss, loadedAnon, idleAnon, referenceAnon,
        loadedFile, idleFile, referenceFile, loadedShm, idleShm, referenceShm;
    for (int i = 0; i < runs; ++i) {
        const Memory b = memoryOnce(probe, bare, false);
        const Memory t = memoryOnce(probe, trainer, false);
        const Memory l = memoryOnce(probe, trainer, true);
        if (b.Hwm < 0 || t.Hwm < 0 || l.Hwm < 0) {
            std::fprintf(stderr, "a memory run failed\n");
            return 1;
        }
        std::printf("run %2d  VmHWM kB: bare %ld, trainer shown %ld, trainer with all questions %ld"
                    "\n        now RssAnon %ld, %ld, %ld; RssFile %ld, %ld, %ld; RssShmem %ld, %ld, %ld\n",
                    i + 1, b.Hwm, t.Hwm, l.Hwm, b.Anon, t.Anon, l.Anon, b.File, t.File, l.File, b.Shmem, t.Shmem,
                    l.Shmem);
        reference.push_back(b.Hwm);
        idle.push_back(t.Hwm);
        loaded.push_back(l.Hwm);
        referenceRss.push_back(b.Rss);
        idleRss.push_back(t.Rss);
        loadedRss.push_back(l.Rss);
        referenceAnon.push_back(b.Anon);
        idleAnon.push_back(t.Anon);
        loadedAnon.push_back(l.Anon);
        referenceFile.push_back(b.File);
        idleFile.push_back(t.File);
        loadedFile.push_back(l.File);
        referenceShm.push_back(b.Shmem);
        idleShm.push_back(t.Shmem);
        loadedShm.push_back(l.Shmem);
    }
    std::printf("RESULT hwm_bare_kb %.0f\n", median(reference));
    std::printf("RESULT hwm_trainer_shown_kb %.0f\n", median(idle));
    std::printf("RESULT hwm_trainer_loaded_kb %.0f\n", median(loaded));
    std::printf("RESULT rss_bare_kb %.0f\n", median(referenceRss));
    std::printf("RESULT rss_trainer_shown_kb %.0f\n", median(idleRss));
    std::printf("RESULT rss_trainer_loaded_kb %.0f\n", median(loadedRss));
    std::printf("RESULT anon_bare_kb %.0f\n", median(referenceAnon));
    std::printf("RESULT anon_trainer_shown_kb %.0f\n", median(idleAnon));
    std::printf("RESULT anon_trainer_loaded_kb %.0f\n", median(loadedAnon));
    std::printf("RESULT file_bare_kb %.0f\n", median(referenceFile));
    std::printf("RESULT file_trainer_shown_kb %.0f\n", median(idleFile));
    std::printf("RESULT file_trainer_loaded_kb %.0f\n", median(loadedFile));
    std::printf("RESULT shmem_bare_kb %.0f\n", median(referenceShm));
    std::printf("RESULT shmem_trainer_shown_kb %.0f\n", median(idleShm));
    std::printf("RESULT shmem_trainer_loaded_kb %.0f\n", median(loadedShm));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s startup|memory RUNS TRAINER BARE\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    if (mode == "startup")
        return startup(runs, argv[3], argv[4]);
    if (mode == "memory")
        return memory(runs, argv[3], argv[4]);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
