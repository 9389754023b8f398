// A name box over a library (the chemical, environment and food web
// windows) is free typing over the stored names: every Change looks the
// name up, and a stored name shows its item's stored values. What is the
// same in every such window lives here: the Change and Click handling, the
// pick of a name no longer stored, the list read again as it drops down,
// and the two rules below. The window says how to look its name up, how to
// read its list and what to tell; it routes every warning of its name
// box's handling through tell().
//
// A modal box shown by a lookup while the user types takes the keyboard
// focus, and the keys typed after it go into the box instead of the name
// ("Pyrene" typed under a lock left "P"). So what a lookup finds wrong
// while the user types (the library busy or unavailable, a stored item
// that cannot be read, a read-only library) is held and told once, when
// the user leaves the box.
//
// A name the user typed or picked whose lookup could not read what it
// needed shows the values of the item shown before it: those belong to
// another item. Its lookup stays owed until it reads: made again while the
// window is idle, when the user leaves the box, and before each command
// (catchUp). When it finds the item, its stored values are shown, except
// in the boxes the user typed into after the name, whose texts are the
// user's and stay, and the ticks the user set, with the box each set. The
// user may be anywhere in the window by then, typing: such a lookup leaves
// the tab shown, the focus, the caret and the selection where they are,
// and waits while one of the window's own questions or dialogs is open
// (the user answers about the values shown).
//
// The item found may have no place for some of those boxes (a stored food
// web of fewer organisms than the one shown): they show the item's own,
// and the user is told once which typed texts were not kept. When the box
// the user is in goes with them, the focus goes to the tab shown, where
// the keys typed next change no value: never to another box.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QEvent;
class QLineEdit;
class QTimer;

namespace platform {

class TypedNameBox : public QObject {
    Q_OBJECT
public:
    // What a lookup of the box's text found.
    enum class Found {
        Stored,          // and its stored values are shown
        NotStored,
        Unreadable,      // the library (the list) could not be read
        ItemUnreadable,  // listed, but its stored values could not be read
    };

    // What the window does for the box.
    struct Library {
        // Looks the box's text up, tells through tell() what it finds
        // wrong, and shows the item's stored values when it is stored.
        // `wait`: the lookup may wait for a library another program holds
        // (a command is about to run), else it gives up at once.
        std::function<Found(bool wait)> lookUp;
        // The stored names as the library holds them now; false, the
        // failure told through tell(), when they cannot be read.
        std::function<bool(std::vector<QString>& names)> readNames;
        // A name picked from the list that the library no longer holds.
        std::function<void(const QString& picked)> tellPickGone;
        // After the lookup of every Change (the window's own shaping).
        std::function<void()> changed;
        // After an owed lookup showed the stored item: the window's own
        // shaping, which chooses no tab and moves no focus. May be empty.
        std::function<void()> filled;
        // Whenever the name shown may have changed its enabling rules (a
        // pick, a name given back).
        std::function<void()> guard;
        // After an owed lookup showed the stored item: whether it has a
        // place for what the user typed into the box. Empty: every box has.
        std::function<bool(const QLineEdit* box)> hasPlace;
        // The texts the user typed after the name that the item shown has
        // no place for, in the order typed: the window tells them through
        // tell(). May be empty when every box has its place.
        std::function<void(const std::vector<std::pair<QLineEdit*, QString>>& notKept)> tellNotKept;
    };

    // A tick the user may set after the name, and the value box its click
    // sets (a Negligible box and its half-life).
    struct Tick {
        QAbstractButton* button;
        QLineEdit* sets;
    };

    // Takes over the box's Change and Click, and its list as it drops down
    // (the box is a NameListBox). `values`: the boxes whose texts a
    // user types after the name (the line of a combo box: a pick from its
    // list too); `ticks`: the ticks a user sets after it.
    TypedNameBox(QComboBox* box, std::vector<QLineEdit*> values, Library library, std::vector<Tick> ticks = {});

    // The Change of the box: from its signal, and from the window's code
    // that set the text with the signals blocked. `owedIfUnread`: the
    // window puts no values of its own for the name, so an unreadable
    // lookup is owed as a typed one is (the window's first name).
    void change(bool owedIfUnread = false);

    // What a held warning is about, which says when it no longer holds.
    enum class About {
        Name,     // the name typed (its stored item): the next name's lookup
        Library,  // the library as a whole (busy, unavailable): a read that goes through
        Window,   // a note told once per window (read-only): never
    };

    // A lookup read the library: what was held about it no longer holds.
    void libraryRead();

    // Shows the warning now, or while the user types holds it to be shown
    // when the user leaves the box (unless it no longer holds by then).
    // `item`, for a warning About::Name of the stored item the name shows:
    // what that item held when it was read. Once the user has seen it, it
    // is not told again while the box shows that name and the item reads
    // the same (a command's own lookup, the item shown again by a
    // restore); a lookup that finds the item changed since tells it again.
    void tell(std::function<void()> show, About about, std::string item = {});

    // The list read again (readNames), the box's text and the values left
    // as they are; once the pick that may be under way has been reported
    // when `soon`, since a list replaced under a pick would lose it.
    void relist();
    void relistSoon();
    // The names into the list, the box's text left as it is: every list
    // the window fills goes through here.
    void putNames(const std::vector<QString>& names);

    bool owed() const { return owed_; }
    // A lookup is owed, and a value box shows a text the user has not typed
    // since the name: the values of the item shown before, which belong to
    // another item.
    bool showsOthersValues() const;

    // A command is about to look the name up and tell what it finds: a
    // lookup still owed is made, waiting for a held library, and what is
    // held about the name and the library is dropped (the command tells).
    // True when nothing is owed any longer; false when the window still
    // shows values of another item under the name.
    bool catchUp();

    // The window is being torn down: the box may lose the focus on the
    // way, and nothing of the window may run then.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // While it lives, the warnings told are held (a typed change, the list
    // dropping down under the user's hands).
    class Typing {
    public:
        explicit Typing(TypedNameBox& box, bool typed = true);
        ~Typing();
        Typing(const Typing&) = delete;
        Typing& operator=(const Typing&) = delete;

    private:
        TypedNameBox& box_;
        bool before_;
    };
    bool typing() const { return typing_ > 0; }

    struct Held {
        std::function<void()> show;
        About about;
        std::string item;
    };
    enum class Retry { Held, Quiet };
    void click();
    void lookUpShown(bool owedIfUnread);
    void retry(Retry how, bool wait);
    void idleRetry();
    void drop(About about);
    void left();
    void showHeld();
    void nameBack(const QString& before);
    bool inBox() const;
    // Puts back what the user typed and set after the name where the item
    // shown has a place for it; returns the typed texts it has none for.
    std::vector<std::pair<QLineEdit*, QString>> keepTyped(
        const std::vector<std::pair<QPointer<QLineEdit>, QString>>& typedValues,
        const std::vector<std::pair<QPointer<QAbstractButton>, bool>>& setTicks);

    QComboBox* box_;
    std::vector<QLineEdit*> values_;
    std::vector<Tick> ticks_;
    Library library_;
    QTimer* retryTimer_;
    bool typed_ = false;
    int typing_ = 0;
    int quiet_ = 0;
    bool owed_ = false;
    // A warning about the name or the library was shown for the name now
    // owed: its retries tell nothing more.
    bool told_ = false;
    bool detached_ = false;
    std::vector<Held> held_;
    // The item of the last warning About::Name the user saw for the name
    // shown (tell's `item`).
    std::string toldItem_;
    Found last_ = Found::NotStored;
    // The box's text after its last Change and before it, and whether the
    // last Change came with a pick under way (a pick changes the text
    // first, then reports the pick).
    QString shownText_;
    QString textBefore_;
    bool changedByPick_ = false;
    int changes_ = 0;
    // The value boxes the user typed into since the name was changed (a
    // click of a tick types into the box it sets), and the ticks clicked.
    std::vector<QPointer<QLineEdit>> edited_;
    std::vector<QPointer<QAbstractButton>> clicked_;
};

}  // namespace platform
