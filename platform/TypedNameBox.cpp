#include "TypedNameBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/ComboQuirks.h"
#include "platform/FieldReject.h"
#include "platform/TabControl.h"

namespace platform {

namespace {

// Often enough that the typed item is shown soon after the other program
// lets the library go, seldom enough to cost nothing while it holds it.
constexpr int kRetryMs = 250;

bool Unread(TypedNameBox::Found f)
{
    return f == TypedNameBox::Found::Unreadable || f == TypedNameBox::Found::ItemUnreadable;
}

// Where the user is in a window: the tab shown of each tab control, the
// widget with the focus, and the caret and selection of its text. A fill
// that sets a box's text puts its caret at the end, and one that hides the
// box (another tab) sends the focus on, with the keys typed next.
class KeptPlace {
public:
    explicit KeptPlace(QWidget* window) : window_(window)
    {
        for (TabControl* t : window->findChildren<TabControl*>())
            tabs_.emplace_back(t, t->currentIndex());
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != window && !window->isAncestorOf(focus)))
            return;
        focus_ = focus;
        // An editable combo box keeps the focus and types into its line.
        auto* combo = qobject_cast<QComboBox*>(focus);
        edit_ = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(focus);
        if (!edit_)
            return;
        text_ = edit_->text();
        caret_ = edit_->cursorPosition();
        selectionStart_ = edit_->selectionStart();
        selectionLength_ = edit_->selectionLength();
    }

    void restore() const
    {
        for (const auto& [tab, index] : tabs_)
            if (tab && tab->currentIndex() != index && tab->isTabVisible(index))
                tab->setCurrentIndex(index);
        if (focus_ && !(focus_->isVisible() && focus_->isEnabled())) {
            if (window_ && window_->isVisible())
                noPlaceLeft();
            return;
        }
        if (focus_ && QApplication::focusWidget() != focus_)
            focus_->setFocus(Qt::OtherFocusReason);
        if (!edit_ || (edit_->text() == text_ && edit_->cursorPosition() == caret_ &&
                       edit_->selectionStart() == selectionStart_ && edit_->selectionLength() == selectionLength_))
            return;
        const int length = static_cast<int>(edit_->text().size());
        auto within = [length](int at) { return std::clamp(at, 0, length); };
        if (selectionLength_ <= 0) {
            edit_->setCursorPosition(within(caret_));
            return;
        }
        // A text wholly selected (the user tabbed in) stays wholly selected
        // when the fill gave it another.
        const bool whole = selectionStart_ == 0 && selectionLength_ == text_.size();
        const int from = whole ? 0 : within(selectionStart_);
        const int to = whole ? length : within(selectionStart_ + selectionLength_);
        // The caret stays at the end of the selection where it was.
        if (caret_ == selectionStart_)
            edit_->setSelection(to, from - to);
        else
            edit_->setSelection(from, to - from);
    }

private:
    // The fill took the user's box away (its organism or its column is not
    // in the item shown), and the focus went on to the next box in the
    // window, which the keys typed next would change. They go to the tab
    // shown instead, which takes no text; a box outside any tab control
    // leaves the keys to the window.
    void noPlaceLeft() const
    {
        QWidget* to = window_;
        for (QWidget* p = focus_->parentWidget(); p && p != window_; p = p->parentWidget())
            if (auto* tabs = qobject_cast<TabControl*>(p)) {
                if (QWidget* shown = tabs->tabButton(tabs->currentIndex()))
                    to = shown;
                break;
            }
        if (to)
            to->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> window_;
    std::vector<std::pair<QPointer<TabControl>, int>> tabs_;
    QPointer<QWidget> focus_;
    QPointer<QLineEdit> edit_;
    QString text_;
    int caret_ = 0;
    int selectionStart_ = -1;
    int selectionLength_ = 0;
};

}  // namespace

TypedNameBox::TypedNameBox(QComboBox* box, std::vector<QLineEdit*> values, Library library, std::vector<Tick> ticks)
    : QObject(box), box_(box), values_(std::move(values)), ticks_(std::move(ticks)), library_(std::move(library)),
      retryTimer_(new QTimer(this))
{
    retryTimer_->setInterval(kRetryMs);
    connect(retryTimer_, &QTimer::timeout, this, &TypedNameBox::idleRetry);
    // textEdited comes only from the user's own editing, and before the
    // textChanged that makes the box's Change.
    if (QLineEdit* edit = box_->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
        edit->installEventFilter(this);
    }
    box_->installEventFilter(this);
    for (QLineEdit* v : values_) {
        auto typedInto = [this, v] {
            if (std::find(edited_.begin(), edited_.end(), v) == edited_.end())
                edited_.emplace_back(v);
        };
        connect(v, &QLineEdit::textEdited, this, typedInto);
        // A pick from a combo box's list puts its text into the box's line
        // as typing does (the count picked).
        if (auto* combo = qobject_cast<QComboBox*>(v->parentWidget()); combo && combo->lineEdit() == v)
            connect(combo, qOverload<int>(&QComboBox::activated), this, typedInto);
    }
    // clicked comes from the user's click or key only, after the tick set
    // its box: the box's text is then the user's as a typed one is.
    for (const Tick& t : ticks_)
        connect(t.button, &QAbstractButton::clicked, this, [this, t] {
            if (std::find(clicked_.begin(), clicked_.end(), t.button) == clicked_.end())
                clicked_.emplace_back(t.button);
            if (t.sets && std::find(edited_.begin(), edited_.end(), t.sets) == edited_.end())
                edited_.emplace_back(t.sets);
        });
    connect(box_, &QComboBox::editTextChanged, this, [this] { change(); });
    connect(box_, qOverload<int>(&QComboBox::activated), this, [this] { click(); });
    BeforeDropDown(box_, [this] {
        // The user drops the list down from within the box.
        const Typing inTheBox(*this);
        relist();
    });
}

TypedNameBox::Typing::Typing(TypedNameBox& box, bool typed) : box_(box), before_(typed)
{
    if (before_)
        ++box_.typing_;
}

TypedNameBox::Typing::~Typing()
{
    if (before_)
        --box_.typing_;
}

void TypedNameBox::change(bool owedIfUnread)
{
    if (detached_)
        return;
    // Picking a name changes the text first: the Click that follows at
    // once must not look the same name up a second time.
    changedByPick_ = true;
    const int change = ++changes_;
    textBefore_ = shownText_;
    shownText_ = box_->currentText();
    RestoreFieldColour(box_);
    const bool typed = typed_;
    typed_ = false;
    // Another name: what was held, owed or edited was about the last one.
    drop(About::Name);
    told_ = false;
    // The same name set again (the item shown anew after a restore) shows
    // the item the user was told of.
    if (shownText_ != textBefore_)
        toldItem_.clear();
    edited_.clear();
    clicked_.clear();
    {
        const Typing typing(*this, typed);
        lookUpShown(typed || owedIfUnread);
    }
    library_.changed();
    // Posted once the Change is handled, and only for the last Change: a
    // warning it showed runs a loop of its own, which must not end the
    // pick under way.
    QTimer::singleShot(0, this, [this, change] {
        if (change == changes_)
            changedByPick_ = false;
    });
}

void TypedNameBox::lookUpShown(bool owedIfUnread)
{
    last_ = library_.lookUp(false);
    owed_ = owedIfUnread && Unread(last_);
    if (owed_)
        retryTimer_->start();
    else
        retryTimer_->stop();
}

void TypedNameBox::click()
{
    if (detached_)
        return;
    // The text the box showed before this pick changed it.
    const QString before = changedByPick_ ? textBefore_ : box_->currentText();
    library_.guard();
    if (!changedByPick_)
        change();
    changedByPick_ = false;
    const QString picked = box_->currentText();
    switch (last_) {
    case Found::Stored:
        return;
    case Found::NotStored:
        // An empty name names no item, stored or not.
        if (picked.isEmpty())
            return;
        library_.tellPickGone(picked);
        // The boxes still show the values of the item shown before the
        // pick (the Change found nothing to fill): its name goes back with
        // them, and the list is read again.
        nameBack(before);
        relist();
        return;
    case Found::ItemUnreadable:
        // The load told why and left the window as it was.
        if (before != picked)
            nameBack(before);
        return;
    case Found::Unreadable:
        // Told by the lookup; the boxes show the item shown before, which
        // is not the one picked.
        owed_ = true;
        retryTimer_->start();
        return;
    }
}

void TypedNameBox::nameBack(const QString& before)
{
    {
        // Without a Change, which would look up and fill over the values
        // that belong with the name.
        const QSignalBlocker block(box_);
        box_->setEditText(before);
    }
    textBefore_ = shownText_ = before;
    owed_ = false;
    retryTimer_->stop();
    library_.guard();
}

void TypedNameBox::retry(Retry how, bool wait)
{
    if (!owed_ || detached_)
        return;
    // The texts the user typed after the name stay the user's, as do the
    // ticks the user set.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> typedValues;
    for (const QPointer<QLineEdit>& v : edited_)
        if (v)
            typedValues.emplace_back(v, v->text());
    std::vector<std::pair<QPointer<QAbstractButton>, bool>> setTicks;
    for (const QPointer<QAbstractButton>& b : clicked_)
        if (b)
            setTicks.emplace_back(b, b->isChecked());
    // What this lookup finds about the name replaces what was held about
    // it; a quiet one tells nothing, and what is held is still to be told.
    // (A library that still cannot be read the window tells only once.)
    if (how == Retry::Held)
        drop(About::Name);
    // The user may be typing anywhere in the window meanwhile.
    const KeptPlace place(box_->window());
    Found found;
    {
        const Typing held(*this, how == Retry::Held);
        const int quiet = how == Retry::Quiet ? 1 : 0;
        quiet_ += quiet;
        found = library_.lookUp(wait);
        quiet_ -= quiet;
    }
    last_ = found;
    owed_ = Unread(found);
    if (!owed_)
        retryTimer_->stop();
    // Only a lookup that showed the item changes what the window shows; a
    // vain one leaves the user where the user is.
    if (found != Found::Stored)
        return;
    const std::vector<std::pair<QLineEdit*, QString>> notKept = keepTyped(typedValues, setTicks);
    if (library_.filled)
        library_.filled();
    place.restore();
    if (notKept.empty() || !library_.tellNotKept)
        return;
    // Told once the user is where the keys go now; held while the user is
    // in the name box, as every warning is, unless a command is about to
    // run, which tells at once.
    const Typing inTheBox(*this, inBox() && !wait);
    library_.tellNotKept(notKept);
}

std::vector<std::pair<QLineEdit*, QString>> TypedNameBox::keepTyped(
    const std::vector<std::pair<QPointer<QLineEdit>, QString>>& typedValues,
    const std::vector<std::pair<QPointer<QAbstractButton>, bool>>& setTicks)
{
    // A box put back may give others their place (the count typed after
    // the name), so the boxes without one are asked again until none more
    // finds its place.
    std::vector<std::pair<QPointer<QLineEdit>, QString>> waiting = typedValues;
    std::vector<QLineEdit*> kept;
    for (bool more = true; more;) {
        more = false;
        for (auto it = waiting.begin(); it != waiting.end();) {
            QLineEdit* box = it->first;
            if (box && library_.hasPlace && !library_.hasPlace(box)) {
                ++it;
                continue;
            }
            if (box) {
                if (box->text() != it->second)
                    box->setText(it->second);
                kept.push_back(box);
                more = true;
            }
            it = waiting.erase(it);
        }
    }
    // A tick's own Click sets its box again: the tick first, then the text
    // the user left in the box.
    for (const auto& [button, checked] : setTicks) {
        if (!button)
            continue;
        const auto tick = std::find_if(ticks_.begin(), ticks_.end(), [&](const Tick& t) { return t.button == button; });
        if (tick == ticks_.end() || (tick->sets && std::find(kept.begin(), kept.end(), tick->sets) == kept.end()))
            continue;
        if (button->isChecked() != checked)
            button->setChecked(checked);
        if (tick->sets)
            for (const auto& [box, text] : typedValues)
                if (box == tick->sets && box->text() != text)
                    box->setText(text);
    }
    // A box that shows what the user left in it lost nothing.
    std::vector<std::pair<QLineEdit*, QString>> notKept;
    for (const auto& [box, text] : waiting)
        if (box && box->text() != text)
            notKept.emplace_back(box, text);
    return notKept;
}

bool TypedNameBox::inBox() const
{
    return box_->hasFocus() || (box_->lineEdit() && box_->lineEdit()->hasFocus());
}

void TypedNameBox::idleRetry()
{
    if (!owed_ || detached_) {
        retryTimer_->stop();
        return;
    }
    QWidget* window = box_->window();
    // Not under a list, nor in a window not shown, nor while a question or
    // a dialog is open over the window, the window's own among them: the
    // user answers about the values shown, which stay until it closes.
    if (!window->isVisible() || QApplication::activePopupWidget() ||
        (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window))
        return;
    // A user still in the box hears of it when leaving; one told already
    // hears nothing more.
    retry(inBox() && !told_ ? Retry::Held : Retry::Quiet, false);
}

void TypedNameBox::libraryRead() { drop(About::Library); }

void TypedNameBox::tell(std::function<void()> show, About about, std::string item)
{
    if (about != About::Name)
        item.clear();
    if (!item.empty() && item == toldItem_)
        return;
    if (quiet_ > 0 && about != About::Window)
        return;
    if (!typing() && quiet_ == 0) {
        if (about != About::Window)
            told_ = true;
        if (!item.empty())
            toldItem_ = item;
        show();
        return;
    }
    held_.push_back({std::move(show), about, std::move(item)});
}

void TypedNameBox::drop(About about)
{
    held_.erase(std::remove_if(held_.begin(), held_.end(), [about](const Held& h) { return h.about == about; }),
                held_.end());
}

void TypedNameBox::relist()
{
    if (detached_)
        return;
    std::vector<QString> names;
    if (library_.readNames(names))
        putNames(names);
}

void TypedNameBox::relistSoon()
{
    const bool held = typing();
    QTimer::singleShot(0, this, [this, held] {
        const Typing stillTyping(*this, held);
        relist();
    });
}

void TypedNameBox::putNames(const std::vector<QString>& names)
{
    const QString text = box_->currentText();
    // Setting the text back puts the caret at its end: the user typing in
    // the middle of the name, or over a selection, stays there.
    const KeptPlace place(box_->window());
    const QSignalBlocker block(box_);
    box_->clear();
    for (const QString& n : names)
        box_->addItem(n);
    // The list opens on the name shown, if it is listed.
    box_->setCurrentIndex(box_->findText(text));
    box_->setEditText(text);
    place.restore();
}

bool TypedNameBox::showsOthersValues() const
{
    if (!owed_)
        return false;
    return std::any_of(values_.begin(), values_.end(), [this](QLineEdit* v) {
        return !v->text().isEmpty() && std::find(edited_.begin(), edited_.end(), v) == edited_.end();
    });
}

bool TypedNameBox::catchUp()
{
    retry(Retry::Quiet, true);
    // The command tells what it finds about the name and the library
    // itself.
    drop(About::Name);
    drop(About::Library);
    return !owed_;
}

void TypedNameBox::detach()
{
    detached_ = true;
    retryTimer_->stop();
    box_->removeEventFilter(this);
    if (QLineEdit* edit = box_->lineEdit())
        edit->removeEventFilter(this);
    owed_ = false;
    held_.clear();
    BeforeDropDown(box_, [] {});
}

bool TypedNameBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (watched == box_ || watched == box_->lineEdit()) &&
        !OpensOwnList(box_, static_cast<QFocusEvent*>(e)) &&
        // Another window taking over (a command's question, another
        // program) does not take the user out of the box.
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
        left();
    return QObject::eventFilter(watched, e);
}

void TypedNameBox::left()
{
    // Made again now, whatever it finds told once the focus has moved on;
    // still owed if it cannot read.
    {
        const Typing leaving(*this);
        retry(told_ ? Retry::Quiet : Retry::Held, false);
    }
    if (held_.empty())
        return;
    // Shown once the focus has moved on: a box opened while the focus
    // changes would leave it nowhere.
    QTimer::singleShot(0, this, [this] { showHeld(); });
}

void TypedNameBox::showHeld()
{
    std::vector<Held> held = std::move(held_);
    held_.clear();
    // A window that closed meanwhile (its Cancel took the focus) has
    // nothing more to say.
    if (detached_ || !box_->window()->isVisible())
        return;
    for (Held& h : held) {
        if (h.about != About::Window)
            told_ = true;
        if (!h.item.empty())
            toldItem_ = h.item;
        h.show();
    }
}

}  // namespace platform
