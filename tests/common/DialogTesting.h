// What the dialog tests share: a stand-in main window that records what a
// dialog asks of it, the scripted user at the boxes and modal windows, a
// program folder of their own in a temporary directory, a script for the
// help viewers, and small helpers to find a dialog's widgets, check the
// lines of its labels and picture it.
#pragma once

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QWidget>
#include <QtTest>
#include <optional>

#include "core/SimulationState.h"
#include "dialogs/StepHost.h"
#include "platform/Platform.h"
#include "platform/TestSeams.h"
#include "tests/common/WindowWarnings.h"

namespace dialogtesting {

// The main window as a dialog sees it: the first steps are open, and every
// call is recorded as "enableN", "markN", "focusN", "compute" or
// "focusCompute".
class StepHostStub : public trophnet::StepHost {
public:
    explicit StepHostStub(int openSteps)
    {
        for (int i = 0; i < openSteps; ++i)
            enabled[i] = true;
    }

    bool enabled[6] = {};
    QStringList calls;

    bool isStepEnabled(trophnet::Step s) const override { return enabled[static_cast<int>(s)]; }
    void enableStep(trophnet::Step s) override
    {
        enabled[static_cast<int>(s)] = true;
        calls << QStringLiteral("enable%1").arg(static_cast<int>(s));
    }
    void markStepDone(trophnet::Step s) override { calls << QStringLiteral("mark%1").arg(static_cast<int>(s)); }
    void enableCompute() override { calls << QStringLiteral("compute"); }
    void focusStep(trophnet::Step s) override { calls << QStringLiteral("focus%1").arg(static_cast<int>(s)); }
    void focusCompute() override { calls << QStringLiteral("focusCompute"); }
};

// The rule every window test follows, also by this name for the dialog tests.
using windowtests::FailOnUnexpectedWarnings;

// The user at the message boxes and modal windows for one test function
// (or row): a test class starts it in init() and ends it in cleanup(). The
// start also fails the function on an unexpected warning
// (tests/common/WindowWarnings.h). The end fails that test function where a box
// or window came that was not scripted, or a scripted one never came, so a
// test writes down only what it expects. A test that needs to know that everything scripted so far
// has come (before it reads what was shown) asks settled().
class ScriptedUser {
public:
    void start()
    {
        FailOnUnexpectedWarnings();
        boxes_.emplace();
        windows_.emplace();
    }
    void finish()
    {
        const QString failures = failuresSoFar();
        const bool failedAlready = QTest::currentTestFailed();
        windows_.reset();
        boxes_.reset();
        // A test that failed has said why; what it left unshown follows.
        if (!failedAlready)
            QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }
    // False where something went against the script so far; that fails the
    // test function with what it was, whatever the caller makes of it.
    bool settled() const
    {
        const QString failures = failuresSoFar();
        failUnless(failures);
        return failures.isEmpty();
    }

    platform::ScriptedMessages& boxes() { return *boxes_; }
    platform::ModalScript& windows() { return *windows_; }

private:
    static void failUnless(const QString& failures) { QVERIFY2(failures.isEmpty(), qPrintable(failures)); }
    QString failuresSoFar() const
    {
        QStringList all;
        if (boxes_ && !boxes_->ok())
            all << boxes_->failures();
        if (windows_ && !windows_->ok())
            all << windows_->failures();
        return all.join(QLatin1Char('\n'));
    }

    std::optional<platform::ScriptedMessages> boxes_;
    std::optional<platform::ModalScript> windows_;
};

// A program folder with Data/ and Images/ (the information icon the boxes
// show). A derived folder puts its data files in place and then calls
// enter(); leaving restores the built program's folder.
class TempProgramFolder {
public:
    TempProgramFolder()
    {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("Data"));
        root.mkpath(QStringLiteral("Images"));
        QFile::copy(QStringLiteral(TROPHNET_SOURCE_DIR "/assets/Images/W95Info.ico"),
                    dir_.path() + QStringLiteral("/Images/W95Info.ico"));
    }
    ~TempProgramFolder() { platform::SetProgramFolder(QStringLiteral(TROPHNET_PROGRAM_DIR)); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString data(const QString& file) const { return dir_.path() + QStringLiteral("/Data/") + file; }

protected:
    // The program starts in this folder with a fresh state.
    void enter()
    {
        platform::SetProgramFolder(dir_.path());
        trophnet::ResetState();
        trophnet::InitGlobals();
    }

private:
    QTemporaryDir dir_;
};

// A failure of the test function that called it. The caller goes on (and
// mostly dereferences what was not found), but the function is failed, with
// the reason, whatever follows.
inline void FailMissing(const char* what, const QString& name, const QWidget* in)
{
    const QString text = QStringLiteral("no %1 %2 in %3").arg(QLatin1String(what), name, in->objectName());
    QFAIL(qPrintable(text));
}

template <typename T>
T* Child(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c)
        FailMissing("child", name, w);
    return c;
}

// The text of a grid cell, empty where the cell has no item.
inline QString CellText(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QString();
}

// What a help viewer showed: its title strip, whether its pane held any
// text, the window it opened over and whether that window was shown under it.
struct HelpSeen {
    QString title;
    bool hasText = false;
    QWidget* over = nullptr;
    bool overShown = false;
};

// Plays the user in the next help viewer, "frmHelp" or the second viewer
// "frmHelp2": notes what it showed and closes it with its own button.
inline void ExpectHelp(platform::ModalScript& windows, const QString& viewer, HelpSeen& seen)
{
    windows.expect(viewer, [&seen, viewer](QDialog* d) {
        seen.title = d->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        seen.hasText = !d->findChild<QTextEdit*>(QStringLiteral("rtbHelp"))->document()->isEmpty();
        seen.over = d->parentWidget();
        seen.overShown = seen.over && seen.over->isVisible();
        const QString close = viewer == QLatin1String("frmHelp2") ? QStringLiteral("Command1") : QStringLiteral("cmdClose");
        d->findChild<QPushButton*>(close)->click();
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

// What is wrong with the lines in which `label` shows a name the user
// typed, each as the user reads it: a line that ends within a letter (an
// accent cut from its letter, a letter of parts or of two code units
// split); the lines put together not `whole`, or a tool tip beside it; or,
// with `shortened`, not `whole` shortened in its middle with "...".
inline QStringList NameLineFaults(const QLabel* label, const QStringList& lines, const QString& whole, bool shortened)
{
    QStringList faults;
    const QString name = label->objectName();
    const QString joined = lines.join(QString());
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, joined);
    qsizetype end = 0;
    for (const QString& line : lines) {
        end += line.size();
        letters.setPosition(end);
        if (!letters.isAtBoundary())
            faults << QStringLiteral("%1: the line \"%2\" ends within a letter").arg(name, line.right(30));
    }
    if (!shortened) {
        if (joined != whole)
            faults << QStringLiteral("%1 shows \"%2\"").arg(name, joined.left(60));
        if (!label->toolTip().isEmpty())
            faults << QStringLiteral("%1 has a tool tip beside a whole name").arg(name);
        return faults;
    }
    // Its ends as typed, its middle shortened.
    const qsizetype cut = joined.indexOf(QChar(0x2026));
    if (cut <= 0 || !whole.startsWith(joined.left(cut)) || !whole.endsWith(joined.mid(cut + 1)))
        faults << QStringLiteral("%1 shows \"%2\", not shortened in its middle").arg(name, joined.left(60));
    return faults;
}

}  // namespace dialogtesting
