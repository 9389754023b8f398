#include "WebValidation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/FormatValue.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

using T = FieldTest;

// The tests of each numeric organism box, in the order they are made.
std::initializer_list<FieldTest> TestsOf(OrgField f)
{
    static const std::initializer_list<FieldTest> kPositive = {T::Empty, T::Numeric, T::Magnitude, T::Negative,
                                                               T::Zero};
    static const std::initializer_list<FieldTest> kPositiveFraction = {T::Empty,    T::Numeric, T::Magnitude,
                                                                       T::Negative, T::Zero,    T::Fraction};
    static const std::initializer_list<FieldTest> kNonNegative = {T::Empty, T::Numeric, T::Magnitude, T::Negative};
    static const std::initializer_list<FieldTest> kNonNegativeFraction = {T::Empty, T::Numeric, T::Magnitude,
                                                                          T::Negative, T::Fraction};
    switch (f) {
    case OrgField::LipFrac:
    case OrgField::GrowRt:
        return kPositiveFraction;
    case OrgField::FeedRt:
        return kNonNegative;
    case OrgField::RespWSed:
    case OrgField::RespSedW:
        return kNonNegativeFraction;
    default:
        return kPositive;
    }
}

void SetMessage(CheckResult& r, const std::string& prompt, const std::string& title)
{
    r.prompt = prompt;
    r.title = title;
}

void SetTestMessage(CheckResult& r, FieldTest test, const MessageTable& m)
{
    const FieldMessage fm = MessageFor(test, m);
    r.test = test;
    r.clearText = fm.clearsText;
    // The magnitude and fraction messages come before the focus moves.
    r.messageFirst = test == T::Magnitude || test == T::Fraction;
    SetMessage(r, fm.prompt, fm.title);
}

CheckResult Fail(CheckResult r, SimulationState& s)
{
    r.passed = false;
    s.Edit.InputError = kTrue;
    return r;
}

// One addition to a predator's running diet total: the sum is rounded to
// the decimals its display shows and held in single precision, so a
// column of 0.3333s never reaches 1. Leaves *overflow set once the total
// has left the single range.
float AddToDietTotal(float total, double cell, bool* overflow)
{
    const double sum = static_cast<double>(total) + cell;
    if (!std::isfinite(sum)) {
        *overflow = true;
        return ToSingle(sum);
    }
    const float rounded = DisplayedValue(sum);
    if (std::isinf(rounded))
        *overflow = true;
    return rounded;
}

}  // namespace

std::array<float, kMaxOrgs> DietTotals(const WebBoxTexts& boxes, int n, std::array<bool, kMaxOrgs>* overflow)
{
    // Every column is summed over the web's rows, hidden columns too: they
    // travel with the web although their cells were never tested.
    std::array<float, kMaxOrgs> totals{};
    std::array<bool, kMaxOrgs> over{};
    const int rows = ClampOrgCount(n);
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < kMaxOrgs; ++k) {
            const size_t u = static_cast<size_t>(k);
            bool o = over[u];
            totals[u] = AddToDietTotal(totals[u], LeadingNumber(boxes.diet(i, k)), &o);
            over[u] = o;
        }
    }
    if (overflow)
        *overflow = over;
    return totals;
}

CheckResult CheckFields(const WebBoxTexts& boxes, SimulationState& s)
{
    const MessageTable& m = s.Msg;
    CheckResult r;
    const uint8_t n = CountFromText(boxes.OrgCount);
    r.count = n;
    s.Edit.InputError = kFalse;
    s.Edit.MatrixError = kFalse;

    // The count boxes keep their text within 2 to 9; anything else would
    // validate a web of no organisms, or index past the ninth.
    if (!OrgCountInRange(n)) {
        r.target = CheckTarget::OrgCount;
        SetMessage(r, m.MsgOrgCountRange, m.TitleInvalidEntry);
        return Fail(r, s);
    }

    if (boxes.WebName.empty()) {
        r.target = CheckTarget::WebName;
        r.test = T::Empty;
        SetMessage(r, m.MsgIncomplete, m.TitleIncomplete);
        return Fail(r, s);
    }

    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            const auto failed = FirstFailure(boxes.diet(i, k), {T::Empty, T::Numeric, T::Magnitude, T::Negative});
            if (failed) {
                r.target = CheckTarget::DietCell;
                r.row = i;
                r.column = k + 1;
                r.tab = 0;
                SetTestMessage(r, *failed, m);
                return Fail(r, s);
            }
        }
    }

    std::array<bool, kMaxOrgs> overflow{};
    r.dietSum = DietTotals(boxes, n, &overflow);
    r.dietSummed = true;
    for (int k = 0; k < kMaxOrgs; ++k) {
        const float total = r.dietSum[static_cast<size_t>(k)];
        if (!overflow[static_cast<size_t>(k)] && (total == 1.0f || total == 0.0f))
            continue;
        r.target = CheckTarget::DietColumn;
        r.column = k + 1;
        r.tab = 0;
        r.clearText = true;
        r.messageFirst = true;  // emptied, tab 0, message, then the focus
        SetMessage(r, m.MsgDietSum, m.TitleInvalidEntry);
        return Fail(r, s);
    }

    for (int i = 0; i < n; ++i) {
        r.tab = i + 1;
        r.org = i;
        const std::string& name = boxes.at(OrgField::Name, i);
        if (name.empty()) {
            r.target = CheckTarget::OrgName;
            r.test = T::Empty;
            SetMessage(r, m.MsgIncomplete, m.TitleIncomplete);
            return Fail(r, s);
        }
        if (Utf8Length(name) > kMaxOrgNameLength) {
            r.target = CheckTarget::OrgName;
            r.nameTooLong = true;
            r.clearText = true;
            SetMessage(r, m.MsgNameLong, m.TitleNameLong);
            return Fail(r, s);
        }
        for (int b = 1; b < kOrgFieldCount; ++b) {
            const auto f = static_cast<OrgField>(b);
            if (const auto failed = FirstFailure(boxes.at(f, i), TestsOf(f))) {
                r.target = CheckTarget::OrgField;
                r.field = f;
                SetTestMessage(r, *failed, m);
                return Fail(r, s);
            }
            if (f == OrgField::RespSedW) {
                // Not rounded: the two fractions must add up to exactly 1.
                const double total = LeadingNumber(boxes.at(OrgField::RespWSed, i)) +
                                     LeadingNumber(boxes.at(OrgField::RespSedW, i));
                if (total != 1.0) {
                    r.target = CheckTarget::Respiration;
                    r.clearText = true;
                    SetMessage(r, m.MsgDietSum, m.TitleInvalidEntry);
                    return Fail(r, s);
                }
            }
        }
    }
    r.org = -1;
    r.tab = n;
    return r;
}

CheckResult CheckFields(const WebBoxTexts& boxes) { return CheckFields(boxes, TheState()); }

}  // namespace trophnet
