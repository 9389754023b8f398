// A message box shows its whole prompt on the screen, whatever a name or a
// path in it holds: a run without blanks too wide for the box wraps over
// lines of the box (shortened in its middle only when even that would not
// fit on a screen), and every other word of the prompt, the reason above all,
// is shown whole on a line of the box. Checked on the real box, laid out
// and shown on the offscreen screen.
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "tests/common/DialogTesting.h"
#include "web/WebLibrary.h"

namespace {

// The refusal of a food web name, as the library words it.
std::string NameRefused(const std::string& name)
{
    trophnet::SimulationState state;
    trophnet::InitMessages(state.Msg);
    const trophnet::WebLibrary library("/nonexistent", state);
    return library.checkWebName(name, {}).message;
}

std::string Repeated(const char* piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// The box lies on the screen.
void VerifyOnScreen(const QMessageBox& box)
{
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(screen.contains(box.frameGeometry()),
             qPrintable(QStringLiteral("box %1x%2 on a screen of %3x%4")
                            .arg(box.frameGeometry().width())
                            .arg(box.frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
}

// The label's text, wrapped to the label's width, fits its height.
void VerifyWrappedWhole(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const int width = label->contentsRect().width();
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.width() <= width, qPrintable(QStringLiteral("the text needs %1 of %2").arg(needed.width()).arg(width)));
    QVERIFY2(needed.height() <= label->contentsRect().height(),
             qPrintable(QStringLiteral("the text needs %1 of %2").arg(needed.height()).arg(label->contentsRect().height())));
}

}  // namespace

class tst_MessageBoxFit : public QObject {
    Q_OBJECT
private slots:
    void init() { dialogtesting::FailOnUnexpectedWarnings(); }
    void wholePromptOnScreen_data();
    void wholePromptOnScreen();
    void promptTallerThanTheScreenScrolls_data();
    void promptTallerThanTheScreenScrolls();
};

void tst_MessageBoxFit::wholePromptOnScreen_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QString>("reason");  // a part that must show whole
    QTest::addColumn<bool>("shortened");  // whether a run had to be shortened, not only wrapped

    const char* tooLong = "cannot be used: it is too long for a file name.";
    QTest::newRow("300 W") << QByteArray::fromStdString(NameRefused(Repeated("W", 300)))
                           << QString::fromLatin1(tooLong) << false;
    QTest::newRow("300 M") << QByteArray::fromStdString(NameRefused(Repeated("M", 300)))
                           << QString::fromLatin1(tooLong) << false;
    QTest::newRow("300 AE") << QByteArray::fromStdString(NameRefused(Repeated("\xC3\x86", 300)))
                            << QString::fromLatin1(tooLong) << false;
    QTest::newRow("2000 i") << QByteArray::fromStdString(NameRefused(Repeated("i", 2000)))
                            << QString::fromLatin1(tooLong) << true;
    QTest::newRow("a long path")
        << QByteArray::fromStdString("The food web file\r\n/home/user/" + Repeated("Trophnet-", 40) +
                                     "/Data/Pond.txt\r\ncannot be read: the file does not exist.\r\n"
                                     "The values shown were left as they were.")
        << QStringLiteral("cannot be read: the file does not exist.") << false;
    QTest::newRow("a short name stays whole")
        << QByteArray::fromStdString(NameRefused("Lake/Pond"))
        << QStringLiteral("\"Lake/Pond\"") << false;
    QTest::newRow("a long sentence wraps whole")
        << QByteArray::fromStdString(Repeated("The library was left as it was and nothing was written. ", 12))
        << QStringLiteral("The library was left as it was and nothing was written.") << false;
}

void tst_MessageBoxFit::wholePromptOnScreen()
{
    QFETCH(QByteArray, prompt);
    QFETCH(QString, reason);
    QFETCH(bool, shortened);

    QMessageBox box;
    platform::SetUpMessageBox(box, prompt.toStdString(), platform::StyleWarn, "Name Not Permitted");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);

    // The box lies on the screen and the label inside the box.
    VerifyOnScreen(box);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())));
    // A text that fits the screen does not scroll.
    QVERIFY(!box.findChild<QScrollArea*>());

    // Every word fits the label's width, and the wrapped text its height.
    const QFontMetrics metrics(label->font());
    const int width = label->contentsRect().width();
    const QString shown = label->text();
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        for (const QString& word : line.split(QRegularExpression(QStringLiteral("[ \\x{200B}]")), Qt::SkipEmptyParts))
            QVERIFY2(metrics.horizontalAdvance(word) <= width,
                     qPrintable(QStringLiteral("\"%1\" is %2 wide in a label of %3")
                                    .arg(word.left(40))
                                    .arg(metrics.horizontalAdvance(word))
                                    .arg(width)));
    }
    VerifyWrappedWhole(label);
    if (QTest::currentTestFailed())
        return;

    // The reason is shown as written; only a run too wide for any screen is
    // shortened.
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    QCOMPARE(shown.contains(QChar(0x2026)), shortened);
    if (!shortened)
        QCOMPARE(platform::WithoutWrapPlaces(shown), platform::DisplayText(prompt.toStdString()));
    box.close();
}

// Many lines told at once (the texts a report file cannot carry, each in a
// paragraph of its own): the box stays on the screen with its buttons, and
// its text, whole and wrapped, scrolls down to its last line.
void tst_MessageBoxFit::promptTallerThanTheScreenScrolls_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QString>("last");  // the last line, which must be reached
    std::string lines;
    for (int i = 1; i <= 150; ++i)
        lines += "The name of organism " + std::to_string(i) + " will be written as it is typed.\r\n";
    QTest::newRow("150 short lines") << QByteArray::fromStdString(lines + "Select OK to go on.")
                                     << QStringLiteral("Select OK to go on.");
    QTest::newRow("a sentence of 6000 letters")
        << QByteArray::fromStdString(Repeated("Wharf Mole ", 600) + "\r\nSelect OK to go on.")
        << QStringLiteral("Select OK to go on.");
}

void tst_MessageBoxFit::promptTallerThanTheScreenScrolls()
{
    QFETCH(QByteArray, prompt);
    QFETCH(QString, last);

    QMessageBox box;
    platform::SetUpMessageBox(box, prompt.toStdString(), platform::StyleOkCancel, "Characters Not in the Report File");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    VerifyOnScreen(box);
    if (QTest::currentTestFailed())
        return;
    for (QPushButton* b : box.findChildren<QPushButton*>())
        QVERIFY(box.rect().contains(QRect(b->mapTo(&box, QPoint(0, 0)), b->size())));

    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    auto* pane = box.findChild<QScrollArea*>();
    QVERIFY(pane);
    QCOMPARE(pane->widget(), static_cast<QWidget*>(label));
    QVERIFY(box.rect().contains(QRect(pane->mapTo(&box, QPoint(0, 0)), pane->size())));
    QCOMPARE(platform::WithoutWrapPlaces(label->text()), platform::DisplayText(prompt.toStdString()));
    QCOMPARE(box.text(), label->text());

    // Wrapped to the pane's width, and scrolled to its end the last line
    // shows in the pane.
    const int width = label->contentsRect().width();
    QVERIFY2(width <= pane->viewport()->width(),
             qPrintable(QStringLiteral("a label of %1 in a pane of %2").arg(width).arg(pane->viewport()->width())));
    VerifyWrappedWhole(label);
    if (QTest::currentTestFailed())
        return;
    QScrollBar* bar = pane->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const QPoint end = label->mapTo(pane->viewport(), QPoint(0, label->height()));
    QVERIFY2(end.y() <= pane->viewport()->height(),
             qPrintable(QStringLiteral("the text ends %1 below a pane of %2").arg(end.y()).arg(pane->viewport()->height())));
    QVERIFY(label->text().endsWith(last));
    box.close();
}

QTEST_MAIN(tst_MessageBoxFit)
#include "tst_messageboxfit.moc"
