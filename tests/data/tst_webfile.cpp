// The food web file and list file as bytes: the exact layout the writer
// produces, the reader's refusals, Windows-1252 at the boundary.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>

#include "core/NumberText.h"
#include "tests/common/CommaLocale.h"
#include "web/WebFile.h"
#include "tests/common/Skip.h"

using namespace trophnet;

namespace {

// strtof turns each sample's text into the float that text reads as, so the write has a short text
// to give back.
float F(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// A web whose values all have short decimal texts (six digits at most), so
// a write and a read give back the same single-precision numbers.
WebInput SampleWeb(int n)
{
    WebInput w;
    w.OrgCount = static_cast<uint8_t>(n);
    // For organism i the digit d = i + 1 builds each text: i = 0 gives OrgVol 1E-01, LipFrac 0.01,
    // MetHalf 1.25, GrowRt 0.0001 and GutOrg 123456, while every odd i takes 1E+11 as its MetHalf.
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<size_t>(i);
        const std::string d = std::to_string(i + 1);
        w.OrgName[e] = "Org " + d;
        w.OrgVol[e] = F(d + "E-0" + d);
        w.LipFrac[e] = F("0.0" + d);
        w.MetHalf[e] = i % 2 ? 1E+11f : F(d + ".25");
        w.DigestFac[e] = F("3." + d);
        w.GrowRt[e] = F("0.000" + d);
        w.FeedRt[e] = F(std::to_string(i * 7));
        w.RespWSed[e] = F("0." + d);
        w.RespSedW[e] = F("0." + std::to_string(10 - i - 1));
        w.GutW[e] = 5.3E-08f;
        w.GutOrg[e] = F(d + "23456");
        // All nine predator columns are filled for each organism, past the count too, with (i +
        // 2k) mod 10 tenths; organism 1 and predator 3 give 0.7.
        for (int k = 0; k < kMaxOrgs; ++k)
            w.DietMatrix[static_cast<size_t>(Cell(i, k))] = F("0." + std::to_string((i + 2 * k) % 10));
    }
    return w;
}

// The record behind kFixture; a change here has to be matched byte for byte there.
WebInput FixtureWeb()
{
    WebInput w;
    w.OrgCount = 2;
    w.OrgName = {"Algae", "Zo\u00EB"};
    w.OrgVol = {1E-06f, 0.5f};
    w.LipFrac = {0.01f, 0.1f};
    w.MetHalf = {1E+11f, 12.5f};
    w.DigestFac = {3.0f, 3.5f};
    w.GrowRt = {0.1f, 0.0005f};
    w.FeedRt = {0.0f, 25.0f};
    w.RespWSed = {1.0f, 0.3f};
    w.RespSedW = {0.0f, 0.7f};
    w.GutW = {5.3E-08f, 5.3E-08f};
    w.GutOrg = {2.0f, 2.0f};
    w.DietMatrix[static_cast<size_t>(Cell(0, 1))] = 1.0f;
    // Predator 5 lies beyond the two organisms and is stored all the same.
    w.DietMatrix[static_cast<size_t>(Cell(0, 4))] = 0.25f;
    w.DietMatrix[static_cast<size_t>(Cell(1, 4))] = 0.75f;
    // Rows beyond the count are not part of the web.
    w.DietMatrix[static_cast<size_t>(Cell(5, 1))] = 0.5f;
    return w;
}

const char kFixture[] =
    "Algae,Zo\xEB,EndOrgName,1E-06,0.5,EndOrgVol,0.01,0.1,EndLipFrac,1E+11,12.5,EndMetHalf,3,3.5,"
    "EndDigestFac,0.1,0.0005,EndGrowRt,0,25,EndFeedRt,1,0.3,EndRespWSed,0,0.7,EndRespSedW,"
    "5.3E-08,5.3E-08,EndGutW,2,2,EndGutOrg,BeginMatrix,0,0,1,0,0\r\n"
    "0,0,0,0.25,0.75,0,0,0,0,0,0,0,0,,\r\n";

// A web the test means to be valid that does not encode fails the test
// function that encoded it.
void VerifyEncoded(bool encoded, const std::string& error) { QVERIFY2(encoded, ("encode failed: " + error).c_str()); }

// When the encode fails, QVERIFY2 returns from VerifyEncoded alone, so Encode still returns
// whatever is in bytes and the caller goes on to its next check.
std::string Encode(const WebInput& w)
{
    std::string bytes, error;
    VerifyEncoded(EncodeWebFile(w, &bytes, &error), error);
    return bytes;
}

// Splits at each CR LF and drops any text after the last one; layoutPerCount adds up the line
// lengths to make sure nothing was dropped.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(bytes.substr(start, at - start));
    return lines;
}

// Tokens are the commas plus one, so empty tokens count too: "a,," has 3.
int TokensOf(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1; }

// The commas at the end of a line, which equal the number of empty tokens after its last text.
int TrailingEmpties(const std::string& line)
{
    int n = 0;
    for (auto it = line.rbegin(); it != line.rend() && *it == ','; ++it)
        ++n;
    return n;
}

// Compares the bit patterns, so 0 and -0 differ, and a value counts as read back only if it is the
// very same float.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A sentinel the reader must leave alone when it refuses a file.
WebFileContents Sentinel()
{
    // The reader's output starts as these values, and each refusal test checks them again to show
    // that a refused file wrote nothing into it.
    WebFileContents c;
    c.Count = 77;
    c.Texts.at(OrgField::Name, 0) = "untouched";
    c.Texts.diet(0, 0) = "0.42";
    return c;
}

}  // namespace

class tst_WebFile : public QObject {
    Q_OBJECT

private slots:
    void twoOrganismFileIsByteExact();
    void layoutPerCount_data();
    void layoutPerCount();
    void roundTripEveryCount_data();
    void roundTripEveryCount();
    void fiveOrganismBufferLeavesNothingInThreeOrganismFile();
    void numberTextsIgnoreCommaLocale();
    void numberTextsAreShortest_data();
    void numberTextsAreShortest();
    void readerRefusals_data();
    void readerRefusals();
    void readerAcceptsOtherLineEnds();
    void byteOrderMarkIsNoPartOfTheText_data();
    void byteOrderMarkIsNoPartOfTheText();
    void controlCharacterInANameIsTold_data();
    void controlCharacterInANameIsTold();
    void organismNamesTheFileCannotCarry_data();
    void organismNamesTheFileCannotCarry();
    void valuesBeyondTheRangeAreRefused();
    void cp1252Boundary();
    void listFile();
};

void tst_WebFile::twoOrganismFileIsByteExact()
{
    const std::string bytes = Encode(FixtureWeb());
    // The whole file is compared at once: separators, markers, number texts, line ends and the
    // single-byte ë.
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray(kFixture));

    WebFileContents read;
    std::string error;
    QVERIFY2(DecodeWebFile(bytes, &read, &error), error.c_str());
    QCOMPARE(read.Count, uint8_t(2));
    // Texts come back exactly as stored, in UTF-8.
    QCOMPARE(read.Texts.at(OrgField::Name, 1), std::string("Zo\u00EB"));
    QCOMPARE(read.Texts.at(OrgField::MetHalf, 0), std::string("1E+11"));
    QCOMPARE(read.Texts.at(OrgField::GrowRt, 0), std::string("0.1"));
    QCOMPARE(read.Texts.diet(1, 4), std::string("0.75"));
    QVERIFY(read.Texts.diet(5, 1).empty());  // rows beyond the count are not read
    QVERIFY(read.Texts.at(OrgField::Name, 2).empty());
}

void tst_WebFile::layoutPerCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("emptiesAtEnd");
    QTest::newRow("2 organisms") << 2 << 2 << 2;
    QTest::newRow("3 organisms") << 3 << 3 << 0;
    QTest::newRow("4 organisms") << 4 << 4 << 0;
    QTest::newRow("5 organisms") << 5 << 5 << 2;
    QTest::newRow("6 organisms") << 6 << 6 << 6;
    QTest::newRow("7 organisms") << 7 << 7 << 12;
    QTest::newRow("8 organisms") << 8 << 8 << 20;
    QTest::newRow("9 organisms") << 9 << 8 << 0;
}

void tst_WebFile::layoutPerCount()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    QFETCH(int, emptiesAtEnd);
    // The line count is n for two to eight organisms and 8 for nine, and WebLineCount must agree.
    // Line k always holds the same number of tokens. Only the last line is padded with empty
    // tokens: 2 for two organisms, 20 for eight, none for nine.
    const std::string bytes = Encode(SampleWeb(n));
    QVERIFY(bytes.size() > 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    // No double quote anywhere: the writer quotes no token.
    QCOMPARE(bytes.find('"'), std::string::npos);
    const auto ls = Lines(bytes);
    QCOMPARE(static_cast<int>(ls.size()), lines);
    QCOMPARE(WebLineCount(n), lines);
    // No lone CR or LF inside the lines.
    size_t joined = 0;
    for (const auto& l : ls) {
        QCOMPARE(l.find_first_of("\r\n"), std::string::npos);
        joined += l.size() + 2;
    }
    // The lines and their CR LF pairs add up to the whole file, so no byte lies outside the split
    // and the file ends in CR LF.
    QCOMPARE(joined, bytes.size());
    const int expected[] = {39, 15, 18, 20, 22, 24, 26, 28};
    for (int k = 0; k < lines; ++k)
        QCOMPARE(TokensOf(ls[static_cast<size_t>(k)]), expected[k]);
    QCOMPARE(TrailingEmpties(ls.back()), emptiesAtEnd);
    for (int k = 0; k + 1 < lines; ++k)
        QCOMPARE(TrailingEmpties(ls[static_cast<size_t>(k)]), 0);
}

void tst_WebFile::roundTripEveryCount_data()
{
    QTest::addColumn<int>("n");
    for (int n = 2; n <= 9; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 organisms").arg(n))) << n;
}

// Each count from 2 to 9 is written, read back as texts, turned back into a record and compared
// bit for bit in every value block and in all nine diet columns.
void tst_WebFile::roundTripEveryCount()
{
    QFETCH(int, n);
    const WebInput w = SampleWeb(n);
    const std::string bytes = Encode(w);
    WebFileContents read;
    std::string error;
    QVERIFY2(DecodeWebFile(bytes, &read, &error), error.c_str());
    QCOMPARE(int(read.Count), n);

    WebInput back;
    // The read count is set on the record before the texts are converted into it.
    back.OrgCount = read.Count;
    ContentsToRecord(read, &back);
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<size_t>(i);
        QCOMPARE(back.OrgName[e], w.OrgName[e]);
        const std::pair<const OrgArray*, const OrgArray*> blocks[] = {
            {&w.OrgVol, &back.OrgVol},       {&w.LipFrac, &back.LipFrac},   {&w.MetHalf, &back.MetHalf},
            {&w.DigestFac, &back.DigestFac}, {&w.GrowRt, &back.GrowRt},     {&w.FeedRt, &back.FeedRt},
            {&w.RespWSed, &back.RespWSed},   {&w.RespSedW, &back.RespSedW}, {&w.GutW, &back.GutW},
            {&w.GutOrg, &back.GutOrg}};
        for (const auto& [a, b] : blocks)
            QVERIFY(SameBits((*a)[e], (*b)[e]));
        for (int k = 0; k < kMaxOrgs; ++k)
            QVERIFY(SameBits(w.DietMatrix[static_cast<size_t>(Cell(i, k))],
                             back.DietMatrix[static_cast<size_t>(Cell(i, k))]));
    }
    // And written again it is the same file.
    QCOMPARE(Encode(back), bytes);
}

void tst_WebFile::fiveOrganismBufferLeavesNothingInThreeOrganismFile()
{
    WebInput w = SampleWeb(5);
    for (int i = 0; i < 5; ++i)
        w.OrgName[static_cast<size_t>(i)] = "Five" + std::to_string(i);
    (void)Encode(w);
    w.OrgCount = 3;  // the same record shrunk: organisms 4 and 5 still in it
    const std::string bytes = Encode(w);
    // Three lines for three organisms, and the names in the fourth and fifth slots, Five3 and
    // Five4, must not appear.
    QCOMPARE(Lines(bytes).size(), size_t(3));
    QCOMPARE(bytes.find("Five3"), std::string::npos);
    QCOMPARE(bytes.find("Five4"), std::string::npos);
    WebFileContents read;
    std::string error;
    QVERIFY(DecodeWebFile(bytes, &read, &error));
    QCOMPARE(read.Count, uint8_t(3));
}

void tst_WebFile::numberTextsIgnoreCommaLocale()
{
    // A decimal comma in every locale layer the process has: C++ streams,
    // Qt's default and, where installed, the C library's.
    struct Comma : std::numpunct<char> {
        // A comma as the decimal point and a point between groups of three digits, so a stream
        // using this facet would write 1234.5 as 1.234,5.
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The C++ streams' layer, and where the C library's locale was built,
    // come back as they were on every way out of the block below, as the
    // C library's and Qt's do with the CommaLocale.
    struct StreamsAndLocPath {
        std::locale before;
        // Runs on every way out of the block, a failing check's return included, putting back the
        // global locale saved at construction and dropping LOCPATH.
        ~StreamsAndLocPath()
        {
            qunsetenv("LOCPATH");
            std::locale::global(before);
        }
    };
    QTemporaryDir locales;
    std::string bytes;
    std::string error;
    bool decoded = false;
    bool comma = false;
    WebInput back;
    {
        // std::locale::global returns the locale it replaces, which the guard keeps and puts back.
        const StreamsAndLocPath streams{std::locale::global(std::locale(std::locale::classic(), new Comma))};
        const commalocale::CommaLocale locale;
        comma = locale.active();
        // Tries the listed C locales in turn until one is accepted; setlocale returns null for a
        // name the system does not have.
        for (const char* name : {"de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
            if (!comma)
                comma = std::setlocale(LC_ALL, name) != nullptr;
        // localedef writes the compiled locale into the temporary directory, and LOCPATH points
        // the C library there before the next setlocale.
        if (!comma && locales.isValid() &&
            QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"),
                                                            QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                            locales.filePath(QStringLiteral("de_DE.UTF-8"))}) == 0) {
            // A system without the locale installed: build it for this test.
            qputenv("LOCPATH", QFile::encodeName(locales.path()));
            comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
        if (comma)
            QCOMPARE(*std::localeconv()->decimal_point, ',');
        else
            qWarning("no decimal-comma C locale; checking the C++ and Qt layers only");

        WebInput w = FixtureWeb();
        // With four digits before the point, 1234.5 is long enough to show a group separator if
        // the writer used one.
        w.FeedRt[1] = 1234.5f;
        bytes = Encode(w);
        WebFileContents read;
        decoded = DecodeWebFile(bytes, &read, &error);
        back.OrgCount = 2;
        ContentsToRecord(read, &back);
    }

    // The C library's layer left out is a skip, which this run may not allow.
    if (!comma && skips::Forbidden())
        QFAIL("no decimal-comma C locale, and this run allows no skip (TROPHNET_NO_SKIP)");
    // The texts must hold points and no grouping: "0.5," and not "0,5", ",1234.5," and not
    // "1.234,5".
    QVERIFY(bytes.find("0.5,") != std::string::npos);
    QVERIFY(bytes.find(",1234.5,") != std::string::npos);
    QVERIFY(bytes.find("5.3E-08") != std::string::npos);
    QVERIFY2(decoded, error.c_str());
    QCOMPARE(back.FeedRt[1], 1234.5f);
    QCOMPARE(back.OrgVol[1], 0.5f);
}

void tst_WebFile::numberTextsAreShortest_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // At most seven significant digits are written, fixed or in E form with a signed exponent of
    // at least two digits: 12345678 becomes 1.234568E+07, and one millionth becomes 1E-06.
    QTest::newRow("negligible half-life") << 1E+11f << "1E+11";
    QTest::newRow("gut parameter") << 5.3E-08f << "5.3E-08";
    QTest::newRow("0.1 without its binary tail") << 0.1f << "0.1";
    QTest::newRow("one millionth") << 1E-06f << "1E-06";
    QTest::newRow("0.0005 stays fixed") << 0.0005f << "0.0005";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    QTest::newRow("eight digits go to E") << 12345678.0f << "1.234568E+07";
    QTest::newRow("one third") << 1.0f / 3.0f << "0.3333333";
    QTest::newRow("negative") << -2.5f << "-2.5";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("largest single") << 3.4028235E+38f << "3.402823E+38";
    // Where two 7-digit texts read back as the same single value, the
    // shorter one is written, not the 7-digit rounding (0.0009860001).
    QTest::newRow("0.000986 keeps its digits") << 0.000986f << "0.000986";
    QTest::newRow("8.5904E+09 keeps its digits") << 8590399488.0f << "8.5904E+09";
    QTest::newRow("near the bottom of the range") << 9.40435053E-38f << "9.40435E-38";
}

void tst_WebFile::numberTextsAreShortest()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(NumberText(value)), text);
}

void tst_WebFile::readerRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray good(kFixture);
    // Replaces only the first place where the text occurs; ",12.5," is the second organism's
    // MetHalf.
    auto replaced = [&good](const char* from, const char* to) {
        QByteArray b = good;
        const int at = static_cast<int>(b.indexOf(from));
        return b.replace(at, static_cast<int>(std::strlen(from)), to);
    };
    QTest::newRow("empty file") << QByteArray() << "empty";
    QTest::newRow("only a line break") << QByteArray("\r\n") << "empty";
    QTest::newRow("last line cut short") << good.left(good.size() - 4) + "\r\n" << "ends inside line 2";
    QTest::newRow("first line only") << good.left(good.indexOf("\r\n") + 2) << "too few values";
    QTest::newRow("no EndOrgName") << replaced("EndOrgName", "EndOrgNames") << "no \"EndOrgName\"";
    QTest::newRow("marker with other case") << replaced("EndOrgName", "endorgname") << "no \"EndOrgName\"";
    // With the marker in place of the second name, only "Algae" stands before EndOrgName.
    QTest::newRow("one organism") << replaced("Zo\xEB,", "EndOrgName,") << "1 organisms";
    QTest::newRow("count above 9")
        << QByteArray("a,b,c,d,e,f,g,h,i,j,EndOrgName,") + good.mid(good.indexOf("EndOrgName,") + 11) << "10 organisms";
    QTest::newRow("marker missing") << replaced("EndLipFrac", "0.2") << "\"EndLipFrac\" is missing";
    QTest::newRow("BeginMatrix missing") << replaced("BeginMatrix", "Matrix") << "\"BeginMatrix\" is missing";
    QTest::newRow("value not a number")
        << replaced("12.5", "12.5x") << "the value \"12.5x\" before \"EndMetHalf\" is not a number";
    QTest::newRow("value empty") << replaced(",12.5,", ",,") << "the value before \"EndMetHalf\" is empty";
    // A blank is a text, not an empty value, so it is refused as no number.
    QTest::newRow("value a blank")
        << replaced(",12.5,", ", ,") << "the value \" \" before \"EndMetHalf\" is not a number";
    QTest::newRow("value with decimal comma") << replaced("0.0005", "0;0005") << "not a number";
    QTest::newRow("diet value not a number") << replaced("0.75", "abc") << "the diet value \"abc\" is not a number";
    QTest::newRow("diet value empty") << replaced("0.25,", ",") << "a diet value is empty";
}

void tst_WebFile::readerRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    WebFileContents out = Sentinel();
    std::string error;
    // Every refusal must leave the output just as Sentinel made it.
    QVERIFY(!DecodeWebFile(bytes.toStdString(), &out, &error));
    // Only part of the message is matched, so the words around the reason may vary.
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
    QCOMPARE(out.Count, uint8_t(77));
    QCOMPARE(out.Texts.at(OrgField::Name, 0), std::string("untouched"));
    QCOMPARE(out.Texts.diet(0, 0), std::string("0.42"));
}

void tst_WebFile::readerAcceptsOtherLineEnds()
{
    std::string lf(kFixture);
    // Turns every CR LF into a lone LF.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.replace(at, 2, "\n");
    WebFileContents a, b, c;
    std::string error;
    QVERIFY2(DecodeWebFile(lf, &a, &error), error.c_str());
    QVERIFY2(DecodeWebFile(std::string(kFixture) + "\r\n\r\n", &b, &error), error.c_str());
    // sizeof kFixture counts the closing NUL, so taking 3 bytes fewer drops the NUL's place and
    // the final CR LF.
    QVERIFY2(DecodeWebFile(std::string(kFixture, sizeof kFixture - 3), &c, &error), error.c_str());  // no final CR LF
    QCOMPARE(a.Texts.diet(1, 4), std::string("0.75"));
    QCOMPARE(b.Texts.diet(1, 4), std::string("0.75"));
    QCOMPARE(c.Count, uint8_t(2));
}

void tst_WebFile::byteOrderMarkIsNoPartOfTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("second");  // the second organism's name as read
    // The UTF-8 byte order mark; after it, both the Windows-1252 and the UTF-8 spelling of the
    // name read as Zoë.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray good(kFixture);
    QByteArray utf8 = good;
    utf8.replace("Zo\xEB", "Zo\xC3\xAB");
    QTest::newRow("Windows-1252 text after the mark") << bom + good << QStringLiteral("Zo\u00EB");
    QTest::newRow("UTF-8 text after the mark") << bom + utf8 << QStringLiteral("Zo\u00EB");
    QTest::newRow("the mark and LF line ends") << bom + QByteArray(good).replace("\r\n", "\n")
                                               << QStringLiteral("Zo\u00EB");
    // Without the mark the file is Windows-1252, whatever its bytes.
    QTest::newRow("UTF-8 bytes without the mark") << utf8 << QStringLiteral("Zo\u00C3\u00AB");
}

void tst_WebFile::byteOrderMarkIsNoPartOfTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, second);
    WebFileContents out, plain;
    std::string error;
    // The plain fixture is read as well, so every field but the names, and the whole diet, can be
    // checked to read the same with the mark before them.
    QVERIFY2(DecodeWebFile(bytes.toStdString(), &out, &error), error.c_str());
    QVERIFY2(DecodeWebFile(kFixture, &plain, &error), error.c_str());
    QCOMPARE(out.Count, uint8_t(2));
    QCOMPARE(out.Texts.at(OrgField::Name, 0), std::string("Algae"));
    QCOMPARE(QString::fromStdString(out.Texts.at(OrgField::Name, 1)), second);
    for (int b = 1; b < kOrgFieldCount; ++b)
        for (int i = 0; i < 2; ++i)
            QCOMPARE(out.Texts.at(static_cast<OrgField>(b), i), plain.Texts.at(static_cast<OrgField>(b), i));
    QCOMPARE(out.Texts.Diet, plain.Texts.Diet);

    // The list file the same way: the first name is the name itself.
    const QByteArray list = bytes.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const std::string listText = bytes.contains("\xC3\xAB") ? "Zo\xC3\xAB" : "Zo\xEB";
    const std::vector<std::string> names = DecodeWebList(list.toStdString() + "Lake Merrowin\r\n" + listText + "\r\n");
    QCOMPARE(names, (std::vector<std::string>{"Lake Merrowin", second.toStdString()}));
}

void tst_WebFile::controlCharacterInANameIsTold_data()
{
    QTest::addColumn<QByteArray>("name");    // the second organism's name in the file
    QTest::addColumn<QString>("reason");
    // The length 12 keeps the NUL and the bytes after it; without it the array would end at "Zoo".
    QTest::newRow("NUL") << QByteArray("Zoo\0plankton", 12)
                         << "the name of organism 2 (\"Zoo[U+0000]plankton\") holds the control character U+0000";
    QTest::newRow("U+0001") << QByteArray("Zoo\x01plankton")
                            << "the name of organism 2 (\"Zoo[U+0001]plankton\") holds the control character U+0001";
    QTest::newRow("tab") << QByteArray("Zoo\tplankton")
                         << "the name of organism 2 (\"Zoo[U+0009]plankton\") holds the control character U+0009";
    // 0x81 reads as U+0081, as the code-page round trip below shows, and counts as a control
    // character.
    QTest::newRow("unassigned byte 0x81") << QByteArray("Zoo\x81")
                                          << "the name of organism 2 (\"Zoo[U+0081]\") holds the control character U+0081";
    // Only the first control character is named: U+0002, not the NUL that follows it.
    QTest::newRow("two of them") << QByteArray("\x02Zoo\0", 5)
                                 << "the name of organism 2 (\"[U+0002]Zoo[U+0000]\") holds the control character U+0002";
}

void tst_WebFile::controlCharacterInANameIsTold()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, reason);
    QByteArray bytes(kFixture);
    bytes.replace("Zo\xEB", name);
    WebFileContents out = Sentinel();
    std::string error;
    QVERIFY(!DecodeWebFile(bytes.toStdString(), &out, &error));
    // The whole message is compared: the organism counted from 1, the name quoted with each
    // control character written as [U+xxxx], and the character named.
    QCOMPARE(QString::fromStdString(error), reason);
    QCOMPARE(out.Count, uint8_t(77));
    QCOMPARE(out.Texts.at(OrgField::Name, 0), std::string("untouched"));
    // Blanks, letters the code page has and other punctuation are names.
    for (const char* fine : {"Zoo plankton", "Zo\xEB \x80", "(Zoo)"}) {
        bytes = kFixture;
        bytes.replace("Zo\xEB", fine);
        QVERIFY2(DecodeWebFile(bytes.toStdString(), &out, &error), error.c_str());
    }
}

void tst_WebFile::organismNamesTheFileCannotCarry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("comma") << "Fish, large" << "comma";
    QTest::newRow("double quote") << "\"Big\" fish" << "double quote";
    QTest::newRow("line feed") << "Fish\nlarge" << "line break";
    QTest::newRow("carriage return") << "Fish\rlarge" << "line break";
    QTest::newRow("end marker") << "EndGutW" << "marker";
    QTest::newRow("matrix marker") << "BeginMatrix" << "marker";
    QTest::newRow("outside the code page") << "\u03A9-fish" << "cannot carry";
    // fromUtf8 with a length of 10 keeps the NUL inside the name.
    QTest::newRow("NUL") << QString::fromUtf8("Fish\0large", 10) << "it holds the control character U+0000";
    QTest::newRow("tab") << "Fish\tlarge" << "it holds the control character U+0009";
    QTest::newRow("U+0001") << "Fish\x01large" << "it holds the control character U+0001";
    QTest::newRow("DEL") << "Fish\x7Flarge" << "it holds the control character U+007F";
}

void tst_WebFile::organismNamesTheFileCannotCarry()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    WebInput w = FixtureWeb();
    w.OrgName[1] = name.toStdString();
    std::string bytes = "before", error;
    int bad = -1;
    // The writer refuses, gives the index of the bad organism (1 for the second) and leaves bytes
    // as they were.
    QVERIFY(!EncodeWebFile(w, &bytes, &error, &bad));
    QCOMPARE(bad, 1);
    QCOMPARE(bytes, std::string("before"));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
    // Names that only look odd stay storable.
    for (const char* fine : {"endgutw", "Fish (large)", "Zo\u00EB's \u20AC", "   ", "Org;1"})
        QVERIFY2(!OrganismNameProblem(fine), fine);
}

void tst_WebFile::valuesBeyondTheRangeAreRefused()
{
    // A text such as 1E+111 reads as an infinity; written back it would be
    // a token no reader takes for a number.
    WebInput w = FixtureWeb();
    // The error names the organism counted from 1, so index 1 gives "organism 2".
    w.MetHalf[1] = std::numeric_limits<float>::infinity();
    std::string bytes = "before", error;
    QVERIFY(!EncodeWebFile(w, &bytes, &error));
    QVERIFY2(QString::fromStdString(error).contains("organism 2"), error.c_str());
    w = FixtureWeb();
    // Predator 9 lies past the count of two but its column is still written, like predator 5 in
    // the fixture, so an infinity there is refused.
    w.DietMatrix[static_cast<size_t>(Cell(0, 8))] = -std::numeric_limits<float>::infinity();
    QVERIFY(!EncodeWebFile(w, &bytes, &error));
    QCOMPARE(bytes, std::string("before"));
    // Beyond the count nothing is written, so nothing is checked.
    w = FixtureWeb();
    w.DietMatrix[static_cast<size_t>(Cell(5, 1))] = std::numeric_limits<float>::infinity();
    QVERIFY(EncodeWebFile(w, &bytes, &error));
}

void tst_WebFile::cp1252Boundary()
{
    // Every byte has one character and comes back as itself.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Every byte from 0 to 255, 0x81 and the other bytes without a printable character included,
    // must survive the trip to UTF-8 and back unchanged.
    const auto again = Utf8ToCp1252(Cp1252ToUtf8(all));
    QVERIFY(again.has_value());
    QCOMPARE(*again, all);

    // The euro sign and the trade mark sign lie in 0x80 to 0x9F, where the code page differs from
    // Latin-1.
    QCOMPARE(*Utf8ToCp1252("\u20AC \u00B3 \u00B5 \u2122"), std::string("\x80 \xB3 \xB5 \x99"));
    QCOMPARE(Cp1252ToUtf8("\x80\x9F\xFF"), std::string("\u20AC\u0178\u00FF"));
    QVERIFY(!Utf8ToCp1252("\u0100"));          // a letter the code page lacks
    QVERIFY(!Utf8ToCp1252("\xF0\x9F\x90\x9F"));  // outside the BMP
    QVERIFY(!Utf8ToCp1252("\xC3"));            // cut-off sequence
    QVERIFY(!Utf8ToCp1252("\xC0\xAF"));        // overlong slash
    QVERIFY(!Utf8ToCp1252("\xED\xA0\x80"));    // surrogate
    // Counts characters, not bytes: "Zoë €" is 5 characters, though its UTF-8 takes 1 + 1 + 2 + 1
    // + 3 = 8 bytes.
    QCOMPARE(Utf8Length("Zo\u00EB \u20AC"), size_t(5));

    // The export's form: the same bytes where the code page has them, "?"
    // for a character it lacks and for each byte of a malformed sequence.
    QCOMPARE(Utf8ToCp1252Replacing(Cp1252ToUtf8(all)), all);
    // Each character the code page lacks gives one "?", however many UTF-8 bytes it takes, as the
    // four-byte one on the next line does.
    QCOMPARE(Utf8ToCp1252Replacing("5 \u20AC, \u0100 \u2192 \u4E2D"), std::string("5 \x80, ? ? ?"));
    QCOMPARE(Utf8ToCp1252Replacing("a\xF0\x9F\x90\x9F" "b"), std::string("a?b"));
    QCOMPARE(Utf8ToCp1252Replacing("a\xC3"), std::string("a?"));
    // "\xC0\xAF" is malformed, so each of its two bytes becomes a "?".
    QCOMPARE(Utf8ToCp1252Replacing("\xC0\xAFx"), std::string("??x"));
}

void tst_WebFile::listFile()
{
    QCOMPARE(DecodeWebList(""), std::vector<std::string>{});
    // Blank lines are skipped, not the end of the list; any line end.
    const std::vector<std::string> names{"Lake Merrowin", "Pond", "Zo\u00EB", "Fourth"};
    // Lines are split at CR LF or at LF alone, lines that are empty or hold only spaces are
    // skipped, and the last line needs no line end.
    QCOMPARE(DecodeWebList("Lake Merrowin\r\n\r\nPond\r\n  \r\nZo\xEB\nFourth"), names);
    std::string bytes, error;
    QVERIFY(EncodeWebList(names, &bytes, &error));
    // The writer ends every name, the last one too, with CR LF and writes ë as the single byte
    // 0xEB.
    QCOMPARE(bytes, std::string("Lake Merrowin\r\nPond\r\nZo\xEB\r\nFourth\r\n"));
    QVERIFY(EncodeWebList({}, &bytes, &error));
    QCOMPARE(bytes, std::string());
    bytes = "kept";
    // A name holding a line break, or a character the code page lacks, is refused, and bytes keeps
    // "kept" both times.
    QVERIFY(!EncodeWebList({"a", "b\r\nc"}, &bytes, &error));
    QVERIFY(!EncodeWebList({"\u0100"}, &bytes, &error));
    QCOMPARE(bytes, std::string("kept"));
    // Many more lines than the program ever writes are all read.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "W" + std::to_string(i) + "\r\n";
    // 40 lines give 40 names; the reader stops at no fixed number of lines.
    QCOMPARE(DecodeWebList(many).size(), size_t(40));
}

QTEST_GUILESS_MAIN(tst_WebFile)
#include "tst_webfile.moc"
