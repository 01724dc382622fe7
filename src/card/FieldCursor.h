#pragma once
// How the record form's field cursor moves over the card.

#include "catalogue/FieldLayout.h"
#include "console/KeyWord.h"

// The field the form edits next after the editor left `field` with `key`.
// Left and Right walk the fields in order; Up and Down move between the
// parameter rows in the same column, between the head fields and between the
// limit lines. Any other key (Esc among them) leaves the cursor where it is.
FieldNo MoveFieldCursor(FieldNo field, KeyWord key);
