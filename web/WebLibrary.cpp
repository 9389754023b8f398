#include "WebLibrary.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>

#include "core/FieldTests.h"

namespace trophnet {

namespace {

WebLibraryState g_library;
TempWeb g_tempWeb;
std::string g_failingWrite;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Fill(std::string text, const std::string& one, const std::string& two = std::string())
{
    auto put = [&text](const char* mark, const std::string& with) {
        const auto at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, 2, with);
    };
    put("%1", one);
    put("%2", two);
    return text;
}

void SetFailure(WebFailure* failure, std::string prompt, const std::string& title)
{
    if (failure) {
        failure->prompt = std::move(prompt);
        failure->title = title;
    }
}

void ReadFailure(WebFailure* failure, const std::string& path, const std::string& why)
{
    const MessageTable& m = TheState().Msg;
    SetFailure(failure, Fill(m.MsgWebNotRead, path, why), m.TitleWebNotRead);
}

void WriteFailure(WebFailure* failure, const std::string& path, const std::string& why)
{
    const MessageTable& m = TheState().Msg;
    SetFailure(failure, Fill(m.MsgWebWriteFailed, path, why), m.TitleWebWriteFailed);
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadBytes(const std::string& path, std::string* bytes, std::string* why)
{
    QFile file(Q(path));
    if (!file.exists())
        return ReadOutcome::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *why = "the file cannot be opened (" + file.errorString().toStdString() + ")";
        return ReadOutcome::Failed;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *why = "the file cannot be read (" + file.errorString().toStdString() + ")";
        return ReadOutcome::Failed;
    }
    *bytes = data.toStdString();
    return ReadOutcome::Read;
}

// A temporary file in the same folder, renamed over the target only once
// every byte is written: the old file stays whole until the new one is.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* why)
{
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly)) {
        *why = "the file cannot be created (" + file.errorString().toStdString() + ")";
        return false;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        *why = "the file cannot be written (" + file.errorString().toStdString() + ")";
        file.cancelWriting();
        return false;
    }
    if (!g_failingWrite.empty() && QFileInfo(Q(path)).fileName() == Q(g_failingWrite)) {
        file.cancelWriting();
        file.commit();
        *why = "the file cannot be written (simulated failure)";
        return false;
    }
    if (!file.commit()) {
        *why = "the file cannot be replaced (" + file.errorString().toStdString() + ")";
        return false;
    }
    return true;
}

// What a file was before an operation touched it, so a later failure can
// put it back.
struct Backup {
    std::string path;
    bool existed = false;
    bool known = false;  // the old bytes were read
    std::string bytes;
};

Backup TakeBackup(const std::string& path)
{
    Backup b;
    b.path = path;
    std::string why;
    switch (ReadBytes(path, &b.bytes, &why)) {
    case ReadOutcome::Read:
        b.existed = true;
        b.known = true;
        break;
    case ReadOutcome::Missing:
        b.known = true;
        break;
    case ReadOutcome::Failed:
        b.existed = true;
        break;
    }
    return b;
}

void Restore(const Backup& b)
{
    if (!b.known)
        return;
    std::string why;
    if (b.existed)
        (void)WriteAtomically(b.path, b.bytes, &why);
    else
        QFile::remove(Q(b.path));
}

// C0 controls, DEL and the five bytes that stand for C1 controls.
bool IsControlByte(unsigned char b)
{
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Reads the list file into WebList (missing or empty: an empty list).
bool ReadList(WebFailure* failure)
{
    WebLibraryState& lib = g_library;
    lib.WebList.clear();
    lib.WebDirPath = WebListPath();
    std::string bytes, why;
    switch (ReadBytes(lib.WebDirPath, &bytes, &why)) {
    case ReadOutcome::Missing:
        return true;
    case ReadOutcome::Failed: {
        const MessageTable& m = TheState().Msg;
        SetFailure(failure, Fill(m.MsgWebListNotRead, lib.WebDirPath, why), m.TitleWebNotRead);
        return false;
    }
    case ReadOutcome::Read:
        break;
    }
    lib.WebList = DecodeWebList(bytes);
    return true;
}

bool Lookup(const std::string& name, WebFailure* failure)
{
    const bool ok = ReadList(failure);
    const auto& list = g_library.WebList;
    const bool found = !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
    TheState().Edit.RecordFound = found ? kTrue : kFalse;
    return ok;
}

// The web file of the record, or a refusal naming the organism.
bool EncodeRecord(std::string* bytes, WebFailure* failure)
{
    const WebInput& web = TheState().Web;
    std::string why;
    int badOrg = -1;
    if (EncodeWebFile(web, bytes, &why, &badOrg))
        return true;
    const MessageTable& m = TheState().Msg;
    if (badOrg >= 0) {
        const std::string reason = OrganismNameProblem(web.OrgName[static_cast<size_t>(badOrg)]).value_or(why);
        SetFailure(failure, Fill(m.MsgOrgNameRefused, std::to_string(badOrg + 1), reason), m.TitleWebNameRefused);
    } else {
        WriteFailure(failure, WebFilePathFor(web.WebName), why);
    }
    return false;
}

// The list file's bytes, or a refusal naming the list file.
bool EncodeList(const std::vector<std::string>& list, std::string* bytes, WebFailure* failure)
{
    std::string why;
    if (EncodeWebList(list, bytes, &why))
        return true;
    WriteFailure(failure, WebListPath(), why);
    return false;
}

// Writes one file of the library; WebFilePath names the file being written.
bool WriteLibraryFile(const std::string& path, const std::string& bytes, WebFailure* failure)
{
    g_library.WebFilePath = path;
    std::string why;
    if (WriteAtomically(path, bytes, &why))
        return true;
    WriteFailure(failure, path, why);
    return false;
}

// What every write does first: the name into the record, then the name
// checked against the list. A write that changes the list reads the list
// as the file holds it now: a list that cannot be read must not be
// rewritten from what happens to be in memory.
bool StartWrite(const std::string& lblWebName, bool changesList, WebFailure* failure)
{
    TheState().Web.WebName = lblWebName;
    if (changesList && !ReadList(failure))
        return false;
    return CheckWebName(lblWebName, g_library.WebList, failure);
}

}  // namespace

WebLibraryState& TheWebLibrary() { return g_library; }
TempWeb& TheTempWeb() { return g_tempWeb; }

void ResetWebLibrary()
{
    g_library = WebLibraryState{};
    g_tempWeb = TempWeb{};
}

std::string WebDataFolder() { return ProgramFolder() + "/Data"; }
std::string WebListPath() { return WebDataFolder() + "/directory.txt"; }
std::string WebFilePathFor(const std::string& name) { return WebDataFolder() + "/" + name + ".txt"; }

bool CheckWebName(const std::string& name, const std::vector<std::string>& listed, WebFailure* failure)
{
    auto refuse = [&](const std::string& why) {
        const MessageTable& m = TheState().Msg;
        SetFailure(failure, Fill(m.MsgWebNameRefused, "\"" + name + "\"", why), m.TitleWebNameRefused);
        return false;
    };
    if (name.empty())
        return refuse("the name is empty");
    const std::optional<std::string> latin = Utf8ToCp1252(name);
    if (!latin)
        return refuse("it holds a character the library files cannot carry");
    // Every character is now one Windows-1252 byte.
    for (unsigned char b : *latin) {
        if (b == '/' || b == '\\')
            return refuse("it holds a slash or a backslash");
        if (IsControlByte(b))
            return refuse("it holds a line break or a control character");
    }
    if (name.find("..") != std::string::npos)
        return refuse("it holds \"..\"");
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return refuse("it begins or ends with a blank or a dot");
    const QString q = Q(name);
    if (q.compare(QStringLiteral("directory"), Qt::CaseInsensitive) == 0)
        return refuse("the name is that of the list file");
    // Two names that differ only in letter case are one file where letter
    // case does not count. A name listed as it stands is a stored web and
    // stays usable (a hand-edited list may hold both spellings).
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
        for (const std::string& other : listed) {
            if (Q(other).compare(q, Qt::CaseInsensitive) == 0)
                return refuse("it differs from the stored name \"" + other + "\" only in letter case");
        }
    }
    // A file name of more than 255 bytes cannot be created.
    if (QFile::encodeName(q + QStringLiteral(".txt")).size() > 255)
        return refuse("it is too long for a file name");
    // Belt and braces: the file must lie directly in Data/.
    const QString data = QDir::cleanPath(Q(WebDataFolder()));
    const QFileInfo file(QDir::cleanPath(Q(WebFilePathFor(name))));
    if (QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(QFileInfo(data).absoluteFilePath()))
        return refuse("its file would lie outside the Data folder");
    return true;
}

bool SearchFile(const std::string& boxText, WebFailure* failure) { return Lookup(boxText, failure); }

bool SearchNewName(const std::string& newName, WebFailure* failure) { return Lookup(newName, failure); }

LoadResult LoadFile(const std::string& name, WebFileContents* out, WebFailure* failure)
{
    TheState().Web.WebName = name;
    if (name.empty())
        return LoadResult::EmptyName;
    if (!CheckWebName(name, {}, failure))
        return LoadResult::Failed;
    const std::string path = WebFilePathFor(name);
    std::string bytes, why;
    switch (ReadBytes(path, &bytes, &why)) {
    case ReadOutcome::Missing:
        ReadFailure(failure, path, "the file does not exist");
        return LoadResult::Failed;
    case ReadOutcome::Failed:
        ReadFailure(failure, path, why);
        return LoadResult::Failed;
    case ReadOutcome::Read:
        break;
    }
    WebFileContents contents;
    if (!DecodeWebFile(bytes, &contents, &why)) {
        ReadFailure(failure, path, why);
        return LoadResult::Failed;
    }
    g_library.WebFilePath = path;
    g_library.FormOrgCount = contents.Count;
    *out = std::move(contents);
    return LoadResult::Loaded;
}

bool CompareFields(const WebBoxTexts& boxes, WebFailure* failure)
{
    EditState& edit = TheState().Edit;
    edit.RecordSame = kTrue;
    const std::string& name = boxes.WebName;
    if (!CheckWebName(name, {}, failure)) {
        edit.RecordSame = kFalse;
        return false;
    }
    const std::string path = WebFilePathFor(name);
    g_library.WebFilePath = path;
    std::string bytes, why;
    const ReadOutcome read = ReadBytes(path, &bytes, &why);
    WebFileContents stored;
    if (read == ReadOutcome::Missing)
        why = "the file does not exist";
    if (read != ReadOutcome::Read || !DecodeWebFile(bytes, &stored, &why)) {
        ReadFailure(failure, path, why);
        edit.RecordSame = kFalse;
        return false;
    }
    const int n = stored.Count;
    if (CountFromText(boxes.OrgCount) != n) {
        edit.RecordSame = kFalse;
        return true;
    }

    WebInput record;
    ContentsToRecord(stored, &record);
    TempWeb& t = g_tempWeb;
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<size_t>(i);
        t.TempOrgName[e] = record.OrgName[e];
        t.TempOrgVol[e] = record.OrgVol[e];
        t.TempLipFrac[e] = record.LipFrac[e];
        t.TempMetHalf[e] = record.MetHalf[e];
        t.TempDigestFac[e] = record.DigestFac[e];
        t.TempGrowRt[e] = record.GrowRt[e];
        t.TempFeedRt[e] = record.FeedRt[e];
        t.TempRespWSed[e] = record.RespWSed[e];
        t.TempRespSedW[e] = record.RespSedW[e];
        t.TempGutW[e] = record.GutW[e];
        t.TempGutOrg[e] = record.GutOrg[e];
        for (int k = 0; k < kMaxOrgs; ++k)
            t.TempDiet[static_cast<size_t>(Cell(i, k))] = record.DietMatrix[static_cast<size_t>(Cell(i, k))];
    }

    const OrgArray* numeric[kOrgFieldCount] = {nullptr,         &record.OrgVol,   &record.LipFrac,
                                               &record.MetHalf, &record.DigestFac, &record.GrowRt,
                                               &record.FeedRt,  &record.RespWSed, &record.RespSedW,
                                               &record.GutW,    &record.GutOrg};
    bool same = true;
    for (int i = 0; i < n && same; ++i) {
        const auto e = static_cast<size_t>(i);
        if (boxes.at(OrgField::Name, i) != record.OrgName[e])
            same = false;
        for (int b = 1; b < kOrgFieldCount && same; ++b) {
            const std::string& text = boxes.at(static_cast<OrgField>(b), i);
            // A box that states no number cannot equal a stored number.
            if (!IsNumeric(text) || ToSingle(LeadingNumber(text)) != (*numeric[b])[e])
                same = false;
        }
        for (int k = 0; k < kMaxOrgs && same; ++k) {
            const std::string& text = boxes.diet(i, k);
            const bool readable = text.empty() || IsNumeric(text);
            if (!readable || ToSingle(LeadingNumber(text)) != record.DietMatrix[static_cast<size_t>(Cell(i, k))])
                same = false;
        }
    }
    edit.RecordSame = same ? kTrue : kFalse;
    return true;
}

bool AddWeb(const std::string& lblWebName, WebFailure* failure)
{
    if (!StartWrite(lblWebName, true, failure))
        return false;
    std::string webBytes;
    if (!EncodeRecord(&webBytes, failure))
        return false;

    WebLibraryState& lib = g_library;
    std::vector<std::string> list = lib.WebList;
    const bool listed = std::find(list.begin(), list.end(), lblWebName) != list.end();
    if (!listed) {
        if (list.size() >= static_cast<size_t>(kMaxStoredWebs)) {
            const MessageTable& m = TheState().Msg;
            SetFailure(failure, m.MsgWebListFull, m.TitleWebListFull);
            return false;
        }
        list.push_back(lblWebName);
    }
    std::string listBytes;
    if (!EncodeList(list, &listBytes, failure))
        return false;

    // The web first: a crash between the two writes leaves an unlisted
    // file, never a listed name without its file.
    const std::string webPath = WebFilePathFor(lblWebName);
    const Backup oldWeb = TakeBackup(webPath);
    if (!WriteLibraryFile(webPath, webBytes, failure))
        return false;
    if (!WriteLibraryFile(WebListPath(), listBytes, failure)) {
        Restore(oldWeb);
        return false;
    }
    lib.WebList = std::move(list);
    return true;
}

bool ChangeWeb(const std::string& lblWebName, WebFailure* failure)
{
    if (!StartWrite(lblWebName, false, failure))
        return false;
    std::string webBytes;
    if (!EncodeRecord(&webBytes, failure))
        return false;
    return WriteLibraryFile(WebFilePathFor(lblWebName), webBytes, failure);
}

bool DeleteWeb(const std::string& lblWebName, WebFailure* failure)
{
    if (!StartWrite(lblWebName, true, failure))
        return false;

    WebLibraryState& lib = g_library;
    std::vector<std::string> list = lib.WebList;
    const auto at = std::find(list.begin(), list.end(), lblWebName);
    const bool listed = at != list.end();
    if (listed)
        list.erase(at);

    // The list first: a crash between the two steps leaves an unlisted
    // file, never a listed name without its file.
    const std::string listPath = WebListPath();
    const Backup oldList = TakeBackup(listPath);
    if (listed) {
        std::string listBytes;
        if (!EncodeList(list, &listBytes, failure) || !WriteLibraryFile(listPath, listBytes, failure))
            return false;
    }
    const std::string webPath = WebFilePathFor(lblWebName);
    lib.WebFilePath = webPath;
    QFile web(Q(webPath));
    if (web.exists() && !web.remove()) {
        const std::string why = "the file cannot be removed (" + web.errorString().toStdString() + ")";
        if (listed)
            Restore(oldList);
        WriteFailure(failure, webPath, why);
        return false;
    }
    lib.WebList = std::move(list);
    return true;
}

bool RefreshCombo(std::vector<std::string>* names, WebFailure* failure)
{
    const bool ok = ReadList(failure);
    *names = g_library.WebList;
    return ok;
}

std::string RefreshComboName(int32_t dbOperation, const std::string& lblWebName)
{
    if (dbOperation == DbDelete || dbOperation == DbDiscard)
        return g_library.WebList.empty() ? std::string() : g_library.WebList.front();
    return lblWebName;
}

void SetFailingWriteForTests(const std::string& fileName) { g_failingWrite = fileName; }

}  // namespace trophnet
