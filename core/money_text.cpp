/*
 * Reads and writes decimal-comma numbers and applies the rules a money or day field follows when
 * it is left. Text goes through canonicalNumber, which turns the comma form into one from_chars
 * reads, then into textToNumber. roundedText rounds with RoundAmount and writes the result with
 * generalFormat. NormaliseMoneyText and NormaliseDayText then finish that text. isAmountAsWritten
 * and amountFitsField check a stored text by running it through the money rule again.
 * amountInCents and amountText convert between that text and whole cents.
 */
#include "core/money_text.h"

#include "core/text_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace filmeria {
namespace {

// Checks the decimal form [sign] digits [, digits] [E [sign] digits] and returns it with a
// '.' separator and without a leading '+', ready for from_chars; nullopt otherwise.
std::optional<std::string> canonicalNumber(std::string_view text) {
    text = trimmedView(text);
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += c;
            ++mantissaDigits;
        } else if (c == ',' && !separator) {
            out += '.';
            separator = true;
        } else {
            break;
        }
    }
    // A sign alone, or text such as "e5", has no mantissa and is not a number.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            out += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
            out += text[i];
        // "1E" is rejected rather than read as 1.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything left over rejects the whole text, e.g. "3.50" stops at the '.'.
    if (i != text.size())
        return std::nullopt;
    return out;
}

template <typename Number> std::optional<Number> parse(std::string_view text) {
    const auto canonical = canonicalNumber(text);
    if (!canonical)
        return std::nullopt;
    Number value{};
    const char* end = canonical->data() + canonical->size();
    const auto [ptr, ec] = std::from_chars(canonical->data(), end, value);
    // ec catches a value out of range, e.g. "1E999" for a double; ptr catches a partial read.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool endsWithCommaDigit(std::string_view s) {
    return s.size() >= 2 && s[s.size() - 2] == ',' && s.back() >= '0' && s.back() <= '9';
}

// Steps 1 to 3 of the money and day rules; `settled` says the text is final already.
std::string roundedText(std::string_view text, int places, std::string_view emptyText, bool& settled) {
    // Set first so that both early returns give text that is final: empty becomes emptyText, and a
    // non-number becomes "0,00" with no further steps.
    settled = true;
    if (trimmedView(text).empty())
        return std::string(emptyText);
    const auto value = textToNumber(text);
    if (!value)
        return "0,00";
    settled = false;
    // E.g. "3,456" with places 2 becomes 3.46, then "3,46".
    return generalFormat(RoundAmount(*value, places));
}

} // namespace

std::optional<double> textToNumber(std::string_view text) {
    return parse<double>(text);
}
std::optional<long double> textToExtended(std::string_view text) {
    return parse<long double>(text);
}

std::string generalFormat(double value) {
    // -0.0 compares equal to 0.0, so it is written as "0".
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? "0" : (std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    // 15 significant digits, rounded; to_chars writes the same bytes under any locale.
    char buffer[64];
    // Fourteen digits after the point give 15 significant digits, e.g. 1234.5 becomes
    // "1.23450000000000e+03".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view s(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const auto e = s.find('e');
    std::string digits;
    for (const char c : s.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = s.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Continuing the example: digits "123450000000000" shrink to "12345", with exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // Very large or very small values keep an exponent, e.g. 1e20 becomes "1E20" and 1.5e-7
    // becomes "1,5E-7".
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1)
            out += "," + digits.substr(1);
        out += "E" + std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        // E.g. 0.0123 has digits "123" and exponent -2, giving "0," + "0" + "123" = "0,0123".
        out += "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // whole is the count of integer digits: 1234.5 gives 4 and "1234,5". 500 gives digits "5" and
    // whole 3, padded to "500".
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
    } else {
        out += digits.substr(0, whole) + "," + digits.substr(whole);
    }
    return out;
}

double RoundAmount(double value, int places) {
    long double scale = 1.0L;
    for (int i = 0; i < places; ++i)
        scale *= 10.0L;
    // Halves go away from zero on both sides: trunc(v * scale + 0.5) alone would move a
    // negative amount (read from a year file; the keys admit no sign) down a cent each time
    // its field is left.
    const long double magnitude = std::fabs(static_cast<long double>(value)) * scale + 0.5L;
    // E.g. -2.5 at 0 places: 2.5 + 0.5 = 3, truncated to 3, and the sign is put back, giving -3.
    return static_cast<double>(std::copysign(std::trunc(magnitude) / scale, static_cast<long double>(value)));
}

// Steps 5 to 7, shared by both rules: a lone, leading or trailing comma is completed.
static void completeComma(std::string& s) {
    if (trimmed(s) == ",")
        s = "0,00";
    if (!s.empty() && s.front() == ',')
        s = "0" + trimmed(s);
    if (!s.empty() && s.back() == ',')
        s = trimmed(s) + "00";
}

std::string NormaliseMoneyText(std::string_view text, int places, std::string_view emptyText) {
    bool settled = false;
    std::string s = roundedText(text, places, emptyText, settled);
    if (settled)
        return s;
    // An exponent form (10^15 and above) stays as it is: with ",00" behind it the text would
    // no longer read as a number, and leaving the field again would make it 0,00.
    if (s.find(',') == std::string::npos && s.find('E') == std::string::npos)
        s += ",00";
    completeComma(s);
    // Pads a single decimal to two, e.g. "7,5" becomes "7,50".
    if (endsWithCommaDigit(s))
        s = trimmed(s) + "0";
    return s;
}

std::string NormaliseDayText(std::string_view text) {
    bool settled = false;
    // Days round to four places and get no padding: "2,5" stays "2,5", and empty stays empty.
    std::string s = roundedText(text, 4, "", settled);
    if (!settled)
        completeComma(s);
    return s;
}

bool isAmountAsWritten(std::string_view text, int places) {
    const std::string_view t = trimmedView(text);
    if (t.empty())
        return true;
    if (!textToNumber(t))
        return false;
    // Digits and commas are accepted as typed, e.g. "7,5". Anything else must be exactly what the
    // money rule writes: "-3,50" passes, while "+3" becomes "3,00" and fails.
    const bool typedByKeys = t.find_first_not_of("0123456789,") == std::string_view::npos;
    return typedByKeys || NormaliseMoneyText(t, places, "") == t;
}

std::string valueTooLongMessage(std::string_view written, int capacity) {
    return "Attenzione: il valore " + std::string(written) +
           " non entra nella casella, che contiene al massimo " + std::to_string(capacity) +
           " caratteri. Il valore non è stato accettato: indicarne uno minore.";
}

bool amountFitsField(std::string_view text, int places, int capacity) {
    const std::string_view t = trimmedView(text);
    if (t.empty())
        return true;
    const auto value = textToNumber(t);
    if (!value)
        return true; // not a number at all: another rule says so
    // Measures the text the rule would write, not the stored one: "30000000" becomes
    // "30000000,00", 11 bytes, too long for 10.
    return *value >= 0 && NormaliseMoneyText(t, places, "").size() <= static_cast<std::size_t>(capacity);
}

KeyDecision AmountKeyFilter(std::string_view currentText, char32_t key) {
    const std::string_view current = trimmedView(currentText);
    if (!current.empty()) {
        // A text that is not a number has no value to test against the limit.
        if (const auto value = textToNumber(current); value && *value > kAmountLimit)
            return {KeyDecision::RefuseValue, kValueNotValid, std::string("0,00")};
    }
    if (key == U'\b' || key == U'\r' || (key >= U'0' && key <= U'9'))
        return {KeyDecision::Accept, nullptr, std::nullopt};
    // A comma is accepted only when the field has none yet, so "3,5" refuses a second one.
    if (key == U',' && currentText.find(',') == std::string_view::npos)
        return {KeyDecision::Accept, nullptr, std::nullopt};
    return {KeyDecision::RefuseCharacter, kCharacterNotValid, std::nullopt};
}

std::optional<std::int64_t> amountInCents(std::string_view text) {
    const std::string_view total = trimmedView(text);
    if (total.empty())
        return 0;
    // As the program writes them ("23,49", "7,5", "12"): the cents from the digits.
    const std::size_t comma = total.find(',');
    const std::string_view units = total.substr(0, comma);
    const std::string_view decimals =
        comma == std::string_view::npos ? std::string_view() : total.substr(comma + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Quick path for plain texts: at most 12 integer digits, so the cents stay far inside int64,
    // and one or two decimals.
    if (!units.empty() && units.size() <= 12 && digitsOnly(units) &&
        (comma == std::string_view::npos ||
         (!decimals.empty() && decimals.size() <= 2 && digitsOnly(decimals)))) {
        std::int64_t cents = 0;
        for (const char c : units)
            cents = cents * 10 + (c - '0');
        cents *= 100;
        if (!decimals.empty())
            cents += (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
        return cents;
    }
    // Other forms, e.g. "-3,50", must pass the written-by-the-program test. "-3,50" gives -350.
    if (!isAmountAsWritten(total, 2))
        return std::nullopt;
    const std::optional<double> value = textToNumber(total);
    if (!value)
        return std::nullopt;
    // Rounding to two places first removes binary error before scaling, so "0,29" gives 29 and not
    // 28.
    return static_cast<std::int64_t>(std::llround(RoundAmount(*value, 2) * 100.0));
}

std::string amountText(std::int64_t cents) {
    const bool negative = cents < 0;
    // Negated in unsigned arithmetic, so the most negative int64 does not overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = std::to_string(magnitude / 100) + ',';
    const std::uint64_t rest = magnitude % 100;
    // Both decimal digits are always written, e.g. -5 gives "-0,05".
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return negative ? "-" + text : text;
}

} // namespace filmeria
