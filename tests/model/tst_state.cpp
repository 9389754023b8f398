/*
 * Pins down the shared simulation state: the types and sizes of its records, the cell numbering,
 * the flag and operation codes, the zeroed start values, what InitGlobals fills in, the
 * organism-count range and clamp, the composing of unit text, and which fields ResetState and
 * ClearSimulation clear. Most tests work on the one global state through TheState and begin with
 * ResetState, so they don't depend on run order. The last test uses its own local state, so the
 * global stays untouched.
 */
#include <QtTest>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "core/UnitText.h"
#include "tests/common/ExampleStates.h"

using namespace trophnet;

class tst_State : public QObject {
    Q_OBJECT
private slots:
    void layoutOfRecords();
    void startValues();
    void initGlobalsFillsConstantsAndTable();
    void unsetProgramFolderIsTheCurrentFolder();
    void organismCountRangeAndClamp_data();
    void organismCountRangeAndClamp();
    void unitsComposeTheSuperscriptThree_data();
    void unitsComposeTheSuperscriptThree();
    void resetForgetsEverything();
    void newSimulationClearsInputsAndKeepsTheRest();
};

void tst_State::layoutOfRecords()
{
    static_assert(std::is_same_v<decltype(WebInput::OrgCount), uint8_t>);
    static_assert(std::is_same_v<Flag, int16_t>);
    static_assert(std::is_same_v<decltype(EditState::DbOperation), int32_t>);
    // Nine organisms fit in each per-organism array, and a 9 by 9 matrix has 81 cells.
    static_assert(std::is_same_v<OrgArray::value_type, float>);
    static_assert(std::tuple_size_v<OrgArray> == 9);
    static_assert(std::tuple_size_v<OrgMatrix> == 81);
    static_assert(std::tuple_size_v<decltype(WebInput::DietSum)> == 10);
    // Fraction of prey 3 in the diet of predator 6.
    static_assert(Cell(2, 5) == 47);
    // A set flag is all bits one, so a 16-bit flag holds -1.
    static_assert(kTrue == Flag(-1) && kFalse == 0);
    // The pending codes of a library operation, as they are stored.
    static_assert(DbAdd == 1 && DbDelete == 2 && DbChange == 3 && DbRevert == 4 && DbDiscard == 5);
}

void tst_State::startValues()
{
    ResetState();
    const SimulationState& s = TheState();
    QCOMPARE(s.Web.OrgCount, uint8_t(0));
    QVERIFY(s.Chem.ChemName.empty());
    QCOMPARE(s.Flow.SimIDDone, kFalse);
    QCOMPARE(s.Edit.InputError, kFalse);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(s.Org.FugOrg[i], 0.0f);
        QCOMPARE(s.Web.MetHalf[i], 0.0f);
    }
    for (float v : s.Species.WebMatrix)
        QCOMPARE(v, 0.0f);
    QCOMPARE(s.Abiotic.FugWater, 0.0f);
}

void tst_State::initGlobalsFillsConstantsAndTable()
{
    ResetState();
    // The database path is built from this folder plus "/Data/dbChemEnv.sqlite".
    SetProgramFolder("/opt/trophnet");
    InitGlobals();
    const SimulationState& s = TheState();
    QCOMPARE(QString::fromStdString(s.Text.VersionText), QStringLiteral("Version 2.00"));
    QVERIFY(!s.Text.NoticeText.empty());
    QCOMPARE(QString::fromStdString(s.Text.DbPath), QStringLiteral("/opt/trophnet/Data/dbChemEnv.sqlite"));
    QCOMPARE(QString::fromStdString(s.Msg.TitleExit), QStringLiteral("Program Exit"));
    QCOMPARE(QString::fromStdString(s.Msg.MsgStyleAsk), QStringLiteral("33"));
    // Results stay at their start values.
    QCOMPARE(s.Org.BCF[0], 0.0f);
}

void tst_State::unsetProgramFolderIsTheCurrentFolder()
{
    ResetState();
    // An empty folder is stored as "." and the database path is built from that.
    SetProgramFolder(std::string());
    InitGlobals();
    QCOMPARE(QString::fromStdString(ProgramFolder()), QStringLiteral("."));
    QCOMPARE(QString::fromStdString(TheState().Text.DbPath), QStringLiteral("./Data/dbChemEnv.sqlite"));
}

void tst_State::organismCountRangeAndClamp_data()
{
    QTest::addColumn<double>("count");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<int>("clamped");
    // Only 2 to 9 count as in range, while the clamp only bounds to 0 to 9, so 1 stays 1 and -1
    // becomes 0.
    QTest::newRow("negative") << -1.0 << false << 0;
    QTest::newRow("none") << 0.0 << false << 0;
    QTest::newRow("one") << 1.0 << false << 1;
    QTest::newRow("fewest") << 2.0 << true << 2;
    QTest::newRow("between") << 5.0 << true << 5;
    QTest::newRow("most") << 9.0 << true << 9;
    // 9.5 fails the range test, and its int conversion truncates to 9 before clamping.
    QTest::newRow("just above the most") << 9.5 << false << 9;
    QTest::newRow("ten") << 10.0 << false << 9;
    // The largest value a byte can hold is still clamped to 9 when read back through
    // OrganismCount.
    QTest::newRow("a byte's most") << 255.0 << false << 9;
}

void tst_State::organismCountRangeAndClamp()
{
    QFETCH(double, count);
    QFETCH(bool, inRange);
    QFETCH(int, clamped);
    QCOMPARE(OrgCountInRange(count), inRange);
    QCOMPARE(ClampOrgCount(static_cast<int>(count)), clamped);
    // A negative double can't be converted to uint8_t, so that row skips the stored-count check.
    if (count >= 0) {
        SimulationState s;
        s.Web.OrgCount = static_cast<uint8_t>(count);
        QCOMPARE(OrganismCount(s), clamped);
    }
}

void tst_State::unitsComposeTheSuperscriptThree_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("composed");
    QTest::newRow("none") << QByteArray("g/mol") << QByteArray("g/mol");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("at the end") << QByteArray("cm{3}") << QByteArray("cm\xC2\xB3");
    QTest::newRow("inside") << QByteArray("Pa m{3}/mol") << QByteArray("Pa m\xC2\xB3/mol");
    QTest::newRow("twice") << QByteArray("m{3}/m{3}") << QByteArray("m\xC2\xB3/m\xC2\xB3");
    QTest::newRow("at the start") << QByteArray("{3}x") << QByteArray("\xC2\xB3x");
    // Only the exact "{3}" marker is replaced; other digits, a space inside the braces or a
    // missing closing brace leave the text as it is.
    QTest::newRow("other braces stay") << QByteArray("{2} {3 } {3") << QByteArray("{2} {3 } {3");
}

void tst_State::unitsComposeTheSuperscriptThree()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, composed);
    QCOMPARE(QByteArray::fromStdString(ComposeUnits(text.toStdString())), composed);
}

void tst_State::resetForgetsEverything()
{
    // Writes to three different records and one of the messages that InitGlobals fills, so the
    // reset is shown to reach all of them.
    TheState().Web.OrgCount = 7;
    TheState().Species.DSpec[Cell(1, 2)] = 3.5f;
    TheState().Sim.SimID = "run";
    ResetState();
    QCOMPARE(TheState().Web.OrgCount, uint8_t(0));
    QCOMPARE(TheState().Species.DSpec[Cell(1, 2)], 0.0f);
    QVERIFY(TheState().Sim.SimID.empty());
    // The messages are cleared as well, so after ResetState InitGlobals has to run again before
    // any title or message text is available.
    QVERIFY(TheState().Msg.TitleExit.empty());
}

// New Simulation clears what the five steps enter and keeps the rest:
// the simulation's ID, the web's name, count and diet, and the results.
void tst_State::newSimulationClearsInputsAndKeepsTheRest()
{
    SimulationState s;
    // The messages are filled before the model run, as InitGlobals would do for the global state.
    InitMessages(s.Msg);
    examples::FillWorkedExample(s);
    QVERIFY(RunModel(s).Ok);
    s.Chem.ChemName = "chemical";
    s.Env.EnvName = "lake";
    s.Sim.SimID = "run";
    s.Sim.SimComments = "notes";
    // Every input is set to 1 so that clearing it back to zero is visible.
    for (int i = 0; i < kMaxOrgs; ++i) {
        s.Web.OrgName[i] = "organism";
        s.Web.OrgVol[i] = s.Web.LipFrac[i] = s.Web.MetHalf[i] = s.Web.DigestFac[i] = 1;
        s.Web.GrowRt[i] = s.Web.FeedRt[i] = s.Web.RespWSed[i] = s.Web.RespSedW[i] = 1;
        s.Web.GutW[i] = s.Web.GutOrg[i] = 1;
    }
    // The five values go to the flags in the order the record declares them: sim ID, chemical,
    // environment, organisms, concentrations.
    s.Flow = {kTrue, kTrue, kTrue, kTrue, kTrue};
    s.Web.WebName = "web";
    // A full copy taken after all edits, so each kept field can be compared with its earlier
    // value.
    const SimulationState before = s;

    ClearSimulation(s);

    QCOMPARE(s.Chem.ChemName, std::string());
    QCOMPARE(s.Chem.MolMass, 0.0f);
    QCOMPARE(s.Chem.HenLaw, 0.0f);
    QCOMPARE(s.Chem.LogKow, 0.0f);
    QCOMPARE(s.Env.EnvName, std::string());
    for (float v : {s.Env.SusMatCon, s.Env.VolFracSol, s.Env.OrgCarbSed, s.Env.OrgCarbSus, s.Env.DenPar, s.Env.DenSed})
        QCOMPARE(v, 0.0f);
    QCOMPARE(s.Conc.WaterConc, 0.0f);
    QCOMPARE(s.Conc.SedConc, 0.0f);
    for (Flag f : {s.Flow.SimIDDone, s.Flow.ChemPropDone, s.Flow.EnvPropDone, s.Flow.OrgPropDone, s.Flow.EnvConcDone})
        QCOMPARE(f, kFalse);
    QCOMPARE(s.Web.OrgName, OrgTexts{});
    for (const OrgArray* a : {&s.Web.OrgVol, &s.Web.LipFrac, &s.Web.MetHalf, &s.Web.DigestFac, &s.Web.GrowRt,
                              &s.Web.FeedRt, &s.Web.RespWSed, &s.Web.RespSedW, &s.Web.GutW, &s.Web.GutOrg})
        QCOMPARE(*a, OrgArray{});
    // Kept, field for field.
    QCOMPARE(s.Sim.SimID, before.Sim.SimID);
    QCOMPARE(s.Sim.SimComments, before.Sim.SimComments);
    QCOMPARE(s.Web.WebName, before.Web.WebName);
    QCOMPARE(s.Web.OrgCount, before.Web.OrgCount);
    QCOMPARE(s.Web.DietMatrix, before.Web.DietMatrix);
    QCOMPARE(s.Web.DietSum, before.Web.DietSum);
    // memcmp compares raw bytes, so any change to a result is caught, even a NaN that would not
    // equal itself when the floats are compared.
    QVERIFY(std::memcmp(&s.Abiotic, &before.Abiotic, sizeof s.Abiotic) == 0);
    QVERIFY(std::memcmp(&s.Org, &before.Org, sizeof s.Org) == 0);
    QVERIFY(std::memcmp(&s.Species, &before.Species, sizeof s.Species) == 0);
}

QTEST_GUILESS_MAIN(tst_State)
#include "tst_state.moc"
