#include "frmDBMessOrg.h"

#include <utility>

#include "core/SimulationState.h"
#include "platform/MessageBox.h"
#include "web/WebLibrary.h"

namespace trophnet {

namespace {

// A listed web whose file cannot be read, in the words `text` (%1 its file,
// %2 why it cannot be read, %3 its name) and the title every such web is
// told under. `image` is what unreadableImage found: the reason, before
// its NUL.
LibraryOutcome NotRead(const WebLibrary& library, const std::string& name, const std::string& image,
                       const std::string& text)
{
    LibraryOutcome s;
    s.kind = LibraryOutcome::Kind::Failed;
    s.title = TheState().Msg.TitleWebNotRead;
    s.message = FillPrompt(text, {library.fileShownFor(name), image.substr(0, image.find('\0')), name});
    return s;
}

// The food web library as the name-conflict dialog asks it: names are
// exact, a rename onto a listed name replaces that web's file, and a name
// the library would refuse is refused before anything is asked.
class WebConflict : public ConflictLibrary {
public:
    explicit WebConflict(WebWindow& window) : window_(window), library_(*window.library()) {}

    std::string editorName() const override { return window_.webNameText(); }
    Lookup lookUpNewName(const std::string& name, std::string& storedImage) override
    {
        unread_ = {};
        const LibraryOutcome looked = library_.searchFile(name);
        if (!looked.ok()) {
            // The add would rewrite a list it could not read.
            tell(looked);
            return Lookup::Unreadable;
        }
        if (TheState().Edit.RecordFound == kFalse)
            return Lookup::NotFound;
        const LibraryOutcome read = library_.readImage(name, storedImage);
        switch (read.kind) {
        case LibraryOutcome::Kind::NotStored:
            // Removed since the list was read: a new name after all.
            TheState().Edit.RecordFound = kFalse;
            return Lookup::NotFound;
        case LibraryOutcome::Kind::Busy:
            tell(read);
            return Lookup::Unreadable;
        default:
            break;
        }
        // A listed web whose file cannot be read is replaced while it is
        // still listed, as a CHANGE of it is.
        if (!read.ok())
            storedImage.clear();
        // Nor can a damaged one be compared: the question says why.
        std::string why;
        if (library_.unreadableImage(name, why))
            unread_ = NotRead(library_, name, why, TheState().Msg.MsgWebRenameUnread);
        return Lookup::Found;
    }
    LibraryOutcome foundUnread() const override { return unread_; }
    // On the list the lookup read: the default web in any letters, and
    // every name the add would refuse (one that differs from a stored name
    // only in letter case, ...) in the words of the library's own check.
    // A listed web whose file is a folder that holds anything can never
    // be saved over (the folder is not the library's): said as Save on it
    // says it.
    LibraryOutcome refusal(const std::string& name) override
    {
        const LibraryOutcome refused = library_.nameRefusal(name);
        if (!refused.ok() || TheState().Edit.RecordFound == kFalse || !library_.keepsFolder(name))
            return refused;
        std::string why;
        library_.unreadableImage(name, why);
        return NotRead(library_, name, why, TheState().Msg.MsgWebNotSavedFolderKept);
    }
    int32_t renameOntoStored() const override { return DbAdd; }
    std::string takeNewName(const std::string& name) override { return std::exchange(TheState().Web.WebName, name); }
    std::string shownItem() const override { return window_.shownItem(); }
    // The window's own way to its confirmation.
    int openConfirm(const Premise& premise) override { return window_.openConfirm(premise); }
    void relistNames() override { window_.relistNames(); }

private:
    static void tell(const LibraryOutcome& outcome)
    {
        platform::ShowMessage(outcome.message, TheState().Msg.MsgStyleWarn, outcome.title);
    }

    WebWindow& window_;
    WebLibrary& library_;
    // The file of the web the last lookup found could not be read.
    LibraryOutcome unread_;
};

}  // namespace

frmDBMessOrg::frmDBMessOrg(WebWindow& window, QWidget* parent)
    : NameConflictDialog(parent,
                         {"frmDBMessOrg", "Food Web Database Message",
                          "The Food Web you have selected to save is in the\n\r"
                          "Database, however one or more of the \n\r"
                          "Food Web properties differ from those in the Database.",
                          "RENAME this Food Web and add to the database.", &MessageTable::MsgCurWebDiffers},
                         std::make_unique<WebConflict>(window))
{
}

}  // namespace trophnet
