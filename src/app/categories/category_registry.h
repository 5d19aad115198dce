#pragma once
// The table from CategoryType to the factory that builds its category object. Categories live in
// their own libraries above the shell; each registers its types through registerCategory (called
// from the executable's main, or from a test's fixture that wants it), so the shell never names a
// category and a new one never edits it. A type nobody registered shows the placeholder screen.
//
// One table per process, main thread only: registration happens before programs switch.

#include "app/categories/category.h"
// Complete types: the factory's function wrapper requires them of its parameters.
#include "app/program.h"
#include "gui/widget.h"
#include "util/types.h"

namespace app {

// Builds the category into the freshly made category panel; raises what the constructor raises.
using CategoryFactory = Func<uniqptr<Category>(Program& program, CategoryType type, gui::Widget& categoryPanel)>;

// Registers the factory of `type`, replacing an earlier one.
void registerCategory(CategoryType type, CategoryFactory factory);
// Forgets the factory of `type`: it shows the placeholder again.
void unregisterCategory(CategoryType type);
bool isCategoryRegistered(CategoryType type);

// The registered factory's category, or the placeholder screen for a type without one.
uniqptr<Category> makeCategory(Program& program, CategoryType type, gui::Widget& categoryPanel);

}  // namespace app
