// The name-conflict dialog of the chemical, environment and food web
// editors, one table over the three windows: their words, every text shown
// whole (also beside a name of 255 letters), a rejected new name
// highlighted with the focus in it, and Help leaving the strip grey and
// the focus on OK.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include "chemenv/frmDBMessChem.h"
#include "chemenv/frmDBMessEnv.h"
#include "platform/FieldReject.h"
#include "platform/MessageBox.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmDBMessOrg.h"

namespace {

// The three windows under test; the data rows carry one as an int, and each test casts it back
// with Window(window).
enum class Window { Chemical, Environment, FoodWeb };

// One of the three dialogs over its editor, whose name box shows `name`.
class Conflict {
public:
    // Builds the dialog over a real editor or, for the food web, over a fake web window; a setup
    // step that fails is only logged with qCritical and does not fail the test itself.
    Conflict(Window w, const QString& name)
    {
        if (w == Window::FoodWeb) {
            // The food web library holds "Pond" (3 organisms) and lists it after "Lake Merrowin",
            // so "Pond" is a stored name.
            web_ = std::make_unique<webtesting::LibraryFolder>();
            if (!web_->writeWeb(QStringLiteral("Pond"), webtesting::SimpleWeb(3)))
                qCritical("the web could not be stored");
            web_->writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")});
            // The fake window's name is set before the dialog is made over it and loaded, so load
            // reads `name`.
            window_.name = name.toStdString();
            dialog_ = std::make_unique<trophnet::frmDBMessOrg>(window_);
        } else {
            // Kind(true) picks the chemical editor and Kind(false) the environment one; that
            // editor is opened over a seeded program folder and has `name` typed into its name
            // box.
            const testing::EditorKind& k = testing::Kind(w == Window::Chemical);
            chemEnv_ = std::make_unique<testing::ProgramFolder>();
            host_ = std::make_unique<dialogtesting::StepHostStub>(testing::kOpenSteps);
            editor_ = testing::Open(k, *host_);
            testing::Type(editor_.get(), k.nameBox, name);
            if (w == Window::Chemical)
                dialog_ = std::make_unique<trophnet::frmDBMessChem>(*editor_);
            else
                dialog_ = std::make_unique<trophnet::frmDBMessEnv>(*editor_);
        }
        // load fills the dialog from its editor or window before it is shown; waiting until it is
        // active lets the focus checks rely on it holding the keyboard.
        dialog_->load();
        dialog_->show();
        dialog_->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog_.get()))
            qCritical("the dialog did not become active");
    }
    // These let a test write d->control as if Conflict were the dialog, and &*d gives the dialog
    // widget itself.
    trophnet::NameConflictDialog& operator*() const { return *dialog_; }
    trophnet::NameConflictDialog* operator->() const { return dialog_.get(); }

private:
    std::unique_ptr<testing::ProgramFolder> chemEnv_;
    std::unique_ptr<webtesting::LibraryFolder> web_;
    webtesting::FakeWebWindow window_;
    std::unique_ptr<dialogtesting::StepHostStub> host_;
    std::unique_ptr<trophnet::LibraryEditor> editor_;
    // Declared last so it is destroyed first, before the editor or fake window it was handed by
    // reference; reordering these members would let the dialog outlive them.
    std::unique_ptr<trophnet::NameConflictDialog> dialog_;
};

// Gives one data row per window, for tests whose only column is the window.
void AddWindowRows()
{
    QTest::addColumn<int>("window");
    QTest::newRow("chemical") << int(Window::Chemical);
    QTest::newRow("environment") << int(Window::Environment);
    QTest::newRow("food web") << int(Window::FoodWeb);
}

// Every shown control inside the one around it, and every text of a label,
// an option or a button inside its control: what is cut, one line each.
QStringList CutTexts(const QWidget* dialog)
{
    // Each entry is one fault: a control outside its parent's rectangle, or a text whose measured
    // size leaves its room.
    QStringList cut;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        // Controls hidden within the dialog are skipped, so a hidden control that would overflow
        // is not reported.
        if (!w->isVisibleTo(dialog))
            continue;
        const QString name = w->objectName();
        // geometry() is in the parent's coordinates and rect() is the parent's own area, so a
        // control only partly inside its parent counts as cut.
        if (!w->parentWidget()->rect().contains(w->geometry()))
            cut << name + QStringLiteral(" outside ") + w->parentWidget()->objectName();
        const QFontMetrics fm(w->font());
        QString text;
        QRect room;
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
            room = label->contentsRect();
            // The label's own alignment and word-wrap setting are used, so a wrapped label is
            // measured as wrapped text, not as one long line.
            flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        } else if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(option);
            opt.text = option->text();
            // The style's contents rectangle leaves out the round indicator, so only the caption's
            // room is measured.
            room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, option);
            text = option->text();
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            // A push button leaves a margin of 6 pixels at each side and 4 at top and bottom; an
            // 80 x 24 button gives a 68 x 16 room for the centred text.
            room = button->rect().adjusted(6, 4, -6, -4);
            text = button->text();
            flags = Qt::AlignCenter;
        } else {
            continue;
        }
        // The '&' of a keyboard shortcut is removed before measuring because it is not drawn as a
        // character.
        text.remove(QLatin1Char('&'));
        const QRect needed = fm.boundingRect(room, flags, text);
        // For example, a caption needing 130 x 16 in a room of 120 x 20 adds the line `optSave_1
        // "…": 130 x 16 in 120 x 20`.
        if (!text.isEmpty() && !room.contains(needed))
            cut << QStringLiteral("%1 \"%2\": %3 x %4 in %5 x %6")
                       .arg(name, text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
    }
    return cut;
}

// 255 of the wide letter W, too wide for the dialog, so the name must be shortened.
const QString kLongName = QString(255, QLatin1Char('W'));

}  // namespace

class tst_NameConflict : public QObject {
    Q_OBJECT

private slots:
    // Each test starts a scripted user and finishes it afterwards; the global tables are set up
    // once, before the first test.
    void init() { user_.start(); }
    void cleanup() { user_.finish(); }
    void initTestCase() { trophnet::InitGlobals(); }

    void textsShowWhole_data();
    void textsShowWhole();
    void rejectedNameHighlightedAndFocused_data();
    void rejectedNameHighlightedAndFocused();
    void helpLeavesTheStripGreyAndFocusOnOK_data() { AddWindowRows(); }
    void helpLeavesTheStripGreyAndFocusOnOK();

private:
    dialogtesting::ScriptedUser user_;
};

// Six rows: each window paired with a PCB-153 name full of commas and apostrophes, and with the
// 255-letter name.
void tst_NameConflict::textsShowWhole_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("rename");
    const struct {
        const char* row;
        Window window;
        const char* title;
        const char* explanation;
        const char* rename;
    } windows[] = {
        {"chemical", Window::Chemical, "Chemical Database Message",
         "The Chemical you have selected to save is in the\nChemical Database, however one or more of the \n"
         "Chemical properties differ from those in the Database.",
         "RENAME this chemical and add to the database."},
        {"environment", Window::Environment, "Environment Database Message",
         "The Environment you have selected to save is in the\nEnvironment Database, however one or more of the \n"
         "Environment properties differ from those in the Database.",
         "RENAME this environment and add to the database."},
        {"food web", Window::FoodWeb, "Food Web Database Message",
         "The Food Web you have selected to save is in the\nDatabase, however one or more of the \n"
         "Food Web properties differ from those in the Database.",
         "RENAME this Food Web and add to the database."},
    };
    // The tag names the window and the kind of name, for example "food web, 255 letters".
    for (const auto& w : windows)
        for (const QString& name : {QStringLiteral("2,2',4,4',5,5'-Hexachlorobiphenyl (PCB-153)"), kLongName})
            QTest::addRow("%s, %s", w.row, name == kLongName ? "255 letters" : "PCB-153")
                << int(w.window) << name << w.title << w.explanation << w.rename;
}

void tst_NameConflict::textsShowWhole()
{
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, explanation);
    QFETCH(QString, rename);
    Conflict d(Window(window), name);
    dialogtesting::Grab(&*d, QStringLiteral("NameConflict %1").arg(QLatin1String(QTest::currentDataTag())));
    // Every cut text is listed, one per line, in the failure message.
    const QStringList cut = CutTexts(&*d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(d->lblTitle->text(), title);
    QCOMPARE(d->Label2->text(), explanation);
    QCOMPARE(d->optSave[0]->text(), QStringLiteral("CHANGE the properties of "));
    QCOMPARE(d->optSave[1]->text(), rename);
    // On opening, the rename option is chosen and the new-name box is empty.
    QVERIFY(d->optSave[1]->isChecked());
    QCOMPARE(d->lblNewNmPrompt->text(), QStringLiteral("New Name"));
    QVERIFY(d->txtNewNm->text().isEmpty());
    // A name that does not fit loses letters from its middle, never the
    // end of the sentence; the whole sentence is then its tool tip.
    const QString sentence = name + QStringLiteral(" in the database.");
    if (name == kLongName) {
        const QString shown = platform::WithoutWrapPlaces(d->lblOptSave->text());
        // The text keeps its start and its closing words, and an ellipsis (U+2026) stands inside
        // the name, so only the middle of the name is lost.
        QVERIFY(shown.startsWith(QStringLiteral("WWW")));
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.endsWith(QStringLiteral("W in the database.")));
        // The tip's lines put together.
        QTextDocument tip;
        // The tip is read as HTML; with its line breaks removed it must equal the whole sentence
        // letter for letter.
        tip.setHtml(d->lblOptSave->toolTip());
        QString tipText = tip.toPlainText();
        tipText.remove(QLatin1Char('\n')).remove(QChar::LineSeparator);
        QCOMPARE(tipText, sentence);
    } else {
        // A name that fits is shown exactly, and the label then has no tip.
        QCOMPARE(d->lblOptSave->text(), sentence);
        QVERIFY(d->lblOptSave->toolTip().isEmpty());
    }
}

// Eight rows: an empty name for each window, a stored name whose question is declined for each
// window, and a name holding a tab for the chemical and environment windows.
void tst_NameConflict::rejectedNameHighlightedAndFocused_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    const QString incomplete = QStringLiteral("The highlighted field has not\r\nbeen completed.");
    const QString newValues = QStringLiteral("New values for Existing Name");
    // Each of the three windows gets a row with an empty new name, refused as an incomplete field.
    for (const auto& [row, w] : {std::pair{"chemical", Window::Chemical}, std::pair{"environment", Window::Environment},
                                 std::pair{"food web", Window::FoodWeb}})
        QTest::addRow("%s, empty", row) << int(w) << QString() << "Incomplete Field" << incomplete;
    // pyrene, Turbid river and Pond are names stored in the seeded libraries, so typing one asks
    // whether to reuse it.
    QTest::newRow("chemical, stored name declined")
        << int(Window::Chemical) << "pyrene" << newValues
        << "The current chemical exists in the chemical database, however, one or more of the values differ.";
    QTest::newRow("environment, stored name declined")
        << int(Window::Environment) << "Turbid river" << newValues
        << "The current environment exists in the environmental database, however, one or more of the values "
           "differ.";
    QTest::newRow("food web, stored name declined")
        << int(Window::FoodWeb) << "Pond" << newValues
        << "The current trophnet exists in the trophnet database, however, one or more of the values differ.";
    // Pasted with a tab: refused in the words of the editor's name box,
    // before any confirmation; such a record no lookup could use again.
    const QString control =
        QStringLiteral("The name holds a control character, which no name may hold.\r\nPlease type the name anew.");
    QTest::newRow("chemical, a tab in the name")
        << int(Window::Chemical) << "Marsh\tland" << "Name Not Usable" << control;
    QTest::newRow("environment, a tab in the name")
        << int(Window::Environment) << "Marsh\tland" << "Name Not Usable" << control;
}

// An empty new name, one with a control character, and a stored one whose
// question is declined, leave the dialog open with the new-name box
// highlighted and the focus in it.
void tst_NameConflict::rejectedNameHighlightedAndFocused()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    // The name box shows "Shown"; `typed` goes only into the new-name box.
    Conflict d(Window(window), QStringLiteral("Shown"));
    d->txtNewNm->setText(typed);
    // The focus starts on Cancel, so the final focus check proves that the refusal moved the focus
    // into the new-name box.
    d->cmdCancel->setFocus(Qt::OtherFocusReason);
    // The question about a stored name is declined; a refusal has OK alone.
    user_.boxes().expect(title.toStdString(), prompt.toStdString(),
                         title == QLatin1String("New values for Existing Name") ? platform::MsgCancel
                                                                                : platform::MsgOK);
    d->cmdOK->click();
    QVERIFY(user_.settled());
    QVERIFY(d->isVisible());
    QVERIFY(platform::FieldHighlighted(d->txtNewNm));
    QCOMPARE(QApplication::focusWidget(), d->txtNewNm);
    // After the refusal the edit operation is still DbAdd.
    QCOMPARE(trophnet::TheState().Edit.DbOperation, trophnet::DbAdd);
    // Cancel closes the dialog, which the last check confirms.
    d->cmdCancel->click();
    QVERIFY(!d->isVisible());
}

void tst_NameConflict::helpLeavesTheStripGreyAndFocusOnOK()
{
    QFETCH(int, window);
    Conflict d(Window(window), QStringLiteral("Shown"));
    // The focus starts in the new-name box, so the focus check below shows that Help leaves the
    // dialog's focus on OK instead.
    d->txtNewNm->setFocus(Qt::OtherFocusReason);
    // The scripted user expects a help viewer with this title.
    webtesting::ExpectHelp(user_.windows(), QStringLiteral("Help - Database Message (Save)"));
    d->cmdHelp->click();
    QVERIFY(user_.settled());
    // The title strip's background, its Window palette role, must still be the help strip colour
    // after the viewer closes.
    QCOMPARE(d->lblTitle->palette().color(QPalette::Window), platform::VbColor(platform::HelpStripColor));
    // The dialog's focus, which it has again once the help viewer closes.
    QCOMPARE(d->focusWidget(), d->cmdOK);
    d->cmdCancel->click();
}

// QTEST_MAIN supplies main() for this test class, and the included moc file carries its slot
// table.
QTEST_MAIN(tst_NameConflict)
#include "tst_nameconflict.moc"
