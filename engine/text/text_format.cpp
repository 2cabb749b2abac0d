#include "engine/text/text_format.hpp"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/text/culture.hpp"

namespace engine {
namespace {

// What one culture needs to format money and numbers, made once.
struct CultureFormats {
    std::string tag;
    std::optional<icu::number::LocalizedNumberFormatter> currency;  // none: no known currency
    std::string decimal, minus, plus, exponent, nan, infinity;
    // The last money text: the display formats the same amount frame after frame.
    uint64_t lastAmountBits = 0;
    bool hasLast = false;
    std::string lastText;
};

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The culture's currency; a tag without a region ("de") takes its likely one ("DE").
std::optional<icu::CurrencyUnit> CurrencyOf(const icu::Locale& locale) {
    icu::Locale full = locale;
    UErrorCode status = U_ZERO_ERROR;
    full.addLikelySubtags(status);
    UChar code[4] = {};
    status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(full.getName(), code, 4, &status);
    if (U_FAILURE(status) || length != 3) return std::nullopt;
    status = U_ZERO_ERROR;
    icu::CurrencyUnit unit(code, status);
    if (U_FAILURE(status)) return std::nullopt;
    return unit;
}

std::unique_ptr<CultureFormats> MakeFormats(const std::string& tag) {
    auto f = std::make_unique<CultureFormats>();
    f->tag = tag;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);

    if (std::optional<icu::CurrencyUnit> unit = CurrencyOf(locale)) {
        f->currency = icu::number::NumberFormatter::withLocale(locale)
                          .unit(*unit)
                          .precision(icu::number::Precision::integer())
                          .roundingMode(UNUM_ROUND_HALFUP);
    }

    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    using S = icu::DecimalFormatSymbols;
    f->decimal = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kDecimalSeparatorSymbol)) : ".";
    f->minus = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kMinusSignSymbol)) : "-";
    f->plus = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kPlusSignSymbol)) : "+";
    f->exponent = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kExponentialSymbol)) : "E";
    f->nan = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kNaNSymbol)) : "NaN";
    f->infinity = U_SUCCESS(status) ? Utf8(symbols.getSymbol(S::kInfinitySymbol)) : "\u221E";
    return f;
}

std::mutex g_mutex;

// The general number text has no exponent from 0.00001 up to (not including) 10^16.
constexpr float kSmallestPlain = 1e-5f;
constexpr float kLargestPlain = 1e16f;

// Every culture asked for so far; the game uses one or two.
CultureFormats& FormatsFor(const std::string& tag) {
    static std::vector<std::unique_ptr<CultureFormats>> cache;
    for (auto& f : cache)
        if (f->tag == tag) return *f;
    cache.push_back(MakeFormats(tag));
    return *cache.back();
}

// Writes a number spelled by std::to_chars ("-1.5e+20") with the culture's symbols.
std::string Localize(std::string_view plain, const CultureFormats& f) {
    std::string out;
    out.reserve(plain.size() + 8);
    for (char ch : plain) {
        switch (ch) {
            case '-':
                out += f.minus;
                break;
            case '+':
                out += f.plus;
                break;
            case '.':
                out += f.decimal;
                break;
            case 'e':
                out += f.exponent;
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// "1.25e+05" -> "125000", "-5e-01" -> "-0.5": the same digits without an exponent, so 10^15
// reads "1000000000000000" rather than the float's exact 999999986991104.
std::string Unexponent(std::string_view scientific) {
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out;
    if (!mantissa.empty() && mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char ch : mantissa)
        if (ch != '.') digits += ch;
    // The point stands after the first digit of the mantissa; move it by the exponent.
    const int point = 1 + exponent;
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

std::string PlainInteger(long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatCurrency(double amount) {
    // Rounded here, half away from zero, so that -0.4 becomes 0 and shows no minus sign.
    double whole = std::round(amount);
    if (whole == 0) whole = 0;  // drops the sign of -0
    const std::string tag = Culture::Current(CultureCategory::Monetary);

    std::lock_guard lock(g_mutex);
    CultureFormats* f = &FormatsFor(tag);
    if (!f->currency) {
        static std::string reported;
        if (reported != tag) {
            Log::Error("Text: the culture '" + tag +
                       "' has no known currency; money is shown as in en-US");
            reported = tag;
        }
        f = &FormatsFor("en-US");
    }
    if (!f->currency) return Localize(PlainInteger(static_cast<long>(whole)), *f);  // no ICU data
    const uint64_t bits = std::bit_cast<uint64_t>(whole);
    if (f->hasLast && f->lastAmountBits == bits) return f->lastText;

    UErrorCode status = U_ZERO_ERROR;
    std::string text = Utf8(f->currency->formatDouble(whole, status).toString(status));
    if (U_FAILURE(status)) return Localize(PlainInteger(static_cast<long>(whole)), *f);
    f->lastAmountBits = bits;
    f->hasLast = true;
    f->lastText = text;
    return text;
}

std::string FormatNumber(float value) {
    const std::string tag = Culture::Current(CultureCategory::Numeric);
    std::lock_guard lock(g_mutex);
    const CultureFormats& f = FormatsFor(tag);
    if (std::isnan(value)) return f.nan;
    if (std::isinf(value)) return value < 0 ? f.minus + f.infinity : f.infinity;
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view shortest(buffer, result.ptr - buffer);
    // Plain digits for every amount a game shows; an exponent only far outside that range.
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain);
    return Localize(plain ? Unexponent(shortest) : std::string(shortest), f);
}

std::string FormatInteger(long value) {
    const std::string tag = Culture::Current(CultureCategory::Numeric);
    std::lock_guard lock(g_mutex);
    return Localize(PlainInteger(value), FormatsFor(tag));
}

}  // namespace engine
