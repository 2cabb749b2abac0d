// Money and number texts per culture, as the money display and the shops show them.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "engine/text/culture.hpp"
#include "engine/text/text_format.hpp"

namespace {

using engine::FormatCurrency;
using engine::FormatInteger;
using engine::FormatNumber;
using engine::ScopedCulture;

#define NBSP "\xC2\xA0"  // U+00A0, the no-break space ICU puts between amount and symbol

TEST(FormatCurrency, WholeUnitsInTheCulturesCurrency) {
    struct Case {
        const char* culture;
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {"pt-BR", 1500, "R$" NBSP "1.500"},
        {"pt-BR", -125, "-R$" NBSP "125"},
        {"pt-BR", 1500.6, "R$" NBSP "1.501"},
        {"pt-BR", 1500.5, "R$" NBSP "1.501"},
        {"pt-BR", -0.4, "R$" NBSP "0"},
        {"pt-BR", 0, "R$" NBSP "0"},
        {"pt-BR", 1234567, "R$" NBSP "1.234.567"},
        {"en-US", 1500, "$1,500"},
        {"en-US", -125, "-$125"},
        {"en-US", 1500.6, "$1,501"},
        {"en-US", 1500.5, "$1,501"},
        {"en-US", -0.4, "$0"},
        {"en-US", 0, "$0"},
        {"en-US", 2.5, "$3"},
        {"en-US", -1500.5, "-$1,501"},
        {"en-US", -0.5, "-$1"},
        {"en-US", 1499.4999, "$1,499"},
        {"de-DE", 1500, "1.500" NBSP "€"},
        {"de-DE", -125, "-125" NBSP "€"},
        {"de-DE", 1500.6, "1.501" NBSP "€"},
        {"de-DE", 1500.5, "1.501" NBSP "€"},
        {"de-DE", -0.4, "0" NBSP "€"},
        {"de-DE", 0, "0" NBSP "€"},
        // A culture named without its region takes its likely one.
        {"de", 1500, "1.500" NBSP "€"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.amount));
        // Forced for this pass only; the destructor undoes it before the next case.
        ScopedCulture culture(c.culture);
        EXPECT_EQ(FormatCurrency(c.amount), c.text);
    }
}

TEST(FormatCurrency, RepeatedAmountsStayRightAcrossCultureChanges) {
    // The money display formats the same amount every frame; switching culture in between must
    // never hand back another culture's text.
    for (int round = 0; round < 3; ++round) {
        {
            // The inner braces end pt-BR before en-US begins. The second identical call may be
            // answered from a remembered text, and the same 1500 is then asked for in en-US, so a
            // text remembered by amount alone would show up here. Later rounds also test the way
            // back to pt-BR.
            ScopedCulture culture("pt-BR");
            EXPECT_EQ(FormatCurrency(1500), "R$" NBSP "1.500");
            EXPECT_EQ(FormatCurrency(1500), "R$" NBSP "1.500");
            EXPECT_EQ(FormatCurrency(-125), "-R$" NBSP "125");
        }
        ScopedCulture culture("en-US");
        EXPECT_EQ(FormatCurrency(1500), "$1,500");
        // Another amount that rounds to the same text as the one before it.
        EXPECT_EQ(FormatCurrency(1500.2), "$1,500");
    }
}

// Two amounts are formatted but one line is logged, so a display drawn every frame does not fill
// the log. The line names the culture that has no currency.
TEST(FormatCurrency, ACultureWithoutACurrencyFallsBackToEnglishOnce) {
    ScopedCulture culture("xx-YY");
    engine::LogCapture log;
    EXPECT_EQ(FormatCurrency(1500), "$1,500");
    EXPECT_EQ(FormatCurrency(-125), "-$125");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("xx-YY"), 1);
}

// Uses the fewest digits that still identify the float: 0.1f gives "0.1", not the longer decimal
// expansion of its stored value. Unlike money, numbers get no grouping, so only the decimal
// separator depends on the culture. Very large and very small values switch to an exponent of at
// least two digits, as in "1,5E-07".
TEST(FormatNumber, ShortestDigitsWithTheCulturesSeparator) {
    struct Case {
        const char* culture;
        float value;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"en-US", 12500, "12500"},
        {"pt-BR", 12500, "12500"},
        {"de-DE", 12500, "12500"},
        {"en-US", 1234567.5f, "1234567.5"},
        {"pt-BR", 1234567.5f, "1234567,5"},
        {"de-DE", 1234567.5f, "1234567,5"},
        {"en-US", 0.1f, "0.1"},
        {"pt-BR", 0.1f, "0,1"},
        {"de-DE", -2.5f, "-2,5"},
        {"en-US", 0, "0"},
        {"en-US", 16777216, "16777216"},
        {"en-US", 1e20f, "1E+20"},
        {"pt-BR", 1.5e-7f, "1,5E-07"},
        {"en-US", inf, "∞"},
        {"en-US", -inf, "-∞"},
        {"en-US", std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        ScopedCulture culture(c.culture);
        EXPECT_EQ(FormatNumber(c.value), c.text);
    }
}

// Together with the cases above this brackets the switch to exponents: 1e15 and 0.00001 are
// written out, 1e20 and 1.5e-7 are not. Digits past the shortest form are filled with zeros: the
// float nearest 1e15 is really 999999986991104, yet the text is a 1 and fifteen zeros.
TEST(FormatNumber, AmountsAGameShowsHaveNoExponent) {
    // Prices such as 100000 once came out as "1E+05". The text in en-US; pt-BR and de-DE write
    // the same digits with a decimal comma.
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {100000, "100000"},          {200000, "200000"},
        {1000000, "1000000"},        {-1000000, "-1000000"},
        {25000000, "25000000"},      {1e9f, "1000000000"},
        {1e15f, "1000000000000000"}, {-1e15f, "-1000000000000000"},
        {1500.25f, "1500.25"},       {-0.5f, "-0.5"},
        {0.001f, "0.001"},           {0.00001f, "0.00001"},
    };
    for (const char* culture : {"en-US", "pt-BR", "de-DE"}) {
        ScopedCulture scoped(culture);
        for (const Case& c : cases) {
            std::string expected = c.text;
            // Swapping '.' for ',' is enough because the texts have no grouping: "1500.25" becomes
            // "1500,25" and "100000" stays as it is.
            if (std::string(culture) != "en-US")
                for (char& ch : expected)
                    if (ch == '.') ch = ',';
            EXPECT_EQ(FormatNumber(c.value), expected) << culture << " " << c.text;
        }
    }
}

// The same digits in each culture: 1234567 stays "1234567", where FormatCurrency in pt-BR would
// group it as 1.234.567.
TEST(FormatInteger, DecimalDigitsWithoutGrouping) {
    for (const char* culture : {"en-US", "pt-BR", "de-DE"}) {
        SCOPED_TRACE(culture);
        ScopedCulture scoped(culture);
        EXPECT_EQ(FormatInteger(0), "0");
        EXPECT_EQ(FormatInteger(1234567), "1234567");
        EXPECT_EQ(FormatInteger(-1200), "-1200");
    }
}

}  // namespace
