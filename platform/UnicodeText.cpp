/*
 * Gives UTF-8 text its composed Unicode form and names characters that cannot show by themselves,
 * both through Qt's Unicode support. ComposedText returns the input unchanged when no byte could
 * start a composing character. Otherwise it splits the input at malformed bytes, normalizes each
 * well-formed run to NFC through QString, and copies the malformed bytes between the runs as they
 * stand. NamedCharacter tries, in order, the name table kNames by binary search, the numbered
 * variation selectors and the general category of the code point, and falls back to the character
 * in double quotes. The table must stay strictly sorted by code, which a compile-time check
 * enforces.
 */
#include "UnicodeText.h"

#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/CodePage.h"

namespace trophnet {

namespace {

// One row of kNames: a code point and the Unicode name a message shows for it.
struct CharacterName {
    // Strictly increasing from row to row, since NamedCharacter finds a row by halving the table.
    char32_t code;
    // A string literal, so the pointer stays valid for the whole run of the program.
    const char* name;
};

// The names of the characters that cannot show alone and that pasted text
// brings most: the combining accents of Latin, Greek and Cyrillic letters,
// the keycap and circle of emoji, the zero-width, direction and other
// invisible format characters, the spaces and the fillers. Sorted by code.
// The variation selectors are named by their number (VariationSelector);
// any other such character by its kind.
constexpr CharacterName kNames[] = {
    {0x0300, "COMBINING GRAVE ACCENT"},
    {0x0301, "COMBINING ACUTE ACCENT"},
    {0x0302, "COMBINING CIRCUMFLEX ACCENT"},
    {0x0303, "COMBINING TILDE"},
    {0x0304, "COMBINING MACRON"},
    {0x0305, "COMBINING OVERLINE"},
    {0x0306, "COMBINING BREVE"},
    {0x0307, "COMBINING DOT ABOVE"},
    {0x0308, "COMBINING DIAERESIS"},
    {0x0309, "COMBINING HOOK ABOVE"},
    {0x030A, "COMBINING RING ABOVE"},
    {0x030B, "COMBINING DOUBLE ACUTE ACCENT"},
    {0x030C, "COMBINING CARON"},
    {0x030D, "COMBINING VERTICAL LINE ABOVE"},
    {0x030E, "COMBINING DOUBLE VERTICAL LINE ABOVE"},
    {0x030F, "COMBINING DOUBLE GRAVE ACCENT"},
    {0x0310, "COMBINING CANDRABINDU"},
    {0x0311, "COMBINING INVERTED BREVE"},
    {0x0312, "COMBINING TURNED COMMA ABOVE"},
    {0x0313, "COMBINING COMMA ABOVE"},
    {0x0314, "COMBINING REVERSED COMMA ABOVE"},
    {0x0315, "COMBINING COMMA ABOVE RIGHT"},
    {0x0316, "COMBINING GRAVE ACCENT BELOW"},
    {0x0317, "COMBINING ACUTE ACCENT BELOW"},
    {0x0318, "COMBINING LEFT TACK BELOW"},
    {0x0319, "COMBINING RIGHT TACK BELOW"},
    {0x031A, "COMBINING LEFT ANGLE ABOVE"},
    {0x031B, "COMBINING HORN"},
    {0x031C, "COMBINING LEFT HALF RING BELOW"},
    {0x031D, "COMBINING UP TACK BELOW"},
    {0x031E, "COMBINING DOWN TACK BELOW"},
    {0x031F, "COMBINING PLUS SIGN BELOW"},
    {0x0320, "COMBINING MINUS SIGN BELOW"},
    {0x0321, "COMBINING PALATALIZED HOOK BELOW"},
    {0x0322, "COMBINING RETROFLEX HOOK BELOW"},
    {0x0323, "COMBINING DOT BELOW"},
    {0x0324, "COMBINING DIAERESIS BELOW"},
    {0x0325, "COMBINING RING BELOW"},
    {0x0326, "COMBINING COMMA BELOW"},
    {0x0327, "COMBINING CEDILLA"},
    {0x0328, "COMBINING OGONEK"},
    {0x0329, "COMBINING VERTICAL LINE BELOW"},
    {0x032A, "COMBINING BRIDGE BELOW"},
    {0x032B, "COMBINING INVERTED DOUBLE ARCH BELOW"},
    {0x032C, "COMBINING CARON BELOW"},
    {0x032D, "COMBINING CIRCUMFLEX ACCENT BELOW"},
    {0x032E, "COMBINING BREVE BELOW"},
    {0x032F, "COMBINING INVERTED BREVE BELOW"},
    {0x0330, "COMBINING TILDE BELOW"},
    {0x0331, "COMBINING MACRON BELOW"},
    {0x0332, "COMBINING LOW LINE"},
    {0x0333, "COMBINING DOUBLE LOW LINE"},
    {0x0334, "COMBINING TILDE OVERLAY"},
    {0x0335, "COMBINING SHORT STROKE OVERLAY"},
    {0x0336, "COMBINING LONG STROKE OVERLAY"},
    {0x0337, "COMBINING SHORT SOLIDUS OVERLAY"},
    {0x0338, "COMBINING LONG SOLIDUS OVERLAY"},
    {0x0339, "COMBINING RIGHT HALF RING BELOW"},
    {0x033A, "COMBINING INVERTED BRIDGE BELOW"},
    {0x033B, "COMBINING SQUARE BELOW"},
    {0x033C, "COMBINING SEAGULL BELOW"},
    {0x033D, "COMBINING X ABOVE"},
    {0x033E, "COMBINING VERTICAL TILDE"},
    {0x033F, "COMBINING DOUBLE OVERLINE"},
    {0x0340, "COMBINING GRAVE TONE MARK"},
    {0x0341, "COMBINING ACUTE TONE MARK"},
    {0x0342, "COMBINING GREEK PERISPOMENI"},
    {0x0343, "COMBINING GREEK KORONIS"},
    {0x0344, "COMBINING GREEK DIALYTIKA TONOS"},
    {0x0345, "COMBINING GREEK YPOGEGRAMMENI"},
    {0x0346, "COMBINING BRIDGE ABOVE"},
    {0x0347, "COMBINING EQUALS SIGN BELOW"},
    {0x0348, "COMBINING DOUBLE VERTICAL LINE BELOW"},
    {0x0349, "COMBINING LEFT ANGLE BELOW"},
    {0x034A, "COMBINING NOT TILDE ABOVE"},
    {0x034B, "COMBINING HOMOTHETIC ABOVE"},
    {0x034C, "COMBINING ALMOST EQUAL TO ABOVE"},
    {0x034D, "COMBINING LEFT RIGHT ARROW BELOW"},
    {0x034E, "COMBINING UPWARDS ARROW BELOW"},
    {0x034F, "COMBINING GRAPHEME JOINER"},
    {0x0350, "COMBINING RIGHT ARROWHEAD ABOVE"},
    {0x0351, "COMBINING LEFT HALF RING ABOVE"},
    {0x0352, "COMBINING FERMATA"},
    {0x0353, "COMBINING X BELOW"},
    {0x0354, "COMBINING LEFT ARROWHEAD BELOW"},
    {0x0355, "COMBINING RIGHT ARROWHEAD BELOW"},
    {0x0356, "COMBINING RIGHT ARROWHEAD AND UP ARROWHEAD BELOW"},
    {0x0357, "COMBINING RIGHT HALF RING ABOVE"},
    {0x0358, "COMBINING DOT ABOVE RIGHT"},
    {0x0359, "COMBINING ASTERISK BELOW"},
    {0x035A, "COMBINING DOUBLE RING BELOW"},
    {0x035B, "COMBINING ZIGZAG ABOVE"},
    {0x035C, "COMBINING DOUBLE BREVE BELOW"},
    {0x035D, "COMBINING DOUBLE BREVE"},
    {0x035E, "COMBINING DOUBLE MACRON"},
    {0x035F, "COMBINING DOUBLE MACRON BELOW"},
    {0x0360, "COMBINING DOUBLE TILDE"},
    {0x0361, "COMBINING DOUBLE INVERTED BREVE"},
    {0x0362, "COMBINING DOUBLE RIGHTWARDS ARROW BELOW"},
    {0x0363, "COMBINING LATIN SMALL LETTER A"},
    {0x0364, "COMBINING LATIN SMALL LETTER E"},
    {0x0365, "COMBINING LATIN SMALL LETTER I"},
    {0x0366, "COMBINING LATIN SMALL LETTER O"},
    {0x0367, "COMBINING LATIN SMALL LETTER U"},
    {0x0368, "COMBINING LATIN SMALL LETTER C"},
    {0x0369, "COMBINING LATIN SMALL LETTER D"},
    {0x036A, "COMBINING LATIN SMALL LETTER H"},
    {0x036B, "COMBINING LATIN SMALL LETTER M"},
    {0x036C, "COMBINING LATIN SMALL LETTER R"},
    {0x036D, "COMBINING LATIN SMALL LETTER T"},
    {0x036E, "COMBINING LATIN SMALL LETTER V"},
    {0x036F, "COMBINING LATIN SMALL LETTER X"},
    {0x061C, "ARABIC LETTER MARK"},
    {0x115F, "HANGUL CHOSEONG FILLER"},
    {0x1160, "HANGUL JUNGSEONG FILLER"},
    {0x1680, "OGHAM SPACE MARK"},
    {0x180B, "MONGOLIAN FREE VARIATION SELECTOR ONE"},
    {0x180C, "MONGOLIAN FREE VARIATION SELECTOR TWO"},
    {0x180D, "MONGOLIAN FREE VARIATION SELECTOR THREE"},
    {0x180E, "MONGOLIAN VOWEL SEPARATOR"},
    {0x180F, "MONGOLIAN FREE VARIATION SELECTOR FOUR"},
    {0x2000, "EN QUAD"},
    {0x2001, "EM QUAD"},
    {0x2002, "EN SPACE"},
    {0x2003, "EM SPACE"},
    {0x2004, "THREE-PER-EM SPACE"},
    {0x2005, "FOUR-PER-EM SPACE"},
    {0x2006, "SIX-PER-EM SPACE"},
    {0x2007, "FIGURE SPACE"},
    {0x2008, "PUNCTUATION SPACE"},
    {0x2009, "THIN SPACE"},
    {0x200A, "HAIR SPACE"},
    {0x200B, "ZERO WIDTH SPACE"},
    {0x200C, "ZERO WIDTH NON-JOINER"},
    {0x200D, "ZERO WIDTH JOINER"},
    {0x200E, "LEFT-TO-RIGHT MARK"},
    {0x200F, "RIGHT-TO-LEFT MARK"},
    {0x2028, "LINE SEPARATOR"},
    {0x2029, "PARAGRAPH SEPARATOR"},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING"},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING"},
    {0x202C, "POP DIRECTIONAL FORMATTING"},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE"},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE"},
    {0x202F, "NARROW NO-BREAK SPACE"},
    {0x205F, "MEDIUM MATHEMATICAL SPACE"},
    {0x2060, "WORD JOINER"},
    {0x2061, "FUNCTION APPLICATION"},
    {0x2062, "INVISIBLE TIMES"},
    {0x2063, "INVISIBLE SEPARATOR"},
    {0x2064, "INVISIBLE PLUS"},
    {0x2066, "LEFT-TO-RIGHT ISOLATE"},
    {0x2067, "RIGHT-TO-LEFT ISOLATE"},
    {0x2068, "FIRST STRONG ISOLATE"},
    {0x2069, "POP DIRECTIONAL ISOLATE"},
    {0x206A, "INHIBIT SYMMETRIC SWAPPING"},
    {0x206B, "ACTIVATE SYMMETRIC SWAPPING"},
    {0x206C, "INHIBIT ARABIC FORM SHAPING"},
    {0x206D, "ACTIVATE ARABIC FORM SHAPING"},
    {0x206E, "NATIONAL DIGIT SHAPES"},
    {0x206F, "NOMINAL DIGIT SHAPES"},
    {0x20DD, "COMBINING ENCLOSING CIRCLE"},
    {0x20E3, "COMBINING ENCLOSING KEYCAP"},
    {0x2800, "BRAILLE PATTERN BLANK"},
    {0x3000, "IDEOGRAPHIC SPACE"},
    {0x3164, "HANGUL FILLER"},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE"},
    {0xFFA0, "HALFWIDTH HANGUL FILLER"},
    {0xFFF9, "INTERLINEAR ANNOTATION ANCHOR"},
    {0xFFFA, "INTERLINEAR ANNOTATION SEPARATOR"},
    {0xFFFB, "INTERLINEAR ANNOTATION TERMINATOR"},
};

// Evaluated at compile time: an unsorted or duplicated code stops the build instead of making
// lookups quietly miss.
constexpr bool SortedByCode()
{
    // Each pair of neighbours is compared; a table of zero or one rows counts as sorted.
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (!(kNames[i - 1].code < kNames[i].code))
            return false;
    return true;
}
static_assert(SortedByCode(), "kNames is searched by halves");

// The comparator std::lower_bound needs to compare a row with a bare code point.
bool Before(const CharacterName& a, char32_t code) { return a.code < code; }

// UTF-8 to QString keeping a leading U+FEFF, which QString::fromUtf8 drops
// as a byte order mark: here it is a character of the text.
QString FromUtf8(std::string_view utf8)
{
    // ConvertInitialBom keeps a leading U+FEFF as a character of the output instead of skipping
    // it.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // A fresh decoder on each call, so no state carries from one run to the next and each run
    // keeps its own leading U+FEFF.
    return decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// "VARIATION SELECTOR-1" to "-16" from U+FE00, "-17" to "-256" from U+E0100.
int VariationSelector(char32_t code)
{
    // U+FE00 gives 1 and U+FE0F gives 0xF + 1 = 16.
    if (code >= 0xFE00 && code <= 0xFE0F)
        return int(code - 0xFE00) + 1;
    // U+E0100 gives 17 and U+E01EF gives 0xEF + 17 = 256.
    if (code >= 0xE0100 && code <= 0xE01EF)
        return int(code - 0xE0100) + 17;
    // Zero, which is false at the caller, means the code is not a variation selector.
    return 0;
}

// How a character that cannot show alone is told where no name is known;
// nullptr for one that shows by itself. Letters and symbols show; a filler
// letter that shows as nothing is in kNames.
const char* KindOf(char32_t code)
{
    // The category decides; letters, digits, punctuation, symbols and unassigned or private-use
    // codes all reach the default case and are quoted.
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return "a combining mark";
    case QChar::Other_Format: return "a format character";
    // For example, a tab (U+0009).
    case QChar::Other_Control: return "a control character";
    // Only the plain blank shows by itself; U+00A0, which kNames lacks, is told as a space.
    case QChar::Separator_Space: return code == ' ' ? nullptr : "a space";
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return "a line or paragraph separator";
    default: return nullptr;
    }
}

}  // namespace

// Composes run by run so that a malformed byte both stays in place and blocks composition across
// it.
std::string ComposedText(std::string_view utf8)
{
    // No character below U+0300 composes with what follows it, and every
    // one from U+0300 on has a byte from 0xCC up: most texts are their own
    // composed form.
    if (std::none_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xCC; }))
        return std::string(utf8);
    // The capacity is only a hint: the output may still grow past the input's size.
    std::string out;
    out.reserve(utf8.size());
    // Appends the NFC form of one well-formed run to out.
    const auto composeRun = [&out](std::string_view run) {
        // Two malformed bytes next to each other, or one at either end of the text, leave an empty
        // run that adds nothing.
        if (!run.empty())
            out += FromUtf8(run).normalized(QString::NormalizationForm_C).toStdString();
    };
    // Each well-formed run on its own, the malformed bytes between them
    // kept: QString would make one U+FFFD of several such bytes, where the
    // code page's conversion writes one "?" for each byte.
    size_t run = 0;
    // c is a view into utf8, which the offset taken below relies on.
    for (std::string_view c : Utf8Characters(utf8)) {
        // Only a one-byte piece of 0x80 or above counts as malformed; ASCII bytes and whole
        // multi-byte characters stay in the current run.
        if (c.size() != 1 || static_cast<unsigned char>(c.front()) < 0x80)
            continue;
        // The malformed byte's offset in utf8, found by pointer difference.
        const size_t at = size_t(c.data() - utf8.data());
        // For "ab\xFFcd" this composes "ab" (offsets 0 to 2) before the byte at offset 2 is
        // copied.
        composeRun(utf8.substr(run, at - run));
        // The malformed byte is copied unchanged, so the code page's later conversion still writes
        // one "?" for it.
        out += c;
        // The next run starts just past that single byte, at offset 3 in the example.
        run = at + 1;
    }
    // The tail after the last malformed byte, "cd" in the example; for a text with no malformed
    // byte this is the whole text.
    composeRun(utf8.substr(run));
    return out;
}

// The checks run in a fixed order: the named table, then variation selectors, then category, then
// quotes.
std::string NamedCharacter(std::string_view character)
{
    // Built first because two different paths return it.
    const std::string quoted = "\"" + std::string(character) + "\"";
    const std::optional<char32_t> code = Utf8CodePoint(character);
    // When no single code point is read, as for a malformed byte, the text goes back quoted as it
    // is.
    if (!code)
        return quoted;
    // lower_bound stops at the first row whose code is not below *code, or at the end.
    const auto named = std::lower_bound(std::begin(kNames), std::end(kNames), *code, Before);
    // The equality test is needed because lower_bound may land on a larger code: U+0370 lands on
    // the U+061C row and goes on to the next checks.
    if (named != std::end(kNames) && named->code == *code)
        return CodePointText(*code) + " " + named->name;
    // Variation selectors have the category of non-spacing marks, so without this step they would
    // be told only as combining marks.
    if (const int n = VariationSelector(*code))
        return CodePointText(*code) + " VARIATION SELECTOR-" + std::to_string(n);
    // For example, U+1DC4 is in no row and is no selector, and its category yields "U+1DC4 (a
    // combining mark)".
    if (const char* kind = KindOf(*code))
        return CodePointText(*code) + " (" + kind + ")";
    // Reached when KindOf returned nullptr, that is, for a character that shows by itself.
    return quoted;
}

}  // namespace trophnet
