// The shipped default environment and food web, both DefaultName: no
// window offers to save over them or delete them, no name-conflict dialog
// changes them or renames onto them, and no write changes or removes them.
// What "the default" is lives here alone, so that every one of those checks
// reaches the same item from the same names: the default is the item a
// name reaches, and a library reaches an item from a name in any letters
// that it takes for the item's own (the database finds names by Unicode
// case folding, the food web library finds its files whatever their
// letter case).
//
// Plain C++17. Entry points: ItemLibrary, SameItemName, ReachesDefault,
// DefaultRefusal.
#pragma once

#include <string>

#include "core/LibraryOutcome.h"

namespace trophnet {

struct MessageTable;

// The libraries of items that the editors work on.
enum class ItemLibrary { Chemicals, Environments, FoodWebs };

// A library's own test of whether two names reach one item.
using SameItemName = bool (*)(const std::string& a, const std::string& b);

// Whether `name`, compared with `same` (the library's own test), reaches
// the default item of `library`: the environment or the food web named
// DefaultName. The chemicals have no default.
bool ReachesDefault(ItemLibrary library, const std::string& name, SameItemName same);

// Why `name`, which reaches the default `itemWord` ("environment", "food
// web"), is refused before any question or confirmation: MsgNameIsDefault,
// titled `title`.
LibraryOutcome DefaultRefusal(const MessageTable& m, const std::string& title, const char* itemWord,
                              const std::string& name);

}  // namespace trophnet
