// How a library's texts are read: the byte-order mark and the code page a
// file is read in, and the control characters a name may not hold.
#include <QtTest>

#include "core/CodePage.h"
#include "core/LibraryText.h"

using namespace trophnet;

// Two data-driven checks: LibraryFileText turns a library file's raw bytes into UTF-8 text, and
// FirstControlCharacter, CodePointText and ShownWithControls find a control character in a text
// and show each one.
class tst_LibraryText : public QObject {
    Q_OBJECT

private slots:
    void fileText_data();
    void fileText();
    void controlCharacters_data();
    void controlCharacters();
};

void tst_LibraryText::fileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");  // UTF-8
    QTest::newRow("Windows-1252 without a mark") << QByteArray("Zo\xEB \x80") << QByteArray("Zo\xC3\xAB \xE2\x82\xAC");
    // Valid UTF-8 is not recognised on its own: without the mark the same bytes are read one by
    // one as Windows-1252, so each of them is widened again.
    QTest::newRow("UTF-8 bytes without a mark are Windows-1252")
        << QByteArray("Zo\xC3\xAB") << QByteArray("Zo\xC3\x83\xC2\xAB");
    // The mark is dropped rather than kept as text, so a file holding only the mark yields an
    // empty string.
    QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << QByteArray();
    // Only one leading mark is taken off; a second one right after it stays in the text as it
    // stands.
    QTest::newRow("the mark twice: the second is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A")
                                                        << QByteArray("\xEF\xBB\xBF" "A");
    QTest::newRow("UTF-8 after the mark, two to four bytes")
        << QByteArray("\xEF\xBB\xBFZo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x90\x9F")
        << QByteArray("Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x90\x9F");
    // With the mark, the rest is kept as UTF-8 only when it is well formed; here and in the four
    // rows that follow it is not, so the mark is dropped and the rest is read as Windows-1252
    // instead.
    QTest::newRow("the mark before Windows-1252") << QByteArray("\xEF\xBB\xBFZo\xEB") << QByteArray("Zo\xC3\xAB");
    QTest::newRow("the mark before a cut sequence") << QByteArray("\xEF\xBB\xBFZo\xC3") << QByteArray("Zo\xC3\x83");
    QTest::newRow("the mark before an overlong slash")
        << QByteArray("\xEF\xBB\xBF\xC0\xAF") << QByteArray("\xC3\x80\xC2\xAF");
    QTest::newRow("the mark before a surrogate")
        << QByteArray("\xEF\xBB\xBF\xED\xA0\x80") << QByteArray("\xC3\xAD\xC2\xA0\xE2\x82\xAC");
    QTest::newRow("the mark before a code past U+10FFFF")
        << QByteArray("\xEF\xBB\xBF\xF4\x90\x80\x80") << QByteArray("\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC");
    // Only all three bytes of the mark count; two of them are ordinary Windows-1252 text.
    QTest::newRow("half a mark is text") << QByteArray("\xEF\xBB" "A") << QByteArray("\xC3\xAF\xC2\xBB" "A");
}

void tst_LibraryText::fileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    // The bytes pass through std::string both ways, so the comparison is byte for byte.
    QCOMPARE(QByteArray::fromStdString(LibraryFileText(bytes.toStdString())), text);
}

void tst_LibraryText::controlCharacters_data()
{
    QTest::addColumn<QByteArray>("text");   // UTF-8
    QTest::addColumn<QString>("first");     // the first control character, empty for none
    QTest::addColumn<QByteArray>("shown");  // as a message shows it
    QTest::newRow("none") << QByteArray("Zo\xC3\xAB (large) \xE2\x82\xAC") << QString()
                          << QByteArray("Zo\xC3\xAB (large) \xE2\x82\xAC");
    // The rows fix the edges of the search: a blank and U+00A0 do not count, while DEL and U+0085
    // do.
    QTest::newRow("a blank is none") << QByteArray(" ") << QString() << QByteArray(" ");
    // The explicit length keeps the NUL and the text after it; built from the literal alone, the
    // array would end at the NUL.
    QTest::newRow("NUL") << QByteArray("Zoo\0plankton", 12) << "U+0000" << QByteArray("Zoo[U+0000]plankton");
    // Only the first control character is reported, but every one of them is shown in brackets by
    // its code point.
    QTest::newRow("U+0001 first, then a tab") << QByteArray("\x01" "a\tb") << "U+0001"
                                              << QByteArray("[U+0001]a[U+0009]b");
    QTest::newRow("U+001F, the last below a blank") << QByteArray("a\x1F") << "U+001F" << QByteArray("a[U+001F]");
    QTest::newRow("DEL") << QByteArray("a\x7F") << "U+007F" << QByteArray("a[U+007F]");
    QTest::newRow("U+0085") << QByteArray("a\xC2\x85") << "U+0085" << QByteArray("a[U+0085]");
    QTest::newRow("U+00A0 is none") << QByteArray("a\xC2\xA0") << QString() << QByteArray("a\xC2\xA0");
    // An incomplete UTF-8 sequence is neither reported nor rewritten: the byte passes through
    // unchanged.
    QTest::newRow("a malformed byte is none") << QByteArray("a\xC3") << QString() << QByteArray("a\xC3");
}

void tst_LibraryText::controlCharacters()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, first);
    QFETCH(QByteArray, shown);
    // The code point is turned into its U+ form only when one is found; otherwise the null QString
    // is compared with the row's empty value.
    const std::optional<char32_t> c = FirstControlCharacter(text.toStdString());
    QCOMPARE(c ? QString::fromStdString(CodePointText(*c)) : QString(), first);
    QCOMPARE(QByteArray::fromStdString(ShownWithControls(text.toStdString())), shown);
}

// Runs the tests without a GUI application; the included moc file holds the meta-object code for
// the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(tst_LibraryText)
#include "tst_librarytext.moc"
