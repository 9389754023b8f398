// The shipped default environment and food web, "Lake Merrowin", in any
// letters: the environment and food web windows disable Save and Delete as
// soon as the user leaves a name box that names it, also while another
// program holds the database and after a lookup that could not read was
// made again, and leaving the box reads nothing and shows no box; the
// name-conflict dialog refuses CHANGE of it before any confirmation, in
// the words of a rename onto it; and a food web Save under a name the
// library never takes is refused before any confirmation, nothing written.
#include <QtTest>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "chemenv/frmDBMessEnv.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "tests/common/DialogTesting.h"
#include "tst_typedlookups_fixture.h"
#include "web/frmDBMessOrg.h"

namespace {

using typedlookups::Fault;
using typedlookups::Library;
using typedlookups::RealFault;
using typedlookups::Window;

// When the library cannot be read, for the rows of the enabling.
enum class Held {
    Never,
    WhileLeaving,  // the name typed and read; then held as the user leaves the box
    WhileTyping,   // held as the user types and leaves; let go, and the lookup made again
};

QPushButton* Button(const Window& w, const char* name)
{
    return w.widget()->findChild<QPushButton*>(QLatin1String(name));
}

// The Data folder the window's library lives in.
QString DataFolder(const Window& w)
{
    return QFileInfo(w.isWeb() ? w.lib()->data(QStringLiteral("directory.txt")) : w.db()->db()).absolutePath();
}

// Every file of the folder with a digest of its bytes: a write of any kind
// changes it.
QStringList FolderImage(const QString& folder)
{
    QStringList image;
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable: ") + f};
        image << f + QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
    }
    return image;
}

// The user in the name box, its text selected, keys going to it.
bool EnterTheBox(const Window& w)
{
    w.widget()->activateWindow();
    if (!QTest::qWaitForWindowActive(w.widget()))
        return false;
    w.box()->lineEdit()->setFocus(Qt::OtherFocusReason);
    w.box()->lineEdit()->selectAll();
    return QTest::qWaitFor([&w] { return w.box()->lineEdit()->hasFocus(); });
}

// Keys to whatever has the focus, one at a time, then Tab out of it.
void TypeAndLeave(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // What leaving tells comes once the focus has moved on.
    QTest::qWait(50);
}

const char* const kSpellings[] = {"Lake Merrowin", "lake merrowin", "LAKE MERROWIN"};

}  // namespace

class tst_DefaultRule : public QObject {
    Q_OBJECT

private slots:
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }

    void saveAndDeleteDisabledForTheDefault_data();
    void saveAndDeleteDisabledForTheDefault();
    void changeOfTheDefaultRefused_data();
    void changeOfTheDefaultRefused();
    void webSaveUnderAStoredNameInOtherLettersRefused();
    void editedDefaultInOtherLettersTakesANameOfItsOwn_data();
    void editedDefaultInOtherLettersTakesANameOfItsOwn();

private:
    dialogtesting::ScriptedUser user_;
};

void tst_DefaultRule::saveAndDeleteDisabledForTheDefault_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<int>("held");
    const struct {
        Held held;
        const char* what;
    } kHeld[] = {
        {Held::Never, "library free"},
        {Held::WhileLeaving, "held while leaving"},
        {Held::WhileTyping, "held while typing, then let go"},
    };
    for (Library l : {Library::Environment, Library::FoodWeb})
        for (const char* spelling : kSpellings)
            for (const auto& h : kHeld)
                QTest::newRow(qPrintable(QStringLiteral("%1, \"%2\", %3")
                                             .arg(QLatin1String(typedlookups::WordOf(l)), QLatin1String(spelling),
                                                  QLatin1String(h.what))))
                    << int(l) << QString::fromLatin1(spelling) << int(h.held);
}

void tst_DefaultRule::saveAndDeleteDisabledForTheDefault()
{
    QFETCH(int, library);
    QFETCH(QString, spelling);
    QFETCH(int, held);
    const Library l = static_cast<Library>(library);
    const Held when = static_cast<Held>(held);
    Window w(l);
    w.open();
    // The window opens on the default; its stored values, as shown.
    QCOMPARE(w.box()->currentText(), QStringLiteral("Lake Merrowin"));
    const QStringList defaults = w.shown().mid(1);
    QPushButton* save = Button(w, "cmdSave");
    QPushButton* del = Button(w, "cmdDelete");
    QVERIFY(save && del);
    // Another stored item first: Save and Delete are enabled for it.
    w.box()->setEditText(w.typedName());
    QVERIFY(EnterTheBox(w));
    TypeAndLeave(w.typedName());
    QVERIFY(user_.settled());
    QVERIFY(save->isEnabled());
    QVERIFY(del->isEnabled());

    QVERIFY(EnterTheBox(w));
    RealFault fault(w.isWeb() ? Fault::WebListUnreadable : Fault::DatabaseLocked, w);
    if (when == Held::WhileTyping) {
        QVERIFY(fault.start());
        // The lookups typed could not read: told once, as the user leaves.
        user_.boxes().expect(w.isWeb() ? "Food Web Not Read" : "Database Not Available");
        TypeAndLeave(spelling);
    } else {
        for (const QChar c : spelling)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        if (when == Held::WhileLeaving)
            QVERIFY(fault.start());
        // Leaving reads nothing and tells nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(50);
    }
    QVERIFY(user_.settled());
    QCOMPARE(w.box()->currentText(), spelling);
    QVERIFY(!w.box()->lineEdit()->hasFocus());
    QVERIFY(!save->isEnabled());
    QVERIFY(!del->isEnabled());

    // Let go: the lookup made again shows the default where the library
    // reaches it from the name, and the rule stays.
    fault.end();
    const bool reaches = !w.isWeb() || spelling == QLatin1String("Lake Merrowin");
    if (reaches)
        QTRY_COMPARE_WITH_TIMEOUT(w.shown().mid(1), defaults, 5000);
    else
        QTest::qWait(600);
    QVERIFY(user_.settled());
    QVERIFY(!save->isEnabled());
    QVERIFY(!del->isEnabled());
    // And so it stays as the user comes back and leaves again.
    QVERIFY(EnterTheBox(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(50);
    QVERIFY(user_.settled());
    QCOMPARE(w.box()->currentText(), spelling);
    QVERIFY(!save->isEnabled());
    QVERIFY(!del->isEnabled());
}

void tst_DefaultRule::changeOfTheDefaultRefused_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("spelling");
    for (Library l : {Library::Environment, Library::FoodWeb})
        for (const char* spelling : kSpellings)
            QTest::newRow(qPrintable(
                QStringLiteral("%1, \"%2\"").arg(QLatin1String(typedlookups::WordOf(l)), QLatin1String(spelling))))
                << int(l) << QString::fromLatin1(spelling);
}

// The step's OK on the default in other letters with a value edited: the
// edits go on under a name of their own, as for the default's own spelling.
void tst_DefaultRule::editedDefaultInOtherLettersTakesANameOfItsOwn_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("spelling");
    for (Library l : {Library::Environment, Library::FoodWeb})
        for (const char* spelling : {"lake merrowin", "LAKE MERROWIN"})
            QTest::newRow(qPrintable(
                QStringLiteral("%1, \"%2\"").arg(QLatin1String(typedlookups::WordOf(l)), QLatin1String(spelling))))
                << int(l) << QString::fromLatin1(spelling);
}

void tst_DefaultRule::editedDefaultInOtherLettersTakesANameOfItsOwn()
{
    QFETCH(int, library);
    QFETCH(QString, spelling);
    const Library l = static_cast<Library>(library);
    Window w(l);
    w.open();
    w.box()->setEditText(spelling);
    QLineEdit* value = w.isWeb() ? w.web()->txtOrgVol[0]
                                 : w.widget()->findChild<QLineEdit*>(QStringLiteral("txtEnviroProp1"));
    QVERIFY(value);
    value->setText(QStringLiteral("7"));
    const QStringList before = FolderImage(DataFolder(w));
    // Not stored under the new name: the question, answered Cancel.
    user_.boxes().expect(w.isWeb() ? "Food Web Not in Database" : "Environment Not in Database", platform::MsgCancel);
    QTest::mouseClick(Button(w, "cmdOK"), Qt::LeftButton);
    QVERIFY(user_.settled());
    QVERIFY(w.widget()->isVisible());
    QCOMPARE(w.box()->currentText(), QStringLiteral("User defined - ") + spelling);
    QCOMPARE(value->text(), QStringLiteral("7"));
    QCOMPARE(FolderImage(DataFolder(w)), before);
}

// The name-conflict dialog over the window whose name box shows the
// default: CHANGE is refused at once, with the words of a rename onto it;
// no confirmation opens (the script expects none) and nothing is written.
void tst_DefaultRule::changeOfTheDefaultRefused()
{
    QFETCH(int, library);
    QFETCH(QString, spelling);
    const Library l = static_cast<Library>(library);
    Window w(l);
    w.open();
    w.box()->setEditText(spelling);
    const QStringList before = FolderImage(DataFolder(w));
    std::unique_ptr<trophnet::NameConflictDialog> d;
    if (w.isWeb())
        d = std::make_unique<trophnet::frmDBMessOrg>(*w.web());
    else
        d = std::make_unique<trophnet::frmDBMessEnv>(*w.editor());
    d->load();
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->optSave[0]->click();
    QVERIFY(d->optSave[0]->isChecked());
    const std::string name = spelling.toStdString();
    if (w.isWeb())
        user_.boxes().expect("Cannot Save Current Food Web",
                             "The name \"" + name +
                                 "\" is that of the default food web \"Lake Merrowin\", which cannot be saved "
                                 "over.\r\nPlease enter another name.",
                             platform::MsgOK);
    else
        user_.boxes().expect("Cannot Save Current Environment",
                             "The name \"" + name +
                                 "\" is that of the default environment \"Lake Merrowin\", which cannot be saved "
                                 "over.\r\nPlease enter another name.",
                             platform::MsgOK);
    d->cmdOK->click();
    QVERIFY(user_.settled());
    QVERIFY(d->isVisible());
    QCOMPARE(FolderImage(DataFolder(w)), before);
    d->cmdCancel->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(FolderImage(DataFolder(w)), before);
}

// "beta" while "Beta" is stored names Beta's file, which the library never
// lets a second name share: Save says so at once, in the library's words,
// and opens no confirmation (the script expects none); nothing is written.
void tst_DefaultRule::webSaveUnderAStoredNameInOtherLettersRefused()
{
    Window w(Library::FoodWeb);
    QVERIFY(w.lib()->writeWeb(QStringLiteral("Beta"), webtesting::SimpleWeb(2)));
    w.lib()->writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond"), QStringLiteral("Beta")});
    w.open();
    w.box()->setEditText(QStringLiteral("Pond"));
    QVERIFY(EnterTheBox(w));
    TypeAndLeave(QStringLiteral("beta"));
    QVERIFY(user_.settled());
    QCOMPARE(w.box()->currentText(), QStringLiteral("beta"));
    QPushButton* save = Button(w, "cmdSave");
    QVERIFY(save->isEnabled());
    const QStringList before = FolderImage(DataFolder(w));
    user_.boxes().expect("Name Not Permitted",
                         "The food web name\r\n\"beta\"\r\ncannot be used: it differs from the stored name \"Beta\" "
                         "only in letter case.\r\nThe name becomes the name of a file in the Data folder.",
                         platform::MsgOK);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(user_.settled());
    QVERIFY(w.widget()->isVisible());
    QCOMPARE(FolderImage(DataFolder(w)), before);
    QCOMPARE(w.lib()->list(), QStringList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond"),
                                           QStringLiteral("Beta")}));
}

QTEST_MAIN(tst_DefaultRule)
#include "tst_defaultrule.moc"
