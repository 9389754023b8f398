// One window over its library, in a program folder of its own, for the
// tests that run the same behaviour over the chemical, environment and
// food web windows: the chemical or environment dialog over the seeded
// database, or the food web window over the shipped library with "Pond"
// (3 organisms) listed after "Lake Merrowin".
#pragma once

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "chemenv/frmChemProp.h"
#include "chemenv/frmEnviroProp.h"
#include "tst_frmchemenv_fixture.h"
#include "tst_frmorg_fixture.h"
#include "web/frmOrgProp.h"

namespace librarywindow {

enum class Library { Chemical, Environment, FoodWeb };

// The names a name box lists, in order.
inline QStringList Names(const QComboBox* box)
{
    QStringList n;
    for (int i = 0; i < box->count(); ++i)
        n << box->itemText(i);
    return n;
}

// Every file under `folder` with its bytes, the library's lock file left
// out (it stays between writes and holds nothing).
inline QMap<QString, QByteArray> FolderImage(const QString& folder)
{
    QMap<QString, QByteArray> image;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == QLatin1String(".trophnet-library.lock"))
            continue;
        QFile f(path);
        image.insert(QDir(folder).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return image;
}

class Window {
public:
    explicit Window(Library l) : library_(l)
    {
        if (l == Library::FoodWeb) {
            web_ = std::make_unique<webtesting::LibraryFolder>();
            if (!web_->writeWeb(QStringLiteral("Pond"), webtesting::SimpleWeb(3)))
                QTest::qFail("the web Pond could not be stored", __FILE__, __LINE__);
            web_->writeList({QStringLiteral("Lake Merrowin"), QStringLiteral("Pond")});
            host_ = std::make_unique<dialogtesting::StepHostStub>(webtesting::kOpenSteps);
            auto w = std::make_unique<trophnet::frmOrgProp>(*host_);
            box_ = w->cmbWebName;
            webWindow_ = w.get();
            window_ = std::move(w);
            return;
        }
        db_ = std::make_unique<testing::ProgramFolder>();
        host_ = std::make_unique<dialogtesting::StepHostStub>(testing::kOpenSteps);
        std::unique_ptr<trophnet::LibraryEditor> e;
        if (l == Library::Chemical)
            e = std::make_unique<trophnet::frmChemProp>(*host_, nullptr);
        else
            e = std::make_unique<trophnet::frmEnviroProp>(*host_, nullptr);
        box_ = e->findChild<QComboBox*>(QLatin1String(l == Library::Chemical ? "cmbChemName" : "cmbEnvName"));
        editor_ = e.get();
        window_ = std::move(e);
    }

    void open()
    {
        if (editor_)
            editor_->load();
        else
            webWindow_->load();
        window_->show();
    }

    Library library() const { return library_; }
    QComboBox* box() const { return box_; }
    trophnet::frmOrgProp* web() const { return webWindow_; }
    trophnet::LibraryEditor* editor() const { return editor_; }
    const testing::ProgramFolder* db() const { return db_.get(); }
    const webtesting::LibraryFolder* lib() const { return web_.get(); }
    dialogtesting::StepHostStub* host() const { return host_.get(); }
    QWidget* widget() const { return window_.get(); }
    bool isWeb() const { return webWindow_ != nullptr; }

    // The name and the values the window shows.
    QStringList shown() const
    {
        QStringList s{box_->currentText()};
        if (editor_) {
            for (const std::string& v : editor_->valueTexts())
                s << QString::fromStdString(v);
            return s;
        }
        const int n = webWindow_->cmbOrgCount->currentText().toInt();
        s << webWindow_->cmbOrgCount->currentText();
        for (int i = 0; i < n && i < trophnet::kMaxOrgs; ++i)
            s << webWindow_->txtOrgName[size_t(i)]->text() << webWindow_->txtOrgVol[size_t(i)]->text();
        return s;
    }

private:
    Library library_;
    std::unique_ptr<testing::ProgramFolder> db_;
    std::unique_ptr<webtesting::LibraryFolder> web_;
    std::unique_ptr<dialogtesting::StepHostStub> host_;
    std::unique_ptr<QWidget> window_;
    trophnet::LibraryEditor* editor_ = nullptr;
    trophnet::frmOrgProp* webWindow_ = nullptr;
    QComboBox* box_ = nullptr;
};

}  // namespace librarywindow
