// The user, the faults and the windows of the tests of what a name box
// tells and when: a real user at the keyboard with real message boxes,
// the library held by another program or its files made unreadable for
// real, and the chemical, environment and food web windows with the
// stored item the tests type.
#pragma once

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "core/MessageTable.h"
#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "tests/common/HeldLock.h"
#include "tst_librarywindow_fixture.h"

namespace typedlookups {


inline const trophnet::MessageTable& Msg() { return trophnet::TheState().Msg; }

using librarywindow::Library;

inline const char* WordOf(Library l)
{
    switch (l) {
    case Library::Chemical: return "chemical";
    case Library::Environment: return "environment";
    case Library::FoodWeb: return "food web";
    }
    return "";
}

// What keeps the typed name from being read, and whether it is over before
// the user leaves the box.
enum class Fault {
    DatabaseLocked,  // the sqlite3 program holds BEGIN EXCLUSIVE
    WebListUnreadable,  // Data/directory.txt is a folder
    WebFileMissing,  // the listed web's file was renamed away
};

// The user at the keyboard, with real message boxes: every key goes to the
// widget that has the focus when it is typed, one at a time, whether a box
// came up or not; a box stays up a while, as the user reads it (and types
// on into it), and is then answered with the next key of `answers`, sent
// to the widget that has the focus, or closed with OK when none is left.
class RealUser : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
    };

    RealUser()
    {
        connect(&watch_, &QTimer::timeout, this, [this] { look(); });
        watch_.start(5);
    }

    // Types `text` key by key, 15 ms apart, into whatever has the focus.
    // Returns once every key went and no box is up.
    void type(const QString& text)
    {
        text_ = text;
        next_ = 0;
        done_ = false;
        typeNext();
        QVERIFY(QTest::qWaitFor([this] { return done_ && !BoxUp(); }, 20000));
    }
    // One key to the focus widget (Tab to leave the box), then a while for
    // whatever the program does after it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, key, modifiers);
        settle();
    }
    void settle()
    {
        QTest::qWait(50);
        QVERIFY(QTest::qWaitFor([] { return !BoxUp(); }, 20000));
        QTest::qWait(20);
    }

    std::deque<Qt::Key> answers;
    // What happens while the user reads the next box (another program at
    // work), before the answer.
    std::function<void()> whileReading;
    QList<Seen> seen;

private:
    // The windows under test are modal themselves: only a message box counts.
    static bool BoxUp() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }

    void typeNext()
    {
        if (next_ >= text_.size()) {
            done_ = true;
            return;
        }
        const char c = text_.at(next_++).toLatin1();
        // The next key comes on time even while a box this key brought up
        // waits for the user.
        QTimer::singleShot(15, this, [this] { typeNext(); });
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, c);
    }
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != current_) {
            current_ = box;
            since_.start();
            seen << Seen{box->windowTitle(), platform::WithoutWrapPlaces(box->text())};
            return;
        }
        if (since_.elapsed() < 200)
            return;
        current_ = nullptr;
        if (whileReading) {
            const std::function<void()> act = std::move(whileReading);
            whileReading = nullptr;
            act();
        }
        if (answers.empty()) {
            box->done(QMessageBox::Ok);
            return;
        }
        const Qt::Key key = answers.front();
        answers.pop_front();
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && box->isAncestorOf(f) ? f : static_cast<QWidget*>(box), key);
    }

    QTimer watch_;
    QString text_;
    int next_ = 0;
    bool done_ = false;
    QMessageBox* current_ = nullptr;
    QElapsedTimer since_;
};

// The window, with the stored item the tests type.
class Window : public librarywindow::Window {
public:
    using librarywindow::Window::Window;

    // The stored item the tests type, and its values as the window shows them.
    QString typedName() const
    {
        switch (library()) {
        case Library::Chemical: return QStringLiteral("Pyrene");
        case Library::Environment: return QStringLiteral("Eutrophic pond");
        case Library::FoodWeb: return QStringLiteral("Pond");
        }
        return {};
    }
};

// The fault, made real and taken away again.
class RealFault {
public:
    RealFault(Fault f, const Window& w) : fault_(f), w_(w) {}
    ~RealFault() { end(); }

    bool start()
    {
        switch (fault_) {
        case Fault::DatabaseLocked:
            lock_ = std::make_unique<heldlock::HeldLock>(w_.db()->db());
            if (!lock_->held())
                qWarning("%s", qPrintable(lock_->why()));
            return lock_->held();
        case Fault::WebListUnreadable:
            on_ = QFile::rename(list(), list() + QStringLiteral(".away")) && QDir().mkdir(list());
            return on_;
        case Fault::WebFileMissing:
            on_ = QFile::rename(file(), file() + QStringLiteral(".away"));
            return on_;
        }
        return false;
    }
    void end()
    {
        if (lock_)
            lock_->release();
        lock_.reset();
        if (!on_)
            return;
        on_ = false;
        if (fault_ == Fault::WebListUnreadable) {
            QDir().rmdir(list());
            QFile::rename(list() + QStringLiteral(".away"), list());
        } else if (fault_ == Fault::WebFileMissing) {
            QFile::rename(file() + QStringLiteral(".away"), file());
        }
    }

    QString list() const { return w_.lib()->data(QStringLiteral("directory.txt")); }
    QString file() const { return w_.lib()->data(QStringLiteral("Pond.txt")); }

private:
    Fault fault_;
    const Window& w_;
    std::unique_ptr<heldlock::HeldLock> lock_;
    bool on_ = false;
};

// What the user was told of the fault, on leaving the box or at a command.
inline void CheckFaultTold(const RealUser::Seen& told, Fault f, const Window& w, const RealFault& real)
{
    switch (f) {
    case Fault::DatabaseLocked:
        QCOMPARE(told.title, QStringLiteral("Database Not Available"));
        QVERIFY2(told.text.startsWith(QStringLiteral("The chemical and environment database\n") + w.db()->db() +
                                      QStringLiteral("\ncannot be used: another program is using the file.")),
                 qPrintable(told.text));
        break;
    case Fault::WebListUnreadable:
        QCOMPARE(told.title, QStringLiteral("Food Web Not Read"));
        QVERIFY2(told.text.startsWith(QStringLiteral("The list of stored food webs\n") + real.list() +
                                      QStringLiteral("\ncannot be read: ")),
                 qPrintable(told.text));
        break;
    case Fault::WebFileMissing:
        QCOMPARE(told.title, QStringLiteral("Food Web Not Read"));
        QVERIFY2(told.text.startsWith(QStringLiteral("The food web file\n") + real.file() +
                                      QStringLiteral("\ncannot be read: the file does not exist.")),
                 qPrintable(told.text));
        break;
    }
}

inline void Blur(QComboBox* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box->lineEdit(), &out);
    // What the leaving tells comes once the focus has moved on.
    QCoreApplication::processEvents();
}

// Picks `name` from the list, dropped down as the user does it.
inline void PickFromList(QComboBox* box, const QString& name)
{
    QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(box->view()->isVisible());
    const int row = box->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

}  // namespace typedlookups
