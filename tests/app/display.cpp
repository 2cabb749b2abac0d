#include "tests/app/display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/window.hpp"

namespace app_test {
namespace {

// The Xvfb server started here, stopped at exit.
struct Xvfb {
    pid_t pid = -1;
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
Xvfb g_xvfb;

// Starts Xvfb on a free display number; it writes that number to a pipe once it accepts
// connections, so waiting on the pipe is the readiness check. Returns the display or "".
std::string StartXvfb(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t pid = fork();
    if (pid < 0) return "";
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // -noreset: the tests open and close windows one after another, and a server that
        // resets when its last client leaves refuses the next one for a moment.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    g_xvfb.pid = pid;
    std::string number;
    // At most 20 waits of half a second for the display number.
    for (int tries = 0; tries < 20; ++tries) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 500) <= 0) continue;
        char c;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0) break;  // Xvfb ended (or is not installed)
        if (c == '\n') {
            close(fds[0]);
            return ":" + number;
        }
        number += c;
    }
    close(fds[0]);
    why += "Xvfb did not start; ";
    return "";
}

bool CanOpenWindow(std::string& why) {
    engine::platform::WindowOptions o;
    o.width = 64;
    o.height = 64;
    std::string error;
    if (engine::platform::Window::Open(o, error)) return true;
    why += error + "; ";
    return false;
}

bool Find(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display && CanOpenWindow(why)) return true;
    if (const std::string started = StartXvfb(why); !started.empty()) {
        setenv("DISPLAY", started.c_str(), 1);
        if (CanOpenWindow(why)) return true;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (CanOpenWindow(why)) return true;
    unsetenv("SDL_VIDEODRIVER");
    return false;
}

}  // namespace

bool EnsureDisplay(std::string& why) {
    static std::string reasons;
    static const bool found = Find(reasons);
    if (!found) why = "no display for window tests (" + reasons + "install xvfb)";
    return found;
}

}  // namespace app_test
