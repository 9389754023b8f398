// The reference case of the end-to-end test, without any window: PCB-153 in
// "Lake Merrowin" with the default seven-organism food web, water 1 ng/L and
// sediment 100 ng/g, filled straight into the state and computed.
//
// The expected numbers and their tolerance are in tests/common/ReferenceCase.h;
// tests/gui/tst_endtoend.cpp checks the same numbers after walking the five
// steps through the windows on the shipped data.
#include <QtTest>

#include <cmath>
#include <string>

#include "core/Calculations.h"
#include "tests/common/ReferenceCase.h"

using namespace trophnet;

class tst_ReferenceCase : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ResetState();
        reference::FillReferenceCase(TheState());
    }

    void matchesIndependentCalculation_data();
    void matchesIndependentCalculation();
    void balancesTheSystemItSolved();
};

void tst_ReferenceCase::matchesIndependentCalculation_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < reference::kExpectedCount; ++i)
        QTest::newRow(reference::kExpected[i].Row) << i;
}

void tst_ReferenceCase::matchesIndependentCalculation()
{
    QFETCH(int, row);
    const ModelStatus status = RunModel();
    QVERIFY2(status.Ok, status.Quantity);
    const std::string mismatch = reference::Mismatch(reference::kExpected[row], TheState());
    QVERIFY2(mismatch.empty(), mismatch.c_str());
}

// A second path that must agree: the check vector of the solution equals
// the exposure vector, and the species fluxes into each predator add up to
// its net food flux.
void tst_ReferenceCase::balancesTheSystemItSolved()
{
    const ModelStatus status = RunModel();
    QVERIFY2(status.Ok, status.Quantity);
    const SimulationState& s = TheState();
    for (int i = 0; i < reference::kOrgCount; ++i) {
        const char* name = reference::kWeb[i].Name;
        const double exposure = s.Org.ExposureVector[i];
        QVERIFY2(std::fabs(s.Org.FugXMatrix[i] - exposure) <= 1e-5 * std::fabs(exposure), name);
        const double food = s.Org.FluxFoodNetMol[i];
        QVERIFY2(std::fabs(s.Org.FluxSpecTotMol[i] - food) <= 1e-5 * std::fabs(food), name);
    }
}

QTEST_GUILESS_MAIN(tst_ReferenceCase)
#include "tst_referencecase.moc"
