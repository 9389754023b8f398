// The model on a full nine-organism web (every organism eats every other and
// itself): the solution balances the system it solved, the species fluxes
// add up to the food flux, a smaller web later leaves the unused slots
// alone, and a computation allocates nothing.
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/Calculations.h"
#include "tests/common/NineOrganismWeb.h"
#include "tests/common/ResultFields.h"

using namespace trophnet;
using nineweb::FillNineOrganismWeb;
using nineweb::g_allocations;
using nineweb::g_counting;

namespace {

// Agreement within one float rounding per summed prey term, relative to
// the larger magnitude.
bool WithinRounding(float a, float b, float ulps)
{
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= ulps * FLT_EPSILON * scale;
}

// A balance row sums terms much larger than its result when the food terms
// cancel the organism's own; rounding is then judged against the terms.
bool RowWithinRounding(const SimulationState& s, int i, float ulps)
{
    double terms = 0;
    for (int j = 0; j < s.Web.OrgCount; ++j)
        terms += std::fabs(double(s.Species.WebMatrix[Cell(j, i)]) * s.Org.FugOrg[j]);
    return std::fabs(double(s.Org.FugXMatrix[i]) - s.Org.ExposureVector[i]) <= ulps * FLT_EPSILON * terms;
}

}  // namespace

class tst_CalcWeb : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetState(); }

    void checkVectorEqualsExposure();
    void speciesFluxesAddUpToFoodFlux();
    void everyResultSlotIsWritten();
    void smallerWebLeavesUnusedSlots();
    void computationAllocatesNothing();
};

void tst_CalcWeb::checkVectorEqualsExposure()
{
    FillNineOrganismWeb(TheState());
    const ModelStatus st = RunModel();
    QVERIFY2(st.Ok, st.Quantity);
    const OrganismResults& o = TheState().Org;
    for (int i = 0; i < 9; ++i) {
        QVERIFY(o.FugOrg[i] > 0);
        QVERIFY2(RowWithinRounding(TheState(), i, kMaxOrgs),
                 qPrintable(QString("organism %1: %2 vs %3").arg(i).arg(o.FugXMatrix[i], 0, 'g', 9)
                                .arg(o.ExposureVector[i], 0, 'g', 9)));
    }
}

void tst_CalcWeb::speciesFluxesAddUpToFoodFlux()
{
    FillNineOrganismWeb(TheState());
    QVERIFY(RunModel().Ok);
    const OrganismResults& o = TheState().Org;
    for (int i = 0; i < 9; ++i) {
        QVERIFY(o.FluxFoodNetMol[i] > 0);
        QVERIFY2(WithinRounding(o.FluxSpecTotMol[i], o.FluxFoodNetMol[i], kMaxOrgs),
                 qPrintable(QString("organism %1: %2 vs %3").arg(i).arg(o.FluxSpecTotMol[i], 0, 'g', 9)
                                .arg(o.FluxFoodNetMol[i], 0, 'g', 9)));
    }
}

// Results start as NaN: after a nine-organism run every slot and cell holds
// a number, so no result field is left out of the computation.
void tst_CalcWeb::everyResultSlotIsWritten()
{
    SimulationState s;
    FillNineOrganismWeb(s);
    resultfields::ForEachResult(s, [](const char*, const char*, int, float& f) { f = std::nanf(""); });
    QVERIFY(RunModel(s).Ok);
    QStringList unwritten;
    resultfields::ForEachResult(s, [&unwritten](const char* record, const char* member, int slot, float f) {
        if (!std::isfinite(f))
            unwritten << QString("%1.%2 slot %3").arg(record, member).arg(slot);
    });
    QVERIFY2(unwritten.isEmpty(), qPrintable(unwritten.join(", ")));
}

void tst_CalcWeb::smallerWebLeavesUnusedSlots()
{
    SimulationState s;
    FillNineOrganismWeb(s);
    QVERIFY(RunModel(s).Ok);
    const SimulationState nine = s;

    // Three organisms of a different web: every first-three slot changes.
    s.Web.OrgCount = 3;
    for (int i = 0; i < 3; ++i) {
        s.Web.OrgVol[i] *= 3;
        for (int j = 0; j < 3; ++j)
            s.Web.DietMatrix[Cell(j, i)] = i == 0 ? 0.0f : 1.0f / 3;
    }
    s.Web.DietMatrix[Cell(0, 0)] = 1;
    QVERIFY(RunModel(s).Ok);

    for (const auto& field : resultfields::kOrganism) {
        const OrgArray& after = s.Org.*field.member;
        const OrgArray& before = nine.Org.*field.member;
        for (int k = 3; k < 9; ++k)
            QVERIFY2(std::memcmp(&after[k], &before[k], sizeof(float)) == 0,
                     qPrintable(QString("%1 slot %2").arg(field.name).arg(k)));
    }
    QVERIFY(s.Org.FugOrg[0] != nine.Org.FugOrg[0]);

    for (const auto& field : resultfields::kSpecies) {
        const OrgMatrix& after = s.Species.*field.member;
        const OrgMatrix& before = nine.Species.*field.member;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                if (i < 3 && j < 3)
                    continue;
                QVERIFY2(std::memcmp(&after[Cell(j, i)], &before[Cell(j, i)], sizeof(float)) == 0,
                         qPrintable(QString("%1 prey %2 predator %3").arg(field.name).arg(j).arg(i)));
            }
        }
    }
    QVERIFY(s.Species.WebMatrix[Cell(1, 1)] != nine.Species.WebMatrix[Cell(1, 1)]);
}

void tst_CalcWeb::computationAllocatesNothing()
{
    SimulationState s;
    FillNineOrganismWeb(s);
    QVERIFY(RunModel(s).Ok);  // warm-up outside the count
    g_allocations = 0;
    g_counting = true;
    bool ok = true;
    for (int n = 0; n < 100; ++n)
        ok = RunModel(s).Ok && ok;
    const long during = g_allocations.load();
    // The count itself works: one allocation while counting is seen.
    int* volatile probe = new int(7);
    g_counting = false;
    delete probe;
    QVERIFY(ok);
    QCOMPARE(during, 0L);
    QCOMPARE(g_allocations.load(), 1L);
}

QTEST_GUILESS_MAIN(tst_CalcWeb)
#include "tst_calc_web.moc"
