// A lookup still owed (the typed item's library held by another program,
// or its web file unreadable) that reads at last fills the window while
// the user is elsewhere in it, typing: every key typed before, during and
// after the fill lands in the box the user is in, at the caret, over the
// selection, on the tab shown. While one of the window's own questions or
// dialogs is open the lookup fills nothing: the user answers about the
// values the question was asked about, and they are shown until it closes.
// A stored web of fewer organisms than the one shown takes away the boxes
// of the others: the user hears once which typed values it has no place
// for, and the keys typed next change no other box; a tick and a pick
// made after the name stay made.
#include <QtTest>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <iterator>
#include <memory>

#include "chemenv/DefaultBusyTimeout.h"
#include "platform/MessageBox.h"
#include "tests/common/DialogTesting.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmOrgProp.h"

namespace {

using namespace typedlookups;

// The box the user goes to once the typed name was told unreadable.
enum class Place { ChemicalValue, EnvironmentValue, OrganismLipid, OrganismName };

struct PlaceRow {
    Library library;
    Fault fault;
    Place place;
    const char* what;
    const char* text;  // what the user types into it
};
const PlaceRow kPlaces[] = {
    {Library::Chemical, Fault::DatabaseLocked, Place::ChemicalValue, "log Kow", "0.987654321"},
    {Library::Environment, Fault::DatabaseLocked, Place::EnvironmentValue, "sediment volume fraction",
     "0.987654321"},
    {Library::FoodWeb, Fault::WebFileMissing, Place::OrganismLipid, "organism 1's lipid volume fraction",
     "0.987654321"},
    {Library::FoodWeb, Fault::WebFileMissing, Place::OrganismName, "organism 1's name", "Copepods"},
};

// How the user types the text: the end first, then Home and the start
// (the caret in the middle when the fill comes); or the text with three
// wrong characters at its end, selected with Shift+Left when the fill
// comes and typed over after it.
enum class Typing { CaretInTheMiddle, SelectionHeld };

// The box, and where its text stands in Window::shown() (-1: not there).
QLineEdit* BoxAt(const Window& w, Place p, int& shownAt)
{
    shownAt = -1;
    switch (p) {
    case Place::ChemicalValue:
        shownAt = 3;
        return w.widget()->findChild<QLineEdit*>(QStringLiteral("txtChemProp4"));
    case Place::EnvironmentValue:
        shownAt = 2;
        return w.widget()->findChild<QLineEdit*>(QStringLiteral("txtEnviroProp2"));
    case Place::OrganismLipid:
        return w.web()->txtLipVol[0];
    case Place::OrganismName:
        shownAt = 2;
        return w.web()->txtOrgName[0];
    }
    return nullptr;
}

QString FirstShown(Library l)
{
    return l == Library::Chemical ? QStringLiteral("Hexachlorobenzene") : QStringLiteral("Lake Merrowin");
}

// The window open on its first item, with the typed item's stored values
// read while nothing is in the way, and the user in the name box with its
// text selected.
void OpenOnTheFirstItem(Window& w, QStringList& stored, QStringList& before)
{
    w.open();
    w.box()->setEditText(w.typedName());
    stored = w.shown();
    w.box()->setEditText(FirstShown(w.library()));
    before = w.shown();
    QVERIFY(stored != before);
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
}

// One key to whatever has the focus, then the loop runs a while.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, key, modifiers);
    QTest::qWait(60);
}

void Keys(const QString& text)
{
    for (QChar c : text) {
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, c.toLatin1());
        QTest::qWait(60);
    }
}

QPushButton* NewButton(const Window& w)
{
    return w.widget()->findChild<QPushButton*>(QLatin1String(w.isWeb() ? "cmdNewOrg" : "cmdNew"));
}

const char* NewDialogOf(Library l)
{
    switch (l) {
    case Library::Chemical: return "frmNewChem";
    case Library::Environment: return "frmNewEnv";
    case Library::FoodWeb: return "frmNewOrg";
    }
    return "";
}

// The user at a window the program opens over the window under test while
// one of its commands runs: a question (a message box), then perhaps a
// dialog. Each is looked at when it comes up, left up a while, and closed.
class AtTheQuestion : public QObject {
public:
    // `whileUp` runs as each comes up; `beforeClosing` after it was up for
    // `ms`.
    AtTheQuestion(int answer, int ms, std::function<void()> whileUp, std::function<void()> beforeClosing)
        : answer_(answer), ms_(ms), whileUp_(std::move(whileUp)), beforeClosing_(std::move(beforeClosing))
    {
        connect(&watch_, &QTimer::timeout, this, [this] { look(); });
        watch_.start(10);
    }

    QString title;
    QString text;
    QString dialog;  // the object name of the dialog that came up after

private:
    void look()
    {
        QWidget* up = QApplication::activeModalWidget();
        if (!up || up == current_)
            return advance();
        auto* box = qobject_cast<QMessageBox*>(up);
        auto* d = qobject_cast<QDialog*>(up);
        if (!box && (!d || d->objectName().isEmpty() || !d->objectName().startsWith(QLatin1String("frmNew"))))
            return;
        current_ = up;
        since_.start();
        if (box) {
            title = box->windowTitle();
            text = platform::WithoutWrapPlaces(box->text());
        } else {
            dialog = d->objectName();
        }
        whileUp_();
    }
    void advance()
    {
        if (!current_ || since_.elapsed() < ms_)
            return;
        beforeClosing_();
        QWidget* up = current_;
        current_ = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            box->done(answer_ == platform::MsgOK ? QMessageBox::Ok : QMessageBox::Cancel);
            return;
        }
        if (auto* cancel = up->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
            cancel->click();
        else
            static_cast<QDialog*>(up)->reject();
    }

    int answer_;
    int ms_;
    std::function<void()> whileUp_;
    std::function<void()> beforeClosing_;
    QTimer watch_;
    QPointer<QWidget> current_;
    QElapsedTimer since_;
};

// Where the user types while the typed web "Pond" (3 organisms) is owed
// over the 7 organisms of "Lake Merrowin": in a box the stored web has no
// place for, or in organism 2's feeding rate after setting its Negligible.
enum class Spot { FeedingRateOfOrganism6, DietCellOfColumn6, NameOfTheLastOrganism, FeedingRateOfOrganism2 };
// What the user clicks first: organism 2's Negligible unticked (shown
// ticked), or unticked and ticked again; or 5 picked from the list of the
// number of organisms.
enum class Click { None, UntickOrganism2, TickOrganism2, PickFiveOrganisms };

struct LateFillRow {
    const char* what;
    Spot spot;
    Click click;
    // "Pond" stores organism 2's half-life as negligible (else 10 d).
    bool pondNegligible;
    // Organism 5's respiration from water is typed first, "0.7".
    bool org5RespirationFirst;
    const char* before;  // typed before the file reads again
    const char* during;  // typed while a box the fill brings is up
    const char* after;   // typed after it
    const char* told;    // what the fill tells, after its first words; "": nothing
};
const LateFillRow kLateFills[] = {
    {"organism 6's feeding rate, past the stored count", Spot::FeedingRateOfOrganism6, Click::None, false, false,
     "0.5", "678", "9", "Organism 6, Feeding Rate as % of Body Mass per Day: \"0.5\""},
    {"organism 5's respiration, then organism 6's feeding rate", Spot::FeedingRateOfOrganism6, Click::None, false,
     true, "0.5", "678", "9",
     "Organism 5, Fractional Respiration, Water: \"0.7\"\n"
     "Organism 6, Feeding Rate as % of Body Mass per Day: \"0.5\""},
    {"a diet cell of predator 6, a removed column", Spot::DietCellOfColumn6, Click::None, false, false, "0.2", "34",
     "5", "Feeding Matrix, Org. 1 in the diet of Org. 6: \"0.2\""},
    {"the last organism's name", Spot::NameOfTheLastOrganism, Click::None, false, false, "Pi", "ke", "s",
     "Organism 7, Organism Name: \"Pi\""},
    {"Negligible unticked, a stored negligible half-life", Spot::FeedingRateOfOrganism2, Click::UntickOrganism2, true,
     false, "1.2", "", "5", ""},
    {"Negligible ticked, a stored half-life of 10 d", Spot::FeedingRateOfOrganism2, Click::TickOrganism2, false,
     false, "1.2", "", "5", ""},
    {"5 organisms picked from the list", Spot::FeedingRateOfOrganism2, Click::PickFiveOrganisms, false, false, "1.2",
     "", "5", ""},
};

// Every value of the food web window: the name, the count, each
// organism's boxes and tick, every diet cell (hidden ones too) and the
// tabs shown.
QStringList AllValues(const trophnet::frmOrgProp* w)
{
    QStringList s{w->cmbWebName->currentText(), w->cmbOrgCount->currentText()};
    for (int i = 0; i < trophnet::kMaxOrgs; ++i) {
        for (int f = 0; f < trophnet::kOrgFieldCount; ++f)
            s << w->box(static_cast<trophnet::OrgField>(f), i)->text();
        s << (w->chkNeg[size_t(i)]->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"));
        for (int k = 0; k < trophnet::kMaxOrgs; ++k)
            s << w->dietBox(i, k)->text();
    }
    for (int t = 0; t < w->SSTab1->count(); ++t)
        s << (w->SSTab1->isTabVisible(t) ? QStringLiteral("shown") : QStringLiteral("hidden"));
    return s;
}

}  // namespace

class tst_KeptPlace : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }

    void everyKeyLandsWhereTheUserIs_data();
    void everyKeyLandsWhereTheUserIs();
    void nothingFilledUnderTheWindowsQuestion_data();
    void nothingFilledUnderTheWindowsQuestion();
    void lateFillSendsNoKeyElsewhereNorUndoesAClick_data();
    void lateFillSendsNoKeyElsewhereNorUndoesAClick();
    void commandStopsAfterAFillThatKeepsNotAllTyped_data();
    void commandStopsAfterAFillThatKeepsNotAllTyped();
};

void tst_KeptPlace::everyKeyLandsWhereTheUserIs_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("typing");
    for (size_t r = 0; r < std::size(kPlaces); ++r)
        for (Typing t : {Typing::CaretInTheMiddle, Typing::SelectionHeld})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(WordOf(kPlaces[r].library)),
                                              QLatin1String(kPlaces[r].what),
                                              QLatin1String(t == Typing::CaretInTheMiddle ? "caret in the middle"
                                                                                         : "a selection held"))))
                << int(r) << int(t);
}

void tst_KeptPlace::everyKeyLandsWhereTheUserIs()
{
    QFETCH(int, row);
    QFETCH(int, typing);
    const PlaceRow& r = kPlaces[row];
    RealUser user;
    Window w(r.library);
    QStringList stored, before;
    OpenOnTheFirstItem(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QString name = w.typedName();
    RealFault real(r.fault, w);
    QVERIFY(real.start());
    user.type(name);
    user.press(Qt::Key_Tab);
    // Told once on leaving; the window shows the item shown before.
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(w.shown().mid(1), before.mid(1));

    // The user goes to the box: its tab, a click into it, its text selected.
    int shownAt = -1;
    QLineEdit* box = BoxAt(w, r.place, shownAt);
    QVERIFY(box);
    int tab = -1;
    if (w.isWeb()) {
        tab = 1;
        QTest::mouseClick(w.web()->SSTab1->tabButton(tab), Qt::LeftButton);
        QCOMPARE(w.web()->SSTab1->currentIndex(), tab);
    }
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    Key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), box->text());

    const QString text = QString::fromLatin1(r.text);
    QStringList expected = stored;
    if (shownAt >= 0)
        expected[shownAt] = text;
    // The typed item shown, the user's box aside.
    auto filled = [&] {
        QStringList s = w.shown();
        if (shownAt >= 0)
            s[shownAt] = stored[shownAt];
        return s == stored;
    };
    QVERIFY(!filled());
    // The other program lets go, or the file is back, a moment from now:
    // the fill comes while the user types on.
    QObject faultTimer;
    auto faultEndsSoon = [&] { QTimer::singleShot(40, &faultTimer, [&real] { real.end(); }); };
    int caret = 0;
    if (Typing(typing) == Typing::CaretInTheMiddle) {
        const int split = int(text.size()) * 2 / 3;
        Keys(text.mid(split));
        Key(Qt::Key_Home);
        faultEndsSoon();
        Keys(text.left(split - 1));
        // The last key comes after the fill, whenever the fill comes.
        QTRY_VERIFY_WITH_TIMEOUT(filled(), 5000);
        Keys(text.mid(split - 1, 1));
        caret = split;
    } else {
        const int over = 3;
        Keys(text.left(text.size() - over) + QStringLiteral("XYZ"));
        for (int i = 0; i < over; ++i)
            Key(Qt::Key_Left, Qt::ShiftModifier);
        faultEndsSoon();
        QTRY_VERIFY_WITH_TIMEOUT(filled(), 5000);
        QCOMPARE(box->selectedText(), QStringLiteral("XYZ"));
        QCOMPARE(box->cursorPosition(), int(text.size()) - over);
        Keys(text.right(over));
        caret = int(text.size());
    }
    QCOMPARE(box->text(), text);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->cursorPosition(), caret);
    QVERIFY(!box->hasSelectedText());
    if (w.isWeb())
        QCOMPARE(w.web()->SSTab1->currentIndex(), tab);
    QCOMPARE(w.shown(), expected);
    QCOMPARE(user.seen.size(), 1);
}

void tst_KeptPlace::nothingFilledUnderTheWindowsQuestion_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("answer");
    const std::pair<Library, Fault> windows[] = {
        {Library::Chemical, Fault::DatabaseLocked},
        {Library::Environment, Fault::DatabaseLocked},
        {Library::FoodWeb, Fault::WebFileMissing},
    };
    for (const auto& [l, f] : windows) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Cancel returns").arg(QLatin1String(WordOf(l)))))
            << int(l) << platform::MsgCancel;
        QTest::newRow(qPrintable(QStringLiteral("%1, OK opens the new item's dialog").arg(QLatin1String(WordOf(l)))))
            << int(l) << platform::MsgOK;
    }
}

void tst_KeptPlace::nothingFilledUnderTheWindowsQuestion()
{
    QFETCH(int, library);
    QFETCH(int, answer);
    const Library l = static_cast<Library>(library);
    const Fault fault = l == Library::FoodWeb ? Fault::WebFileMissing : Fault::DatabaseLocked;
    // New waits this long for the database before it asks.
    const trophnet::DefaultBusyTimeoutForTests shortWait(300);
    auto user = std::make_unique<RealUser>();
    Window w(l);
    QStringList stored, before;
    OpenOnTheFirstItem(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    const QString name = w.typedName();
    RealFault real(fault, w);
    QVERIFY(real.start());
    user->type(name);
    user->press(Qt::Key_Tab);
    QCOMPARE(user->seen.size(), 1);
    // From here on the user answers the question as the test says.
    user.reset();
    QStringList asked = before;
    asked[0] = name;
    QCOMPARE(w.shown(), asked);

    // New on the typed item: the window asks whether to go on with the
    // values shown. While it asks, the fault ends; the values stay those
    // it asks about, and those of a dialog opened on the answer.
    QList<QStringList> shownWhileUp;
    AtTheQuestion question(
        answer, 800, [&real] { real.end(); }, [&] { shownWhileUp << w.shown(); });
    QTest::mouseClick(NewButton(w), Qt::LeftButton);
    if (l == Library::FoodWeb) {
        QCOMPARE(question.title, QStringLiteral("Food Web Not Read"));
        QVERIFY2(question.text.contains(QStringLiteral("cannot be read: the file does not exist.\nWhether the "
                                                       "current food web is stored with the values shown could "
                                                       "not be checked.")),
                 qPrintable(question.text));
    } else {
        const QString word = QLatin1String(WordOf(l));
        QCOMPARE(question.title, QStringLiteral("Database Not Read"));
        QVERIFY2(question.text.contains(QStringLiteral("cannot be read: another program is using the file.\n"
                                                       "Whether the current ") +
                                        word + QStringLiteral(" is stored in it could not be checked.")),
                 qPrintable(question.text));
    }
    QCOMPARE(question.dialog, answer == platform::MsgOK ? QString::fromLatin1(NewDialogOf(l)) : QString());
    QCOMPARE(shownWhileUp.size(), answer == platform::MsgOK ? 2 : 1);
    for (const QStringList& s : shownWhileUp)
        QCOMPARE(s, asked);
    // Once the window is the user's again, the typed item comes.
    QTRY_COMPARE_WITH_TIMEOUT(w.shown(), stored, 5000);
}

void tst_KeptPlace::lateFillSendsNoKeyElsewhereNorUndoesAClick_data()
{
    QTest::addColumn<int>("row");
    for (size_t r = 0; r < std::size(kLateFills); ++r)
        QTest::newRow(kLateFills[r].what) << int(r);
}

void tst_KeptPlace::lateFillSendsNoKeyElsewhereNorUndoesAClick()
{
    QFETCH(int, row);
    const LateFillRow& r = kLateFills[row];
    RealUser user;
    Window w(Library::FoodWeb);
    trophnet::frmOrgProp* web = w.web();
    if (r.pondNegligible) {
        trophnet::WebInput pond = webtesting::SimpleWeb(3);
        pond.MetHalf[1] = 1e11f;
        QVERIFY(w.lib()->writeWeb(QStringLiteral("Pond"), pond));
    }
    QStringList stored, before;
    OpenOnTheFirstItem(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    // Pond as a lookup that reads at once shows it (in as many organisms
    // as the user picks), and the 7 organisms shown before.
    w.box()->setEditText(QStringLiteral("Pond"));
    if (r.click == Click::PickFiveOrganisms)
        web->cmbOrgCount->setEditText(QStringLiteral("5"));
    const QStringList pond = AllValues(web);
    w.box()->setEditText(QStringLiteral("Lake Merrowin"));
    QCOMPARE(web->cmbOrgCount->currentText(), QStringLiteral("7"));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();

    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    user.type(QStringLiteral("Pond"));
    user.press(Qt::Key_Tab);
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(user.seen[0].title, QStringLiteral("Food Web Not Read"));

    auto toTab = [&](int tab) {
        QTest::mouseClick(web->SSTab1->tabButton(tab), Qt::LeftButton);
        QCOMPARE(web->SSTab1->currentIndex(), tab);
    };
    if (r.click == Click::PickFiveOrganisms) {
        PickFromList(web->cmbOrgCount, QStringLiteral("5"));
        QCOMPARE(web->cmbOrgCount->currentText(), QStringLiteral("5"));
        QVERIFY(!web->SSTab1->isTabVisible(6));
    }
    QString halfLife;
    if (r.click == Click::UntickOrganism2 || r.click == Click::TickOrganism2) {
        toTab(2);
        QVERIFY(web->chkNeg[1]->isChecked());
        QTest::mouseClick(web->chkNeg[1], Qt::LeftButton);
        if (r.click == Click::TickOrganism2)
            QTest::mouseClick(web->chkNeg[1], Qt::LeftButton);
        QCOMPARE(web->chkNeg[1]->isChecked(), r.click == Click::TickOrganism2);
        halfLife = web->txtMetHalf[1]->text();
        // Unticked, the half-life remembered; ticked, the negligible one.
        QCOMPARE(halfLife, r.click == Click::TickOrganism2 ? QStringLiteral("1.00E+11") : QStringLiteral("0"));
    }
    if (r.org5RespirationFirst) {
        toTab(5);
        web->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(web));
        QTest::mouseClick(web->txtRespWatSed[4], Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), web->txtRespWatSed[4]);
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys(QStringLiteral("0.7"));
    }
    int tab = 0;
    QLineEdit* box = nullptr;
    switch (r.spot) {
    case Spot::FeedingRateOfOrganism6: tab = 6; box = web->txtFeedRt[5]; break;
    case Spot::DietCellOfColumn6: tab = 0; box = web->dietBox(0, 5); break;
    case Spot::NameOfTheLastOrganism: tab = 7; box = web->txtOrgName[6]; break;
    case Spot::FeedingRateOfOrganism2: tab = 2; box = web->txtFeedRt[1]; break;
    }
    toTab(tab);
    web->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(web));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QString::fromLatin1(r.before));
    QCOMPARE(box->text(), QString::fromLatin1(r.before));

    // The file is back a moment from now, while the user is at the keys;
    // a box the fill brings up gets the keys typed while it is up.
    const QString during = QString::fromLatin1(r.during);
    user.whileReading = [during] {
        for (QChar c : during)
            if (QWidget* f = QApplication::focusWidget())
                QTest::keyClick(f, c.toLatin1());
    };
    QObject faultTimer;
    QTimer::singleShot(40, &faultTimer, [&real] { real.end(); });
    // Pond's first organism is "Org1", Lake Merrowin's "Phytoplankton".
    QTRY_COMPARE_WITH_TIMEOUT(web->txtOrgName[0]->text(), QStringLiteral("Org1"), 5000);
    user.settle();
    // Back in the window once a box is answered (the offscreen platform
    // leaves that to the user).
    web->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(web));
    Keys(QString::fromLatin1(r.after));

    // No other value changed: the stored web's values fill the rest, and
    // the user's own stay where the stored web has a place for them.
    QStringList expected = pond;
    const bool kept = r.spot == Spot::FeedingRateOfOrganism2;
    if (kept) {
        const int org2 = 2 + (trophnet::kOrgFieldCount + 1 + trophnet::kMaxOrgs);
        expected[org2 + int(trophnet::OrgField::FeedRt)] = QString::fromLatin1(r.before) + QString::fromLatin1(r.after);
        if (!halfLife.isEmpty()) {
            expected[org2 + int(trophnet::OrgField::MetHalf)] = halfLife;
            expected[org2 + trophnet::kOrgFieldCount] =
                r.click == Click::TickOrganism2 ? QStringLiteral("ticked") : QStringLiteral("unticked");
        }
    }
    QCOMPARE(AllValues(web), expected);
    if (kept) {
        // The text typed, the tick and the half-life it set are the user's.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->cursorPosition(), int(box->text().size()));
        QCOMPARE(user.seen.size(), 1);
        return;
    }
    // The keys after the fill went to the tab shown, which takes none.
    QCOMPARE(QApplication::focusWidget(), web->SSTab1->tabButton(web->SSTab1->currentIndex()));
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen[1].title, QStringLiteral("Typed Values Not Kept"));
    QCOMPARE(user.seen[1].text,
             QStringLiteral("The stored food web \"Pond\" can be read now and is shown. It has 3 organisms and "
                            "no place for these values typed after its name, which are not kept:\n") +
                 QString::fromLatin1(r.told));
}

void tst_KeptPlace::commandStopsAfterAFillThatKeepsNotAllTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << QStringLiteral("cmdOK");
    QTest::newRow("Save") << QStringLiteral("cmdSave");
    QTest::newRow("Delete") << QStringLiteral("cmdDelete");
    QTest::newRow("New Food Web") << QStringLiteral("cmdNewOrg");
}

// The file reads again just as the user presses a command: the lookup the
// command makes first shows the stored web, tells what it could not keep,
// and the command goes no further (no question, no dialog, the window open
// on the stored web).
void tst_KeptPlace::commandStopsAfterAFillThatKeepsNotAllTyped()
{
    QFETCH(QString, button);
    RealUser user;
    Window w(Library::FoodWeb);
    trophnet::frmOrgProp* web = w.web();
    QStringList stored, before;
    OpenOnTheFirstItem(w, stored, before);
    if (QTest::currentTestFailed())
        return;
    w.box()->setEditText(QStringLiteral("Pond"));
    const QStringList pond = AllValues(web);
    w.box()->setEditText(QStringLiteral("Lake Merrowin"));
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
    const trophnet::SimulationState state = trophnet::TheState();

    RealFault real(Fault::WebFileMissing, w);
    QVERIFY(real.start());
    user.type(QStringLiteral("Pond"));
    user.press(Qt::Key_Tab);
    QCOMPARE(user.seen.size(), 1);
    QTest::mouseClick(web->SSTab1->tabButton(6), Qt::LeftButton);
    web->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(web));
    QTest::mouseClick(web->txtFeedRt[5], Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), web->txtFeedRt[5]);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("0.5"));

    // Any dialog a command opens is recorded and closed.
    QStringList dialogs;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == web || qobject_cast<QMessageBox*>(d))
            return;
        dialogs << d->objectName();
        d->reject();
    });
    watch.start(10);
    // No loop runs between the file's return and the press: the command's
    // own lookup is the one that reads it.
    real.end();
    auto* command = web->findChild<QPushButton*>(button);
    QVERIFY(command && command->isEnabled());
    QTest::mouseClick(command, Qt::LeftButton);
    user.settle();

    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen[1].title, QStringLiteral("Typed Values Not Kept"));
    QCOMPARE(user.seen[1].text,
             QStringLiteral("The stored food web \"Pond\" can be read now and is shown. It has 3 organisms and no "
                            "place for these values typed after its name, which are not kept:\nOrganism 6, Feeding "
                            "Rate as % of Body Mass per Day: \"0.5\""));
    QCOMPARE(dialogs, QStringList());
    QVERIFY(web->isVisible());
    QCOMPARE(AllValues(web), pond);
    QCOMPARE(trophnet::TheState().Web.OrgCount, state.Web.OrgCount);
    QCOMPARE(trophnet::TheState().Flow.OrgPropDone, state.Flow.OrgPropDone);
}

QTEST_MAIN(tst_KeptPlace)
#include "tst_keptplace.moc"
