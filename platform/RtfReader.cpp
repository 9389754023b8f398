#include "RtfReader.h"

#include <QColor>
#include <QFile>

#include "core/CodePage.h"
#include "core/ReadFile.h"
#include "platform/Twips.h"
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// Deep enough for any document a word processor writes; shallow enough that
// the group stack stays small whatever the input.
constexpr int kMaxDepth = 100;
// Letters beyond this limit are consumed but not kept, so a very long run of letters cannot grow
// the word.
constexpr int kMaxWordLength = 32;
// Ten digits always fit in a long long. Further digits are consumed but ignored, and Clamp then
// brings the value into int range.
constexpr int kMaxDigits = 10;
// One cap serves the font table, the colour table and the \cf index, so the tables stay bounded
// whatever the input.
constexpr int kMaxTableEntries = 1024;
constexpr int kMaxFontNameLength = 256;

// A document's hex escapes are Windows-1252; the five bytes the code page
// leaves unassigned show as U+FFFD rather than as control characters.
QChar FromCp1252(unsigned char c)
{
    const char32_t cp = trophnet::Cp1252CodePoint(c);
    if (cp >= 0x80 && cp < 0xA0)
        return QChar(char16_t{0xFFFD});
    // Every Windows-1252 code point lies in the Basic Multilingual Plane, so one UTF-16 unit holds
    // it.
    return QChar(static_cast<char16_t>(cp));
}

// Says where a character read now goes: document text, nowhere, the font table or the colour
// table. It is part of the group state, so a closing brace ends a table or a skipped destination.
enum class Destination { Text, Skip, FontTable, ColorTable };
enum class VAlign { Normal, Super, Sub };

// Everything a group saves and its closing brace restores.
struct GroupState {
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The RTF default size of 12 points, counted in half-points as \fs counts them.
    int halfPoints = 24;
    // -1 means no \f is in force, and charFormat then falls back to the \deff font.
    int font = -1;
    // Index into the colour table. 0 leaves the foreground unset, because charFormat only applies
    // entries above 0.
    int color = 0;
    VAlign valign = VAlign::Normal;
    int unicodeSkip = 1;
    Qt::Alignment align = Qt::AlignLeft;
    // Paragraph indents are kept in twips and converted only when a block format is built.
    int leftTwips = 0;
    int firstTwips = 0;
};

// Compares in long long so that a parameter beyond int range narrows correctly. For example,
// 9999999999 becomes 2147483647 when clamped to INT_MAX.
int Clamp(long long v, int lo, int hi)
{
    return static_cast<int>(std::min<long long>(std::max<long long>(v, lo), hi));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a character that is not hex, which ends a \'hh escape early.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each Reader parses one document and writes through its cursor into the document that LoadRtf has
// cleared. data_ is a reference, so the bytes must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& data, QTextDocument* doc)
        : data_(data), cursor_(doc) {}

    bool run();

private:
    void controlWord(const QByteArray& word, bool hasParam, int param);
    void controlSymbol(char c);
    void text(QChar c);
    void flush();
    void endParagraph();
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    bool skipping() const { return st_.dest == Destination::Skip; }

    const QByteArray& data_;
    QTextCursor cursor_;
    // Index of the next unread byte. Besides the main loop, \bin also moves it forward.
    qsizetype pos_ = 0;

    // The formatting and destination of the innermost open group. stack_ holds those of the
    // enclosing groups, one entry per open brace.
    GroupState st_;
    QVector<GroupState> stack_;
    // The font number set by \deff, used whenever no \f is in force.
    int defaultFont_ = -1;
    int pendingSkip_ = 0;  // fallback characters still to drop after a \uN
    bool nextIsDestination_ = false;  // a \* opened this group
    bool groupStart_ = false;         // no control word yet in this group

    // Text that has been read but not yet inserted, all of it in one format.
    QString pending_;
    QHash<int, QString> fonts_;
    // The number and name so far of the font entry being read. The name goes into fonts_ at ';' or
    // at the closing brace of the entry's group.
    int fontNumber_ = -1;
    QString fontName_;
    QVector<QColor> colors_;  // invalid colour = "auto"
    // Components of the colour entry being read. -1 means not given, and an entry with no
    // component given is the auto colour.
    int red_ = -1, green_ = -1, blue_ = -1;
};

QTextCharFormat Reader::charFormat() const
{
    QTextCharFormat f;
    f.setFontWeight(st_.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(st_.italic);
    f.setFontUnderline(st_.underline);
    f.setFontPointSize(st_.halfPoints / 2.0);
    const int font = st_.font >= 0 ? st_.font : defaultFont_;
    const auto name = fonts_.constFind(font);
    // An unknown font number or an empty name leaves the font family at the document's default.
    if (name != fonts_.constEnd() && !name->isEmpty())
        f.setFontFamilies(QStringList{*name});
    switch (st_.valign) {
    case VAlign::Super: f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case VAlign::Sub: f.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    case VAlign::Normal: f.setVerticalAlignment(QTextCharFormat::AlignNormal); break;
    }
    // Index 0, an index past the end of the table and auto entries all leave the foreground unset.
    if (st_.color > 0 && st_.color < colors_.size() && colors_[st_.color].isValid())
        f.setForeground(colors_[st_.color]);
    return f;
}

QTextBlockFormat Reader::blockFormat() const
{
    QTextBlockFormat f;
    f.setAlignment(st_.align);
    f.setLeftMargin(TwipsToPixelsExact(st_.leftTwips));
    f.setTextIndent(TwipsToPixelsExact(st_.firstTwips));
    return f;
}

void Reader::flush()
{
    if (pending_.isEmpty())
        return;
    // \uN may name half of a surrogate pair; a half without its partner is
    // not text.
    for (qsizetype i = 0; i < pending_.size(); ++i) {
        const QChar c = pending_[i];
        // A valid surrogate pair is kept by stepping over its low half. Any other surrogate, such
        // as a lone low half or a high half at the end, becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < pending_.size() && pending_[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            pending_[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    // Inserted with the format current now, which is why every formatting change calls flush
    // first.
    cursor_.insertText(pending_, charFormat());
    pending_.clear();
    // The paragraph takes the properties in force where its text stands,
    // unless its \par says otherwise.
    cursor_.setBlockFormat(blockFormat());
}

void Reader::endParagraph()
{
    flush();
    // The ending paragraph takes the properties in force at its \par, overriding those that flush
    // set. The new block then starts with the same paragraph and character formats.
    cursor_.setBlockFormat(blockFormat());
    cursor_.insertBlock(blockFormat(), charFormat());
}

void Reader::text(QChar c)
{
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    switch (st_.dest) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (c == QLatin1Char(';')) {
            // Entries read before any \f, and entries beyond the cap, are dropped. A repeated font
            // number replaces the earlier name.
            if (fontNumber_ >= 0 && fonts_.size() < kMaxTableEntries)
                fonts_.insert(fontNumber_, fontName_.trimmed());
            fontName_.clear();
        } else if (fontName_.size() < kMaxFontNameLength) {
            fontName_.append(c);
        }
        return;
    case Destination::ColorTable:
        if (c == QLatin1Char(';')) {
            // Each ';' closes one entry, so the table's usual leading ';' makes entry 0 the auto
            // colour. Missing components count as 0, so "\red255;" gives (255, 0, 0).
            if (colors_.size() < kMaxTableEntries) {
                if (red_ < 0 && green_ < 0 && blue_ < 0)
                    colors_.append(QColor());
                else
                    colors_.append(QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
            }
            red_ = green_ = blue_ = -1;
        }
        return;
    case Destination::Text:
        pending_.append(c);
        return;
    }
}

void Reader::controlSymbol(char c)
{
    switch (c) {
    // Escaped braces and backslashes become literal text and do not open or close groups.
    case '\\': case '{': case '}':
        text(QLatin1Char(c));
        break;
    case '~':
        text(QChar(0x00A0));
        break;
    case '_':
        text(QChar(0x2011));
        break;
    case '\n': case '\r':
        if (pendingSkip_ > 0) { --pendingSkip_; break; }
        if (st_.dest == Destination::Text) endParagraph();
        break;
    case '*':
        // \* marks a destination only as the group's first item. groupStart_ stays set, so the
        // word that follows still counts as first.
        nextIsDestination_ = groupStart_;
        return;  // the group's first word is still to come
    default:
        // \- (optional hyphen), \| \: (formula and index marks): nothing shown.
        if (pendingSkip_ > 0) --pendingSkip_;
        break;
    }
    groupStart_ = false;
}

void Reader::controlWord(const QByteArray& w, bool hasParam, int param)
{
    groupStart_ = false;
    // The \* mark applies to this one word only.
    const bool starred = nextIsDestination_;
    nextIsDestination_ = false;

    // Checked before skipping, so binary data is jumped over even inside a skipped destination. A
    // missing or non-positive length jumps nothing, and the jump stops at the end of the data.
    if (w == "bin") {
        // Raw bytes that may hold braces: jumped over whole, never parsed.
        const qsizetype n = hasParam && param > 0 ? param : 0;
        pos_ = std::min<qsizetype>(data_.size(), pos_ + n);
        return;
    }
    if (skipping())
        return;

    // Only the group's destination changes, so the group's closing brace restores the previous
    // one.
    if (w == "fonttbl") { flush(); st_.dest = Destination::FontTable; return; }
    if (w == "colortbl") { flush(); st_.dest = Destination::ColorTable; return; }

    // Inside the font table only \f and starred subgroups matter. Other words, such as a family or
    // a charset, are ignored.
    if (st_.dest == Destination::FontTable) {
        if (w == "f") { fontNumber_ = param; fontName_.clear(); }
        else if (starred) st_.dest = Destination::Skip;  // \*\panose, \*\falt
        return;
    }
    if (st_.dest == Destination::ColorTable) {
        // Components are clamped to 0..255, so \red300 counts as 255 and a bare \red counts as 0.
        const int v = Clamp(param, 0, 255);
        if (w == "red") red_ = v;
        else if (w == "green") green_ = v;
        else if (w == "blue") blue_ = v;
        return;
    }

    static const char* const kSkipped[] = {
        "info", "stylesheet", "pict", "header", "footer", "headerl", "headerr", "headerf",
        "footerl", "footerr", "footerf", "footnote", "object", "listtable",
        "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "filetbl", "revtbl", "fldinst", "pntext",
        "pntxta", "pntxtb", "private", "bkmkstart", "bkmkend", "nonshppict", "shp",
    };
    // Any starred destination is skipped whatever its name, including names this reader does not
    // know.
    if (starred) {
        flush();
        st_.dest = Destination::Skip;
        return;
    }
    for (const char* s : kSkipped) {
        if (w == s) {
            flush();
            st_.dest = Destination::Skip;
            return;
        }
    }

    if (w == "u") {
        if (!hasParam) return;
        int v = param;
        if (v < 0) v += 65536;
        // Negative values above -65536 wrap into 16 bits; anything else is
        // not a UTF-16 unit at all.
        const QChar c = (v >= 0 && v <= 0xFFFF) ? QChar(static_cast<char16_t>(v))
                                                 : QChar(QChar::ReplacementCharacter);
        pendingSkip_ = 0;
        text(c);
        pendingSkip_ = st_.unicodeSkip;
        return;
    }
    if (w == "uc") { st_.unicodeSkip = Clamp(param, 0, 255); return; }

    // A word that stands for fallback text after \uN is dropped with it.
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }

    if (w == "par") { endParagraph(); return; }
    if (w == "tab") { text(QLatin1Char('\t')); return; }
    if (w == "line") { text(QChar(QChar::LineSeparator)); return; }
    if (w == "lquote") { text(QChar(0x2018)); return; }
    if (w == "rquote") { text(QChar(0x2019)); return; }
    if (w == "ldblquote") { text(QChar(0x201C)); return; }
    if (w == "rdblquote") { text(QChar(0x201D)); return; }
    if (w == "bullet") { text(QChar(0x2022)); return; }
    if (w == "endash") { text(QChar(0x2013)); return; }
    if (w == "emdash") { text(QChar(0x2014)); return; }

    // Everything below changes formatting: text so far keeps the old one.
    flush();
    // A parameter of 0 turns a toggle off: \b0 ends bold, while \b and \b1 start it.
    const bool on = !hasParam || param != 0;
    if (w == "b") st_.bold = on;
    else if (w == "i") st_.italic = on;
    else if (w == "ul") st_.underline = on;
    else if (w == "ulnone") st_.underline = false;
    else if (w == "fs") st_.halfPoints = (hasParam && param > 0) ? Clamp(param, 2, 400) : 24;
    else if (w == "f") st_.font = hasParam ? param : -1;
    else if (w == "deff") defaultFont_ = param;
    else if (w == "cf") st_.color = hasParam ? Clamp(param, 0, kMaxTableEntries) : 0;
    else if (w == "super") st_.valign = VAlign::Super;
    else if (w == "sub") st_.valign = VAlign::Sub;
    else if (w == "nosupersub") st_.valign = VAlign::Normal;
    else if (w == "plain") {
        st_.bold = st_.italic = st_.underline = false;
        st_.halfPoints = 24;
        st_.font = -1;
        st_.color = 0;
        st_.valign = VAlign::Normal;
    } else if (w == "pard") {
        st_.align = Qt::AlignLeft;
        st_.leftTwips = st_.firstTwips = 0;
    }
    else if (w == "ql") st_.align = Qt::AlignLeft;
    else if (w == "qc") st_.align = Qt::AlignHCenter;
    else if (w == "qr") st_.align = Qt::AlignRight;
    else if (w == "qj") st_.align = Qt::AlignJustify;
    else if (w == "li") st_.leftTwips = Clamp(param, -31680, 31680);
    else if (w == "fi") st_.firstTwips = Clamp(param, -31680, 31680);
    // Any other word is formatting this reader does not render.
}

bool Reader::run()
{
    const qsizetype n = data_.size();
    // Leading blanks are tolerated; anything else first is not rich text.
    while (pos_ < n && (data_[pos_] == ' ' || data_[pos_] == '\r' || data_[pos_] == '\n' ||
                        data_[pos_] == '\t'))
        ++pos_;
    // Near the end, mid returns fewer than five bytes and the test fails. On failure nothing has
    // been written to the document.
    if (!data_.mid(pos_, 5).startsWith("{\\rtf"))
        return false;

    // balanced is set only when the outer group closes. ok turns false on nesting that is too deep
    // or on a stray closing brace. Data that ends inside a group leaves balanced false, so run
    // returns false but the text read so far is kept.
    bool balanced = false;
    bool ok = true;
    int depth = 0;
    while (pos_ < n) {
        const char c = data_[pos_++];
        if (c == '{') {
            // The brace beyond the cap stops the reader, and the text read so far is kept.
            if (depth >= kMaxDepth) {
                ok = false;
                break;
            }
            // Text before the brace goes in with the outer format. The new group starts from a
            // copy of that format.
            flush();
            stack_.append(st_);
            ++depth;
            // A pending fallback count never carries across a group boundary.
            pendingSkip_ = 0;
            groupStart_ = true;
            nextIsDestination_ = false;
        } else if (c == '}') {
            flush();
            pendingSkip_ = 0;
            groupStart_ = false;
            nextIsDestination_ = false;
            if (depth == 0) {
                ok = false;  // a closing brace without its opening one
                break;
            }
            // A font entry written without its ';' still counts.
            if (st_.dest == Destination::FontTable && fontNumber_ >= 0 && !fontName_.isEmpty()) {
                if (fonts_.size() < kMaxTableEntries)
                    fonts_.insert(fontNumber_, fontName_.trimmed());
                fontName_.clear();
            }
            // Restores the enclosing group's formatting and destination, which ends any table or
            // skipped destination this group opened.
            st_ = stack_.takeLast();
            --depth;
            if (depth == 0) {
                balanced = true;
                // Bytes after the outer group are never read.
                break;  // the document ends with its outer group
            }
        } else if (c == '\\') {
            // A trailing backslash simply ends the data.
            if (pos_ >= n)
                break;
            const char d = data_[pos_];
            if (IsLetter(d)) {
                QByteArray word;
                while (pos_ < n && IsLetter(data_[pos_])) {
                    if (word.size() < kMaxWordLength)
                        word.append(data_[pos_]);
                    ++pos_;
                }
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                // A '-' counts as a sign only when a digit follows it. Otherwise it is left to be
                // read as the next character.
                if (pos_ < n && data_[pos_] == '-' && pos_ + 1 < n && IsDigit(data_[pos_ + 1])) {
                    negative = true;
                    ++pos_;
                }
                int digits = 0;
                while (pos_ < n && IsDigit(data_[pos_])) {
                    hasParam = true;
                    if (digits < kMaxDigits)
                        value = value * 10 + (data_[pos_] - '0');
                    ++digits;
                    ++pos_;
                }
                if (negative)
                    value = -value;
                // Only one space is the delimiter, so "\b  x" shows " x" in bold.
                if (pos_ < n && data_[pos_] == ' ')
                    ++pos_;  // the delimiter belongs to the word
                // A word without digits arrives with parameter 0 and hasParam false.
                controlWord(word, hasParam, Clamp(value, INT_MIN, INT_MAX));
            } else if (d == '\'') {
                ++pos_;
                int v = 0;
                int got = 0;
                // Reads at most two hex digits. With fewer, such as \'4 followed by 'z', nothing
                // is inserted, and the escape only uses up one pending fallback character.
                while (got < 2 && pos_ < n && HexValue(data_[pos_]) >= 0) {
                    v = v * 16 + HexValue(data_[pos_]);
                    ++pos_;
                    ++got;
                }
                groupStart_ = false;
                if (got == 2)
                    text(FromCp1252(static_cast<unsigned char>(v)));
                else if (pendingSkip_ > 0)
                    --pendingSkip_;
            } else {
                ++pos_;
                controlSymbol(d);
            }
        } else if (c == '\r' || c == '\n') {
            // Line ends in the file are layout of the source, not of the text.
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            // Other control bytes are noise.
        } else {
            // Each byte is read as Windows-1252, so a multi-byte UTF-8 sequence shows as several
            // characters.
            groupStart_ = false;
            text(FromCp1252(static_cast<unsigned char>(c)));
        }
    }
    // Text still pending at the end of the data, or after a break out of the loop, is inserted
    // even when run returns false.
    flush();
    return ok && balanced;
}

}  // namespace

bool LoadRtf(const QByteArray& rtf, QTextDocument* doc)
{
    if (!doc)
        return false;
    // Undo is turned off so the parse leaves no undo history. The caller's setting is restored
    // afterwards, whatever the result.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    bool ok = false;
    {
        // The scope destroys the reader and its cursor before undo is turned back on.
        Reader reader(rtf, doc);
        ok = reader.run();
    }
    doc->setUndoRedoEnabled(undo);
    return ok;
}

bool LoadRtfFile(const QString& path, QTextDocument* doc)
{
    if (!doc)
        return false;
    // Looked at before it is opened: a FIFO, a device or a huge file in
    // the help folder must not hold the viewer or fill the memory.
    const trophnet::ReadResult r =
        trophnet::ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxHelpDocumentBytes);
    // Any outcome other than Read, whether missing, not a regular file or too large, leaves an
    // empty document.
    if (r.outcome != trophnet::ReadOutcome::Read) {
        doc->clear();
        return false;
    }
    return LoadRtf(QByteArray::fromStdString(r.bytes), doc);
}

}  // namespace platform
