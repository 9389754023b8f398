#include <QtTest>
#include <cstddef>
#include <type_traits>

#include "core/SimulationState.h"

using namespace trophnet;

class tst_State : public QObject {
    Q_OBJECT
private slots:
    void layoutOfRecords();
    void startValues();
    void initGlobalsFillsConstantsAndTable();
    void resetForgetsEverything();
};

void tst_State::layoutOfRecords()
{
    static_assert(std::is_same_v<decltype(WebInput::OrgCount), uint8_t>);
    static_assert(std::is_same_v<Flag, int16_t>);
    static_assert(std::is_same_v<decltype(EditState::DbOperation), int32_t>);
    static_assert(std::is_same_v<OrgArray::value_type, float>);
    QCOMPARE(int(OrgArray().size()), 9);
    QCOMPARE(int(OrgMatrix().size()), 81);
    QCOMPARE(int(WebInput().DietSum.size()), 10);
    // Fraction of prey 3 in the diet of predator 6.
    QCOMPARE(Cell(2, 5), 47);
    QCOMPARE(kTrue, Flag(-1));
    QCOMPARE(DbAdd, 1);
    QCOMPARE(DbDelete, 2);
    QCOMPARE(DbChange, 3);
    QCOMPARE(DbRevert, 4);
    QCOMPARE(DbDiscard, 5);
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
    SetProgramFolder("/opt/trophnet");
    InitGlobals();
    const SimulationState& s = TheState();
    QCOMPARE(QByteArray::fromStdString(s.Text.SupThree), QByteArray("\xC2\xB3"));
    QCOMPARE(QString::fromStdString(s.Text.VersionText), QStringLiteral("Version 2.00"));
    QVERIFY(!s.Text.NoticeText.empty());
    QCOMPARE(QString::fromStdString(s.Text.DbPath), QStringLiteral("/opt/trophnet/Data/dbChemEnv.sqlite"));
    QCOMPARE(QString::fromStdString(s.Msg.TitleExit), QStringLiteral("Program Exit"));
    QCOMPARE(QString::fromStdString(s.Msg.MsgStyleAsk), QStringLiteral("33"));
    // Results stay at their start values.
    QCOMPARE(s.Org.BCF[0], 0.0f);
}

void tst_State::resetForgetsEverything()
{
    TheState().Web.OrgCount = 7;
    TheState().Species.DSpec[Cell(1, 2)] = 3.5f;
    TheState().Sim.SimID = "run";
    ResetState();
    QCOMPARE(TheState().Web.OrgCount, uint8_t(0));
    QCOMPARE(TheState().Species.DSpec[Cell(1, 2)], 0.0f);
    QVERIFY(TheState().Sim.SimID.empty());
    QVERIFY(TheState().Msg.TitleExit.empty());
}

QTEST_GUILESS_MAIN(tst_State)
#include "tst_state.moc"
