// The reference case of the end-to-end test, without any window: PCB-153 in
// "Lake Merrowin" with the default seven-organism food web, water 1 ng/L and
// sediment 100 ng/g, filled straight into the state and computed.
//
// The expected numbers were obtained with tools/reference_model.py, a second
// implementation of the model equations written separately from the C++
// model and carried entirely in double precision. The program stores every
// intermediate as a float, so the two agree to about six significant digits
// (the script's --float32 mode drifts less than 4e-7 from its double
// results on this case); 1e-5 relative leaves room for that and nothing more.
// tests/gui/tst_endtoend.cpp checks the same numbers after walking the five
// steps through the windows on the shipped data.
#include <QtTest>

#include <cmath>
#include <iterator>

#include "core/Calculations.h"

using namespace trophnet;

namespace {

constexpr double kRelTol = 1e-5;

struct Organism {
    const char* Name;
    float Vol, Lip, Half, Digest, Grow, Feed, RespWSed, RespSedW;
};

constexpr Organism kWeb[] = {
    {"Phytoplankton", 1E-06f, 0.005f, 1E+11f, 3, 0.1f, 0, 1, 0},
    {"Zooplankton", 0.001f, 0.02f, 1E+11f, 3, 0.05f, 50, 1, 0},
    {"Mysids", 0.02f, 0.04f, 1E+11f, 3, 0.02f, 20, 1, 0},
    {"Amphipods", 0.01f, 0.03f, 1E+11f, 3, 0.01f, 10, 0.5f, 0.5f},
    {"Forage fish", 20, 0.05f, 1E+11f, 3.5f, 0.003f, 4, 1, 0},
    {"Benthic fish", 10, 0.06f, 1E+11f, 3.5f, 0.003f, 3, 0.8f, 0.2f},
    {"Piscivore", 3000, 0.16f, 1E+11f, 4, 0.0005f, 1.5f, 1, 0},
};

struct Diet {
    int Prey, Predator;
    float Fraction;
};

constexpr Diet kDiets[] = {
    {0, 1, 1},    {0, 2, 0.2f}, {1, 2, 0.8f}, {0, 3, 0.7f}, {1, 3, 0.3f}, {1, 4, 0.5f},
    {2, 4, 0.4f}, {3, 4, 0.1f}, {2, 5, 0.3f}, {3, 5, 0.7f}, {4, 6, 0.7f}, {5, 6, 0.3f},
};

void FillReferenceCase(SimulationState& s)
{
    s.Chem.ChemName = "PCB-153";
    s.Chem.MolMass = 360.9f;
    s.Chem.HenLaw = 17;
    s.Chem.LogKow = 6.92f;
    s.Env.EnvName = DefaultName;
    s.Env.SusMatCon = 2;
    s.Env.VolFracSol = 0.2f;
    s.Env.OrgCarbSus = 0.2f;
    s.Env.OrgCarbSed = 0.04f;
    s.Env.DenPar = 1500;
    s.Env.DenSed = 2400;
    s.Conc.WaterConc = 1;
    s.Conc.SedConc = 100;

    WebInput& w = s.Web;
    w.WebName = DefaultName;
    w.OrgCount = 7;
    for (int i = 0; i < 7; ++i) {
        const Organism& o = kWeb[i];
        w.OrgName[i] = o.Name;
        w.OrgVol[i] = o.Vol;
        w.LipFrac[i] = o.Lip;
        w.MetHalf[i] = o.Half;
        w.DigestFac[i] = o.Digest;
        w.GrowRt[i] = o.Grow;
        w.FeedRt[i] = o.Feed;
        w.RespWSed[i] = o.RespWSed;
        w.RespSedW[i] = o.RespSedW;
        w.GutW[i] = 5.3E-08f;
        w.GutOrg[i] = 2;
    }
    for (const Diet& d : kDiets)
        w.DietMatrix[Cell(d.Prey, d.Predator)] = d.Fraction;
}

}  // namespace

class tst_ReferenceCase : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ResetState();
        FillReferenceCase(TheState());
    }

    void matchesIndependentCalculation_data();
    void matchesIndependentCalculation();
    void balancesTheSystemItSolved();
};

namespace {

struct Expected {
    const char* Row;
    float (*Get)(const SimulationState&);
    double Value;
};

// Reference values of tools/reference_model.py (double precision).
const Expected kExpected[] = {
    {"FugWater", [](const SimulationState& s) { return s.Abiotic.FugWater; }, 1.99249758e-08},
    {"FugSed", [](const SimulationState& s) { return s.Abiotic.FugSed; }, 3.45317184e-08},
    {"ZOrg Phytoplankton", [](const SimulationState& s) { return s.Org.ZOrg[0]; }, 2446.36403},
    {"ZOrg Piscivore", [](const SimulationState& s) { return s.Org.ZOrg[6]; }, 78283.649},
    {"FugOrg Phytoplankton", [](const SimulationState& s) { return s.Org.FugOrg[0]; },
     1.96919786e-08},
    {"FugOrg Amphipods", [](const SimulationState& s) { return s.Org.FugOrg[3]; }, 2.42900065e-08},
    {"FugOrg Forage fish", [](const SimulationState& s) { return s.Org.FugOrg[4]; },
     3.11330739e-08},
    {"FugOrg Piscivore", [](const SimulationState& s) { return s.Org.FugOrg[6]; }, 6.01124971e-08},
    {"BAF Zooplankton", [](const SimulationState& s) { return s.Org.BAF[1]; }, 152690.308},
    {"BAF Benthic fish", [](const SimulationState& s) { return s.Org.BAF[5]; }, 743188.684},
    {"BAF Piscivore", [](const SimulationState& s) { return s.Org.BAF[6]; }, 4015012.93},
    {"ConcOrgG Mysids", [](const SimulationState& s) { return s.Org.ConcOrgG[2]; }, 0.142094307},
    {"ConcOrgG Piscivore", [](const SimulationState& s) { return s.Org.ConcOrgG[6]; }, 1.69833247},
    {"FluxFoodNetMol Forage fish", [](const SimulationState& s) { return s.Org.FluxFoodNetMol[4]; },
     3.8596503e-12},
    {"FluxFoodNetMol Piscivore", [](const SimulationState& s) { return s.Org.FluxFoodNetMol[6]; },
     6.10286412e-10},
    {"FluxSpecMol Forage fish to Piscivore",
     [](const SimulationState& s) { return s.Species.FluxSpecMol[Cell(4, 6)]; }, 4.09547248e-10},
    {"HalfTimeD Piscivore", [](const SimulationState& s) { return s.Org.HalfTimeD[6]; },
     658.952259},
};

}  // namespace

void tst_ReferenceCase::matchesIndependentCalculation_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kExpected)); ++i)
        QTest::newRow(kExpected[i].Row) << i;
}

void tst_ReferenceCase::matchesIndependentCalculation()
{
    QFETCH(int, row);
    const Expected& e = kExpected[row];
    const ModelStatus status = RunModel();
    QVERIFY2(status.Ok, status.Quantity);
    const double got = e.Get(TheState());
    const double rel = std::fabs(got - e.Value) / std::fabs(e.Value);
    QVERIFY2(rel <= kRelTol, qPrintable(QStringLiteral("got %1, expected %2 (relative %3)")
                                            .arg(got, 0, 'g', 9)
                                            .arg(e.Value, 0, 'g', 9)
                                            .arg(rel, 0, 'g', 2)));
}

// A second path that must agree: the check vector of the solution equals
// the exposure vector, and the species fluxes into each predator add up to
// its net food flux.
void tst_ReferenceCase::balancesTheSystemItSolved()
{
    const ModelStatus status = RunModel();
    QVERIFY2(status.Ok, status.Quantity);
    const SimulationState& s = TheState();
    for (int i = 0; i < 7; ++i) {
        const double exposure = s.Org.ExposureVector[i];
        QVERIFY2(std::fabs(s.Org.FugXMatrix[i] - exposure) <= 1e-5 * std::fabs(exposure),
                 kWeb[i].Name);
        const double food = s.Org.FluxFoodNetMol[i];
        QVERIFY2(std::fabs(s.Org.FluxSpecTotMol[i] - food) <= 1e-5 * std::fabs(food), kWeb[i].Name);
    }
}

QTEST_GUILESS_MAIN(tst_ReferenceCase)
#include "tst_referencecase.moc"
