// Start-up as the learner sees it: the time from exec() of the real program to
// its first window (the splash) mapped on the display, against the same for a
// bare Qt window (this benchmark run again with "floor": a QApplication and one
// empty QWidget shown). Both run under one Xvfb that this benchmark starts
// (or the display in DISPLAY), without a window manager, so the map request
// reaches the display at once; the benchmark watches the screen's root window
// for the map. Rounds in turn, after one untimed start of each. A third kind,
// the bare window with a label, shows what loading the fonts adds. More than
// one program (a build from before a change, say) take their turns in the
// same rounds, so they are compared under the same load.
//
// bench_startup [rounds [program...]]
#include <QApplication>
#include <QLabel>
#include <QByteArray>
#include <QTemporaryDir>
#include <QWidget>

#include "timing.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

double nowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The bare window; with text, a label in it, so the fonts are loaded before it shows too.
int floorWindow(int argc, char *argv[], bool withText)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(1024, 740);
    if (withText) {
        auto *label = new QLabel(QStringLiteral("The Jumblix"), &w);
        label->adjustSize();
    }
    w.show();
    return app.exec();
}

// Starts program with args and environment env; returns exec()-to-mapped ms, or -1.
double timeToFirstWindow(xcb_connection_t *c, const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    std::vector<char *> argv, envp;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const double start = nowMs();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    double mapped = -1;
    const int fd = xcb_get_file_descriptor(c);
    while (mapped < 0 && nowMs() - start < 30000) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const bool map = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(e);
            if (map) {
                mapped = nowMs() - start;
                break;
            }
        }
        if (mapped >= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 100);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Let the display settle (the windows going away) before the next start.
    ::usleep(100 * 1000);
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        std::free(e);
    return mapped;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]).rfind("floor", 0) == 0)
        return floorWindow(argc, argv, std::string(argv[1]) == "floor-text");
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;

    // A display of our own unless one was given.
    pid_t xvfb = 0;
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    if (display.empty()) {
        display = ":" + std::to_string(70 + getpid() % 200);
        std::vector<std::string> a{"/usr/bin/Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char *> av;
        for (std::string &s : a)
            av.push_back(s.data());
        av.push_back(nullptr);
        if (posix_spawn(&xvfb, av[0], nullptr, nullptr, av.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            return 1;
        }
    }
    xcb_connection_t *c = nullptr;
    for (int i = 0; i < 100; ++i) {
        c = xcb_connect(display.c_str(), nullptr);
        if (!xcb_connection_has_error(c))
            break;
        xcb_disconnect(c);
        c = nullptr;
        ::usleep(100 * 1000);
    }
    if (!c) {
        std::fprintf(stderr, "cannot reach the display %s\n", display.c_str());
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    // A throw-away home, as the tests use; both programs get the same environment.
    QTemporaryDir home;
    std::vector<std::string> env{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home.path().toStdString(),
                                 "XDG_DATA_HOME=" + home.path().toStdString() + "/.local/share",
                                 "XDG_RUNTIME_DIR=" + home.path().toStdString(),
                                 "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    std::vector<std::vector<std::string>> kinds{{argv[0], "floor"}, {argv[0], "floor-text"}};
    if (argc > 2) {
        for (int i = 2; i < argc; ++i)
            kinds.push_back({argv[i]});
    } else {
        kinds.push_back({JUMBLIX_BINARY});
    }
    const size_t n = kinds.size();
    for (const auto &k : kinds)
        timeToFirstWindow(c, k, env);
    std::vector<std::vector<double>> times(n);
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < n; ++i) {
            const size_t k = (i + size_t(r)) % n; // each kind takes each place in turn
            const double ms = timeToFirstWindow(c, kinds[k], env);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no window\n", kinds[k].back().c_str());
                return 1;
            }
            times[k].push_back(ms);
        }
    }
    xcb_disconnect(c);
    if (xvfb) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    }
    const double f = median(times[0]), t = median(times[1]);
    std::printf("exec() to the first window mapped, medians of %d rounds in turn: bare Qt window %.1f ms, "
                "bare window with a label %.1f ms\n",
                rounds, f, t);
    for (size_t k = 2; k < n; ++k) {
        const double o = median(times[k]);
        std::printf("  %s (splash) %.1f ms: ratio %.2f to the bare window, %.2f to the window with a label\n",
                    kinds[k][0].c_str(), o, o / f, o / t);
    }
    return 0;
}
