// Save to File and the texts the Windows-1252 report file cannot carry: a
// name, identifier or comment holding such a character is told in one
// OK/Cancel warning before anything is written, naming the text whole, the
// characters and what the file will hold instead. OK writes the file as
// told; Cancel writes nothing, neither over a file that stands there nor a
// new one. A text the code page carries ("€" among them) is written as it
// is, unasked, and so is one it carries once composed (an accent pasted as
// a combining mark after its letter). A character that cannot show by
// itself is named by its code point and name. Through the real Save to
// File command, with the save-as dialog and the boxes scripted.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/SimulationState.h"
#include "mainwin/frmMain.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/ReportCases.h"
#include "tst_frmmain_fixture.h"

using namespace trophnet;

namespace {

const char* const kTitle = "Characters Not in the Report File";

// The question as the user reads it, around the paragraphs of its texts.
std::string Question(const std::string& texts)
{
    return "The report file is written in the Windows-1252 character set, which lacks some characters of these "
           "texts: the file will hold \"?\" in place of each.\r\n\r\n" +
           texts +
           "\r\n\r\nSelect OK to save the report file with these texts changed, or Cancel to save nothing.";
}

// One text's paragraph of the question.
std::string Told(const std::string& what, const std::string& text, const std::string& written,
                 const std::string& characters)
{
    return what + "\r\n\"" + text + "\"\r\nwill be written as\r\n\"" + written +
           "\"\r\nbecause the file cannot carry " + characters + ".";
}

// The paragraph of a text too long to show twice: its parts around the
// characters.
std::string Part(const std::string& what, const std::string& text, const std::string& written,
                 const std::string& characters)
{
    return what + ", around those characters,\r\n\"" + text + "\"\r\nwill be written as\r\n\"" + written +
           "\"\r\nbecause the file cannot carry " + characters + ".";
}

std::string Repeated(char c, int times) { return std::string(size_t(times), c); }

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void SetText(SimulationState& s, const QString& field, const std::string& text)
{
    if (field == QLatin1String("SimID"))
        s.Sim.SimID = text;
    else if (field == QLatin1String("SimComments"))
        s.Sim.SimComments = text;
    else if (field == QLatin1String("ChemName"))
        s.Chem.ChemName = text;
    else if (field == QLatin1String("EnvName"))
        s.Env.EnvName = text;
    else if (field == QLatin1String("WebName"))
        s.Web.WebName = text;
    else if (field == QLatin1String("OrgName2"))
        s.Web.OrgName[1] = text;
    else if (field == QLatin1String("OrgName4"))
        s.Web.OrgName[3] = text;
    else
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
}

}  // namespace

class tst_SaveFileCodePage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void uncarriedTextIsAskedFirst_data();
    void uncarriedTextIsAskedFirst();
    void decomposedTextIsSavedComposedUnasked_data();
    void decomposedTextIsSavedComposedUnasked();

private:
    std::unique_ptr<frmMain> main_;
    const platform::FixedClock clock_{reportcases::Moment()};
    dialogtesting::ScriptedUser user_;
};

void tst_SaveFileCodePage::init()
{
    user_.start();
    fixture::FreshState();
    reportcases::FillDefaultWebCase(TheState());
    main_ = std::make_unique<frmMain>();
    main_->load(QPixmap());
    QVERIFY(fixture::ShowActive(*main_));
}

void tst_SaveFileCodePage::cleanup()
{
    main_.reset();
    user_.finish();
}

void tst_SaveFileCodePage::uncarriedTextIsAskedFirst_data()
{
    // The state's texts the user gave (joined by "+"), and each one (UTF-8,
    // as typed; joined by line breaks).
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");   // the bytes the file holds for it
    QTest::addColumn<QByteArray>("question");  // empty: saved unasked

    QTest::newRow("omega in the environment name")
        << "EnvName" << QByteArray("Lake \u03A9-test") << QByteArray("\r\nEnvironment Name:,Lake ?-test\r\n")
        << QByteArray::fromStdString(
               Question(Told("The environment name", "Lake \u03A9-test", "Lake ?-test", "\"\u03A9\"")));
    QTest::newRow("a Greek letter in the identifier")
        << "SimID" << QByteArray("Run \u03BB 4") << QByteArray("\r\nSimulation ID:,  Run ? 4\r\n")
        << QByteArray::fromStdString(
               Question(Told("The simulation identifier", "Run \u03BB 4", "Run ? 4", "\"\u03BB\"")));
    QTest::newRow("an emoji in the identifier")
        << "SimID" << QByteArray("Run \U0001F41F 7") << QByteArray("\r\nSimulation ID:,  Run ? 7\r\n")
        << QByteArray::fromStdString(
               Question(Told("The simulation identifier", "Run \U0001F41F 7", "Run ? 7", "\"\U0001F41F\"")));
    QTest::newRow("the euro sign in a comment is carried")
        << "SimComments" << QByteArray("Costs 5 \u20AC per sample")
        << QByteArray("\r\nAdditional Comments:,  Costs 5 \x80 per sample\r\n") << QByteArray();
    QTest::newRow("CJK characters in the chemical name")
        << "ChemName" << QByteArray("\u591A\u6C2F\u8054\u82EF (PCB)") << QByteArray("\r\nChemical Name:,???? (PCB)\r\n")
        << QByteArray::fromStdString(Question(Told("The chemical name", "\u591A\u6C2F\u8054\u82EF (PCB)",
                                                   "???? (PCB)",
                                                   "\"\u591A\", \"\u6C2F\", \"\u8054\" and \"\u82EF\"")));
    QTest::newRow("an organism's name, told once for all its rows")
        << "OrgName2" << QByteArray("Zooplankton \u03A9")
        << QByteArray("\r\n,Phytoplankton,Zooplankton ?,Mysids,Amphipods,Forage fish,Benthic fish,Piscivore\r\n")
        << QByteArray::fromStdString(
               Question(Told("The name of organism 2", "Zooplankton \u03A9", "Zooplankton ?", "\"\u03A9\"")));
    // A text too long to show twice: its part around the character, 24
    // characters on either side.
    const std::string longText = Repeated('w', 200) + "\u03A9" + Repeated('m', 200);
    const std::string longWritten = Repeated('w', 200) + "?" + Repeated('m', 200);
    QTest::newRow("one uncarried character in 401 letters without blanks")
        << "SimComments" << QByteArray::fromStdString(longText)
        << QByteArray::fromStdString("\r\nAdditional Comments:,  " + longWritten + "\r\n")
        << QByteArray::fromStdString(Question(Part("The additional comments",
                                                   "\u2026" + Repeated('w', 24) + "\u03A9" + Repeated('m', 24) + "\u2026",
                                                   "\u2026" + Repeated('w', 24) + "?" + Repeated('m', 24) + "\u2026",
                                                   "\"\u03A9\"")));
    std::string words;
    for (int i = 0; i < 400; ++i)
        words += "Wharf ";
    const std::string comment = words + "\u03B4" + words + "\u00C6";
    QTest::newRow("a comment of 4800 letters and blanks, a character in its middle")
        << "SimComments" << QByteArray::fromStdString(comment)
        << QByteArray::fromStdString("\r\nAdditional Comments:,  " + words + "?" + words + "\xC6\r\n")
        << QByteArray::fromStdString(Question(Part("The additional comments",
                                                   "\u2026Wharf Wharf Wharf Wharf \u03B4Wharf Wharf Wharf Wharf \u2026",
                                                   "\u2026Wharf Wharf Wharf Wharf ?Wharf Wharf Wharf Wharf \u2026",
                                                   "\"\u03B4\"")));
    QTest::newRow("fourteen uncarried characters, twelve named")
        << "ChemName"
        << QByteArray("\u03B1\u03B2\u03B3\u03B4\u03B5\u03B6\u03B7\u03B8\u03B9\u03BA\u03BB\u03BC\u03BD\u03BE-HCH")
        << QByteArray("\r\nChemical Name:,?????????????" "?-HCH\r\n")
        << QByteArray::fromStdString(Question(Told(
               "The chemical name", "\u03B1\u03B2\u03B3\u03B4\u03B5\u03B6\u03B7\u03B8\u03B9\u03BA\u03BB\u03BC\u03BD\u03BE-HCH",
               "?????????????" "?-HCH",
               "\"\u03B1\", \"\u03B2\", \"\u03B3\", \"\u03B4\", \"\u03B5\", \"\u03B6\", \"\u03B7\", \"\u03B8\", "
               "\"\u03B9\", \"\u03BA\", \"\u03BB\", \"\u03BC\" and 2 other characters")));

    // Pasted accents: composed first, so only what has no letter of the
    // code page is asked about, named so that it can be read.
    QTest::newRow("q and acute in the food web name, no such letter")
        << "WebName" << QByteArray("Baq\u0301 Lake") << QByteArray("\r\nTrophnet Name:,Baq? Lake\r\n")
        << QByteArray::fromStdString(Question(
               Told("The food web name", "Baq\u0301 Lake", "Baq? Lake", "U+0301 COMBINING ACUTE ACCENT")));
    QTest::newRow("a composed accent beside a low line that stays, in the environment name")
        << "EnvName" << QByteArray("Lac Le\u0301man q\u0332") << QByteArray("\r\nEnvironment Name:,Lac L\xE9man q?\r\n")
        << QByteArray::fromStdString(Question(Told("The environment name", "Lac L\u00E9man q\u0332",
                                                   "Lac L\u00E9man q?", "U+0332 COMBINING LOW LINE")));
    QTest::newRow("a letter and a mark in the chemical name")
        << "ChemName" << QByteArray("\u03B3-HCq\u0301") << QByteArray("\r\nChemical Name:,?-HCq?\r\n")
        << QByteArray::fromStdString(Question(Told("The chemical name", "\u03B3-HCq\u0301", "?-HCq?",
                                                   "\"\u03B3\" and U+0301 COMBINING ACUTE ACCENT")));
    QTest::newRow("an emoji and its selector in the comments")
        << "SimComments" << QByteArray("Clean \u2714\uFE0F") << QByteArray("\r\nAdditional Comments:,  Clean ??\r\n")
        << QByteArray::fromStdString(Question(Told("The additional comments", "Clean \u2714\uFE0F", "Clean ??",
                                                   "\"\u2714\" and U+FE0F VARIATION SELECTOR-16")));
    // The box itself may break a line at a zero width space: the words
    // read back here leave them out, so these rows take a word joiner.
    QTest::newRow("a word joiner in the identifier")
        << "SimID" << QByteArray("Run\u2060 8") << QByteArray("\r\nSimulation ID:,  Run? 8\r\n")
        << QByteArray::fromStdString(
               Question(Told("The simulation identifier", "Run\u2060 8", "Run? 8", "U+2060 WORD JOINER")));
    std::string pasted, held;
    for (int i = 0; i < 40; ++i) {
        pasted += "Le\u0301man ";
        held += "L\xE9man ";
    }
    QTest::newRow("a long comment of pasted accents, a character in its middle")
        << "SimComments" << QByteArray::fromStdString(pasted + "\u03A9" + pasted)
        << QByteArray::fromStdString("\r\nAdditional Comments:,  " + held + "?" + held + "\r\n")
        << QByteArray::fromStdString(Question(Part("The additional comments",
                                                   "\u2026L\u00E9man L\u00E9man L\u00E9man L\u00E9man \u03A9"
                                                   "L\u00E9man L\u00E9man L\u00E9man L\u00E9man \u2026",
                                                   "\u2026L\u00E9man L\u00E9man L\u00E9man L\u00E9man ?"
                                                   "L\u00E9man L\u00E9man L\u00E9man L\u00E9man \u2026",
                                                   "\"\u03A9\"")));
    QTest::newRow("two organisms, each with its own character")
        << "OrgName2+OrgName4" << QByteArray("Zooplankton q\u0301\nAmphi\u2060pods \u03A9")
        << QByteArray("\r\n,Phytoplankton,Zooplankton q?,Mysids,Amphi?pods ?,Forage fish,Benthic fish,Piscivore\r\n")
        << QByteArray::fromStdString(Question(
               Told("The name of organism 2", "Zooplankton q\u0301", "Zooplankton q?", "U+0301 COMBINING ACUTE ACCENT") +
               "\r\n\r\n" +
               Told("The name of organism 4", "Amphi\u2060pods \u03A9", "Amphi?pods ?",
                    "U+2060 WORD JOINER and \"\u03A9\"")));
}

void tst_SaveFileCodePage::uncarriedTextIsAskedFirst()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, question);

    const QStringList fields = field.split(QLatin1Char('+'));
    const QList<QByteArray> texts = text.split('\n');
    QCOMPARE(texts.size(), fields.size());
    for (int i = 0; i < fields.size(); ++i)
        SetText(TheState(), fields[i], texts[i].toStdString());
    fixture::SetAllFlags(kTrue);
    main_->UpdateComputeButton();
    main_->cmdCompute->click();
    QVERIFY(main_->cmdSave->isEnabled());
    const bool asks = !question.isEmpty();

    QTemporaryDir dir;
    const QString stands = dir.filePath(QStringLiteral("Sim.csv"));
    const QString fresh = dir.filePath(QStringLiteral("New.csv"));
    const QByteArray old("an older report\r\nof two lines\r\n");
    QVERIFY(WriteBytes(stands, old));
    platform::ScriptedMessages& boxes = user_.boxes();

    if (asks) {
        // Cancel, over a file that stands there and where none does.
        for (const QString& path : {stands, fresh}) {
            boxes.clear();
            boxes.expect(kTitle, question.toStdString(), platform::MsgCancel);
            main_->cmdSave->setFocus(Qt::MouseFocusReason);
            {
                platform::ScriptedSaveAs saveAs(path);
                main_->cmdSave->click();
                QCOMPARE(saveAs.calls, 1);
            }
            QVERIFY(user_.settled());
            QCOMPARE(boxes.shown().size(), size_t(1));
            QCOMPARE(boxes.shown().at(0).style, platform::StyleExclamation | platform::StyleOkCancel);
            QVERIFY(!boxes.shown().at(0).hourglass);
            QCOMPARE(reportcases::ReadFileBytes(stands), old);
            QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Sim.csv")});
            QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdSave"));
        }

        // The real box shows the question whole: the text, every word and
        // what the file will hold, on the screen.
        QMessageBox box;
        platform::SetUpMessageBox(box, question.toStdString(), boxes.shown().at(0).style, kTitle);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(platform::WithoutWrapPlaces(label->text()), platform::DisplayText(question.toStdString()));
        QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
        const QFontMetrics metrics(label->font());
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 100000), Qt::TextWordWrap, label->text());
        QVERIFY2(needed.width() <= label->contentsRect().width() && needed.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("the text needs %1x%2 of %3x%4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->contentsRect().width())
                                .arg(label->contentsRect().height())));
        box.close();
    }

    // OK (or no question at all) writes the file as told, over the old one
    // and where none stood.
    for (const QString& path : {stands, fresh}) {
        boxes.clear();
        if (asks)
            boxes.expect(kTitle, question.toStdString(), platform::MsgOK);
        main_->cmdSave->setFocus(Qt::MouseFocusReason);
        {
            platform::ScriptedSaveAs saveAs(path);
            main_->cmdSave->click();
        }
        QVERIFY(user_.settled());
        QCOMPARE(boxes.shown().size(), size_t(asks ? 1 : 0));
        const QByteArray bytes = reportcases::ReadFileBytes(path);
        QVERIFY(bytes.startsWith("Trophnet Model\r\n"));
        QVERIFY2(bytes.contains(line), bytes.left(600).constData());
        QVERIFY(bytes.endsWith("i.e. Exposure = (Fugacity) x (Trophnet Matrix)\r\n"));
        QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdAbout"));
    }
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("New.csv"), QStringLiteral("Sim.csv")}));
}

// An accent pasted as a combining mark after its letter, in every kind of
// text: saved unasked, the file byte for byte the one of the composed text,
// the accented letter one byte of the code page.
void tst_SaveFileCodePage::decomposedTextIsSavedComposedUnasked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("composed");    // UTF-8, as typed by one user
    QTest::addColumn<QByteArray>("decomposed");  // the same as pasted by another
    QTest::addColumn<QByteArray>("line");        // the bytes the file holds for both

    QTest::newRow("identifier") << "SimID" << QByteArray("Lac L\u00E9man 3") << QByteArray("Lac Le\u0301man 3")
                                << QByteArray("\r\nSimulation ID:,  Lac L\xE9man 3\r\n");
    QTest::newRow("comments") << "SimComments" << QByteArray("M\u00FCggelsee, \u00C5 and \u00F1")
                              << QByteArray("Mu\u0308ggelsee, A\u030A and n\u0303")
                              << QByteArray("\r\nAdditional Comments:,\"  M\xFCggelsee, \xC5 and \xF1\"\r\n");
    QTest::newRow("chemical name") << "ChemName" << QByteArray("\u017Dinc \u0160pinel")
                                   << QByteArray("Z\u030Cinc S\u030Cpinel")
                                   << QByteArray("\r\nChemical Name:,\x8Einc \x8Apinel\r\n");
    QTest::newRow("environment name") << "EnvName" << QByteArray("Lac L\u00E9man") << QByteArray("Lac Le\u0301man")
                                      << QByteArray("\r\nEnvironment Name:,Lac L\xE9man\r\n");
    QTest::newRow("food web name") << "WebName" << QByteArray("\u00C7\u00F4te \u0178") << QByteArray("C\u0327o\u0302te Y\u0308")
                                   << QByteArray("\r\nTrophnet Name:,\xC7\xF4te \x9F\r\n");
    QTest::newRow("organism name") << "OrgName2" << QByteArray("Cop\u00E9podes") << QByteArray("Cope\u0301podes")
                                   << QByteArray("\r\n,Phytoplankton,Cop\xE9podes,Mysids,Amphipods,Forage fish,"
                                                 "Benthic fish,Piscivore\r\n");
}

void tst_SaveFileCodePage::decomposedTextIsSavedComposedUnasked()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, composed);
    QFETCH(QByteArray, decomposed);
    QFETCH(QByteArray, line);
    QVERIFY(composed != decomposed);

    QTemporaryDir dir;
    platform::ScriptedMessages& boxes = user_.boxes();
    QByteArray files[2];
    for (int k = 0; k < 2; ++k) {
        SetText(TheState(), field, (k == 0 ? composed : decomposed).toStdString());
        fixture::SetAllFlags(kTrue);
        main_->UpdateComputeButton();
        main_->cmdCompute->click();
        QVERIFY(main_->cmdSave->isEnabled());
        boxes.clear();
        const QString path = dir.filePath(k == 0 ? QStringLiteral("Typed.csv") : QStringLiteral("Pasted.csv"));
        main_->cmdSave->setFocus(Qt::MouseFocusReason);
        {
            platform::ScriptedSaveAs saveAs(path);
            main_->cmdSave->click();
            QCOMPARE(saveAs.calls, 1);
        }
        QVERIFY(user_.settled());
        QCOMPARE(boxes.shown().size(), size_t(0));
        QCOMPARE(fixture::FocusName(*main_), QStringLiteral("cmdAbout"));
        files[k] = reportcases::ReadFileBytes(path);
        QVERIFY2(files[k].contains(line), files[k].left(600).constData());
    }
    QVERIFY(files[0].endsWith("i.e. Exposure = (Fugacity) x (Trophnet Matrix)\r\n"));
    QCOMPARE(files[1], files[0]);
}

QTEST_MAIN(tst_SaveFileCodePage)
#include "tst_savefile_codepage.moc"
