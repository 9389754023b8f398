// The mass balance check: the balance matrix times the fugacities is their
// true product, even where the food terms of a row cancel the organism's own
// term almost entirely, it meets the exposure vector as closely as the
// stored fugacities allow, and computing it so leaves every other result of
// the model exactly as it was.
//
// The stored results hold one line per number: the case, the record,
// member and slot, the value and its bits, e.g.
//     reference web: Org.ZOrg[1] = 9785.45703 (4618e5d4)
// Set TROPHNET_UPDATE_GOLDEN=1 to rewrite them after a deliberate change
// of the model (the run ends as skipped); the diff then names each number
// that moved.
#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/Calculations.h"
#include "tests/common/ExampleStates.h"
#include "tests/common/Golden.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/ResultFields.h"

using namespace trophnet;

namespace {

const char* const kGolden = TROPHNET_SOURCE_DIR "/tests/data/golden/model_results.txt";

// The full nine-organism web (prey j is (j + 1)/45 of every diet) for a
// chemical of the given log Kow.
std::function<void(SimulationState&)> FullWeb(float logKow)
{
    return [logKow](SimulationState& s) {
        nineweb::FillNineOrganismWeb(s);
        s.Chem.LogKow = logKow;
    };
}

struct ModelCase {
    const char* name;
    std::function<void(SimulationState&)> fill;
};

const std::vector<ModelCase>& Cases()
{
    static const std::vector<ModelCase> cases = {
        {"worked example", examples::FillWorkedExample},
        {"reference web", reference::FillReferenceCase},
        {"full web log Kow -1.25", FullWeb(-1.25f)},
        {"full web log Kow 2", FullWeb(2)},
        {"full web log Kow 4.5", FullWeb(4.5f)},
        {"full web log Kow 6.9", FullWeb(6.9f)},
        {"full web log Kow 8", FullWeb(8)},
    };
    return cases;
}

// A number as it reads and as it is stored: "3.28089312e+09 (4f439000)".
// Nine digits tell every float from its neighbours; the bits are what the
// comparison holds to.
QString ValueAndBits(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return QStringLiteral("%1 (%2)").arg(double(v), 0, 'g', 9).arg(u, 8, 16, QLatin1Char('0'));
}

// Every stored result of a run but the check vector, one line per number,
// by its member's name and slot; a matrix cell by its prey and predator.
QStringList ResultLines(const ModelCase& c)
{
    SimulationState s;
    c.fill(s);
    QStringList lines;
    if (const ModelStatus st = RunModel(s); !st.Ok) {
        lines << QStringLiteral("%1: fault %2").arg(QLatin1String(c.name), QLatin1String(st.Quantity));
        return lines;
    }
    const QString name = QLatin1String(c.name);
    resultfields::ForEachResult(s, [&](const char* record, const char* member, int slot, float v) {
        if (std::strcmp(member, "FugXMatrix") == 0)
            return;
        QString field = QStringLiteral("%1.%2").arg(QLatin1String(record), QLatin1String(member));
        if (std::strcmp(record, "Species") == 0)
            field += QStringLiteral("[prey %1, predator %2]").arg(slot % kMaxOrgs).arg(slot / kMaxOrgs);
        else if (slot >= 0)
            field += QStringLiteral("[%1]").arg(slot);
        lines << QStringLiteral("%1: %2 = %3").arg(name, field, ValueAndBits(v));
    });
    return lines;
}

}  // namespace

class tst_CalcCheck : public QObject {
    Q_OBJECT
private slots:
    void checkShowsTheTrueProduct_data();
    void checkShowsTheTrueProduct();
    void everyOtherResultAsStored();
};

void tst_CalcCheck::checkShowsTheTrueProduct_data()
{
    QTest::addColumn<int>("index");
    for (size_t k = 0; k < Cases().size(); ++k)
        QTest::newRow(Cases()[k].name) << int(k);
}

// Each check value is the balance matrix times the stored fugacities as an
// exact sum would give it, within the one rounding to float; on the full
// web at log Kow -1.25 the float sum of old was 10 % below it for the top
// predator. The check then meets the exposure as closely as fugacities
// stored as floats allow: to a few roundings of the row's terms, which for
// a row whose terms cancel (the top predator's terms there are 3.5E+6
// times its exposure) is far more than the exposure itself.
void tst_CalcCheck::checkShowsTheTrueProduct()
{
    QFETCH(int, index);
    SimulationState s;
    Cases()[size_t(index)].fill(s);
    const ModelStatus st = RunModel(s);
    QVERIFY2(st.Ok, st.Quantity);
    const OrganismResults& o = s.Org;
    for (int i = 0; i < s.Web.OrgCount; ++i) {
        long double exact = 0, terms = 0;
        for (int j = 0; j < s.Web.OrgCount; ++j) {
            const long double term = static_cast<long double>(s.Species.WebMatrix[Cell(j, i)]) * o.FugOrg[j];
            exact += term;
            terms += std::fabs(term);
        }
        const double check = o.FugXMatrix[i];
        const double exposure = o.ExposureVector[i];
        const QString row = QStringLiteral("organism %1: check %2, true product %3, exposure %4")
                                .arg(i)
                                .arg(check, 0, 'g', 9)
                                .arg(double(exact), 0, 'g', 9)
                                .arg(exposure, 0, 'g', 9);
        QVERIFY2(std::fabs(check - double(exact)) <= FLT_EPSILON * std::fabs(double(exact)), qPrintable(row));
        QVERIFY2(std::fabs(check - exposure) <= 2 * FLT_EPSILON * double(terms), qPrintable(row));
        // Where the terms do not cancel, that is a tight agreement.
        if (terms <= 10 * exposure)
            QVERIFY2(std::fabs(check - exposure) <= 1E-6 * exposure, qPrintable(row));
    }
}

void tst_CalcCheck::everyOtherResultAsStored()
{
    QStringList lines;
    for (const ModelCase& c : Cases())
        lines << ResultLines(c);
    const QByteArray got = lines.join(QLatin1Char('\n')).toLatin1() + '\n';
    TROPHNET_REWRITE_GOLDEN_IF_ASKED(QString::fromLatin1(kGolden), got);
    QFile in(QString::fromLatin1(kGolden));
    QVERIFY2(in.open(QIODevice::ReadOnly), kGolden);
    const QList<QByteArray> want = in.readAll().split('\n');
    const QList<QByteArray> have = got.split('\n');
    for (qsizetype k = 0; k < std::min(have.size(), want.size()); ++k)
        QCOMPARE(have[k], want[k]);
    QCOMPARE(have.size(), want.size());
}

QTEST_GUILESS_MAIN(tst_CalcCheck)
#include "tst_calc_check.moc"
