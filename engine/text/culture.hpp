#pragma once
// The culture (language and region, a BCP 47 tag such as "pt-BR") that money and number texts
// follow. It comes from the process locale like any POSIX program's: LC_ALL, then LC_MONETARY
// (money) or LC_NUMERIC (numbers), then LANG; the game's own "pt-BR" when none is set or the
// locale is "C" or "POSIX". Tests and tools can force one culture for everything.

#include <string>
#include <string_view>

namespace engine {

enum class CultureCategory { Monetary, Numeric };

class Culture {
  public:
    // The culture in force for `category`: the forced one, else the process locale's (read once).
    static std::string Current(CultureCategory category);
    // Forces `tag` for every category; an empty tag goes back to the process locale, read anew.
    static void SetCurrent(std::string_view tag);
    // The forced culture; empty when the process locale is followed.
    static std::string Forced();

    // The culture the environment gives `category`, read now.
    static std::string FromEnvironment(CultureCategory category);
    // A POSIX locale name as a culture tag: "pt_BR.UTF-8" -> "pt-BR", "de_DE@euro" -> "de-DE";
    // "pt-BR" for "", "C", "POSIX" and names that are no language.
    static std::string FromLocaleName(std::string_view name);
};

// Forces a culture for as long as it lives, then puts back what was in force before.
class ScopedCulture {
  public:
    explicit ScopedCulture(std::string_view tag) : m_previous(Culture::Forced()) {
        Culture::SetCurrent(tag);
    }
    ~ScopedCulture() { Culture::SetCurrent(m_previous); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

  private:
    std::string m_previous;
};

}  // namespace engine
