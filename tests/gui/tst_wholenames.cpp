// Every name the user typed shows whole where the user confirms or prints
// it, one table over the dialogs that show one (the add, change and delete
// confirmations of chemicals, environments and food webs, Print Simulation
// and the three name-conflict dialogs) and over names of the widest letters,
// with and without blanks, with slashes, of letters made of parts and past
// what a screen holds. On the real dialog, loaded and shown on a 1920 x
// 1080 screen: every line of the name's label fits its width, shows and
// ends between letters; the lines put together are the name, or, only
// where the screen cannot hold its lines, the name shortened in its middle
// with the whole name as a tool tip that fits the screen; the
// label lies inside the dialog and clear of every other control, and what
// stood below it stands below it still. The food web confirmation shows
// organism names of sixteen of the widest letters whole on pages that keep
// their size. Ordinary names keep the designed sizes, and other names put
// back what long ones moved. The confirmations' OK stores the name as
// typed, not its lines.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <memory>

#include "chemenv/frmConfirmChem.h"
#include "chemenv/frmConfirmEnv.h"
#include "chemenv/frmDBMessChem.h"
#include "chemenv/frmDBMessEnv.h"
#include "platform/Modal.h"
#include "platform/NameLabel.h"
#include "platform/TextFit.h"
#include "reports/frmPrint.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmConfirmOrg.h"
#include "web/frmDBMessOrg.h"

namespace {

using trophnet::TheState;

enum class Dialog { ConfirmChem, ConfirmEnv, ConfirmOrg, Print, ConflictChem, ConflictEnv, ConflictOrg };

// One dialog of the table: its title strip, the operation it confirms, its
// size and its name labels' height as designed (twips), and the words that
// follow the name in its label.
struct DialogCase {
    const char* title;
    Dialog dialog;
    int operation;
    int widthTwips;
    int heightTwips;
    int labelHeightTwips;
    const char* tail;
};

const DialogCase kDialogs[] = {
    {"Add Chemical", Dialog::ConfirmChem, trophnet::DbAdd, 6300, 4260, 255, ""},
    {"Change Chemical", Dialog::ConfirmChem, trophnet::DbChange, 6300, 4260, 255, ""},
    {"Delete Chemical", Dialog::ConfirmChem, trophnet::DbDelete, 6300, 4260, 255, ""},
    {"Add Environment", Dialog::ConfirmEnv, trophnet::DbAdd, 6300, 5280, 255, ""},
    {"Change Environment", Dialog::ConfirmEnv, trophnet::DbChange, 6300, 5280, 255, ""},
    {"Delete Environment", Dialog::ConfirmEnv, trophnet::DbDelete, 6300, 5280, 255, ""},
    {"Add Food Web", Dialog::ConfirmOrg, trophnet::DbAdd, 9000, 7680, 300, ""},
    {"Change Food Web", Dialog::ConfirmOrg, trophnet::DbChange, 9000, 7680, 300, ""},
    {"Delete Food Web", Dialog::ConfirmOrg, trophnet::DbDelete, 9000, 7680, 300, ""},
    {"Print Simulation", Dialog::Print, 0, 6420, 6300, 255, ""},
    {"Chemical Database Message", Dialog::ConflictChem, 0, 5400, 4155, 480, " in the database."},
    {"Environment Database Message", Dialog::ConflictEnv, 0, 5400, 4155, 480, " in the database."},
    {"Food Web Database Message", Dialog::ConflictOrg, 0, 5400, 4155, 480, " in the database."},
};

bool InPlace(Dialog d) { return d == Dialog::ConflictChem || d == Dialog::ConflictEnv || d == Dialog::ConflictOrg; }

QString Repeated(const QString& piece, int length)
{
    QString out;
    while (out.size() < length)
        out += piece;
    out.truncate(length);
    return out;
}

const QString kAE(QChar(0xC6));
const QSize kScreen(1920, 1080);

// The names of the table, and whether the screen holds them whole (in the
// dialogs that grow; the name-conflict dialogs keep two lines for a name).
struct NameCase {
    const char* row;
    QString name;
    bool wholeWhereGrowing;
    bool wholeInTwoLines;
};

std::vector<NameCase> Names()
{
    return {
        {"ordinary", QStringLiteral("Benzo[a]pyrene"), true, true},
        {"300 W", Repeated(QStringLiteral("W"), 300), true, false},
        {"300 M with blanks", Repeated(QStringLiteral("MMMMMMM "), 299) + QLatin1Char('M'), true, false},
        {"300 AE", Repeated(kAE, 300), true, false},
        {"slashes", QStringLiteral("/home/user/") + Repeated(QStringLiteral("WMWMWM/"), 280), true, false},
        // Each letter (U+AC01) in the three parts it is made of, each
        // part drawn on its own, about as wide as a W.
        {"100 letters in parts", Repeated(QString::fromUtf16(u"\u1100\u1161\u11A8"), 300), true, false},
        {"past the screen", Repeated(QStringLiteral("W"), 6000), false, false},
        {"markup past the screen", QStringLiteral("<b>") + Repeated(QStringLiteral("M&amp;"), 6000) + "</b>", false,
         false},
    };
}

// A dialog of the table, loaded and shown with `name` as the name it shows
// (for Print Simulation, as the chemical's, the environment's and the food
// web's), over what it needs around it.
class Scene {
public:
    Scene(const DialogCase& c, const QString& name)
    {
        const std::string typed = name.toStdString();
        switch (c.dialog) {
        case Dialog::ConfirmChem:
        case Dialog::ConfirmEnv:
        case Dialog::ConflictChem:
        case Dialog::ConflictEnv: {
            const bool chem = c.dialog == Dialog::ConfirmChem || c.dialog == Dialog::ConflictChem;
            chemEnv_ = std::make_unique<testing::ProgramFolder>();
            editor_ = testing::Open(testing::Kind(chem), host_);
            testing::Type(editor_.get(), testing::Kind(chem).nameBox, name);
            TheState().Edit.DbOperation = c.operation;
            if (chem)
                TheState().Chem.ChemName = typed;
            else
                TheState().Env.EnvName = typed;
            if (c.dialog == Dialog::ConfirmChem)
                dialog_ = std::make_unique<trophnet::frmConfirmChem>(*editor_);
            else if (c.dialog == Dialog::ConfirmEnv)
                dialog_ = std::make_unique<trophnet::frmConfirmEnv>(*editor_);
            else if (chem)
                dialog_ = std::make_unique<trophnet::frmDBMessChem>(*editor_);
            else
                dialog_ = std::make_unique<trophnet::frmDBMessEnv>(*editor_);
            break;
        }
        case Dialog::ConfirmOrg:
        case Dialog::ConflictOrg:
            web_ = std::make_unique<webtesting::LibraryFolder>();
            TheState().Web = webtesting::SimpleWeb(2);
            TheState().Web.WebName = typed;
            TheState().Edit.DbOperation = c.operation;
            window_.name = typed;
            if (c.dialog == Dialog::ConfirmOrg)
                dialog_ = std::make_unique<trophnet::frmConfirmOrg>(window_);
            else
                dialog_ = std::make_unique<trophnet::frmDBMessOrg>(window_);
            break;
        case Dialog::Print:
            web_ = std::make_unique<webtesting::LibraryFolder>();
            TheState().Chem.ChemName = TheState().Env.EnvName = TheState().Web.WebName = typed;
            dialog_ = std::make_unique<trophnet::frmPrint>();
            break;
        }
        dialog_->load();
        dialog_->show();
        if (!QTest::qWaitForWindowExposed(dialog_.get()))
            qCritical("the dialog was not shown");
    }

    QDialog* dialog() const { return dialog_.get(); }

    // The labels that show the name.
    std::vector<QLabel*> nameLabels() const
    {
        if (auto* d = dynamic_cast<trophnet::frmConfirmChem*>(dialog_.get()))
            return {d->lblChemProp1};
        if (auto* d = dynamic_cast<trophnet::frmConfirmEnv*>(dialog_.get()))
            return {d->lblEnviroProp0};
        if (auto* d = dynamic_cast<trophnet::frmConfirmOrg*>(dialog_.get()))
            return {d->lblWebName};
        if (auto* d = dynamic_cast<trophnet::frmPrint*>(dialog_.get()))
            return {d->lblName[0], d->lblName[1], d->lblName[2]};
        if (auto* d = dynamic_cast<trophnet::NameConflictDialog*>(dialog_.get()))
            return {d->lblOptSave};
        return {};
    }

private:
    std::unique_ptr<testing::ProgramFolder> chemEnv_;
    std::unique_ptr<webtesting::LibraryFolder> web_;
    webtesting::FakeWebWindow window_;
    dialogtesting::StepHostStub host_{5};
    std::unique_ptr<trophnet::LibraryEditor> editor_;
    std::unique_ptr<platform::VbDialog> dialog_;
};

// The width a label lays out its plain text in: inside its frame and
// margin, less the indent a framed label keeps on its aligned side.
int TextWidth(const QLabel* label)
{
    int width = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        width -= indent;
    return width;
}

// The lines of a word-wrapped plain label as it lays them out.
QStringList Lines(const QLabel* label)
{
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(TextWidth(label));
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

QRect InDialog(const QWidget* w, const QWidget* dialog) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); }

// What is wrong with a name label: a line wider than the label or that
// ends within a letter, lines the label is too short for, a name not
// whole (or, shortened, a tool tip not whole or off the screen), a label
// outside its dialog or over another control.
QStringList Faults(const QDialog* dialog, const QLabel* label, const QString& whole, bool shortened)
{
    QStringList faults;
    const QString name = label->objectName();
    const QFontMetrics metrics(label->font());
    const int width = TextWidth(label);
    const QStringList lines = Lines(label);
    for (const QString& line : lines) {
        QString shown = line;
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        if (metrics.horizontalAdvance(shown) > width)
            faults << QStringLiteral("%1: the line \"%2\" is %3 wide in %4")
                          .arg(name, shown.left(30))
                          .arg(metrics.horizontalAdvance(shown))
                          .arg(width);
    }
    const int needed = metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, label->text()).height();
    if (needed > label->contentsRect().height())
        faults << QStringLiteral("%1: %2 lines need %3 of %4").arg(name).arg(lines.size()).arg(needed).arg(
                      label->contentsRect().height());

    QStringList read;
    for (const QString& line : lines)
        read << platform::WithoutWrapPlaces(line);
    faults << dialogtesting::NameLineFaults(label, read, whole, shortened);
    if (shortened) {
        QToolTip::showText(label->mapToGlobal(QPoint(2, 2)), label->toolTip(), const_cast<QLabel*>(label));
        const QLabel* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
                tip = qobject_cast<QLabel*>(w);
        if (!tip) {
            faults << QStringLiteral("%1 shows no tool tip").arg(name);
        } else {
            dialogtesting::Grab(const_cast<QLabel*>(tip), QString::fromUtf8(QTest::currentDataTag()) +
                                                              QStringLiteral(", tool tip of ") + name);
            // Its lines as the tip shows them.
            QTextDocument document;
            document.setHtml(tip->text());
            QString tipText = document.toPlainText();
            tipText.replace(QChar::LineSeparator, QLatin1Char('\n'));
            const QStringList tipLines = tipText.split(QLatin1Char('\n'));
            const QSize screen = platform::DesktopSize();
            const QFontMetrics tipMetrics(tip->font());
            for (const QString& line : tipLines)
                if (tipMetrics.horizontalAdvance(line) > screen.width())
                    faults << QStringLiteral("%1's tool tip has a line %2 wide")
                                  .arg(name)
                                  .arg(tipMetrics.horizontalAdvance(line));
            if (platform::WithoutWrapPlaces(tipLines.join(QString())) != whole)
                faults << QStringLiteral("%1's tool tip holds \"%2\"").arg(name, tipText.left(60));
            if (tip->width() > screen.width() || tip->height() > screen.height())
                faults << QStringLiteral("%1's tool tip is %2 x %3").arg(name).arg(tip->width()).arg(tip->height());
        }
        QToolTip::hideText();
    }

    const QRect place = InDialog(label, dialog);
    if (!dialog->rect().contains(place))
        faults << QStringLiteral("%1 lies outside the dialog").arg(name);
    if (!label->parentWidget()->rect().contains(label->geometry()))
        faults << QStringLiteral("%1 lies outside %2").arg(name, label->parentWidget()->objectName());
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w == label || w->isWindow() || !w->isVisibleTo(dialog) || w->isAncestorOf(label) ||
            label->isAncestorOf(w) || w->objectName() == QLatin1String("lblTitle") || w->objectName().isEmpty())
            continue;
        const QRect other = InDialog(w, dialog);
        if (other.intersects(place))
            faults << QStringLiteral("%1 runs into %2").arg(name, w->objectName());
        if (!dialog->rect().contains(other))
            faults << QStringLiteral("%1 lies outside the dialog").arg(w->objectName());
    }
    return faults;
}

}  // namespace

class tst_WholeNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::InstallFontSubstitutions();
        trophnet::InitGlobals();
    }
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }

    void namesShowWhole_data();
    void namesShowWhole();
    void otherNamesPutBackWhatLongOnesMoved();
    void organismNamesShowWhole_data();
    void organismNamesShowWhole();
    void confirmationStoresTheNameAsTyped_data();
    void confirmationStoresTheNameAsTyped();

private:
    dialogtesting::ScriptedUser user_;
};

void tst_WholeNames::namesShowWhole_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    for (size_t d = 0; d < std::size(kDialogs); ++d)
        for (const NameCase& n : Names())
            QTest::addRow("%s, %s", kDialogs[d].title, n.row)
                << int(d) << n.name << (InPlace(kDialogs[d].dialog) ? n.wholeInTwoLines : n.wholeWhereGrowing);
}

void tst_WholeNames::namesShowWhole()
{
    QFETCH(int, dialog);
    QFETCH(QString, name);
    QFETCH(bool, whole);
    const DialogCase& c = kDialogs[dialog];
    const platform::DesktopSizeForTests screen(kScreen);
    Scene scene(c, name);
    QDialog* d = scene.dialog();
    dialogtesting::Grab(d, QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QString::fromUtf8(c.title));

    const QString tail = QString::fromUtf8(c.tail);
    for (const QLabel* label : scene.nameLabels()) {
        const QStringList faults = Faults(d, label, name + tail, !whole);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (name.size() < 20)
            QCOMPARE(label->height(), platform::TwipsToPixels(c.labelHeightTwips));
    }
    QVERIFY2(d->height() <= kScreen.height(), qPrintable(QString::number(d->height())));
    QCOMPARE(d->width(), platform::TwipsToPixels(c.widthTwips));
    if (name.size() < 20 || InPlace(c.dialog))
        QCOMPARE(d->height(), platform::TwipsToPixels(c.heightTwips));
    else
        QVERIFY(d->height() > platform::TwipsToPixels(c.heightTwips));
}

void tst_WholeNames::organismNamesShowWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ordinary") << QStringLiteral("Walleye");
    // Sixteen letters, the longest an organism's name may be.
    QTest::newRow("16 W") << QString(16, QLatin1Char('W'));
    QTest::newRow("16 M") << QString(16, QLatin1Char('M'));
    QTest::newRow("16 AE") << Repeated(kAE, 16);
    QTest::newRow("16 with blanks") << QStringLiteral("WWWWWWW WWWWWWWW");
}

// In the food web confirmation each organism's name shows whole on its
// page, which keeps its size, as the dialog does.
void tst_WholeNames::organismNamesShowWhole()
{
    QFETCH(QString, name);
    const platform::DesktopSizeForTests screen(kScreen);
    webtesting::LibraryFolder folder;
    TheState().Web = webtesting::SimpleWeb(trophnet::kMaxOrgs);
    TheState().Web.WebName = "Lake Merrowin";
    for (std::string& organism : TheState().Web.OrgName)
        organism = name.toStdString();
    TheState().Edit.DbOperation = trophnet::DbAdd;
    webtesting::FakeWebWindow window;
    window.count = "9";
    trophnet::frmConfirmOrg d(window);
    d.load();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QSize page = d.SSTab1->page(1)->size();
    for (int k = 0; k < trophnet::kMaxOrgs; ++k) {
        d.SSTab1->setCurrentIndex(k + 1);
        const QLabel* label = d.lblOrgName[size_t(k)];
        if (k == 0)
            dialogtesting::Grab(&d, QStringLiteral("Add Food Web, organism %1")
                                        .arg(QLatin1String(QTest::currentDataTag())));
        const QStringList faults = Faults(&d, label, name, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(d.SSTab1->page(k + 1)->size(), page);
    }
    QCOMPARE(d.size(), QSize(platform::TwipsToPixels(9000), platform::TwipsToPixels(7680)));
    if (name.size() < 10)
        QCOMPARE(d.lblOrgName[0]->height(), platform::TwipsToPixels(300));
}

void tst_WholeNames::otherNamesPutBackWhatLongOnesMoved()
{
    const platform::DesktopSizeForTests screen(kScreen);
    webtesting::LibraryFolder folder;
    trophnet::frmPrint d;
    QList<QRect> designed;
    const QList<QWidget*> widgets = d.findChildren<QWidget*>();
    for (const QWidget* w : widgets)
        designed << w->geometry();
    const QSize designedSize = d.size();

    TheState().Chem.ChemName = Repeated(QStringLiteral("W"), 300).toStdString();
    TheState().Env.EnvName = "Lake Merrowin";
    TheState().Web.WebName = Repeated(QStringLiteral("M "), 300).toStdString();
    d.load();
    QVERIFY(d.height() > designedSize.height());
    QVERIFY(d.Frame4->y() > designed[widgets.indexOf(d.Frame4)].y());

    TheState().Chem.ChemName = "Benzo[a]pyrene";
    TheState().Web.WebName = "Lake Merrowin";
    d.load();
    QCOMPARE(d.size(), designedSize);
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets[i]->geometry(), designed[i]);
}

void tst_WholeNames::confirmationStoresTheNameAsTyped_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("name");
    QTest::newRow("Add Chemical") << 0 << QStringLiteral("/home/user/") + Repeated(QStringLiteral("WMWMWM/"), 280);
    QTest::newRow("Add Environment") << 3 << Repeated(kAE, 300);
    // A food web's name names its file: as long as a file name may be.
    QTest::newRow("Add Food Web") << 6 << Repeated(QStringLiteral("W"), 120);
}

void tst_WholeNames::confirmationStoresTheNameAsTyped()
{
    QFETCH(int, dialog);
    QFETCH(QString, name);
    const DialogCase& c = kDialogs[dialog];
    Scene scene(c, name);
    const QLabel* label = scene.nameLabels().front();
    QVERIFY2(label->text() != name, "the name should take several lines");
    scene.dialog()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(scene.dialog()->result(), int(QDialog::Accepted));
    if (c.dialog == Dialog::ConfirmOrg) {
        QVERIFY(QFile::exists(platform::ProgramFolder() + QStringLiteral("/Data/") + name + QStringLiteral(".txt")));
    } else {
        const QString db = platform::ProgramFolder() + QStringLiteral("/Data/dbChemEnv.sqlite");
        QVERIFY(testing::Names(testing::ReadRows(db, c.dialog == Dialog::ConfirmChem)).contains(name));
    }
}

QTEST_MAIN(tst_WholeNames)
#include "tst_wholenames.moc"
