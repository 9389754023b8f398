// The model's worked example: one chemical in a lake with a two-organism
// web (a base organism that eats nothing and a predator that eats only it).
// Every published value is compared to seven significant digits, one table
// per stage of the model.
#include <QtTest>

#include "core/Calculations.h"
#include "tests/common/ExampleStates.h"

using namespace trophnet;

namespace {

// Builds a fresh state holding only the example's inputs. Computed() runs the model on one such
// copy, and solutionNeedsNoRowExchange takes its own copy so it can solve again without touching
// the shared results.
SimulationState WorkedExample()
{
    SimulationState s;
    examples::FillWorkedExample(s);
    return s;
}

// The example run once; every table reads from it.
const SimulationState& Computed()
{
    // A function-local static is initialised once, on the first call, so the model runs once per
    // process and every _data function reads the same results. If the run faults, qFatal stops the
    // whole test binary and names the failing quantity, instead of letting every row fail against
    // unset values.
    static const SimulationState s = [] {
        SimulationState t = WorkedExample();
        const ModelStatus st = RunModel(t);
        if (!st.Ok)
            qFatal("worked example faulted at %s", st.Quantity);
        return t;
    }();
    return s;
}

// "%.6e" keeps one digit before the point and six after, which is seven significant digits. For
// example, 0.1409993 becomes "1.409993e-01". Both sides go through this, so the tables compare
// rounded text rather than using a tolerance. A signed zero keeps its sign, so "-0" formats as
// "-0.000000e+00".
QString SevenDigits(double v) { return QString::asprintf("%.6e", v); }

void AddColumns()
{
    // The actual value is held as a double. The expected value stays as the published text until
    // compare() parses it.
    QTest::addColumn<double>("actual");
    QTest::addColumn<QString>("expected");
}

// Results are single precision. Widening to double is exact, so the seven-digit rounding sees the
// float's own value. The row name is what a failure reports.
void Row(const char* name, float actual, const char* expected)
{
    QTest::newRow(name) << double(actual) << QString(expected);
}

}  // namespace

class tst_CalcExamples : public QObject {
    Q_OBJECT
private slots:
    void abioticPartitioning_data();
    void abioticPartitioning() { compare(); }
    void organismDValues_data();
    void organismDValues() { compare(); }
    void balanceMatrixAndSolver_data();
    void balanceMatrixAndSolver() { compare(); }
    void derivedResults_data();
    void derivedResults() { compare(); }

    void solutionNeedsNoRowExchange();

private:
    // Every table slot delegates here. QtTest calls it once per row that the matching _data
    // function added.
    void compare();
};

void tst_CalcExamples::compare()
{
    QFETCH(double, actual);
    QFETCH(QString, expected);
    // Both values are rounded the same way, so a result passes when it agrees with the published
    // value to seven significant digits.
    QCOMPARE(SevenDigits(actual), SevenDigits(expected.toDouble()));
}

void tst_CalcExamples::abioticPartitioning_data()
{
    AddColumns();
    const AbioticResults& a = Computed().Abiotic;
    Row("SusVolFraction", a.SusVolFraction, "6.666667E-06");
    Row("Kow", a.Kow, "1000000");
    Row("Koc", a.Koc, "410000");
    Row("ZSolution", a.ZSolution, "0.1");
    Row("ZLipid", a.ZLipid, "100000");
    Row("ZSusParticles", a.ZSusParticles, "6150");
    Row("ZSedSolids", a.ZSedSolids, "4920");
    Row("ZBulkWater", a.ZBulkWater, "0.1409993");
    Row("ZBulkSediment", a.ZBulkSediment, "984.08");
    Row("CBulkWaterG", a.CBulkWaterG, "1E-06");
    Row("CBulkWaterMol", a.CBulkWaterMol, "3.333333E-09");
    Row("FugWater", a.FugWater, "2.364077E-08");
    Row("CSolutionMol", a.CSolutionMol, "2.364078E-09");
    Row("CSedSolidsMol", a.CSedSolidsMol, "8E-05");
    Row("FugSed", a.FugSed, "1.626016E-08");
    Row("FugRatioSedWater", a.FugRatioSedWater, "0.6878016");
}

void tst_CalcExamples::organismDValues_data()
{
    AddColumns();
    const OrganismResults& o = Computed().Org;
    const SpeciesMatrices& x = Computed().Species;
    Row("GillWaterLd base", o.GillWaterLd[0], "5.571353");
    Row("GillWaterLd predator", o.GillWaterLd[1], "88.3");
    Row("RateRespUpD base", o.RateRespUpD[0], "556.5788");
    Row("RateRespUpD predator", o.RateRespUpD[1], "88.21179");
    Row("ZOrg base", o.ZOrg[0], "5000");
    Row("ZOrg predator", o.ZOrg[1], "10000");
    Row("RateRespH base", o.RateRespH[0], "0.0004638156");
    Row("RateRespH predator", o.RateRespH[1], "3.675491E-05");
    Row("ZFood base", o.ZFood[0], "0");
    Row("ZFood predator", o.ZFood[1], "5000");
    // The base organism's total removal is DResp + DBio + DGrowth: 2.319078E-05 + 1.44375E-14 +
    // 2.083333E-05 = 4.402411E-05. The predator's total also includes DEgest: 0.0003675492 +
    // 0.028875 + 0.0008333334 + 0.0005073876 ≈ 0.03058327.
    Row("DResp base", o.DResp[0], "2.319078E-05");
    Row("DResp predator", o.DResp[1], "0.0003675492");
    Row("DBio base", o.DBio[0], "1.44375E-14");
    Row("DBio predator", o.DBio[1], "0.028875");
    Row("DGrowth base", o.DGrowth[0], "2.083333E-05");
    Row("DGrowth predator", o.DGrowth[1], "0.0008333334");
    Row("GutEffChemical base", o.GutEffChemical[0], "0.487092");
    Row("GutEffChemical predator", o.GutEffChemical[1], "0.487092");
    // Cell takes prey first, then predator, so Cell(0, 1) is the base organism as eaten by the
    // predator.
    Row("DSpecGross base eaten by predator", x.DSpecGross[Cell(0, 1)], "0.004166667");
    // DSpec equals DSpecGross times the gut efficiency: 0.004166667 × 0.487092 ≈ 0.00202955. The
    // predator eats only the base organism, so its DFoodNet is this single term.
    Row("DSpec base eaten by predator", x.DSpec[Cell(0, 1)], "0.00202955");
    Row("DFoodNet predator", o.DFoodNet[1], "0.00202955");
    // The base organism eats nothing, so its food-related entries (ZFood, DEgest, FugFood,
    // ConcFoodMol, food rates) are all zero.
    Row("DEgest base", o.DEgest[0], "0");
    Row("DEgest predator", o.DEgest[1], "0.0005073876");
    Row("DRemovalTot base", o.DRemovalTot[0], "4.402411E-05");
    Row("DRemovalTot predator", o.DRemovalTot[1], "0.03058327");
    // RespShare is DResp over DRemovalTot. For the base organism, 2.319078E-05 / 4.402411E-05 ≈
    // 0.5267745.
    Row("RespShare base", o.RespShare[0], "0.5267745");
    Row("RespShare predator", o.RespShare[1], "0.01201798");
}

void tst_CalcExamples::balanceMatrixAndSolver_data()
{
    AddColumns();
    const OrganismResults& o = Computed().Org;
    const OrgMatrix& m = Computed().Species.WebMatrix;
    // Row r of the system is predator r's column of WebMatrix.
    Row("A[0][0]", m[Cell(0, 0)], "1");
    // The expected "-0" keeps its sign when formatted, so this row passes only if the cell holds
    // negative zero.
    Row("A[0][1]", m[Cell(1, 0)], "-0");
    // Its magnitude is the predator's DSpec over its DRemovalTot: 0.00202955 / 0.03058327 ≈
    // 0.06636145.
    Row("A[1][0]", m[Cell(0, 1)], "-0.06636145");
    Row("A[1][1]", m[Cell(1, 1)], "1");
    Row("ExposureVector base", o.ExposureVector[0], "1.245336E-08");
    Row("ExposureVector predator", o.ExposureVector[1], "2.663744E-10");
    Row("FugOrg base", o.FugOrg[0], "1.245336E-08");
    // This value satisfies predator exposure + 0.06636145 × base fugacity: 2.663744E-10 +
    // 8.26423E-10 ≈ 1.092797E-09.
    Row("FugOrg predator", o.FugOrg[1], "1.092797E-09");
    Row("FugXMatrix base", o.FugXMatrix[0], "1.245336E-08");
    // Multiplying back subtracts 8.26E-10 from 1.09E-09, which cancels most of the value. Float
    // rounding of the larger terms therefore reaches the seventh digit.
    Row("FugXMatrix predator, one digit off its exposure", o.FugXMatrix[1], "2.663743E-10");
}

void tst_CalcExamples::derivedResults_data()
{
    AddColumns();
    const OrganismResults& o = Computed().Org;
    // Each concentration is FugOrg × ZOrg. For the base organism, 1.245336E-08 × 5000 =
    // 6.226679E-05.
    Row("ConcOrgMol base", o.ConcOrgMol[0], "6.226679E-05");
    Row("ConcOrgMol predator", o.ConcOrgMol[1], "1.092797E-05");
    // BAF is ConcOrgMol over CSolutionMol. For the base organism, 6.226679E-05 / 2.364078E-09 ≈
    // 26338.72.
    Row("BAF base", o.BAF[0], "26338.72");
    Row("BAF predator", o.BAF[1], "4622.51");
    Row("FugFood base", o.FugFood[0], "0");
    Row("FugFood predator", o.FugFood[1], "1.245336E-08");
    Row("FugRatioOrgFood base", o.FugRatioOrgFood[0], "0");
    // This is the predator's fugacity over the base organism's: 1.092797E-09 / 1.245336E-08 ≈
    // 0.08775121.
    Row("FugRatioOrgFood predator", o.FugRatioOrgFood[1], "0.08775121");
    Row("FugRatioOrgSed base", o.FugRatioOrgSed[0], "0.7658815");
    Row("FugRatioOrgSed predator", o.FugRatioOrgSed[1], "0.06720702");
    Row("ConcFoodMol base", o.ConcFoodMol[0], "0");
    Row("ConcFoodMol predator", o.ConcFoodMol[1], "6.226679E-05");
    Row("RateFoodGrossH base", o.RateFoodGrossH[0], "0");
    Row("RateFoodGrossH predator", o.RateFoodGrossH[1], "0.0008333334");
    // The net rate is the gross rate times the gut efficiency: 0.0008333334 × 0.487092 ≈
    // 0.00040591.
    Row("RateFoodNetH base", o.RateFoodNetH[0], "0");
    Row("RateFoodNetH predator", o.RateFoodNetH[1], "0.00040591");
    Row("RateRemovalTotH base", o.RateRemovalTotH[0], "0.0008804823");
    Row("RateRemovalTotH predator", o.RateRemovalTotH[1], "0.003058327");
    // In both rows HalfTimeH × RateRemovalTotH ≈ 0.6930. For example, 787.0686 × 0.0008804823.
    Row("HalfTimeH base", o.HalfTimeH[0], "787.0686");
    Row("HalfTimeH predator", o.HalfTimeH[1], "226.5945");
    Row("FluxRespUpMol base", o.FluxRespUpMol[0], "5.48248E-13");
    Row("FluxRespUpMol predator", o.FluxRespUpMol[1], "8.1466E-12");
    Row("FluxRespUpUg base", o.FluxRespUpUg[0], "0.003947386");
    Row("FluxRespUpUg predator", o.FluxRespUpUg[1], "0.05865552");
}

// The base organism's diagonal (1) outweighs the predator's first-column
// entry, so the elimination keeps the rows in place: the reduced first row
// is still the base organism's, and its exposure is untouched.
void tst_CalcExamples::solutionNeedsNoRowExchange()
{
    // The model runs first, so the state carries its computed results. The web matrix is then
    // built and solved again in a separate SolverWork, and only that workspace is inspected.
    SimulationState s = WorkedExample();
    QVERIFY(RunModel(s).Ok);
    SolverWork w;
    QVERIFY(BuildWebMatrix(s, w).Ok);
    QVERIFY(SolveFugacities(s, w).Ok);
    // If the rows had been exchanged, the predator's −0.06636145 would sit here in place of the
    // base organism's diagonal of 1.
    QCOMPARE(w.MatrixWork[Cell(0, 0)], 1.0f);
    // Cell(1, 0) is the second entry of the base organism's row. Matching WebMatrix shows that row
    // was neither swapped nor rescaled.
    QCOMPARE(w.MatrixWork[Cell(1, 0)], s.Species.WebMatrix[Cell(1, 0)]);
    QCOMPARE(w.ExposureWork[0], s.Org.ExposureVector[0]);
}

QTEST_GUILESS_MAIN(tst_CalcExamples)
#include "tst_calc_examples.moc"
