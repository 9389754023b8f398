/*
 * Exercises the platform layer: path lookup that ignores case and slash kind, prompt line breaks,
 * message boxes and modal dialogs answered by scripts instead of a user, pictures, the hourglass
 * cursor, colour and twip conversion, the save-as dialog, the desktop size and the program folder.
 * Each script (ScriptedMessages, ModalScript, ScriptedSaveAs, DesktopSizeForTests) acts while it
 * lives, and a nested one takes over and hands back when destroyed, as the tests check.
 * RealBoxAnswer and RealButtons drive the unscripted box to learn which answers a real user can
 * give. One test reruns itself in a child process to read the failure it reports.
 */
#include <QtTest>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "core/SimulationState.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "platform/VbDialog.h"
#include "tests/common/ChildRun.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/WindowWarnings.h"

using namespace platform;

namespace {

// A small dialog in the program's shape: a box, OK that asks a question
// and opens a nested dialog when the box is empty.
class AskDialog : public VbDialog {
public:
    // The object names matter: ModalScript picks a window by its name, and the scripts find the
    // box and button by "txtName" and "cmdOK".
    explicit AskDialog(QWidget* parent = nullptr) : VbDialog(parent)
    {
        setObjectName(QStringLiteral("AskDialog"));
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        connect(cmdOK, &QPushButton::clicked, this, &AskDialog::cmdOK_Click);
    }
    QString answer;
    QLineEdit* txtName;
    QPushButton* cmdOK;

private:
    // With the box empty, a nested dialog named NestedDialog runs modally first and its answer is
    // copied in. Then "Keep <text>?" is asked under the title "Question", and only an OK stores
    // the answer and unloads with Accepted; any other answer leaves the dialog open. Example: the
    // nested dialog answers "inner", so "Keep inner?" is asked twice, once by the nested OK and
    // once by the outer.
    void cmdOK_Click()
    {
        if (txtName->text().isEmpty()) {
            AskDialog nested(this);
            nested.setObjectName(QStringLiteral("NestedDialog"));
            nested.load();
            RunModal(&nested);
            txtName->setText(nested.answer);
        }
        if (ShowMessage("Keep " + txtName->text().toStdString() + "?", StyleAsk, "Question") == MsgOK) {
            answer = txtName->text();
            unload(QDialog::Accepted);
        }
    }
};

// The real box of `style`, shown modally as the program shows it, and the
// user there: presses the button with the text `act`, or Escape at
// whatever has the focus ("Escape"), or the close of the title bar
// ("close"). The answer, or -1 where the box stayed up.
int RealBoxAnswer(int style, const QString& act)
{
    // stayed marks a box still up after the user's one action; acted limits each box to that one
    // action.
    bool stayed = false;
    bool acted = false;
    QTimer user;
    // Every 20 ms tick looks at the modal box ShowMessage put up. The first tick acts, and a later
    // tick that still finds the box closes it with NoButton, so an action that does not close the
    // box gives -1 instead of waiting forever.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (acted) {
            stayed = true;
            box->done(QMessageBox::NoButton);
            return;
        }
        acted = true;
        if (act == QLatin1String("Escape")) {
            QWidget* focus = QApplication::focusWidget();
            // Escape goes to the focused widget where it lies inside the box, else to the box
            // itself, as a real key press would.
            QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : static_cast<QWidget*>(box), Qt::Key_Escape);
        } else if (act == QLatin1String("close")) {
            box->close();
        } else {
            // Mnemonic '&' markers are stripped before matching. If no button carries the text,
            // nothing is clicked; for example "Cancel" at style 48 clicks nothing and the answer
            // is -1.
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(QLatin1Char('&')) == act)
                    b->click();
        }
    });
    user.start(20);
    const int answer = ShowMessage("Is this the real box?", style, "Real Box");
    return stayed ? -1 : answer;
}

// The texts of the real box's buttons, in the order it shows them.
QStringList RealButtons(int style)
{
    // The box is only set up, never shown. Its texts are sorted, so "Cancel" comes before "OK" as
    // in the data rows.
    QMessageBox box;
    SetUpMessageBox(box, "p", style, "Real Box");
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

}  // namespace

class tst_Platform : public QObject {
    Q_OBJECT
private slots:
    // Any Qt warning these tests do not expect fails them.
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void resolverIgnoresCaseAndSlashes_data();
    void resolverIgnoresCaseAndSlashes();
    void promptLineBreaks_data();
    void promptLineBreaks();
    void scriptedBoxesReportSurprises();
    void scriptedAnswerIsOneTheRealBoxGives_data();
    void scriptedAnswerIsOneTheRealBoxGives();
    void impossibleAnswerFailsTheTest();
    void scriptedWindowClosesOnlyThroughItsButtons_data();
    void scriptedWindowClosesOnlyThroughItsButtons();
    void scriptedWindowsDriveNestedDialogs();
    void scriptInsideScriptHandsBack();
    void dialogClosesOnlyThroughItsButtons();
    void missingPictureIsEmpty();
    void hourglassComesBackOnThrow();
    void colourConstantsAreBlueGreenRed();
    void saveAsAddsDefaultExtension();
    void desktopSizeOverride();
    void programFolderIsKeptOnce_data();
    void programFolderIsKeptOnce();
};

void tst_Platform::resolverIgnoresCaseAndSlashes_data()
{
    QTest::addColumn<QString>("asked");
    QTest::newRow("as stored") << "HelpFile/DbOps.rtf";
    QTest::newRow("backslash") << "HelpFile\\DbOps.rtf";
    QTest::newRow("lower folder, other case file") << "/helpfile/DBOps.rtf";
    QTest::newRow("all upper, leading backslash") << "\\HELPFILE\\DBOPS.RTF";
}

// An empty file under its real-case names is enough, since only its existence is looked at. Every
// spelling in the data must come back with the stored case and forward slashes under the program
// folder.
void tst_Platform::resolverIgnoresCaseAndSlashes()
{
    QFETCH(QString, asked);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("HelpFile")));
    QFile f(dir.filePath(QStringLiteral("HelpFile/DbOps.rtf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    SetProgramFolder(dir.path());
    QCOMPARE(ResolvePath(asked), dir.filePath(QStringLiteral("HelpFile/DbOps.rtf")));
    // A name found nowhere stays as written below the part that exists.
    QCOMPARE(ResolvePath(QStringLiteral("helpfile/Missing.rtf")),
             dir.filePath(QStringLiteral("HelpFile/Missing.rtf")));
}

void tst_Platform::promptLineBreaks_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << "a\nb";
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << "a\nb";
    QTest::newRow("lone LF") << QByteArray("a\nb") << "a\nb";
    QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("two breaks") << QByteArray("a\r\n\r\nb") << "a\n\nb";
    QTest::newRow("edge blanks kept") << QByteArray(" x ") << " x ";
}

// Each of CR LF, LF CR, a lone CR and a lone LF becomes one "\n"; two CR LF pairs stay two breaks,
// and edge blanks are kept.
void tst_Platform::promptLineBreaks()
{
    QFETCH(QByteArray, prompt);
    QFETCH(QString, shown);
    QCOMPARE(DisplayText(prompt.toStdString()), shown);
}

// Each block makes a fresh script: an expected box gets its answer and the style string "33" is
// recorded as 33; an unexpected box fails and is named; an expected box never shown fails; a
// prompt other than the expected one fails.
void tst_Platform::scriptedBoxesReportSurprises()
{
    {
        ScriptedMessages boxes;
        boxes.expect("Title A", MsgCancel);
        QCOMPARE(ShowMessage("p", "33", "Title A"), MsgCancel);
        QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
        QCOMPARE(boxes.shown().front().style, 33);
    }
    {
        ScriptedMessages boxes;
        ShowMessage("p", StyleWarn, "Nobody expected me");
        QVERIFY(!boxes.ok());
        QVERIFY(boxes.failures().contains(QStringLiteral("Nobody expected me")));
    }
    {
        ScriptedMessages boxes;
        boxes.expect("Never shown");
        QVERIFY(!boxes.ok());
    }
    {
        ScriptedMessages boxes;
        boxes.expect("Right title", "other bytes", MsgOK);
        ShowMessage("the bytes", StyleWarn, "Right title");
        QVERIFY(!boxes.ok());
    }
}

// A script answers only as the real box can: by one of its buttons, or
// as closing it answers. Each row asks the real box what its user can do
// and holds the script's verdict to it.
void tst_Platform::scriptedAnswerIsOneTheRealBoxGives_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("closes");  // what Escape and the title bar's close answer
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("failure");  // empty: the user can answer so
    const QStringList ok{QStringLiteral("OK")};
    const QStringList okCancel{QStringLiteral("Cancel"), QStringLiteral("OK")};
    const auto okOnly = [](int style, const QString& answer) {
        return QStringLiteral("box \"Real Box\" (style %1) shows OK only (Escape and the title bar's close answer "
                              "OK); its script answers %2, which no user can give there: Is this the real box?")
            .arg(QString::number(style), answer);
    };
    // Style 33 shows OK and Cancel, and closing it answers Cancel; style 48 shows OK only, and
    // closing it answers OK.
    QTest::newRow("OK at a warning") << 48 << ok << int(MsgOK) << int(MsgOK) << QString();
    QTest::newRow("OK at a question") << 33 << okCancel << int(MsgCancel) << int(MsgOK) << QString();
    QTest::newRow("Cancel at a question") << 33 << okCancel << int(MsgCancel) << int(MsgCancel) << QString();
    QTest::newRow("Cancel at OK/Cancel without icon") << 1 << okCancel << int(MsgCancel) << int(MsgCancel)
                                                       << QString();
    QTest::newRow("Cancel at a warning") << 48 << ok << int(MsgOK) << int(MsgCancel) << okOnly(48, "Cancel");
    QTest::newRow("Cancel at OK without icon") << 0 << ok << int(MsgOK) << int(MsgCancel) << okOnly(0, "Cancel");
    QTest::newRow("Yes (6) at a question")
        << 33 << okCancel << int(MsgCancel) << 6
        << QStringLiteral("box \"Real Box\" (style 33) shows OK and Cancel (Escape and the title bar's close "
                          "answer Cancel); its script answers 6, which no user can give there: Is this the real box?");
    QTest::newRow("No (7) at a warning") << 48 << ok << int(MsgOK) << 7 << okOnly(48, "7");
    // Button bits other than OK/Cancel show OK alone.
    QTest::newRow("Cancel at Retry/Cancel bits (5)") << 5 << ok << int(MsgOK) << int(MsgCancel) << okOnly(5, "Cancel");
    QTest::newRow("Retry (4) at Retry/Cancel bits (5)") << 5 << ok << int(MsgOK) << 4 << okOnly(5, "4");
    // Style 68 also shows OK alone, so answering OK there is one a user can give.
    QTest::newRow("OK at information with Yes/No bits (68)") << 68 << ok << int(MsgOK) << int(MsgOK) << QString();
}

// The real box is asked first, so each row's buttons and close answer are checked against what a
// user meets, not only assumed.
void tst_Platform::scriptedAnswerIsOneTheRealBoxGives()
{
    QFETCH(int, style);
    QFETCH(QStringList, buttons);
    QFETCH(int, closes);
    QFETCH(int, answer);
    QFETCH(QString, failure);

    // What the user can do at the real box.
    QCOMPARE(RealButtons(style), buttons);
    QList<int> given;
    for (const QString& b : buttons)
        given << RealBoxAnswer(style, b);
    QCOMPARE(RealBoxAnswer(style, QStringLiteral("Escape")), closes);
    QCOMPARE(RealBoxAnswer(style, QStringLiteral("close")), closes);
    given << closes;
    QCOMPARE(given.contains(answer), failure.isEmpty());

    // The script gives the answer it was told, and says where no user could.
    ScriptedMessages boxes;
    boxes.expect("Real Box", answer);
    QCOMPARE(ShowMessage("Is this the real box?", style, "Real Box"), answer);
    QCOMPARE(boxes.ok(), failure.isEmpty());
    QCOMPARE(boxes.failures(), failure);

    // A box nobody expected is closed, as its user would.
    ScriptedMessages surprised;
    QCOMPARE(ShowMessage("Is this the real box?", style, "Real Box"), closes);
    QVERIFY(!surprised.ok());
}

// The scripted user every dialog test has fails the test that gives an
// answer no user can, naming the box. The test is run again in a child,
// where it fails, and its output is read here.
void tst_Platform::impossibleAnswerFailsTheTest()
{
    // The environment variable marks the child run. There the scripted user is told to answer
    // Cancel at an OK-only warning box; the QCOMPARE passes, and finish() is what must fail the
    // test.
    if (qEnvironmentVariableIsSet("TROPHNET_IMPOSSIBLE_ANSWER_RUN")) {
        dialogtesting::ScriptedUser user;
        user.start();
        user.boxes().expect("Nothing to Cancel", MsgCancel);
        QCOMPARE(ShowMessage("Only OK here.", StyleWarn, "Nothing to Cancel"), MsgCancel);
        user.finish();
        return;
    }
    // The parent reruns this one test in a child with the marker set, then reads the child's
    // output to check the failure text and the totals.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TROPHNET_IMPOSSIBLE_ANSWER_RUN"), QStringLiteral("1"));
    const childrun::Result run = childrun::RunCurrentTest(env, 60000);
    const QString output = QString::fromLocal8Bit(run.output);
    QVERIFY2(run.finished, qPrintable(output));
    // The child must end unclean, since the failure it reports is the point of the run.
    QVERIFY2(!run.exitedCleanly, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral(
                 "FAIL!  : tst_Platform::impossibleAnswerFailsTheTest() 'failures.isEmpty()' returned FALSE. "
                 "(box \"Nothing to Cancel\" (style 48) shows OK only (Escape and the title bar's close answer "
                 "OK); its script answers Cancel, which no user can give there: Only OK here.)")),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Totals: 2 passed, 1 failed, 0 skipped")), qPrintable(output));
}

// A scripted window is closed as its user closes it: through its own
// buttons. Hidden, accepted or done from outside, it is a failure.
void tst_Platform::scriptedWindowClosesOnlyThroughItsButtons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("failure");
    const QString outside = QStringLiteral(
        "window AskDialog was closed by its script other than through its own buttons, which no user can do");
    QTest::newRow("its OK button") << "OK" << QString();
    QTest::newRow("hidden") << "hide" << outside;
    QTest::newRow("accepted") << "accept" << outside;
    QTest::newRow("done") << "done" << outside;
    // The dialog ignores Escape, so this script leaves its window open and is reported for that,
    // not for closing it from outside.
    QTest::newRow("Escape, which it ignores")
        << "Escape" << QStringLiteral("window AskDialog was left open by its script");
}

void tst_Platform::scriptedWindowClosesOnlyThroughItsButtons()
{
    QFETCH(QString, how);
    QFETCH(QString, failure);
    ScriptedMessages boxes;
    ModalScript windows;
    windows.expect(QStringLiteral("AskDialog"), [how](QDialog* d) {
        if (how == QLatin1String("OK"))
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        else if (how == QLatin1String("hide"))
            d->hide();
        else if (how == QLatin1String("accept"))
            d->accept();
        else if (how == QLatin1String("done"))
            d->done(QDialog::Accepted);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
    });
    // Only a click on OK reaches the "Keep x?" question; the other rows show no box.
    if (how == QLatin1String("OK"))
        boxes.expect("Question", "Keep x?", MsgOK);
    AskDialog d;
    d.txtName->setText(QStringLiteral("x"));
    d.load();
    RunModal(&d);
    // Every row ends with the dialog hidden, the Escape row too, where its script left it open.
    QVERIFY(!d.isVisible());
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QCOMPARE(windows.ok(), failure.isEmpty());
    QCOMPARE(windows.failures(), failure);
}

void tst_Platform::scriptedWindowsDriveNestedDialogs()
{
    ScriptedMessages boxes;
    ModalScript windows;
    // The outer OK finds its box empty and opens the nested dialog first.
    windows.expect(QStringLiteral("AskDialog"), [](QDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    windows.expect(QStringLiteral("NestedDialog"), [](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("inner"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // The first question comes from the nested dialog's OK, the second from the outer OK after it
    // copied "inner".
    boxes.expect("Question", "Keep inner?", MsgOK);
    boxes.expect("Question", "Keep inner?", MsgOK);

    AskDialog outer;
    outer.load();
    const int result = RunModal(&outer);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(outer.answer, QStringLiteral("inner"));
    QVERIFY(!outer.isVisible());
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));

    // A script that leaves its window open is reported.
    ModalScript lazy;
    // An empty action leaves the window open. RunModal still returns, and the script reports the
    // window as left open.
    lazy.expect(QStringLiteral("AskDialog"), [](QDialog*) {});
    AskDialog again;
    RunModal(&again);
    QVERIFY(!lazy.ok());
}

// A test's scripts live for the whole test function; a helper that makes
// its own for a while must leave them answering again afterwards.
void tst_Platform::scriptInsideScriptHandsBack()
{
    ScriptedMessages boxes;
    ModalScript windows;
    const auto close = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); };
    {
        ScriptedMessages innerBoxes;
        ModalScript innerWindows;
        innerBoxes.expect("Inner", MsgCancel);
        QCOMPARE(ShowMessage("p", StyleAsk, "Inner"), MsgCancel);
        innerWindows.expect(QStringLiteral("AskDialog"), close);
        innerBoxes.expect("Question", MsgOK);
        AskDialog d;
        d.txtName->setText(QStringLiteral("x"));
        RunModal(&d);
        QVERIFY2(innerBoxes.ok(), qPrintable(innerBoxes.failures()));
        QVERIFY2(innerWindows.ok(), qPrintable(innerWindows.failures()));
    }
    // A real box or modal loop that came up here instead would wait for a
    // user; it is closed and counted. A scripted window is shown modally
    // too, but runs no event loop of its own.
    int real = 0;
    // The loop level is taken here so that only a modal widget inside a deeper event loop, which a
    // scripted window never starts, is counted and hidden.
    const int level = QThread::currentThread()->loopLevel();
    QTimer guard;
    connect(&guard, &QTimer::timeout, this, [&real, level] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && QThread::currentThread()->loopLevel() > level) {
            ++real;
            w->hide();
        }
    });
    // An interval of 0 fires on each pass of the event loop, so any real box is caught as soon as
    // it runs.
    guard.start(0);
    boxes.expect("Outer", MsgCancel);
    QCOMPARE(ShowMessage("p", StyleAsk, "Outer"), MsgCancel);
    windows.expect(QStringLiteral("AskDialog"), close);
    boxes.expect("Question", MsgOK);
    AskDialog d;
    d.txtName->setText(QStringLiteral("y"));
    RunModal(&d);
    guard.stop();
    QCOMPARE(real, 0);
    QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
    QVERIFY2(windows.ok(), qPrintable(windows.failures()));
    // The outer script saw exactly the "Outer" box and the "Question"; the two boxes inside the
    // block went to innerBoxes.
    QCOMPARE(boxes.shown().size(), size_t(2));
}

// The dialog ignores Escape and refuses a plain close(), which returns false; only unload() hides
// it.
void tst_Platform::dialogClosesOnlyThroughItsButtons()
{
    AskDialog d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
    QVERIFY(!d.close());
    QVERIFY(d.isVisible());
    d.unload(QDialog::Rejected);
    QVERIFY(!d.isVisible());
}

void tst_Platform::missingPictureIsEmpty()
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    QVERIFY(LoadPicture(QStringLiteral("Images/Nothing.ico")).isNull());
    QFile junk(dir.filePath(QStringLiteral("junk.ico")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not an icon");
    junk.close();
    QVERIFY(LoadPicture(QStringLiteral("JUNK.ICO")).isNull());
}

void tst_Platform::hourglassComesBackOnThrow()
{
    // The guard shows the wait cursor while it lives. Destroyed as the exception unwinds, it
    // leaves no override cursor behind.
    QVERIFY(!HourglassShown());
    try {
        HourglassGuard guard;
        QVERIFY(HourglassShown());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("write failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!HourglassShown());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// VbColor reads a value as 0x00BBGGRR, so 0x0000FF is red. TwipsToPixels gives 1500 to 100 and 255
// to 17, 15 twips to a pixel in both cases.
void tst_Platform::colourConstantsAreBlueGreenRed()
{
    QCOMPARE(VbColor(TitleStripColor), QColor(0x00, 0x40, 0x40));
    QCOMPARE(VbColor(ErrorHighlightColor), QColor(0x00, 0xC0, 0xC0));
    QCOMPARE(VbColor(0x0000FF), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(TwipsToPixels(255), 17);
    QCOMPARE(TwipsToPixels(1500), 100);
}

void tst_Platform::saveAsAddsDefaultExtension()
{
    // The script answers "/tmp/run1" without an extension, so GetSaveFileName appends the default
    // "csv". lastFileName records the proposed name "Sim".
    ScriptedSaveAs answer(QStringLiteral("/tmp/run1"));
    SaveAsOptions o;
    o.title = QStringLiteral("Save Simulation Data");
    o.defaultExtension = QStringLiteral("csv");
    o.fileName = QStringLiteral("Sim");
    QCOMPARE(GetSaveFileName(o), QStringLiteral("/tmp/run1.csv"));
    QCOMPARE(answer.lastFileName, QStringLiteral("Sim"));
    {
        // An empty answer stands for Cancel and gives an empty name. Only the inner script counts
        // the call, and the outer one answers again once the inner is gone, which makes its count
        // 2.
        ScriptedSaveAs cancel{QString()};
        QVERIFY(GetSaveFileName(o).isEmpty());
        QCOMPARE(cancel.calls, 1);
    }
    // The script around it answers again.
    QCOMPARE(GetSaveFileName(o), QStringLiteral("/tmp/run1.csv"));
    QCOMPARE(answer.calls, 2);
}

// Each override lasts its scope and brings back the one around it; with none left, the primary
// screen's size is used.
void tst_Platform::desktopSizeOverride()
{
    {
        const DesktopSizeForTests outer(QSize(1024, 768));
        QCOMPARE(DesktopSize(), QSize(1024, 768));
        {
            const DesktopSizeForTests inner(QSize(800, 600));
            QCOMPARE(DesktopSize(), QSize(800, 600));
        }
        QCOMPARE(DesktopSize(), QSize(1024, 768));
    }
    QCOMPARE(DesktopSize(), QGuiApplication::primaryScreen()->geometry().size());
}

void tst_Platform::programFolderIsKeptOnce_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder") << QStringLiteral("/opt/trophnet") << QStringLiteral("/opt/trophnet");
    // With a running application too, an unset folder is the model
    // library's fallback and not the executable's folder.
    QTest::newRow("unset") << QString() << QStringLiteral(".");
}

void tst_Platform::programFolderIsKeptOnce()
{
    QFETCH(QString, set);
    QFETCH(QString, expected);
    // The model library's folder is restored before the comparisons, so a failing QCOMPARE does
    // not leave it changed for later tests. The one setter must give the platform and the model
    // library the same folder.
    const std::string before = trophnet::ProgramFolder();
    SetProgramFolder(set);
    const QString windows = ProgramFolder();
    const std::string model = trophnet::ProgramFolder();
    trophnet::SetProgramFolder(before);
    QCOMPARE(windows, expected);
    QCOMPARE(QString::fromStdString(model), expected);
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
