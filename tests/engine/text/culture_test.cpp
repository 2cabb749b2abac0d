// Which culture the texts follow: the process locale's variables and their precedence, and the
// forced culture of tests and tools.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/culture.hpp"
#include "engine/text/text_format.hpp"

namespace {

using engine::Culture;
using engine::CultureCategory;

// The UTF-8 bytes of U+00A0. As a separate literal it also ends the hex escape, so the digit in
// NBSP "0" is not read as part of it.
#define NBSP "\xC2\xA0"

// Sets the locale variables for one test and puts the old ones back afterwards.
class LocaleEnvironment : public ::testing::Test {
  protected:
    // Set and the saved values use this same order, matched by index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MONETARY", "LC_NUMERIC", "LANG"};
    LocaleEnvironment() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // Copied, since a later setenv may invalidate getenv's pointer. nullopt keeps an unset
            // variable apart from an empty one.
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~LocaleEnvironment() override {
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            m_saved[i] ? setenv(kNames[i], m_saved[i]->c_str(), 1) : unsetenv(kNames[i]);
        // Comes after the variables are back, because an empty culture drops the forced one and
        // reads the environment anew.
        Culture::SetCurrent("");
    }
    // Null leaves a variable unset.
    static void Set(const char* all, const char* monetary, const char* numeric, const char* lang) {
        const char* values[] = {all, monetary, numeric, lang};
        for (int i = 0; i < 4; ++i)
            values[i] ? setenv(kNames[i], values[i], 1) : unsetenv(kNames[i]);
    }

  private:
    std::vector<std::optional<std::string>> m_saved;
};

// The encoding or modifier after '.' or '@' is dropped, '_' becomes '-' and the region is put in
// capitals: "pt_br.utf8" gives "pt-BR".
TEST(Culture, LocaleNamesBecomeCultureTags) {
    struct Case {
        const char* name;
        const char* tag;
    };
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt-BR"},
        {"de_DE@euro", "de-DE"},
        {"en_US", "en-US"},
        {"pt_br.utf8", "pt-BR"},
        {"fr", "fr"},
        // No culture of its own: the game's.
        {"C", "pt-BR"},
        {"POSIX", "pt-BR"},
        {"C.UTF-8", "pt-BR"},
        {"", "pt-BR"},
        {"/usr/lib/locale/x", "pt-BR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Culture::FromLocaleName(c.name), c.tag) << c.name;
}

// The first variable that is set and not empty decides, even when it names no culture. With
// LC_ALL=C and LANG=en_US.UTF-8 the search ends at "C", which gives the default pt-BR, and LANG is
// not asked.
TEST_F(LocaleEnvironment, LcAllThenTheCategoryThenLang) {
    struct Case {
        const char* all;
        const char* monetary;
        const char* numeric;
        const char* lang;
        const char* money;   // the culture for money texts
        const char* number;  // the culture for number texts
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "pt_BR.UTF-8", "pt_BR.UTF-8", "pt_BR.UTF-8", "de-DE", "de-DE"},
        {nullptr, "pt_BR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "pt-BR", "de-DE"},
        {nullptr, nullptr, "de_DE.UTF-8", "pt_BR.UTF-8", "pt-BR", "de-DE"},
        {"", "", "", "pt_BR.UTF-8", "pt-BR", "pt-BR"},  // empty counts as unset
        {nullptr, nullptr, nullptr, nullptr, "pt-BR", "pt-BR"},
        {"C", nullptr, nullptr, "en_US.UTF-8", "pt-BR", "pt-BR"},
        {nullptr, nullptr, nullptr, "POSIX", "pt-BR", "pt-BR"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en-US", "en-US"},  // an explicit one wins
    };
    for (const Case& c : cases) {
        // FromEnvironment reads the variables at each call, so no SetCurrent is needed between
        // cases.
        Set(c.all, c.monetary, c.numeric, c.lang);
        SCOPED_TRACE(std::string("LC_ALL=") + (c.all ? c.all : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(Culture::FromEnvironment(CultureCategory::Monetary), c.money);
        EXPECT_EQ(Culture::FromEnvironment(CultureCategory::Numeric), c.number);
    }
}

TEST_F(LocaleEnvironment, MoneyWithNoCultureSetIsInReais) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* lang : {static_cast<const char*>(nullptr), "C", "POSIX"}) {
        SCOPED_TRACE(lang ? lang : "(unset)");
        Set(nullptr, nullptr, nullptr, lang);
        Culture::SetCurrent("");  // read the environment anew
        EXPECT_EQ(engine::FormatCurrency(0), "R$" NBSP "0");
        EXPECT_EQ(engine::FormatNumber(2.5f), "2,5");
    }
    // Shows that reais are only the default: a locale with a culture of its own brings its own
    // currency.
    Set(nullptr, nullptr, nullptr, "en_US.UTF-8");
    Culture::SetCurrent("");
    EXPECT_EQ(engine::FormatCurrency(0), "$0");
}

TEST_F(LocaleEnvironment, TextsFollowTheProcessLocaleUnlessACultureIsForced) {
    // Each category has its own variable here, so money follows pt-BR and numbers en-US, while the
    // German LANG is never reached.
    Set(nullptr, "pt_BR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8");
    Culture::SetCurrent("");  // read the environment anew
    EXPECT_EQ(engine::FormatCurrency(1500), "R$" NBSP "1.500");
    EXPECT_EQ(engine::FormatNumber(1234567.5f), "1234567.5");
    {
        // A forced culture covers money and numbers alike, over both variables.
        engine::ScopedCulture forced("de-DE");
        EXPECT_EQ(engine::FormatCurrency(1500), "1.500" NBSP "€");
        EXPECT_EQ(engine::FormatNumber(1234567.5f), "1234567,5");
        {
            // Takes a locale name as well as a tag. When this scope ends, the outer de-DE is in
            // force again, not the environment.
            engine::ScopedCulture inner("en_US.UTF-8");
            EXPECT_EQ(Culture::Current(CultureCategory::Monetary), "en-US");
        }
        EXPECT_EQ(Culture::Current(CultureCategory::Numeric), "de-DE");
    }
    // Empty means that nothing is forced, so the texts are back to the process locale.
    EXPECT_EQ(Culture::Forced(), "");
    EXPECT_EQ(engine::FormatCurrency(1500), "R$" NBSP "1.500");
}

}  // namespace
