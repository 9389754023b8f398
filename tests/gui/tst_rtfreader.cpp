// The rich-text reader over the subset of the help documents: text,
// character and paragraph formats, code page and Unicode characters, skipped
// destinations, and malformed input that must never crash or hang.
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RtfReader.h"
#include "tests/common/WindowWarnings.h"

namespace {

// The character format at the first occurrence of `needle` (the format of
// its first character).
QTextCharFormat FormatAt(const QTextDocument& doc, const QString& needle)
{
    // doc.find returns a cursor that selects the first match, or a null cursor when there is none;
    // in that case a default format is returned, so a missing needle makes the checks fail rather
    // than crash.
    const QTextCursor found = doc.find(needle);
    if (found.isNull())
        return QTextCharFormat();
    QTextCursor c(found);
    // QTextCursor::charFormat gives the format of the character just before the position. At
    // selectionStart it would report the character in front of the match, so one step in gives the
    // format of the match's own first character.
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// Gives the paragraph format of the block that holds the first match, or a default block format
// when the needle is absent.
QTextBlockFormat BlockAt(const QTextDocument& doc, const QString& needle)
{
    const QTextCursor found = doc.find(needle);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

// The header groups (font, colour, info, stylesheet, starred generator) and the pict group all
// carry text that must not reach the document. The colour table's first entry is empty, so \cf1 is
// (255,0,0) and \cf2 is (0,0,128). \fs32 is in half-points, so "Heading" is 16 pt and \fs20 gives
// 10 pt.
const char kSample[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0"
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
    "{\\info{\\title Hidden title}{\\author Nobody}}"
    "{\\stylesheet{\\s0 Normal;}}"
    "{\\*\\generator Hidden generator;}"
    "\\pard\\qc\\b\\fs32 Heading\\b0\\par\n"
    "\\pard\\li720\\fi-360\\fs20 Plain {\\i italic} and {\\ul under\\ulnone lined}\\par\n"
    "\\pard\\qr\\f1 K{\\sub ow} and m{\\super 3}\\nosupersub  tail\\par\n"
    "{\\pict\\wmetafile8 0123456789abcdef}"
    "\\plain\\cf1 Red \\cf2 Navy\\par\n"
    "Quote \\'93x\\'94, \\u8364?, \\uc2\\u8364 ab end\\tab col\\line next\\par\n"
    "Escapes \\\\ \\{ \\}\\par}";

}  // namespace

class TstRtfReader : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so any unexpected warning from the reader fails that test.
    void init() { windowtests::FailOnUnexpectedWarnings(); }
    void sampleText();
    void characterFormats();
    void paragraphFormats();
    void specialCharacters_data();
    void specialCharacters();
    void malformedInput_data();
    void malformedInput();
    void everyTruncatedPrefixLoads();
    void deepNestingIsCapped();
    void missingFileGivesEmptyDocument();
    void fileLoads();
    void hostileFilesAreNotRead_data();
    void hostileFilesAreNotRead();
};

// sampleText reads toPlainText for most checks. The escapes line is read through toRawText,
// because toPlainText turns the U+2028 that \line produces into a newline.
void TstRtfReader::sampleText()
{
    QTextDocument doc;
    QVERIFY(platform::LoadRtf(QByteArray(kSample), &doc));
    const QString text = doc.toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Heading\nPlain italic and underlined\n")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Hidden")));
    QVERIFY(!text.contains(QStringLiteral("Normal")));
    QVERIFY(!text.contains(QStringLiteral("0123456789")));
    QVERIFY(!text.contains(QStringLiteral("Arial")));
    QVERIFY(!text.contains(QStringLiteral("\\par")));
    // After \nosupersub the first space only ends the control word and the second one is text, so
    // "m{\super 3}\nosupersub  tail" reads "m3 tail".
    QVERIFY(text.contains(QStringLiteral("Kow and m3 tail")));
    QVERIFY(doc.toRawText().contains(QStringLiteral("Quote \u201Cx\u201D, \u20AC, \u20AC end\tcol\u2028next")));
    QVERIFY(text.endsWith(QStringLiteral("Escapes \\ { }\n")));
}

void TstRtfReader::characterFormats()
{
    QTextDocument doc;
    QVERIFY(platform::LoadRtf(QByteArray(kSample), &doc));

    QCOMPARE(FormatAt(doc, "Heading").fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatAt(doc, "Heading").fontPointSize(), 16.0);
    // No \f is given before "Heading", so \deff0 supplies font 0.
    QCOMPARE(FormatAt(doc, "Heading").fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(FormatAt(doc, "Plain").fontWeight(), int(QFont::Normal));
    QCOMPARE(FormatAt(doc, "Plain").fontPointSize(), 10.0);
    QVERIFY(FormatAt(doc, "italic").fontItalic());
    QVERIFY(!FormatAt(doc, " and ").fontItalic());
    QVERIFY(FormatAt(doc, "under").fontUnderline());
    QVERIFY(!FormatAt(doc, "lined").fontUnderline());

    QCOMPARE(FormatAt(doc, "ow").verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(FormatAt(doc, "3").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(FormatAt(doc, "tail").verticalAlignment(), QTextCharFormat::AlignNormal);
    // Font 1's name is read past the nested starred \panose group, which would otherwise prefix
    // its digits to the family.
    QCOMPARE(FormatAt(doc, "K").fontFamilies().toStringList(), QStringList{"Times New Roman"});

    // \plain drops size and font back to the defaults.
    QCOMPARE(FormatAt(doc, "Red").fontPointSize(), 12.0);
    QCOMPARE(FormatAt(doc, "Red").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(FormatAt(doc, "Navy").foreground().color(), QColor(0, 0, 128));
    // "italic" was set inside its own group, which ended, and \plain came after it, so "Quote" is
    // not italic.
    QVERIFY(!FormatAt(doc, "Quote").fontItalic());
}

void TstRtfReader::paragraphFormats()
{
    QTextDocument doc;
    QVERIFY(platform::LoadRtf(QByteArray(kSample), &doc));
    // \pard at each paragraph resets the paragraph format, so \qc applies only to the heading.
    QCOMPARE(BlockAt(doc, "Heading").alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    const QTextBlockFormat indented = BlockAt(doc, "Plain");
    QCOMPARE(indented.alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(indented.leftMargin(), 48.0);   // 720 twips
    QCOMPARE(indented.textIndent(), -24.0);  // -360 twips
    // The third \pard drops the \li720 of the line before, so "tail"'s paragraph is back to a zero
    // margin while taking \qr.
    QCOMPARE(BlockAt(doc, "tail").alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(BlockAt(doc, "tail").leftMargin(), 0.0);
}

void TstRtfReader::specialCharacters_data()
{
    // Each body is wrapped in "{\rtf1\ansi " and "}" by specialCharacters, and only the raw text
    // is compared.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("left double quote from code page") << QByteArray("\\'93") << QString(QChar(0x201C));
    QTest::newRow("right double quote from code page") << QByteArray("\\'94") << QString(QChar(0x201D));
    QTest::newRow("euro from code page") << QByteArray("\\'80") << QString(QChar(0x20AC));
    QTest::newRow("undefined code point") << QByteArray("\\'81") << QString(QChar(0xFFFD));
    QTest::newRow("latin-1 range") << QByteArray("\\'e9\\'B5") << QStringLiteral("\u00E9\u00B5");
    QTest::newRow("unicode with one fallback") << QByteArray("\\u8364?x") << QStringLiteral("\u20ACx");
    QTest::newRow("unicode negative value") << QByteArray("\\u-3\\'3f") << QString(QChar(0xFFFD));
    QTest::newRow("uc0 keeps the next char") << QByteArray("\\uc0\\u946 b") << QStringLiteral("\u03B2b");
    QTest::newRow("uc2 drops two chars") << QByteArray("\\uc2\\u946 ??b") << QStringLiteral("\u03B2b");
    // A hex escape counts as one fallback character, so \'93 is skipped here rather than added as
    // a second quotation mark.
    QTest::newRow("fallback as code page char") << QByteArray("\\u8220\\'93y") << QStringLiteral("\u201Cy");
    // -10179 + 65536 = 0xD83D, a high surrogate, and -8694 + 65536 = 0xDE0A, a low one. Together
    // they join into U+1F60A, and each "?" fallback is dropped.
    QTest::newRow("surrogate pair") << QByteArray("\\u-10179?\\u-8694?") << QStringLiteral("\U0001F60A");
    // A high surrogate with no low surrogate after it becomes U+FFFD; its "?" is still dropped and
    // "z" kept.
    QTest::newRow("lone surrogate") << QByteArray("\\u55357?z") << QStringLiteral("\uFFFDz");
    QTest::newRow("uc scoped to group") << QByteArray("{\\uc0 a}\\u946?") << QStringLiteral("a\u03B2");
    QTest::newRow("escapes") << QByteArray("\\\\\\{\\}") << QStringLiteral("\\{}");
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c") << QStringLiteral("a\tb\u2028c");
    QTest::newRow("source line ends ignored") << QByteArray("a\r\nb") << QStringLiteral("ab");
    QTest::newRow("starred unknown destination") << QByteArray("a{\\*\\foo hidden}b") << QStringLiteral("ab");
    // \bin4 takes the four raw bytes "}}{{" after its delimiting space without reading them as
    // braces. The next "}" then closes the pict group, leaving only "b".
    QTest::newRow("binary data skipped") << QByteArray("{\\pict\\bin4 }}{{}b") << QStringLiteral("b");
}

// toRawText is compared so that the tab and the U+2028 from \line stay as they are.
void TstRtfReader::specialCharacters()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(platform::LoadRtf("{\\rtf1\\ansi " + body + "}", &doc));
    QCOMPARE(doc.toRawText(), expected);
}

void TstRtfReader::malformedInput_data()
{
    // "accepted" is LoadRtf's return value, and "text" is what the document holds either way. A
    // rejected load may still keep the text read before the fault.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("plain text") << QByteArray("hello") << false << QString();
    QTest::newRow("unclosed group keeps text") << QByteArray("{\\rtf1 abc{\\b def") << false
                                               << QStringLiteral("abcdef");
    QTest::newRow("stray closing brace after end") << QByteArray("{\\rtf1 a}}}") << true
                                                   << QStringLiteral("a");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << false << QStringLiteral("a");
    QTest::newRow("half hex escape") << QByteArray("{\\rtf1 a\\'9") << false << QStringLiteral("a");
    // The bad escape yields nothing, and the letters after it stay as plain text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << true << QStringLiteral("azzb");
    QTest::newRow("huge parameters") << QByteArray("{\\rtf1\\fs99999999999999\\li-99999999999\\uc99999 x\\u99999999 y}")
                                     << true << QStringLiteral("x\uFFFD");
    QTest::newRow("binary length beyond end") << QByteArray("{\\rtf1 a\\bin999999 xyz") << false
                                              << QStringLiteral("a");
    QTest::newRow("colour index beyond table") << QByteArray("{\\rtf1{\\colortbl;\\red1;}\\cf99 a}") << true
                                               << QStringLiteral("a");
    QTest::newRow("font without table") << QByteArray("{\\rtf1\\f7 a}") << true << QStringLiteral("a");
    // The 5000-letter unknown control word is dropped whole; its space ends it and "b" is text.
    QTest::newRow("long control word") << QByteArray("{\\rtf1\\") + QByteArray(5000, 'a') + " b}" << true
                                       << QStringLiteral("b");
    // The length 11 keeps the NUL inside the array, since the literal would otherwise end at it;
    // the NUL itself gives no text.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << true << QStringLiteral("ab");
}

void TstRtfReader::malformedInput()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QTextDocument doc;
    QCOMPARE(platform::LoadRtf(data, &doc), accepted);
    QCOMPARE(doc.toRawText(), text);
}

void TstRtfReader::everyTruncatedPrefixLoads()
{
    const QByteArray full(kSample);
    QTextDocument doc;
    // Each strict prefix, from empty up to one byte short, lacks the final brace and must be
    // rejected. The failing length n is reported, and text from a header group cut off mid-way
    // must still stay hidden.
    for (qsizetype n = 0; n < full.size(); ++n) {
        const QByteArray prefix = full.left(n);
        QVERIFY2(!platform::LoadRtf(prefix, &doc), qPrintable(QString::number(n)));
        QVERIFY(!doc.toPlainText().contains(QStringLiteral("Hidden")));
    }
    QVERIFY(platform::LoadRtf(full, &doc));
}

void TstRtfReader::deepNestingIsCapped()
{
    QTextDocument doc;
    // 100000 nested groups are refused, and only the "a" read before the nesting is kept; 50
    // levels load in full.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + "}";
    QVERIFY(!platform::LoadRtf(deep, &doc));
    QCOMPARE(doc.toRawText(), QStringLiteral("a"));

    const QByteArray modest = "{\\rtf1 a" + QByteArray(50, '{') + "b" + QByteArray(50, '}') + "}";
    QVERIFY(platform::LoadRtf(modest, &doc));
    QCOMPARE(doc.toRawText(), QStringLiteral("ab"));
}

void TstRtfReader::missingFileGivesEmptyDocument()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old content"));
    // A file that cannot be opened still clears the document, so no earlier topic stays on show.
    QVERIFY(!platform::LoadRtfFile(QStringLiteral("/nonexistent/folder/None.rtf"), &doc));
    QVERIFY(doc.isEmpty());
}

void TstRtfReader::fileLoads()
{
    // The temporary folder and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath("Topic.rtf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kSample);
    f.close();
    QTextDocument doc;
    QVERIFY(platform::LoadRtfFile(f.fileName(), &doc));
    QVERIFY(doc.toPlainText().startsWith(QStringLiteral("Heading")));
}

void TstRtfReader::hostileFilesAreNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("document past 16 MiB") << "huge";
}

// A FIFO with no writer would block a plain blocking open for reading, /dev/zero never ends, and a
// folder has no content. Each kind must be refused without hanging and must leave the document
// empty.
void TstRtfReader::hostileFilesAreNotRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Topic.rtf"));
    const QByteArray p = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(p.constData(), 0644), 0);
    } else if (kind == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        // A real document, one byte past the bound.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kSample);
        // resize pads with zero bytes after a valid sample, so the file begins like a real
        // document and only its size can be the reason for refusal.
        QVERIFY(f.resize(static_cast<qint64>(platform::kMaxHelpDocumentBytes) + 1));
    }
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old content"));
    QVERIFY(!platform::LoadRtfFile(path, &doc));
    QVERIFY(doc.isEmpty());
}

QTEST_MAIN(TstRtfReader)
#include "tst_rtfreader.moc"
