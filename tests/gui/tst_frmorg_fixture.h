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
#include <memory>
#include <string>
#include <vector>

#include "core/SimulationState.h"
#include "dialogs/StepHost.h"
#include "platform/Modal.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/DialogTesting.h"
#include "tests/common/WebRecords.h"
#include "web/WebFile.h"
#include "web/WebLibrary.h"
#include "web/WebWindowParts.h"
#include "web/frmConfirmOrg.h"

namespace webtesting {

using dialogtesting::StepHostStub;

// The main window as the food web dialogs see it: every input step open.
constexpr int kOpenSteps = 5;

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
    // The library of the program's folder as it is when a dialog first
    // asks for it, with its buffers.
    trophnet::WebLibrary* library() override
    {
        if (!library_)
            library_ = std::make_unique<trophnet::WebLibrary>(trophnet::ProgramFolder());
        return library_.get();
    }

    // As the food web window opens it, over the program's folder.
    int openConfirm(const trophnet::Premise& premise) override
    {
        trophnet::frmConfirmOrg d(*this);
        d.setPremise(premise);
        d.load();
        return platform::RunModal(&d);
    }

private:
    std::unique_ptr<trophnet::WebLibrary> library_;
};

// A program folder of its own with the shipped Data/ files (the default
// web "Lake Merrowin" and its list) and the pictures.
class LibraryFolder : public dialogtesting::TempProgramFolder {
public:
    LibraryFolder()
    {
        const QDir shipped(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/Data"));
        for (const QString& f : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(f), data(f));
        enter();
    }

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
};

// A valid web of n organisms: everyone eats organism 1 only (organism 1
// eats nothing), volumes 1, 2, 3 ... and the given half-life for all.
inline trophnet::WebInput SimpleWeb(int n, float halfLife = 10)
{
    trophnet::WebInput w = webrecords::PlainWeb(n, 1, halfLife);
    for (int i = 1; i < n; ++i)
        w.DietMatrix[static_cast<size_t>(trophnet::Cell(0, i))] = 1;
    return w;
}

using dialogtesting::Child;
using dialogtesting::Grab;

// Plays the user in the help viewer: closes it, and fails the test function
// that pressed Help unless the viewer carried this title.
inline void ExpectHelp(platform::ModalScript& windows, const QString& title)
{
    windows.expect(QStringLiteral("frmHelp"), [title](QDialog* d) {
        auto* strip = d->findChild<QLabel*>(QStringLiteral("lblTitle"));
        const QString shown = strip ? strip->text() : QStringLiteral("(no title strip)");
        if (auto* close = d->findChild<QAbstractButton*>(QStringLiteral("cmdClose")))
            close->click();
        QCOMPARE(shown, title);
    });
}

}  // namespace webtesting
