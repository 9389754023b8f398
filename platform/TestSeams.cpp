/*
 * Keeps the live message-box and modal-window scripts in two stacks, the newest at the back, which
 * each script's constructor pushes onto and its destructor removes from; ShowMessage and RunModal
 * ask answering() or driving() for the newest one and hand it each box or dialog. answer() and
 * drive() take expectations front first, note every mismatch as error text and go on, so a test
 * fails only where it checks ok(). ok() needs no errors and no expectation left over. The save-as
 * script instead registers itself in the single pointer g_saveAs through SeamGuard.
 */
#include "TestSeams.h"

#include <algorithm>
#include <vector>

#include "MessageBox.h"
#include "Modal.h"
#include "Platform.h"
#include "VbDialog.h"

namespace platform {

namespace {

// The scripts alive, the innermost last: a script made inside another's
// life answers until it ends and then hands back to the one around it.
std::vector<ScriptedMessages*>& MessageScripts()
{
    // A function-local static is built on first use, so a script made during another file's static
    // initialisation still finds the vector.
    static std::vector<ScriptedMessages*> scripts;
    return scripts;
}

std::vector<ModalScript*>& WindowScripts()
{
    static std::vector<ModalScript*> scripts;
    return scripts;
}

template <typename Script>
void Forget(std::vector<Script*>& scripts, Script* script)
{
    // Removal is by pointer, not by popping the back, so a script that ends before a newer one
    // leaves the others in their order.
    scripts.erase(std::remove(scripts.begin(), scripts.end(), script), scripts.end());
}

template <typename Script>
Script* Innermost(const std::vector<Script*>& scripts)
{
    // The back is the most recently made live script; an empty stack gives nullptr, meaning the
    // real box or loop runs.
    return scripts.empty() ? nullptr : scripts.back();
}

ScriptedSaveAs* g_saveAs = nullptr;

// OK and Cancel appear by name in failure text; any other answer appears as its number.
QString AnswerName(int answer)
{
    if (answer == MsgOK)
        return QStringLiteral("OK");
    if (answer == MsgCancel)
        return QStringLiteral("Cancel");
    return QString::number(answer);
}

// Names the box as its test wrote it and as the user sees it, with what
// its user could have done instead.
QString ImpossibleAnswer(const std::string& title, const std::string& prompt, int style, int answer)
{
    const BoxChoices choices = ChoicesOf(style);
    return QStringLiteral("box \"%1\" (style %2) shows %3 (Escape and the title bar's close answer %4); "
                          "its script answers %5, which no user can give there: %6")
        .arg(QString::fromStdString(title), QString::number(style),
             choices.hasCancel ? QStringLiteral("OK and Cancel") : QStringLiteral("OK only"),
             AnswerName(choices.whenClosed), AnswerName(answer), DisplayText(prompt));
}

}  // namespace

ScriptedMessages::ScriptedMessages() { MessageScripts().push_back(this); }

ScriptedMessages::~ScriptedMessages() { Forget(MessageScripts(), this); }

ScriptedMessages* ScriptedMessages::answering() { return Innermost(MessageScripts()); }

void ScriptedMessages::expect(const std::string& title, int answer)
{
    expected_.push_back({title, false, std::string(), answer});
}

void ScriptedMessages::expect(const std::string& title, const std::string& prompt, int answer)
{
    expected_.push_back({title, true, prompt, answer});
}

int ScriptedMessages::answer(const std::string& prompt, int style, const std::string& title)
{
    // Recorded before any check, so shown() lists every box, unexpected ones included.
    shown_.push_back({prompt, style, title, HourglassShown()});
    if (expected_.empty()) {
        errors_ << QStringLiteral("unexpected message box \"%1\": %2")
                       .arg(QString::fromStdString(title), DisplayText(prompt));
        // As a user would who closes it.
        return ChoicesOf(style).whenClosed;
    }
    // A box with the wrong title still uses up this expectation and returns its answer, so the
    // later expectations stay in step.
    Expected e = expected_.front();
    expected_.pop_front();
    if (e.title != title)
        errors_ << QStringLiteral("expected box \"%1\", got \"%2\": %3")
                       .arg(QString::fromStdString(e.title), QString::fromStdString(title), DisplayText(prompt));
    else if (e.checkPrompt && e.prompt != prompt)
        errors_ << QStringLiteral("box \"%1\" has another prompt: %2")
                       .arg(QString::fromStdString(title), DisplayText(prompt));
    // The test goes on along its own path, so that it reaches its check of
    // ok() and reads this, rather than failing on the way for a reason it
    // would not explain.
    if (!CanAnswer(style, e.answer))
        errors_ << ImpossibleAnswer(title, prompt, style, e.answer);
    return e.answer;
}

bool ScriptedMessages::ok() const { return errors_.isEmpty() && expected_.empty(); }

QString ScriptedMessages::failures() const
{
    // A copy keeps failures() const; the expectations never met are added as lines after the
    // errors.
    QStringList all = errors_;
    for (const Expected& e : expected_)
        all << QStringLiteral("expected box \"%1\" was never shown").arg(QString::fromStdString(e.title));
    return all.join(QLatin1Char('\n'));
}

void ScriptedMessages::clear()
{
    expected_.clear();
    shown_.clear();
    errors_.clear();
}

ModalScript::ModalScript() { WindowScripts().push_back(this); }

ModalScript::~ModalScript() { Forget(WindowScripts(), this); }

ModalScript* ModalScript::driving() { return Innermost(WindowScripts()); }

void ModalScript::expect(const QString& objectName, Handler handler)
{
    expected_.push_back({objectName, std::move(handler)});
}

void ModalScript::drive(QDialog* dialog)
{
    if (expected_.empty()) {
        errors_ << QStringLiteral("unexpected window %1").arg(dialog->objectName());
        // Hidden so that the caller's modal run can end instead of waiting on a window no script
        // plays.
        dialog->hide();
        return;
    }
    Expected e = std::move(expected_.front());
    expected_.pop_front();
    if (e.name != dialog->objectName()) {
        errors_ << QStringLiteral("expected window %1, got %2").arg(e.name, dialog->objectName());
        dialog->hide();
        return;
    }
    auto* own = qobject_cast<VbDialog*>(dialog);
    // Unloads are counted before the handler runs; if the window ends hidden and the count has not
    // moved, it was closed by something other than its own buttons. Dialogs that are not VbDialog
    // skip this check.
    const int unloads = own ? own->timesUnloaded() : 0;
    if (e.handler)
        e.handler(dialog);
    if (dialog->isVisible())
        errors_ << QStringLiteral("window %1 was left open by its script").arg(e.name);
    else if (own && own->timesUnloaded() == unloads)
        errors_ << QStringLiteral("window %1 was closed by its script other than through its own buttons, "
                                  "which no user can do")
                       .arg(e.name);
}

bool ModalScript::ok() const { return errors_.isEmpty() && expected_.empty(); }

QString ModalScript::failures() const
{
    QStringList all = errors_;
    for (const Expected& e : expected_)
        all << QStringLiteral("expected window %1 was never shown").arg(e.name);
    return all.join(QLatin1Char('\n'));
}

ScriptedSaveAs::ScriptedSaveAs(const QString& answer) : SeamGuard(g_saveAs, this), answer_(answer) {}

ScriptedSaveAs* ScriptedSaveAs::answering() { return g_saveAs; }

QString ScriptedSaveAs::answer(const SaveAsOptions& o)
{
    // Each call overwrites the last* fields, so after two calls a test sees only the second call's
    // options, while calls shows 2.
    ++calls;
    lastTitle = o.title;
    lastFileName = o.fileName;
    lastFolder = o.initialFolder;
    lastExtension = o.defaultExtension;
    lastFilter = o.filterDescription;
    lastPromptOverwrite = o.promptOverwrite;
    return answer_;
}

}  // namespace platform
