// What the chemical and environment database and the food web library
// answer, and what a write was decided on. Both libraries speak these two
// types, so that the commands the three editors share (LibraryProtocol.h)
// decide on one outcome whatever the library.
//
// Plain C++17. Entry points: LibraryOutcome, Premise.
#pragma once

#include <string>
#include <utility>

namespace trophnet {

struct LibraryOutcome {
    enum class Kind {
        Ok,
        // Reads that went through, with a note: the library cannot be
        // changed; a found item holds no number in a numeric field, or a
        // control character in its name.
        ReadOnly,
        BadValue,
        // The library could not be opened or read; nothing was found.
        Unavailable,
        // A write refused or failed; nothing was changed.
        Failed,
        // Another copy of the program, or another program, kept the library
        // locked for the whole wait; nothing was read or written.
        Busy,
        // The library changed since the user decided, so nothing was
        // written: an add decided on a name that was not stored found it
        // stored; a change, delete or revert found its item no longer
        // stored; or found it stored with other values than the user was
        // shown.
        NameStored,
        NotStored,
        Changed,
    };
    Kind kind = Kind::Ok;
    // The complete warning for the box (it names the item or file and the
    // reason) and its title; empty when Ok.
    std::string message;
    std::string title;
    // The reason alone ("the file does not exist").
    std::string reason;

    // The read went through: what it returned is good.
    bool ok() const { return kind == Kind::Ok || kind == Kind::ReadOnly || kind == Kind::BadValue; }
    // The library changed under the user's decision: the editor decides
    // again on what it holds now.
    bool libraryChanged() const
    {
        return kind == Kind::NameStored || kind == Kind::NotStored || kind == Kind::Changed;
    }
};

// What the user decided a write on. The write checks it again under the
// library's lock, or inside the database's transaction, on what the library
// holds then, and writes nothing when it no longer holds.
struct Premise {
    enum class Kind {
        Any,       // whatever the library holds (a write decided on nothing shown)
        Unstored,  // the name was not stored
        Stored,    // the item was stored, as `shown` holds it
        // The item was stored but could not be read, as `shown` holds what
        // was found of it (see each library).
        Unreadable,
    };
    Kind kind = Kind::Any;
    // With Stored: the stored item as the user was shown it, in the
    // library's own image of it (see each library); empty checks only that
    // the item is still stored.
    std::string shown;
    // With Stored: the name the user was shown the item under. A library
    // that knows its items by their names alone (the food web library)
    // refuses a write of another name as one that would reach another
    // item; the database knows its record by the image's rowid. Empty:
    // not checked.
    std::string name;
    // With Unstored: the user typed the name for this write (a rename). A
    // name stored meanwhile is then told, before the question about the
    // stored name comes; Save's own name is decided on again without a
    // word, and what Save offers for a stored name says that it is stored.
    bool typedName = false;

    static Premise any() { return {}; }
    static Premise unstored() { return {Kind::Unstored, {}, {}, false}; }
    static Premise typedNewName() { return {Kind::Unstored, {}, {}, true}; }
    static Premise stored(std::string shownImage = {}, std::string shownName = {})
    {
        return {Kind::Stored, std::move(shownImage), std::move(shownName), false};
    }
    static Premise unreadable(std::string foundImage) { return {Kind::Unreadable, std::move(foundImage), {}, false}; }
};

}  // namespace trophnet
