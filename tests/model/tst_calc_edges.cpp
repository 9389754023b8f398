// Edge cases of the model that catch real faults: a negligible
// biotransformation, an organism that eats nothing, one that eats its own
// kind, ties in the pivot search, and the inputs that leave the model
// without a defined result (reported, never computed from stale values):
// among them a web whose feeding cycles allow no steady state and
// concentrations so small that the fugacities fall below the normal float
// range.
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/Calculations.h"
#include "core/ModelFaultText.h"
#include "tests/common/ExampleStates.h"
#include "tests/common/FeedingCycleWeb.h"

using namespace trophnet;

namespace {

// The two-organism lake of the worked example: organism 1 eats nothing,
// organism 2 eats only organism 1.
SimulationState TwoOrganismLake()
{
    SimulationState s;
    InitMessages(s.Msg);
    examples::FillWorkedExample(s);
    s.Web.OrgName[0] = "Plankton";
    s.Web.OrgName[1] = "Perch";
    return s;
}

// Organism 2 lives on its own kind with nothing to lose it by: a very
// hydrophobic chemical, a gut that passes everything (digestion factor 1)
// and no growth or biotransformation. Its whole removal is the egestion of
// what it eats, so its balance row is zero: accepted inputs, singular system.
void MakeSelfFeedingSink(SimulationState& s)
{
    s.Chem.LogKow = 12;
    WebInput& w = s.Web;
    w.DietMatrix[Cell(0, 1)] = 0;
    w.DietMatrix[Cell(1, 1)] = 1;
    w.LipFrac[1] = 1;
    w.MetHalf[1] = 1E+11f;
    w.GrowRt[1] = 0;
    w.FeedRt[1] = 100;
    w.DigestFac[1] = 1;
    w.GutW[1] = 1E-14f;
    w.GutOrg[1] = 1;
}

// Organism 1 becomes such a sink and nobody eats it; organism 2 eats
// nothing. The first column of the system then has no pivot while the last
// one does: the back substitution would divide by the missing pivot.
void MakeUneatenFirstOrganismASink(SimulationState& s)
{
    s.Chem.LogKow = 12;
    WebInput& w = s.Web;
    w.DietMatrix[Cell(0, 1)] = 0;
    w.DietMatrix[Cell(0, 0)] = 1;
    w.LipFrac[0] = 1;
    w.MetHalf[0] = 1E+11f;
    w.GrowRt[0] = 0;
    w.FeedRt[0] = 100;
    w.DigestFac[0] = 1;
    w.GutW[0] = 1E-14f;
    w.GutOrg[0] = 1;
}

QString SevenDigits(double v) { return QString::asprintf("%.6e", v); }

// Both measured concentrations at once.
std::function<void(SimulationState&)> Concentrations(float water, float sediment)
{
    return [water, sediment](SimulationState& s) {
        s.Conc.WaterConc = water;
        s.Conc.SedConc = sediment;
    };
}

// The balance system as built (WebMatrix, ExposureVector) solved in double
// by plain Gaussian elimination with partial pivoting: a second solve that
// no float rounding takes part in.
std::vector<double> SolveInDouble(const SimulationState& s)
{
    const int n = s.Web.OrgCount;
    std::vector<std::vector<double>> a(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n) + 1));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            a[r][c] = s.Species.WebMatrix[Cell(c, r)];
        a[r][n] = s.Org.ExposureVector[r];
    }
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int m = k + 1; m < n; ++m)
            if (std::fabs(a[m][k]) > std::fabs(a[p][k]))
                p = m;
        std::swap(a[k], a[p]);
        for (int m = k + 1; m < n; ++m) {
            const double f = a[m][k] / a[k][k];
            for (int c = k; c <= n; ++c)
                a[m][c] -= f * a[k][c];
        }
    }
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
        double sum = a[i][n];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * x[j];
        x[i] = sum / a[i][i];
    }
    return x;
}

using Edit = std::function<void(SimulationState&)>;
using HintOf = std::function<const std::string&(const MessageTable&)>;

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(HintOf)

class tst_CalcEdges : public QObject {
    Q_OBJECT
private slots:
    void negligibleBiotransformationKeepsTinyRate();
    void organismThatEatsNothing_data();
    void organismThatEatsNothing();
    void predatorEatingItsOwnKind();
    void pivotSearch_data();
    void pivotSearch();
    void inputsWithoutResult_data();
    void inputsWithoutResult();
    void faultKeepsPreviousFugacities();
    void webWithoutSteadyState_data();
    void webWithoutSteadyState();
    void fugacitiesInTheNormalRangeCompute_data();
    void fugacitiesInTheNormalRangeCompute();
    void eliminationFaultNamesTheEquationsOrganism_data();
    void eliminationFaultNamesTheEquationsOrganism();
    void overflowingMatrixIsNotCalledSingular();
    void oversizedCountIsRefused();
    void everyReportableQuantityHasWords();
};

void tst_CalcEdges::negligibleBiotransformationKeepsTinyRate()
{
    SimulationState s = TwoOrganismLake();
    QVERIFY(RunModel(s).Ok);
    QVERIFY(s.Org.RateBioH[0] > 0);
    QCOMPARE(SevenDigits(s.Org.RateBioH[0]), SevenDigits(2.8875E-13));
    QVERIFY(s.Org.DBio[0] > 0);
}

void tst_CalcEdges::organismThatEatsNothing_data()
{
    QTest::addColumn<float>("value");
    SimulationState s = TwoOrganismLake();
    if (!RunModel(s).Ok)
        qFatal("lake faulted");
    const OrganismResults& o = s.Org;
    const struct {
        const char* name;
        float value;
    } rows[] = {
        {"FoodLipidFraction", o.FoodLipidFraction[0]}, {"ZFood", o.ZFood[0]},
        {"DFoodGross", o.DFoodGross[0]},               {"DFoodNet", o.DFoodNet[0]},
        {"DEgest", o.DEgest[0]},                       {"RateEgestH", o.RateEgestH[0]},
        {"FugFood", o.FugFood[0]},                     {"ConcFoodMol", o.ConcFoodMol[0]},
        {"ConcFoodG", o.ConcFoodG[0]},                 {"ConcFoodLipMol", o.ConcFoodLipMol[0]},
        {"ConcFoodLipG", o.ConcFoodLipG[0]},           {"FugRatioOrgFood", o.FugRatioOrgFood[0]},
        {"FugRatioFoodWater", o.FugRatioFoodWater[0]}, {"RateFoodGrossH", o.RateFoodGrossH[0]},
        {"RateFoodNetH", o.RateFoodNetH[0]},           {"FluxFoodGrossMol", o.FluxFoodGrossMol[0]},
        {"FluxFoodNetMol", o.FluxFoodNetMol[0]},       {"FluxFoodNetUg", o.FluxFoodNetUg[0]},
        {"FluxSpecTotMol", o.FluxSpecTotMol[0]},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.value;
}

void tst_CalcEdges::organismThatEatsNothing()
{
    QFETCH(float, value);
    QCOMPARE(value, 0.0f);
}

void tst_CalcEdges::predatorEatingItsOwnKind()
{
    SimulationState s = TwoOrganismLake();
    s.Web.DietMatrix[Cell(0, 1)] = 0.6f;
    s.Web.DietMatrix[Cell(1, 1)] = 0.4f;
    QVERIFY(RunModel(s).Ok);
    QVERIFY(s.Species.DSpec[Cell(1, 1)] > 0);
    QVERIFY(s.Species.WebMatrix[Cell(1, 1)] < 1);
    QVERIFY(s.Species.WebMatrix[Cell(1, 1)] > 0);
    // The solution still balances the system it solved.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(s.Org.FugXMatrix[i], s.Org.ExposureVector[i]);
}

// A 3 x 3 system given by rows; the first column decides the pivot row.
void tst_CalcEdges::pivotSearch_data()
{
    QTest::addColumn<QList<float>>("rows");
    QTest::addColumn<int>("firstPivotRow");
    QTest::newRow("equal magnitudes keep the upper row")
        << QList<float>{0.5f, 1, 2, -0.5f, 3, 1, 0.25f, 1, 4} << 0;
    QTest::newRow("equal magnitudes below the diagonal keep the upper of them")
        << QList<float>{0.25f, 1, 2, -0.5f, 3, 1, 0.5f, 1, 4} << 1;
    QTest::newRow("a strictly larger lower candidate is exchanged")
        << QList<float>{0.5f, 1, 2, 0.25f, 3, 1, -0.75f, 1, 4} << 2;
}

void tst_CalcEdges::pivotSearch()
{
    QFETCH(QList<float>, rows);
    QFETCH(int, firstPivotRow);
    SimulationState s;
    s.Web.OrgCount = 3;
    SolverWork w;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            w.MatrixWork[Cell(c, r)] = rows[3 * r + c];
        w.ExposureWork[r] = float(r + 1);
    }
    QVERIFY(SolveFugacities(s, w).Ok);
    // The reduced first row is the chosen pivot row, its exposure with it.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(w.MatrixWork[Cell(c, 0)], rows[3 * firstPivotRow + c]);
    QCOMPARE(w.ExposureWork[0], float(firstPivotRow + 1));
}

void tst_CalcEdges::inputsWithoutResult_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("organism");
    QTest::addColumn<HintOf>("hint");
    QTest::addColumn<QString>("named");

    QTest::newRow("water concentration 0")
        << Edit([](SimulationState& s) { s.Conc.WaterConc = 0; }) << "FugRatioSedWater" << -1
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultWaterConc; })
        << "The sediment-to-water fugacity ratio has";
    QTest::newRow("sediment concentration 0")
        << Edit([](SimulationState& s) { s.Conc.SedConc = 0; }) << "FugRatioOrgSed" << 0
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultSedConc; })
        << "The organism-to-sediment fugacity ratio of organism 1 (Plankton) has";
    QTest::newRow("organic carbon of sediment solids 0")
        << Edit([](SimulationState& s) { s.Env.OrgCarbSed = 0; }) << "FugSed" << -1
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultOrgCarbSed; })
        << "The fugacity of the sediment, in Pa, has";
    QTest::newRow("singular system")
        << Edit(MakeSelfFeedingSink) << "WebMatrix" << 1
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultWebParams; })
        << "The fugacity, in Pa, of organism 2 (Perch): ";
    QTest::newRow("singular system with a sound last pivot")
        << Edit(MakeUneatenFirstOrganismASink) << "WebMatrix" << 0
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultWebParams; })
        << "The fugacity, in Pa, of organism 1 (Plankton): ";
    QTest::newRow("Z value beyond the float range")
        << Edit([](SimulationState& s) { s.Chem.HenLaw = 3E-38f; }) << "ZLipid" << -1
        << HintOf([](const MessageTable& t) -> const std::string& { return t.MsgFaultExtreme; })
        << "The Z value of lipid, in mol/(m³ Pa), has";

    const HintOf steadyState = [](const MessageTable& t) -> const std::string& { return t.MsgFaultSteadyState; };
    const HintOf concentrations = [](const MessageTable& t) -> const std::string& { return t.MsgFaultConcRange; };
    QTest::newRow("food web without a steady state")
        << Edit(cycleweb::FillFeedingCycleWeb) << "FugOrg" << 4 << steadyState
        << "The fugacity, in Pa, of organism 5 (Forage fish) is below zero: ";
    QTest::newRow("concentrations at the smallest accepted value")
        << Edit(Concentrations(3E-38f, 3E-38f)) << "FugWater" << -1 << concentrations
        << "The fugacity of the water, in Pa, is too small for single-precision numbers";
    QTest::newRow("concentrations giving a subnormal water fugacity")
        << Edit(Concentrations(1E-36f, 1E-36f)) << "FugWater" << -1 << concentrations
        << "The fugacity of the water, in Pa, is too small for single-precision numbers";
    QTest::newRow("sediment concentration at the smallest accepted value")
        << Edit(Concentrations(1, 3E-38f)) << "FugSed" << -1 << concentrations
        << "The fugacity of the sediment, in Pa, is too small for single-precision numbers";
    QTest::newRow("organism fugacity below the normal range")
        << Edit(Concentrations(1E-30f, 1E-29f)) << "FugOrg" << 1 << concentrations
        << "The fugacity, in Pa, of organism 2 (Perch) is too small for single-precision numbers";
    QTest::newRow("water concentration far above the sediment's")
        << Edit(Concentrations(3E+38f, 1)) << "FugRatioOrgSed" << 0 << concentrations
        << "The organism-to-sediment fugacity ratio of organism 1 (Plankton) has";
    QTest::newRow("sediment concentration far above the water's")
        << Edit(Concentrations(1, 3E+38f)) << "BAF" << 1 << concentrations
        << "The bioaccumulation factor of organism 2 (Perch) has";
}

void tst_CalcEdges::inputsWithoutResult()
{
    QFETCH(Edit, edit);
    QFETCH(QString, quantity);
    QFETCH(int, organism);
    QFETCH(HintOf, hint);
    QFETCH(QString, named);

    SimulationState s = TwoOrganismLake();
    edit(s);
    const ModelStatus st = RunModel(s);
    QVERIFY(!st.Ok);
    QCOMPARE(QString(st.Quantity), quantity);
    QCOMPARE(st.Organism, organism);

    const std::string prompt = ModelFaultPrompt(st, s);
    QVERIFY2(prompt.rfind(s.Msg.MsgModelFault, 0) == 0, prompt.c_str());
    QVERIFY2(prompt.find(named.toStdString()) != std::string::npos, prompt.c_str());
    QVERIFY2(prompt.find(quantity.toStdString()) == std::string::npos, prompt.c_str());
    const std::string& expectedHint = hint(s.Msg);
    QVERIFY2(prompt.size() >= expectedHint.size() &&
                 prompt.compare(prompt.size() - expectedHint.size(), expectedHint.size(), expectedHint) == 0,
             prompt.c_str());
}

// A singular system after a good computation: the fugacities of the good
// computation are neither overwritten nor used for this one's results.
void tst_CalcEdges::faultKeepsPreviousFugacities()
{
    SimulationState s = TwoOrganismLake();
    QVERIFY(RunModel(s).Ok);
    const OrganismResults good = s.Org;
    MakeSelfFeedingSink(s);
    QVERIFY(!RunModel(s).Ok);
    QCOMPARE(s.Species.WebMatrix[Cell(1, 1)], 0.0f);  // built, then found singular
    QCOMPARE(s.Org.FugOrg, good.FugOrg);
    QCOMPARE(s.Org.ConcOrgMol, good.ConcOrgMol);
    QCOMPARE(s.Org.FugXMatrix, good.FugXMatrix);
}

// The feeding cycles' web solves to fugacities below zero for organisms 5
// to 9 whatever the concentrations, and a solve in double gives the same
// signs: no steady state exists, it is not a rounding effect. Nothing
// derived from that solution is computed.
void tst_CalcEdges::webWithoutSteadyState_data()
{
    QTest::addColumn<float>("concentration");
    QTest::newRow("1E-20") << 1E-20f;
    QTest::newRow("1") << 1.0f;
    QTest::newRow("1E+20") << 1E+20f;
}

void tst_CalcEdges::webWithoutSteadyState()
{
    QFETCH(float, concentration);
    SimulationState s;
    InitMessages(s.Msg);
    cycleweb::FillFeedingCycleWeb(s);
    Concentrations(concentration, concentration)(s);
    const ModelStatus st = RunModel(s);
    QVERIFY(!st.Ok);
    QCOMPARE(st.Kind, ModelFault::BelowZero);
    QCOMPARE(QString(st.Quantity), QString("FugOrg"));
    QCOMPARE(st.Organism, 4);

    const std::vector<double> exact = SolveInDouble(s);
    for (int i = 0; i < cycleweb::kOrgCount; ++i) {
        QCOMPARE(s.Org.FugOrg[i] < 0, i >= 4);
        QCOMPARE(exact[size_t(i)] < 0, i >= 4);
        QCOMPARE(s.Org.ConcOrgMol[i], 0.0f);
    }

    QCOMPARE(QString::fromStdString(ModelFaultPrompt(st, s)),
             QString::fromStdString(s.Msg.MsgModelFault + "\r\nThe fugacity, in Pa, of organism 5 (Forage fish)" +
                                    s.Msg.MsgFaultBelowZero + "\r\n" + s.Msg.MsgFaultSteadyState));
}

// Fugacities inside the normal float range are results as before, at
// either end of it.
void tst_CalcEdges::fugacitiesInTheNormalRangeCompute_data()
{
    QTest::addColumn<float>("water");
    QTest::addColumn<float>("sediment");
    QTest::newRow("small") << 1E-28f << 1E-27f;
    QTest::newRow("largest accepted") << 3E+38f << 3E+38f;
}

void tst_CalcEdges::fugacitiesInTheNormalRangeCompute()
{
    QFETCH(float, water);
    QFETCH(float, sediment);
    SimulationState s = TwoOrganismLake();
    Concentrations(water, sediment)(s);
    const ModelStatus st = RunModel(s);
    QVERIFY2(st.Ok, st.Quantity);
    for (float f : {s.Abiotic.FugWater, s.Abiotic.FugSed, s.Org.FugOrg[0], s.Org.FugOrg[1]})
        QVERIFY(f >= FLT_MIN);
}

// A 2 x 2 system given by rows whose first column exchanges the rows; the
// elimination then overflows in the second row, which by now holds the
// equation of organism 1.
void tst_CalcEdges::eliminationFaultNamesTheEquationsOrganism_data()
{
    QTest::addColumn<QList<float>>("rows");
    QTest::addColumn<QList<float>>("exposures");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("matrix element") << QList<float>{0.5f, 3E+38f, -1, 3E+38f} << QList<float>{1, 2}
                                    << "MatrixWork";
    QTest::newRow("exposure") << QList<float>{0.5f, 1, -1, 1} << QList<float>{3E+38f, 3E+38f} << "ExposureWork";
}

void tst_CalcEdges::eliminationFaultNamesTheEquationsOrganism()
{
    QFETCH(QList<float>, rows);
    QFETCH(QList<float>, exposures);
    QFETCH(QString, quantity);
    SimulationState s;
    s.Web.OrgCount = 2;
    SolverWork w;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            w.MatrixWork[Cell(c, r)] = rows[2 * r + c];
        w.ExposureWork[r] = exposures[r];
    }
    const ModelStatus st = SolveFugacities(s, w);
    QVERIFY(!st.Ok);
    QCOMPARE(QString(st.Quantity), quantity);
    QCOMPARE(st.Organism, 0);
}

// A balance coefficient beyond the float range is a value without a result,
// not a system without a unique solution.
void tst_CalcEdges::overflowingMatrixIsNotCalledSingular()
{
    SimulationState s = TwoOrganismLake();
    s.Org.DRemovalTot = {1, 0.5f};
    s.Species.DSpec[Cell(0, 1)] = 3E+38f;
    SolverWork w;
    const ModelStatus st = BuildWebMatrix(s, w);
    QVERIFY(!st.Ok);
    QCOMPARE(QString(st.Quantity), QString("WebMatrix"));
    QCOMPARE(st.Organism, 1);
    const std::string prompt = ModelFaultPrompt(st, s);
    QVERIFY2(prompt.find(s.Msg.MsgFaultNoValue) != std::string::npos, prompt.c_str());
    QVERIFY2(prompt.find(s.Msg.MsgFaultNoPivot) == std::string::npos, prompt.c_str());
}

void tst_CalcEdges::oversizedCountIsRefused()
{
    SimulationState s = TwoOrganismLake();
    s.Web.OrgCount = 10;
    const SimulationState before = s;
    const ModelStatus st = RunModel(s);
    QVERIFY(!st.Ok);
    QCOMPARE(QString(st.Quantity), QString("OrgCount"));
    QVERIFY(std::memcmp(&s.Org, &before.Org, sizeof s.Org) == 0);
    QVERIFY(ModelFaultPrompt(st, s).find(s.Msg.MsgOrgCountRange) != std::string::npos);
}

// The warning names a quantity in words whatever the model reports: each
// name it can report has words of the field (no state field name) and a
// unit that is empty only for a ratio or a pure number.
void tst_CalcEdges::everyReportableQuantityHasWords()
{
    for (const char* name : kModelQuantityNames) {
        const QuantityWords* w = WordsFor(name);
        QVERIFY2(w != nullptr, name);
        const QString words = QString::fromUtf8(w->words);
        QVERIFY2(words.startsWith(QLatin1String("the ")) || words.startsWith(QLatin1String("a ")) ||
                     words.startsWith(QLatin1String("an ")),
                 name);
        QVERIFY2(!words.contains(QLatin1String(name)), name);
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[a-z][A-Z]"))), name);
    }
    QVERIFY(WordsFor("NoSuchQuantity") == nullptr);
}

QTEST_GUILESS_MAIN(tst_CalcEdges)
#include "tst_calc_edges.moc"
