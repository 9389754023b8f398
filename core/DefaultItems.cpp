/*
 * Decides whether a name reaches a library's default item by that library's own name test, and
 * builds the Failed outcome that refuses such a name.
 */
#include "DefaultItems.h"

#include "core/MessageTable.h"
#include "core/SimulationState.h"

namespace trophnet {

bool ReachesDefault(ItemLibrary library, const std::string& name, SameItemName same)
{
    // Chemicals have no default, so no chemical name is refused here.
    if (library == ItemLibrary::Chemicals)
        return false;
    return same(name, DefaultName);
}

LibraryOutcome DefaultRefusal(const MessageTable& m, const std::string& title, const char* itemWord,
                              const std::string& name)
{
    LibraryOutcome refused;
    refused.kind = LibraryOutcome::Kind::Failed;
    refused.title = title;
    refused.message = FillPrompt(m.MsgNameIsDefault, {itemWord, DefaultName, name});
    return refused;
}

}  // namespace trophnet
