// Scripted stand-ins for the user at the message boxes and modal windows.
// A test lists the boxes and windows it expects, in order, with what the
// user does in each; anything unexpected or left unused is a failure that
// the test reads with ok() / failures(), and so is what no user could do:
// an answer the real box cannot give (Cancel at a box with OK alone:
// CanAnswer, MessageBox.h), a window closed other than through its own
// buttons. A script made while another is alive answers in its place until
// it ends, then hands back to it. These scripts are the only way to put
// anything in place of the real boxes, modal loops and save-as dialog.
//
//   platform::ScriptedMessages boxes;
//   boxes.expect("Chemical Not in Database", platform::MsgCancel);
//   platform::ModalScript windows;
//   windows.expect("frmNewChem", [](QDialog* d) { ...fill, click OK... });
//   ...press the button under test...
//   QVERIFY2(boxes.ok(), qPrintable(boxes.failures()));
//   QVERIFY2(windows.ok(), qPrintable(windows.failures()));
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/TestSeam.h"
#include "platform/FileDialogs.h"

namespace platform {

class ScriptedMessages {
public:
    struct Shown {
        std::string prompt;
        int style;
        std::string title;
        bool hourglass;  // the hourglass was up while the box showed
    };

    ScriptedMessages();   // answers every box from now on
    ~ScriptedMessages();  // hands back to the script around it, or the real box
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The next box must carry this title; the user answers with `answer`,
    // one its real box can give.
    void expect(const std::string& title, int answer = 1);
    // Also checks the prompt's bytes.
    void expect(const std::string& title, const std::string& prompt, int answer);

    bool ok() const;  // no unexpected box and every expected one shown
    QString failures() const;
    const std::vector<Shown>& shown() const { return shown_; }
    void clear();

private:
    friend int ShowMessage(const std::string& prompt, int style, const std::string& title);
    // The innermost script alive, or nullptr: the real box shows.
    static ScriptedMessages* answering();
    int answer(const std::string& prompt, int style, const std::string& title);
    struct Expected {
        std::string title;
        bool checkPrompt;
        std::string prompt;
        int answer;
    };
    std::deque<Expected> expected_;
    std::vector<Shown> shown_;
    QStringList errors_;
};

class ModalScript {
public:
    using Handler = std::function<void(QDialog*)>;

    ModalScript();   // drives every modal window from now on
    ~ModalScript();  // hands back to the script around it, or real modal loops
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next window shown modally must have this object name; the handler
    // plays the user and must close it through the window's own buttons
    // (or keys): hidden, accepted or ended from outside, it is a failure.
    void expect(const QString& objectName, Handler handler);

    bool ok() const;
    QString failures() const;

private:
    friend int RunModal(QDialog* dialog);
    // The innermost script alive, or nullptr: windows run their own loops.
    static ModalScript* driving();
    void drive(QDialog* dialog);
    struct Expected {
        QString name;
        Handler handler;
    };
    std::deque<Expected> expected_;
    QStringList errors_;
};

// Answers the save-as dialog with a fixed path (empty = cancel) and keeps
// the options it was shown with, for as long as it lives.
class ScriptedSaveAs : private trophnet::SeamGuard<ScriptedSaveAs*> {
public:
    explicit ScriptedSaveAs(const QString& answer);
    int calls = 0;
    QString lastTitle, lastFileName, lastFolder, lastExtension, lastFilter;
    bool lastPromptOverwrite = false;

private:
    friend QString GetSaveFileName(const SaveAsOptions& options);
    // The innermost script alive, or nullptr: the real dialog shows.
    static ScriptedSaveAs* answering();
    QString answer(const SaveAsOptions& options);
    QString answer_;
};

}  // namespace platform
