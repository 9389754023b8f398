#include "TypedNameBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/ComboQuirks.h"

namespace platform {

TypedNameBox::TypedNameBox(QComboBox* box, std::function<void()> lookAgain)
    : QObject(box), box_(box), lookAgain_(std::move(lookAgain))
{
    // textEdited comes only from the user's own editing, and before the
    // textChanged that makes the box's Change.
    if (QLineEdit* edit = box_->lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
        edit->installEventFilter(this);
    }
    box_->installEventFilter(this);
}

bool TypedNameBox::takeTyped()
{
    const bool typed = typed_;
    typed_ = false;
    return typed;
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

void TypedNameBox::beginLookup()
{
    owed_ = false;
    drop(About::Name);
}

void TypedNameBox::libraryRead() { drop(About::Library); }

void TypedNameBox::tell(std::function<void()> show, About about)
{
    if (!typing()) {
        show();
        return;
    }
    held_.push_back({std::move(show), about});
}

void TypedNameBox::drop(About about)
{
    std::vector<Held> kept;
    for (Held& h : held_)
        if (h.about != about)
            kept.push_back(std::move(h));
    held_ = std::move(kept);
}

void TypedNameBox::catchUp()
{
    if (owed_) {
        owed_ = false;
        drop(About::Name);
        {
            const Typing quiet(*this);
            lookAgain_();
        }
        owed_ = false;
    }
    // The command tells what it finds about the name and the library
    // itself.
    drop(About::Name);
    drop(About::Library);
}

void TypedNameBox::detach()
{
    box_->removeEventFilter(this);
    if (QLineEdit* edit = box_->lineEdit())
        edit->removeEventFilter(this);
    owed_ = false;
    held_.clear();
    lookAgain_ = [] {};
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
    if (owed_) {
        owed_ = false;
        drop(About::Name);
        {
            const Typing held(*this);
            lookAgain_();
        }
        // Only once: values the user types after leaving the box are the
        // user's, and no later lookup may fill stored ones over them.
        owed_ = false;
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
    if (!box_->window()->isVisible())
        return;
    for (Held& h : held)
        h.show();
}

}  // namespace platform
