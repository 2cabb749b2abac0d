#include "engine/text/culture.hpp"

#include <unicode/locid.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// The game speaks Portuguese and its money is reais: a process with no culture of its own (no
// locale variable, "C" or "POSIX") gets the game's.
constexpr const char* kDefaultCulture = "pt-BR";

struct CultureState {
    std::mutex mutex;
    std::string forced;
    std::optional<std::string> monetary;  // the process locale's, read at first use
    std::optional<std::string> numeric;
};

CultureState& State() {
    static CultureState state;
    return state;
}

// POSIX: an empty variable counts as unset.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string Culture::FromLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return kDefaultCulture;
    std::string tag(name);
    for (char& ch : tag) {
        if (ch == '_') ch = '-';
        const bool fits = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= '0' && ch <= '9') || ch == '-';
        if (!fits) return kDefaultCulture;  // a path or some other name that is no language
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0')
        return kDefaultCulture;
    std::string canonical = locale.toLanguageTag<std::string>(status);
    return U_SUCCESS(status) && !canonical.empty() ? canonical : kDefaultCulture;
}

std::string Culture::FromEnvironment(CultureCategory category) {
    std::string_view name = Env("LC_ALL");
    if (name.empty())
        name = Env(category == CultureCategory::Monetary ? "LC_MONETARY" : "LC_NUMERIC");
    if (name.empty()) name = Env("LANG");
    return FromLocaleName(name);
}

std::string Culture::Current(CultureCategory category) {
    CultureState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.forced.empty()) return s.forced;
    std::optional<std::string>& cached =
        category == CultureCategory::Monetary ? s.monetary : s.numeric;
    if (!cached) cached = FromEnvironment(category);
    return *cached;
}

void Culture::SetCurrent(std::string_view tag) {
    std::string forced = tag.empty() ? std::string() : FromLocaleName(tag);
    CultureState& s = State();
    std::lock_guard lock(s.mutex);
    s.forced = std::move(forced);
    s.monetary.reset();
    s.numeric.reset();
}

std::string Culture::Forced() {
    CultureState& s = State();
    std::lock_guard lock(s.mutex);
    return s.forced;
}

}  // namespace engine
