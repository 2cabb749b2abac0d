#pragma once
// Application services: quitting, opening a web address in the system browser, internet
// reachability and going to the background. The opener and the probe are injectable so tests and
// other platforms can supply their own.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

using UrlOpener = std::function<bool(const std::string& url)>;
using ReachabilityProbe = std::function<NetworkReachability()>;

class AppState {
  public:
    AppState();
    bool quitRequested = false;
    UrlOpener opener;
    ReachabilityProbe probe;
    int openedUrls = 0;
};

class Application {
  public:
    static void Quit();
    static bool isQuitRequested();
    // Opens http and https addresses only; anything else is refused with one error line.
    static bool OpenURL(std::string_view url);
    static NetworkReachability internetReachability();
    // The app moves to the background (a phone's home button): stored settings are written now.
    static void EnterBackground();

    static void SetUrlOpener(UrlOpener opener);
    static void SetReachabilityProbe(ReachabilityProbe probe);

    // True for a well-formed http or https address without spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    // The platform's own opener: xdg-open started without a shell.
    static bool OpenWithSystemBrowser(const std::string& url);
    // The platform's own probe: a default network route exists.
    static NetworkReachability ProbeDefaultRoute();
};

}  // namespace engine
