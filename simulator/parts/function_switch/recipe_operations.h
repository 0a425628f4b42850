#pragma once
// The recipe operations of the function switch. The transfers and the save do nothing without
// recipes; the transfers also need their direction enabled (the flag of the recipe table's write or
// read reference).

#include "simulator/memory/value_access.h"
#include "simulator/project/recipe_table.h"

namespace sim {

// RWI1 upwards to the recipe's PLC address (reference 0); LB4013 is 1 meanwhile.
void WriteRecipeToPlc(ValueAccess& access, const RecipeTable& recipes);
// The recipe's PLC address (reference 1) into RWI1 upwards; LB4014 is 1 meanwhile. Online, the
// registers are read from the PLC first (WriteQueue::Reader), and a failed read copies nothing.
void ReadRecipeFromPlc(ValueAccess& access, const RecipeTable& recipes);
// RWI1 upwards into the table row of the current group, so that loading the group gives them back.
void SaveRecipe(ValueAccess& access, RecipeTable& recipes);
// The current group moved by `step`, kept inside the table; the group number goes to RWI0-1 and the
// group is loaded into RWI1 upwards.
void SelectRecipe(ValueAccess& access, const RecipeTable& recipes, int step);

}  // namespace sim
