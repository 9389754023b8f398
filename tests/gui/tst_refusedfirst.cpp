// A refusal comes before anything that would offer what can never be done:
// the New Environment and New Food Web dialogs refuse at their OK a name
// that reaches the default "Lake Merrowin" in any letters, in the default's
// words, with the name box marked and its text selected so that the user's
// next keys replace it, and never hand on a name whose Save and Delete are
// disabled; and the food web window's Save refuses a web whose name or
// organism names hold a character the web file cannot carry before any
// confirmation or name-conflict dialog, naming the text and the character,
// with nothing written, and takes the user to the box to mend. Real
// windows, real message boxes answered by keys.
#include <QtTest>

#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include "core/SimulationState.h"
#include "platform/FieldReject.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tst_librarywindow_fixture.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmNewOrg.h"

namespace {

using librarywindow::FolderImage;
using librarywindow::Library;
using librarywindow::Window;
using User = typedlookups::RealUser;

// The Data folder the window's library lives in.
QString DataFolder(const Window& w)
{
    return QFileInfo(w.isWeb() ? w.lib()->data(QStringLiteral("directory.txt")) : w.db()->db()).absolutePath();
}

QPushButton* Button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }

// A whole environment in the new-environment dialog's value boxes.
void FillEnvironment(QDialog* d)
{
    const char* const values[] = {"5", "0.2", "0.1", "0.05", "1500", "2400"};
    for (int i = 0; i < 6; ++i) {
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtEnviroProp%1").arg(i + 1));
        QVERIFY(box);
        box->setText(QLatin1String(values[i]));
    }
}

// A valid web of two organisms in the new food web dialog.
void FillWeb(trophnet::frmNewOrg& d)
{
    d.txtOrg[0][0]->setText(QStringLiteral("0"));
    d.txtOrg[0][1]->setText(QStringLiteral("0"));
    d.txtOrg[1][0]->setText(QStringLiteral("1"));
    d.txtOrg[1][1]->setText(QStringLiteral("0"));
    for (size_t i = 0; i < 2; ++i) {
        d.txtOrgName[i]->setText(QStringLiteral("Org %1").arg(i + 1));
        d.txtOrgVol[i]->setText(QStringLiteral("4"));
        d.txtLipVol[i]->setText(QStringLiteral("0.05"));
        d.txtMetHalf[i]->setText(QStringLiteral("12.5"));
        d.txtDigFac[i]->setText(QStringLiteral("3"));
        d.txtGrowRt[i]->setText(QStringLiteral("0.002"));
        d.txtFeedRt[i]->setText(QStringLiteral("0"));
        d.txtRespWatSed[i]->setText(QStringLiteral("1"));
        d.txtRespSedWat[i]->setText(QStringLiteral("0"));
        d.txtGutAbsWat[i]->setText(QStringLiteral("5.3E-08"));
        d.txtGutAbsOrg[i]->setText(QStringLiteral("2"));
    }
}

}  // namespace

class tst_RefusedFirst : public QObject {
    Q_OBJECT

private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }

    void newDialogRefusesTheDefault_data();
    void newDialogRefusesTheDefault();
    void webSaveRefusesWhatTheFileCannotCarry_data();
    void webSaveRefusesWhatTheFileCannotCarry();
};

void tst_RefusedFirst::newDialogRefusesTheDefault_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("spelling");
    for (Library l : {Library::Environment, Library::FoodWeb})
        for (const char* spelling : {"Lake Merrowin", "lake merrowin", "LAKE MERROWIN"})
            QTest::newRow(qPrintable(QStringLiteral("%1, \"%2\"")
                                         .arg(l == Library::FoodWeb ? QStringLiteral("food web")
                                                                    : QStringLiteral("environment"),
                                              QLatin1String(spelling))))
                << int(l) << QString::fromLatin1(spelling);
}

// New on the default shown; the dialog filled, the default's name typed
// into its name box, OK. Refused there and then, the dialog stays open; the
// user types another name over the selected one, and OK brings the item
// into the window, whose Save is then enabled, as the hint says.
void tst_RefusedFirst::newDialogRefusesTheDefault()
{
    QFETCH(int, library);
    QFETCH(QString, spelling);
    const Library l = static_cast<Library>(library);
    const bool web = l == Library::FoodWeb;
    platform::ModalScript windows;
    User user;
    Window w(l);
    w.open();
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
    const QMap<QString, QByteArray> before = FolderImage(DataFolder(w));
    const QString item = web ? QStringLiteral("food web") : QStringLiteral("environment");

    bool refusedThere = false;
    windows.expect(web ? QStringLiteral("frmNewOrg") : QStringLiteral("frmNewEnv"), [&](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>(web ? QStringLiteral("txtWebName") : QStringLiteral("txtEnviroprop0"));
        QVERIFY(name);
        if (web)
            FillWeb(*static_cast<trophnet::frmNewOrg*>(d));
        else
            FillEnvironment(d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QTest::qWaitForWindowActive(d));
        name->setFocus(Qt::OtherFocusReason);
        user.type(spelling);
        QCOMPARE(name->text(), spelling);
        QTest::mouseClick(Button(d, "cmdOK"), Qt::LeftButton);
        user.settle();
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen.at(0).title, web ? QStringLiteral("Cannot Save Current Food Web")
                                            : QStringLiteral("Cannot Save Current Environment"));
        QCOMPARE(user.seen.at(0).text, QStringLiteral("The name \"") + spelling +
                                           QStringLiteral("\" is that of the default ") + item +
                                           QStringLiteral(" \"Lake Merrowin\", which cannot be saved over.\n"
                                                          "Please enter another name."));
        QVERIFY(d->isVisible());
        QVERIFY(platform::FieldHighlighted(name));
        // Back in the dialog once the box is gone: the name box has the focus.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        QCOMPARE(name->selectedText(), spelling);
        refusedThere = true;
        // The next keys replace the refused name.
        user.type(QStringLiteral("Bay"));
        QCOMPARE(name->text(), QStringLiteral("Bay"));
        QTest::mouseClick(Button(d, "cmdOK"), Qt::LeftButton);
        user.settle();
    });
    QTest::mouseClick(Button(w.widget(), web ? "cmdNewOrg" : "cmdNew"), Qt::LeftButton);
    user.settle();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QVERIFY(refusedThere);
    QCOMPARE(user.seen.size(), 2);
    QCOMPARE(user.seen.at(1).title, QStringLiteral("Save to Database"));
    QCOMPARE(w.box()->currentText(), QStringLiteral("Bay"));
    QVERIFY(Button(w.widget(), "cmdSave")->isEnabled());
    QVERIFY(Button(w.widget(), "cmdDelete")->isEnabled());
    QCOMPARE(FolderImage(DataFolder(w)), before);
}

void tst_RefusedFirst::webSaveRefusesWhatTheFileCannotCarry_data()
{
    QTest::addColumn<QString>("webName");
    QTest::addColumn<QString>("organism2");  // the second organism's name, "" to keep the stored one
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString algae = QStringLiteral("Algae \u03A9");
    const QString orgRefused = QStringLiteral(
        "\" cannot be stored: the name of organism 2, \"Algae \u03A9\", cannot stand in the food web file (it holds "
        "the character \"\u03A9\", which the library files cannot carry).");
    // Not stored: Save would open the Add confirmation.
    QTest::newRow("organism name with an omega, a new web")
        << QStringLiteral("Bay") << algae << QStringLiteral("Name Not Permitted")
        << QStringLiteral("The food web \"Bay") + orgRefused;
    // Stored with other values: Save would open the name-conflict dialog.
    QTest::newRow("organism name with an omega, a stored web edited")
        << QStringLiteral("Pond") << algae << QStringLiteral("Name Not Permitted")
        << QStringLiteral("The food web \"Pond") + orgRefused;
    // A character that cannot show by itself is named: an accent pasted as
    // a combining mark would sit on a quotation mark, a word joiner would
    // show as nothing between the quotes.
    QTest::newRow("organism name with a combining accent")
        << QStringLiteral("Bay") << QStringLiteral("Lac Le\u0301man") << QStringLiteral("Name Not Permitted")
        << QStringLiteral("The food web \"Bay\" cannot be stored: the name of organism 2, \"Lac Le\u0301man\", "
                          "cannot stand in the food web file (it holds the character U+0301 COMBINING ACUTE ACCENT, "
                          "which the library files cannot carry).");
    QTest::newRow("web name with a word joiner")
        << QStringLiteral("Po\u2060nd") << QString() << QStringLiteral("Name Not Permitted")
        << QStringLiteral("The food web name\n\"Po\u2060nd\"\ncannot be used: it holds the character U+2060 WORD "
                          "JOINER, which the library files cannot carry.\nThe name becomes the name of a file in the "
                          "Data folder.");
    QTest::newRow("web name with a Chinese character")
        << QStringLiteral("Pond \u4E2D") << QString() << QStringLiteral("Name Not Permitted")
        << QStringLiteral("The food web name\n\"Pond \u4E2D\"\ncannot be used: it holds the character \"\u4E2D\", "
                          "which the library files cannot carry.\nThe name becomes the name of a file in the Data "
                          "folder.");
}

void tst_RefusedFirst::webSaveRefusesWhatTheFileCannotCarry()
{
    QFETCH(QString, webName);
    QFETCH(QString, organism2);
    QFETCH(QString, title);
    QFETCH(QString, text);
    platform::ModalScript windows;  // neither a confirmation nor a name-conflict dialog
    User user;
    Window w(Library::FoodWeb);
    w.open();
    const QMap<QString, QByteArray> before = FolderImage(DataFolder(w));
    w.box()->setEditText(webName);
    user.settle();
    QCOMPARE(user.seen.size(), 0);
    if (!organism2.isEmpty())
        w.web()->txtOrgName[1]->setText(organism2);
    QTest::mouseClick(w.web()->cmdSave, Qt::LeftButton);
    user.settle();
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    QCOMPARE(user.seen.size(), 1);
    QCOMPARE(user.seen.at(0).title, title);
    QCOMPARE(user.seen.at(0).text, text);
    QVERIFY(w.widget()->isVisible());
    QCOMPARE(w.box()->currentText(), webName);
    QCOMPARE(FolderImage(DataFolder(w)), before);
    // Back in the window: the box to mend is shown, marked, and has the
    // focus with its text selected, so that the next keys replace it.
    QLineEdit* mend = organism2.isEmpty() ? w.box()->lineEdit() : w.web()->txtOrgName[1];
    if (!organism2.isEmpty())
        QCOMPARE(w.web()->SSTab1->currentIndex(), 2);
    QVERIFY(platform::FieldHighlighted(organism2.isEmpty() ? static_cast<QWidget*>(w.box()) : mend));
    w.widget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.widget()));
    QTRY_COMPARE(QApplication::focusWidget(),
                 organism2.isEmpty() ? static_cast<QWidget*>(w.box()) : static_cast<QWidget*>(mend));
    QCOMPARE(mend->selectedText(), organism2.isEmpty() ? webName : organism2);
}

QTEST_MAIN(tst_RefusedFirst)
#include "tst_refusedfirst.moc"
