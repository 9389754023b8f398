/*
 * Reads typed text as a number and tests fields by it. LeadingNumber splits off the sign, mantissa
 * and exponent by hand and passes only the unsigned body to from_chars. IsNumeric walks the same
 * grammar without building anything. FieldFails judges the text tests on the raw string and the
 * value tests on LeadingNumber's result, and FirstFailure keeps the order of the list it is given.
 */
#include "FieldTests.h"

#include "core/LibraryText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace trophnet {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentMark(char c) { return c == 'E' || c == 'e'; }

// Parses mantissa and exponent that the callers have already delimited.
double ParseDelimited(const std::string& body, bool negative)
{
    double value = 0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), value,
                                   std::chars_format::general);
    // Out of range: '1e400' has no minus after its 'e' and becomes infinity, while '1e-400'
    // becomes the smallest denormal, so the magnitude test still rejects both.
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars does not say which way; a negative exponent means underflow.
        const auto e = body.find_first_of("eE");
        const bool under = e != std::string::npos && e + 1 < body.size() && body[e + 1] == '-';
        value = under ? std::numeric_limits<double>::denorm_min()
                      : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

}  // namespace

double LeadingNumber(const std::string& text)
{
    // Blanks, tabs and line feeds are dropped everywhere, not only around the number: '1 000'
    // reads as 1000 and '- 5' as -5.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s += c;

    size_t i = 0;
    bool negative = false;
    // The sign stays out of the body and is applied after parsing, since from_chars takes no
    // leading '+'.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string body;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i])) {
        body += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        body += s[i++];
        while (i < s.size() && IsDigit(s[i])) {
            body += s[i++];
            digits = true;
        }
    }
    // A point with no digits, or no number at all, gives 0: '.', '-' and 'abc' all read as 0.
    if (!digits)
        return 0;
    if (body.front() == '.')
        body.insert(body.begin(), '0');
    // An exponent is taken only when it has digits: '2e' and '2e+' read as 2, and the mark is left
    // unread.
    if (i < s.size() && IsExponentMark(s[i])) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && IsDigit(s[j])) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            body += exp;
    }
    return ParseDelimited(body, negative);
}

bool IsNumeric(const std::string& text)
{
    // Only blanks and tabs are trimmed here, so a line feed anywhere makes the text non-numeric.
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    while (i < e && IsDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < e && text[i] == '.') {
        ++i;
        while (i < e && IsDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < e && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            ++i;
        bool expDigits = false;
        while (i < e && IsDigit(text[i])) {
            ++i;
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    // Digits on either side of the point are enough: '1.', '.5' and '-1.5e3' pass, while '1e', '.'
    // and '1,5' fail.
    return i == e;
}

uint8_t CountFromText(const std::string& text)
{
    // '2.5' gives 2 and '3.5' gives 4; a text without digits gives 0.
    const double v = std::nearbyint(LeadingNumber(text));  // ties to even
    // Zero and every negative value clamp to 0, and an infinite value clamps to 255.
    if (!(v > 0))
        return 0;
    if (v > 255)
        return 255;
    return static_cast<uint8_t>(v);
}

bool FieldFails(FieldTest test, const std::string& text)
{
    switch (test) {
    case FieldTest::Empty:
        return text.empty();
    case FieldTest::Numeric:
        return !IsNumeric(text);
    case FieldTest::Control:
        return FirstControlCharacter(text).has_value();
    default:
        break;
    }
    const double v = LeadingNumber(text);
    switch (test) {
    case FieldTest::Negative:
        return v < 0.0;
    case FieldTest::Magnitude: {
        const double a = std::fabs(v);
        // Zero passes, but an infinity or denormal from ParseDelimited falls outside the range, as
        // does 1e-40.
        return v != 0.0 && (a < 3E-38 || a > 3E+38);
    }
    case FieldTest::Zero:
        return v == 0.0;
    case FieldTest::Fraction:
        // Only values above 1 fail, so 1 and negative values pass this test.
        return v > 1.0;
    case FieldTest::LogKowRange:
        // Both ends are accepted: -3 and 12 pass.
        return v < -3.0 || v > 12.0;
    default:
        return false;
    }
}

std::optional<FieldTest> FirstFailure(const std::string& text, std::initializer_list<FieldTest> tests)
{
    for (FieldTest t : tests)
        if (FieldFails(t, text))
            return t;
    return std::nullopt;
}

FieldMessage MessageFor(FieldTest test, const MessageTable& m)
{
    switch (test) {
    case FieldTest::Empty:
        return {m.MsgIncomplete, m.TitleIncomplete, false};
    case FieldTest::Numeric:
        return {m.MsgNonNumeric, m.TitleNonNumeric, true};
    case FieldTest::Negative:
        return {m.MsgNegative, m.TitleNegative, true};
    case FieldTest::Magnitude:
        return {m.MsgExponent, m.TitleOutOfBounds, true};
    case FieldTest::Zero:
        return {m.MsgZero, m.TitleZero, true};
    case FieldTest::Fraction:
        return {m.MsgFraction, m.TitleInvalidEntry, true};
    case FieldTest::LogKowRange:
        return {m.MsgLogKowRange, m.TitleLogKowBounds, true};
    case FieldTest::Control:
        return {m.MsgControlCharacter, m.TitleControlCharacter, true};
    }
    // Reached only by a value outside the enumeration; it uses Empty's message and does not clear
    // the box.
    return {m.MsgIncomplete, m.TitleIncomplete, false};
}

std::string NoNumberWords(const std::string& text, const MessageTable& table)
{
    // An empty text is named by MsgDbEmptyValue rather than shown as empty quotes.
    return text.empty() ? table.MsgDbEmptyValue : "\"" + ShownWithControls(text) + "\"";
}

}  // namespace trophnet
