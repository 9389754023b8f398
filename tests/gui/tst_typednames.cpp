// Stored names show as typed in every window that shows them: a chemical,
// environment, web or organism name holding "<", ">", "&" or a tag is
// never read as markup by a label or a message box. The charts' own
// labels are checked on the drawn chart in tst_frmchart.
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

#include "core/Calculations.h"
#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "display/frmChart.h"
#include "display/frmChemEnviroPara.h"
#include "display/frmDiagram.h"
#include "display/frmOrgPara.h"
#include "display/frmResults.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "reports/frmPrint.h"
#include "tests/common/ReferenceCase.h"
#include "tests/common/WindowWarnings.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"

using namespace trophnet;

namespace {

// Each name holds "<", ">", "&" or a whole tag, so a label that read it as rich text would show
// something other than the typed characters.
const char* const kChemical = "<b>PCB</b> & <i>co</i>";
const char* const kEnvironment = "<img src=missing.png> lake";
const char* const kWeb = "<b>Lake</b> web";
// Seven names; the loop in ComputedWithMarkupNames indexes this array up to OrgCount, so the
// reference case may hold at most seven organisms.
const char* const kOrganisms[] = {"Perch<sm1", "Perch<sm3", "<juvenile>0", "Pike & Eel",
                                  "a > b", "<u>Roach</u>", "Bream&amp;"};

// The default web computed, then named with markup.
void ComputedWithMarkupNames()
{
    SimulationState& s = TheState();
    // The model runs on the reference case first, so results exist for every window; the names are
    // swapped in only afterwards.
    reference::FillReferenceCase(s);
    QVERIFY(RunModel(s).Ok);
    s.Chem.ChemName = kChemical;
    s.Env.EnvName = kEnvironment;
    s.Web.WebName = kWeb;
    for (int k = 0; k < s.Web.OrgCount; ++k)
        s.Web.OrgName[size_t(k)] = kOrganisms[k];
}

// Every label of the window that holds one of the names shows it as plain
// text; none reads anything as markup.
QString MarkupLabels(QWidget* w, int& namesShown)
{
    QStringList names{QString::fromUtf8(kChemical), QString::fromUtf8(kEnvironment), QString::fromUtf8(kWeb)};
    for (const char* o : kOrganisms)
        names << QString::fromUtf8(o);
    QStringList wrong;
    for (QLabel* l : w->findChildren<QLabel*>()) {
        const QString text = l->text();
        bool holdsName = false;
        for (const QString& n : names)
            holdsName = holdsName || text.contains(n);
        // A bool adds 0 or 1, so this counts labels that hold any name, not names.
        namesShown += holdsName;
        // Every label is checked, not only those holding a name: RichText, or AutoText whose text
        // Qt::mightBeRichText takes for markup. An AutoText label showing "<b>Lake</b> web" is
        // listed.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            wrong << QStringLiteral("%1 \"%2\"").arg(l->objectName(), text);
    }
    // Empty when no label was listed, which the test asserts.
    return wrong.join(QStringLiteral("; "));
}

using Open = std::function<std::unique_ptr<QWidget>()>;

// Each window type must be default-constructible and have load(); the factory runs only when a row
// calls it.
template <typename Window>
Open Loaded()
{
    return [] {
        auto w = std::make_unique<Window>();
        w->load();
        return std::unique_ptr<QWidget>(std::move(w));
    };
}

webtesting::FakeWebWindow& WebWindowStandIn()
{
    // One instance is shared by all rows; name and count are set again on every call, so no row
    // sees another's changes.
    static webtesting::FakeWebWindow window;
    window.name = kWeb;
    window.count = "7";
    return window;
}

}  // namespace

// Needed before addColumn<Open> and QFETCH can carry the factory.
Q_DECLARE_METATYPE(Open)

class tst_TypedNames : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row: warnings fail the test, the state starts fresh, and the markup names
    // are set last over the computed case.
    void init()
    {
        windowtests::FailOnUnexpectedWarnings();
        ResetState();
        platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
        InitGlobals();
        ComputedWithMarkupNames();
    }
    void cleanup() { platform::SetProgramFolder(QString()); }
    void labelsShowNamesAsTyped_data();
    void labelsShowNamesAsTyped();
    void diagramNamesAsTyped();
    void messageBoxShowsAPromptAsTyped();
};

// showsNames says whether at least one label should hold a name; rows with false are still checked
// for markup labels.
void tst_TypedNames::labelsShowNamesAsTyped_data()
{
    QTest::addColumn<Open>("open");
    QTest::addColumn<bool>("showsNames");
    QTest::newRow("food web diagram") << Loaded<frmDiagram>() << true;
    QTest::newRow("abiotic parameters") << Loaded<frmChemEnviroPara>() << true;
    QTest::newRow("food web parameters") << Loaded<frmOrgPara>() << false;
    QTest::newRow("food web results") << Loaded<frmResults>() << false;
    QTest::newRow("charts") << Loaded<frmChart>() << false;
    QTest::newRow("print dialog") << Loaded<frmPrint>() << true;
    QTest::newRow("main window") << Open([] {
        auto w = std::make_unique<frmMain>();
        w->load(QPixmap());
        return std::unique_ptr<QWidget>(std::move(w));
    }) << false;
    QTest::newRow("food web confirmation") << Open([] {
        // The operation is set before the confirmation window is built and loaded.
        TheState().Edit.DbOperation = DbAdd;
        auto w = std::make_unique<frmConfirmOrg>(WebWindowStandIn());
        w->load();
        return std::unique_ptr<QWidget>(std::move(w));
    }) << true;
    QTest::newRow("food web database message") << Open([] {
        auto w = std::make_unique<frmDBMessOrg>(WebWindowStandIn());
        w->load();
        return std::unique_ptr<QWidget>(std::move(w));
    }) << true;
}

void tst_TypedNames::labelsShowNamesAsTyped()
{
    QFETCH(Open, open);
    QFETCH(bool, showsNames);
    // The library folder lives until the row ends, past the window made from it.
    webtesting::LibraryFolder library;  // the web dialogs look into a library
    ComputedWithMarkupNames();
    const std::unique_ptr<QWidget> w = open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    int namesShown = 0;
    const QString wrong = MarkupLabels(w.get(), namesShown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(namesShown > 0, showsNames);
    // Spaces in the data tag become hyphens, so "food web diagram" is saved as
    // "typed-names-food-web-diagram".
    dialogtesting::Grab(w.get(), QStringLiteral("typed-names-%1").arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
}

// The three names over the diagram read as typed.
void tst_TypedNames::diagramNamesAsTyped()
{
    frmDiagram w;
    w.load();
    // Index 1 of each label array is the one compared with the typed name.
    QCOMPARE(w.lblChemName[1]->text(), QString::fromUtf8(kChemical));
    QCOMPARE(w.lblEnvName[1]->text(), QString::fromUtf8(kEnvironment));
    QCOMPARE(w.lblWebName[1]->text(), QString::fromUtf8(kWeb));
    for (QLabel* l : {w.lblChemName[1], w.lblEnvName[1], w.lblWebName[1]})
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void tst_TypedNames::messageBoxShowsAPromptAsTyped()
{
    QMessageBox box;
    platform::SetUpMessageBox(box, std::string("The food web file ") + kWeb + ".txt could not be written.",
                              platform::StyleWarn, "Food Web Not Saved");
    QCOMPARE(box.textFormat(), Qt::PlainText);
    // The tags come back unchanged and unescaped, as the text was passed in.
    QCOMPARE(box.text(), QStringLiteral("The food web file <b>Lake</b> web.txt could not be written."));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    box.show();
    // The box's own text label is found by its Qt object name after show(), so the check covers
    // what is drawn.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    box.close();
}

QTEST_MAIN(tst_TypedNames)
#include "tst_typednames.moc"
