// The program's help documents: every topic a window names resolves to a
// document, and every document reads as text with nothing of its rich-text
// markup left over.
#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "dialogs/HelpFiles.h"
#include "platform/Platform.h"
#include "platform/RtfReader.h"
#include "tests/common/WindowWarnings.h"

namespace {

QString HelpFolder() { return QStringLiteral(TROPHNET_SOURCE_DIR "/assets/HelpFile"); }

// Control words, group braces or escapes that the reader failed to digest.
bool HasMarkup(const QString& text)
{
    static const QRegularExpression controlWord(QStringLiteral("\\\\[A-Za-z]+|\\\\'|[{}\\\\]"));
    return controlWord.match(text).hasMatch();
}

bool HasVerticalAlignment(const QTextDocument& doc, QTextCharFormat::VerticalAlignment align)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().verticalAlignment() == align)
                return true;
        }
    }
    return false;
}

}  // namespace

class TstHelpDocs : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        windowtests::FailOnUnexpectedWarnings();
        platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR));
    }
    void cleanup() { platform::SetProgramFolder(QString()); }
    void everyDocumentReadsAsText_data();
    void everyDocumentReadsAsText();
    void everyTopicResolves_data();
    void everyTopicResolves();
    void calculationsFollowTheModelOrder();
};

void TstHelpDocs::everyDocumentReadsAsText_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = QDir(HelpFolder()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    QVERIFY(files.size() >= 19);
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << QDir(HelpFolder()).filePath(f);
}

void TstHelpDocs::everyDocumentReadsAsText()
{
    QFETCH(QString, path);
    QTextDocument doc;
    QVERIFY(platform::LoadRtfFile(path, &doc));
    const QString text = doc.toPlainText();
    QVERIFY2(text.simplified().size() > 500, qPrintable(text));
    QVERIFY2(!HasMarkup(text), qPrintable(text));
    QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
    // The title heads the document and the title strip names the topic, so
    // the first line is a heading, not running text.
    QVERIFY(doc.begin().text().size() < 60);
}

void TstHelpDocs::everyTopicResolves_data()
{
    QTest::addColumn<QString>("stored");
    // The paths the windows open, each resolved against the files as they
    // lie, in their own letter case.
    for (const char* t : trophnet::helpfile::kAll)
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TstHelpDocs::everyTopicResolves()
{
    QFETCH(QString, stored);
    const QString path = platform::ResolvePath(stored);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QTextDocument doc;
    QVERIFY(platform::LoadRtfFile(path, &doc));
    QVERIFY(!doc.isEmpty());
}

void TstHelpDocs::calculationsFollowTheModelOrder()
{
    QTextDocument doc;
    QVERIFY(platform::LoadRtfFile(QDir(HelpFolder()).filePath(QStringLiteral("Calculations.rtf")), &doc));
    const QString text = doc.toPlainText();

    // The stages in the order the model runs them.
    const QStringList stages = {
        QStringLiteral("Suspended particles"),
        QStringLiteral("Partition coefficients and fugacity capacities"),
        QStringLiteral("Environmental concentrations and fugacities"),
        QStringLiteral("Organism parameters"),
        QStringLiteral("Food of each predator"),
        QStringLiteral("D values"),
        QStringLiteral("Balance equations and their solution"),
        QStringLiteral("Concentrations, factors and fugacity ratios"),
        QStringLiteral("Fluxes, rate constants and half-times"),
        QStringLiteral("Amounts in the organisms"),
        QStringLiteral("Mass balance check"),
    };
    qsizetype at = 0;
    for (const QString& s : stages) {
        const qsizetype next = text.indexOf(s, at);
        QVERIFY2(next >= at, qPrintable(s));
        at = next + s.size();
    }
    for (const char* constant : {"0.41", "0.693", "88.3", "0.001", "0.6"})
        QVERIFY2(text.contains(QLatin1String(constant)), constant);

    QVERIFY(HasVerticalAlignment(doc, QTextCharFormat::AlignSubScript));
    QVERIFY(HasVerticalAlignment(doc, QTextCharFormat::AlignSuperScript));
}

QTEST_MAIN(TstHelpDocs)
#include "tst_helpdocs.moc"
