/*
 * Each dialog's box texts are checked against a fixed table of rules, taken in order. A rule names
 * a box index and the tests that box must pass. FirstFailure runs those tests on the box's text,
 * and the first box and test that fail are returned. Apply does this walk for the chemical,
 * environment and concentration tables alike, and CheckConcTexts adds one test across both of its
 * boxes.
 */
#include "ChemEnvChecks.h"

#include <initializer_list>

namespace trophnet {

namespace {

using T = FieldTest;

struct Rule {
    int field;
    std::initializer_list<FieldTest> tests;
};

// An index outside the vector gives a static empty string, so a missing box is tested as empty
// text rather than read out of range.
const std::string& TextAt(const std::vector<std::string>& texts, int i)
{
    static const std::string empty;
    return i >= 0 && static_cast<size_t>(i) < texts.size() ? texts[static_cast<size_t>(i)] : empty;
}

template <size_t N>
std::optional<FieldFailure> Apply(const Rule (&rules)[N], const std::vector<std::string>& texts)
{
    // Rules run in array order, so moving a rule changes which failing box the user is shown
    // first.
    for (const Rule& r : rules)
        if (const auto t = FirstFailure(TextAt(texts, r.field), r.tests))
            return FieldFailure{r.field, *t};
    return std::nullopt;
}

}  // namespace

std::optional<FieldFailure> CheckChemTexts(const std::vector<std::string>& texts)
{
    static const Rule rules[] = {
        {0, {T::Empty, T::Control}},
        {1, {T::Empty, T::Numeric, T::Negative, T::Magnitude, T::Zero}},
        {2, {T::Empty, T::Numeric, T::Negative, T::Zero, T::Magnitude}},
        {3, {T::Empty, T::Numeric, T::Magnitude, T::LogKowRange}},
    };
    return Apply(rules, texts);
}

std::optional<FieldFailure> CheckEnvTexts(const std::vector<std::string>& texts)
{
    // The order follows the quantities (suspended particles, then
    // sediment), not the column order of the boxes.
    static const Rule rules[] = {
        {0, {T::Empty, T::Control}},
        {1, {T::Empty, T::Numeric, T::Negative, T::Magnitude}},
        {5, {T::Empty, T::Numeric, T::Negative, T::Zero, T::Magnitude}},
        {3, {T::Empty, T::Numeric, T::Magnitude, T::Negative, T::Zero, T::Fraction}},
        {2, {T::Empty, T::Numeric, T::Negative, T::Zero, T::Magnitude, T::Fraction}},
        {6, {T::Empty, T::Numeric, T::Negative, T::Zero, T::Magnitude}},
        {4, {T::Empty, T::Numeric, T::Negative, T::Magnitude, T::Fraction}},
    };
    return Apply(rules, texts);
}

std::optional<FieldFailure> CheckConcTexts(const std::vector<std::string>& texts)
{
    static const Rule rules[] = {
        {0, {T::Empty, T::Numeric, T::Negative, T::Magnitude}},
        {1, {T::Empty, T::Numeric, T::Negative, T::Magnitude}},
    };
    // The test across both boxes runs only after each box passes alone, so non-numeric text
    // reports Numeric rather than Zero.
    if (auto f = Apply(rules, texts))
        return f;
    // Either side may be zero, not both: the model needs one fugacity.
    if (LeadingNumber(TextAt(texts, 0)) == 0.0 && LeadingNumber(TextAt(texts, 1)) == 0.0)
        return FieldFailure{0, T::Zero};
    return std::nullopt;
}

}  // namespace trophnet
