// A real spreadsheet, LibreOffice Calc, opens a report whose names are
// formulas and shows every one as typed: the guard in the bytes
// (tst_reportfile) does what it is for.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#include "core/SimulationState.h"
#include "reports/ReportFile.h"
#include "tests/common/ReportCases.h"
#include "tests/common/ReportFileCases.h"

using namespace trophnet;
using reportfilecases::Case;
using reportfilecases::Computed;

namespace {

// The cells of a flat OpenDocument spreadsheet, row by row as shown, and
// the formulas any of them hold.
struct SheetCells {
    QStringList cells;
    QStringList formulas;
    QString error;

    // The cell right of the first one showing `label`.
    QString after(const QString& label) const
    {
        const qsizetype at = cells.indexOf(label);
        return at >= 0 && at + 1 < cells.size() ? cells[at + 1] : QStringLiteral("<no cell after %1>").arg(label);
    }
};

SheetCells ReadSheet(const QString& path)
{
    SheetCells sheet;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        sheet.error = QStringLiteral("no %1").arg(path);
        return sheet;
    }
    QXmlStreamReader xml(&f);
    QString cell;
    bool inText = false;  // the file's own line breaks stand between elements
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            cell.clear();
            const QStringView formula = xml.attributes().value(QLatin1String("table:formula"));
            if (!formula.isEmpty())
                sheet.formulas << formula.toString();
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            sheet.cells << cell;
        } else if (xml.qualifiedName() == QLatin1String("text:p")) {
            inText = xml.isStartElement();
        } else if (inText && xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:s")) {
            const QStringView count = xml.attributes().value(QLatin1String("text:c"));
            cell += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
        } else if (inText && xml.isCharacters()) {
            cell += xml.text();
        }
    }
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

}  // namespace

class tst_ReportFileSpreadsheet : public QObject {
    Q_OBJECT

private slots:
    void init() { ResetState(); }

    void aSpreadsheetShowsTheNamesAsTyped();
};

// LibreOffice Calc opens a report whose names are formulas: every cell
// shows its text and none holds a formula. A file of one unguarded formula
// beside it shows that this import does evaluate formulas.
void tst_ReportFileSpreadsheet::aSpreadsheetShowsTheNamesAsTyped()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QFAIL("soffice is not installed (tools/test.sh installs libreoffice-calc-nogui)");
    SimulationState& s = TheState();
    QVERIFY(Computed(Case::TwoOrganisms, s));
    const QString link = QStringLiteral("=HYPERLINK(\"http://example.org/x\";\"click\")");
    s.Chem.ChemName = link.toStdString();
    s.Env.EnvName = "@SUM(1)";
    s.Web.WebName = "-2+5";
    s.Web.OrgName[0] = "=1+2";
    s.Sim.SimID = "=1+2";

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
    };
    QVERIFY(write(QStringLiteral("Sim.csv"),
                  QByteArray::fromStdString(ReportFileBytes(s, reportcases::kDate, reportcases::kTime))));
    QVERIFY(write(QStringLiteral("Formula.csv"), "Name:,=1+2\r\n"));

    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    office.setProcessEnvironment(env);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.setWorkingDirectory(dir.path());
    // Comma, double quote, Windows-1252, from line 1.
    office.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,1,1"),
                           QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"),
                           dir.filePath(QStringLiteral("out")), QStringLiteral("Sim.csv"), QStringLiteral("Formula.csv")});
    QVERIFY2(office.waitForFinished(300000), "soffice did not finish");
    const QByteArray said = office.readAll();
    QVERIFY2(office.exitStatus() == QProcess::NormalExit && office.exitCode() == 0, said.constData());

    const SheetCells sheet = ReadSheet(dir.filePath(QStringLiteral("out/Sim.fods")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error + QString::fromLocal8Bit(said)));
    QVERIFY2(sheet.formulas.isEmpty(), qPrintable(sheet.formulas.join(QLatin1Char('\n'))));
    QCOMPARE(sheet.after(QStringLiteral("Chemical Name:")), QStringLiteral("'") + link);
    QCOMPARE(sheet.after(QStringLiteral("Environment Name:")), QStringLiteral("'@SUM(1)"));
    QCOMPARE(sheet.after(QStringLiteral("Trophnet Name:")), QStringLiteral("'-2+5"));
    QCOMPARE(sheet.after(QStringLiteral("Simulation ID:")), QStringLiteral("  =1+2"));
    // The organism heads its row in the 17 organism tables and stands in
    // the names line and a row of the four plain matrices and in the names
    // line of the balance matrix.
    QCOMPARE(sheet.cells.count(QStringLiteral("'=1+2")), 17 + 4 * 2 + 1);
    QVERIFY(!sheet.cells.contains(QStringLiteral("click")));

    const SheetCells control = ReadSheet(dir.filePath(QStringLiteral("out/Formula.fods")));
    QVERIFY2(control.error.isEmpty(), qPrintable(control.error));
    QCOMPARE(control.formulas, QStringList{QStringLiteral("of:=1+2")});
    QCOMPARE(control.after(QStringLiteral("Name:")), QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(tst_ReportFileSpreadsheet)
#include "tst_reportfile_spreadsheet.moc"
