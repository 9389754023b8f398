// A name box over a library looks the name up at every keystroke. A modal
// box shown by such a lookup takes the keyboard focus, and the keys typed
// after it go into the box instead of the name ("Pyrene" typed under a lock
// left "P"). So what a lookup finds wrong while the user types (the library
// busy or unavailable, a stored item that cannot be read, a read-only
// library) is held and told once, when the user leaves the box; and a
// lookup that could not read is made again then, so that once the library
// is free the window shows the typed item's stored values. The windows'
// explicit commands (OK, Save, Delete, New) look the name up themselves,
// wait for the library and tell what they find: before they do, a lookup
// still owed is made and what it held is dropped (catchUp).
//
// One TypedNameBox per name box; the window routes every warning of its
// name box's handling through tell().
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QComboBox;
class QEvent;

namespace platform {

class TypedNameBox : public QObject {
    Q_OBJECT
public:
    // `lookAgain` looks the box's text up again as a typed change does,
    // telling through tell() what it finds wrong, and shows the item's
    // stored values when it finds them. It runs as a typed change, so what
    // it tells is held.
    TypedNameBox(QComboBox* box, std::function<void()> lookAgain);

    // For the box's Change handling, once per Change: true when the user
    // made the change in the box (a key, a paste, an undo), false when code
    // set the text or a name was picked from the list.
    bool takeTyped();

    // While it lives, the warnings told are held (a typed change, the list
    // dropping down under the user's hands).
    class Typing {
    public:
        Typing(TypedNameBox& box, bool typed = true);
        ~Typing();
        Typing(const Typing&) = delete;
        Typing& operator=(const Typing&) = delete;

    private:
        TypedNameBox& box_;
        bool before_;
    };
    bool typing() const { return typing_ > 0; }

    // What a held warning is about, which says when it no longer holds.
    enum class About {
        Name,     // the name typed (its stored item): the next name's lookup
        Library,  // the library as a whole (busy, unavailable): a read that goes through
        Window,   // a note told once per window (read-only): never
    };

    // A typed lookup begins: what the last one held about the name goes,
    // since the name is another now.
    void beginLookup();
    // A lookup read the library: what was held about it no longer holds.
    void libraryRead();
    // The typed lookup could not read what it needed: the name is looked up
    // again when the user leaves the box, or before a command.
    void owe() { owed_ = true; }
    bool owed() const { return owed_; }

    // Shows the warning now, or while typing() holds it to be shown when
    // the user leaves the box (unless it no longer holds by then).
    void tell(std::function<void()> show, About about);

    // A command is about to look the name up and tell what it finds: a
    // lookup still owed is made, and what is held about the name dropped.
    void catchUp();

    // The window is being torn down: the box may lose the focus on the
    // way, and nothing of the window may run then.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Held {
        std::function<void()> show;
        About about;
    };
    void drop(About about);
    void left();
    void showHeld();

    QComboBox* box_;
    std::function<void()> lookAgain_;
    bool typed_ = false;
    int typing_ = 0;
    bool owed_ = false;
    std::vector<Held> held_;
};

}  // namespace platform
