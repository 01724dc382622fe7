#pragma once
// The small form of the seven bounds inside the substitutes box.

#include "console/Console.h"
#include "parameters/Substitutes.h"

// Edits the bounds as text in the box's list area (rows 5-22, columns 5-74)
// with the field editor: Up, Down and the field's ends move between the
// fields, Enter takes the bounds (a blank field is no bound) and gives true,
// unless a figure's field holds something other than a number: then the
// form names that field below the others and stays open on it. Esc gives
// false and leaves `bounds` as it was. Draws over the list; the caller draws
// it again.
bool EditBounds(Console& con, Bounds& bounds);
