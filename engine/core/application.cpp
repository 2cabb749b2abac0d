/*
 * Process-level services: a quit flag, opening web addresses and a network check. The flag, the
 * opener and the probe live in the current World's AppState, so replacing a function affects that
 * world only. OpenURL validates the address before any opener sees it, while the default probe
 * keeps its cached answer in statics shared by the whole process.
 */
#include "engine/core/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

extern char** environ;

namespace engine {
namespace {

AppState& State() {
    return World::Current().app();
}

// Only s is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

AppState::AppState()
    : opener(&Application::OpenWithSystemBrowser), probe(&Application::ProbeDefaultRoute) {}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::isQuitRequested() {
    return State().quitRequested;
}

bool Application::IsWebAddress(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;  // a scheme alone names no page
    // Bytes are compared as unsigned, so those from 0x80 up pass while space, control characters
    // and DEL are refused.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return url[rest] != '/';
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("OpenURL: only http and https addresses are opened; refused '" +
                   std::string(url) + "'");
        return false;
    }
    AppState& s = State();
    if (!s.opener) return false;
    const bool ok = s.opener(std::string(url));
    if (ok) ++s.openedUrls;
    return ok;
}

NetworkReachability Application::internetReachability() {
    AppState& s = State();
    // An empty probe counts as no network.
    return s.probe ? s.probe() : NetworkReachability::NotReachable;
}

void Application::EnterBackground() {
    World::Current().EnterBackground();
}
void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}
void Application::SetReachabilityProbe(ReachabilityProbe probe) {
    State().probe = std::move(probe);
}

bool Application::OpenWithSystemBrowser(const std::string& url) {
    // No shell: the address is one argument of xdg-open and cannot become a command.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, which is why rc, not errno,
    // is tested and printed below.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc == ENOENT) {
        Log::Error("OpenURL: cannot open " + url +
                   ": xdg-open is not installed (the xdg-utils package), so there is no browser "
                   "to open it in");
        return false;
    }
    if (rc != 0) {
        Log::Error("OpenURL: could not start xdg-open to open " + url + " (" + std::strerror(rc) +
                   ")");
        return false;
    }
    // Reap the opener in the background so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // The wait blocks until the opener exits, so it runs on its own thread, with pid captured
        // by value because the function returns first. The exit status is not used.
        waitpid(pid, &status, 0);
    }).detach();
    // True means that xdg-open was started, not that a page was shown.
    return true;
}

NetworkReachability Application::ProbeDefaultRoute() {
    // Reading the routing table is cheap, but the game asks every frame: keep the answer 2 s.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point checkedAt{};
    static NetworkReachability cached = NetworkReachability::NotReachable;
    const auto now = Clock::now();
    // A default time point marks that nothing has been read yet, so the first call always reads
    // the table.
    if (checkedAt != Clock::time_point{} && now - checkedAt < std::chrono::seconds(2))
        return cached;
    checkedAt = now;
    // Reset before reading, so an unreadable file or a table without a default route leaves
    // NotReachable instead of the previous answer.
    cached = NetworkReachability::NotReachable;
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        fields >> iface >> destination;
        // A destination of all zeros is the default route. The first one on an interface other
        // than loopback settles the answer, whatever kind of link it is.
        if (destination == "00000000" && iface != "lo") {
            cached = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    return cached;
}

}  // namespace engine
