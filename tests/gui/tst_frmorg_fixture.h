// Shared pieces of the food web window tests: a program folder in a
// temporary directory holding the shipped food web library, a stand-in
// main window and a stand-in food web window, and helpers to write webs
// and read the library back.
#pragma once

#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/SimulationState.h"
#include "platform/Platform.h"
#include "platform/StepHost.h"
#include "platform/TestSeams.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"
#include "web/frmWebParts.h"

namespace webtesting {

class FakeHost : public platform::StepHost {
public:
    bool enabled[6] = {true, true, true, true, true, false};
    QStringList calls;

    bool isStepEnabled(platform::Step s) const override { return enabled[static_cast<int>(s)]; }
    void enableStep(platform::Step s) override
    {
        enabled[static_cast<int>(s)] = true;
        calls << QStringLiteral("enable%1").arg(static_cast<int>(s));
    }
    void markStepDone(platform::Step s) override { calls << QStringLiteral("mark%1").arg(static_cast<int>(s)); }
    void enableCompute() override { calls << QStringLiteral("compute"); }
    void focusStep(platform::Step s) override { calls << QStringLiteral("focus%1").arg(static_cast<int>(s)); }
    void focusCompute() override { calls << QStringLiteral("focusCompute"); }
};

// The food web window as the library dialogs see it.
class FakeWebWindow : public trophnet::WebWindow {
public:
    std::string name;
    std::string count = "2";
    std::vector<std::string> names;
    bool refilled = false;
    int newCount = 0;
    trophnet::TempWeb newWeb;

    std::string webNameText() const override { return name; }
    std::string orgCountText() const override { return count; }
    void setWebNameText(const std::string& n) override { name = n; }
    void refillNames(const std::vector<std::string>& n, const std::string& select) override
    {
        names = n;
        name = select;
        refilled = true;
    }
    void loadNewWeb(const std::string& n, int c, const trophnet::TempWeb& web) override
    {
        name = n;
        newCount = c;
        newWeb = web;
    }
};

// A program folder of its own with the shipped Data/ files (the default
// web "Lake Merrowin" and its list) and the pictures.
class LibraryFolder {
public:
    LibraryFolder()
    {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("Data"));
        root.mkpath(QStringLiteral("Images"));
        const QDir data(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/Data"));
        for (const QString& f : data.entryList(QDir::Files))
            QFile::copy(data.filePath(f), dir_.path() + QStringLiteral("/Data/") + f);
        QFile::copy(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/Images/W95Info.ico"),
                    dir_.path() + QStringLiteral("/Images/W95Info.ico"));
        platform::SetProgramFolder(dir_.path());
        trophnet::ResetState();
        trophnet::InitGlobals();
        trophnet::ResetWebLibrary();
    }
    ~LibraryFolder() { platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR)); }

    QString data(const QString& file) const { return dir_.path() + QStringLiteral("/Data/") + file; }
    bool exists(const QString& webName) const { return QFile::exists(data(webName + QStringLiteral(".txt"))); }

    QByteArray read(const QString& file) const
    {
        QFile f(data(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(data(file));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    QStringList list() const
    {
        QStringList names;
        for (const std::string& n : trophnet::DecodeWebList(read(QStringLiteral("directory.txt")).toStdString()))
            names << QString::fromStdString(n);
        return names;
    }
    void writeList(const QStringList& names) const
    {
        QByteArray b;
        for (const QString& n : names)
            b += n.toUtf8() + "\r\n";
        write(QStringLiteral("directory.txt"), b);
    }
    // Stores a web file for the record (not listed unless writeList says so).
    bool writeWeb(const QString& webName, const trophnet::WebInput& web) const
    {
        std::string bytes, error;
        if (!trophnet::EncodeWebFile(web, &bytes, &error))
            return false;
        write(webName + QStringLiteral(".txt"), QByteArray::fromStdString(bytes));
        return true;
    }
    // The stored web as a record (count, names and values).
    trophnet::WebInput readWeb(const QString& webName, bool* ok = nullptr) const
    {
        trophnet::WebFileContents c;
        std::string error;
        trophnet::WebInput w;
        const bool decoded =
            trophnet::DecodeWebFile(read(webName + QStringLiteral(".txt")).toStdString(), &c, &error);
        if (decoded) {
            trophnet::ContentsToRecord(c, &w);
            w.OrgCount = c.Count;
        }
        if (ok)
            *ok = decoded;
        return w;
    }

private:
    QTemporaryDir dir_;
};

// A valid web of n organisms: everyone eats organism 1 only (organism 1
// eats nothing), volumes 1, 2, 3 ... and the given half-life for all.
inline trophnet::WebInput SimpleWeb(int n, float halfLife = 10)
{
    trophnet::WebInput w;
    w.OrgCount = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        const size_t u = static_cast<size_t>(i);
        w.OrgName[u] = "Org" + std::to_string(i + 1);
        w.OrgVol[u] = static_cast<float>(i + 1);
        w.LipFrac[u] = 0.05f;
        w.MetHalf[u] = halfLife;
        w.DigestFac[u] = 3;
        w.GrowRt[u] = 0.01f;
        w.FeedRt[u] = 2;
        w.RespWSed[u] = 1;
        w.RespSedW[u] = 0;
        w.GutW[u] = 5.3E-08f;
        w.GutOrg[u] = 2;
        if (i > 0)
            w.DietMatrix[static_cast<size_t>(trophnet::Cell(0, i))] = 1;
    }
    return w;
}

template <typename T>
T* Child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        qWarning("no child %s in %s", qPrintable(name), qPrintable(w->objectName()));
    return c;
}

// Plays the user in the help viewer: checks its title and closes it.
inline void ExpectHelp(platform::ModalScript& windows, const QString& title)
{
    windows.expect(QStringLiteral("frmHelp"), [title](QDialog* d) {
        auto* strip = d->findChild<QLabel*>(QStringLiteral("lblTitle"));
        if (!strip || strip->text() != title)
            qWarning("help titled %s", strip ? qPrintable(strip->text()) : "(none)");
        if (auto* close = d->findChild<QAbstractButton*>(QStringLiteral("cmdClose")))
            close->click();
    });
}

// Saves a picture of a window when TROPHNET_GRAB_DIR names a folder.
inline void Grab(QWidget* w, const QString& name)
{
    const QByteArray dir = qgetenv("TROPHNET_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace webtesting
