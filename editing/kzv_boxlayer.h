#pragma once

class TKZVBaseLabel;

// The title block and page frame of a drawing or flowchart, on the label's
// box layer (the first layer with lopBox; made, unselectable, when there is
// none). aReset builds the block anew from the measure (draw scale, title and
// author); otherwise only the texts of its scale, title and author items are
// refreshed, and a label without box layer gets the whole block. One undo
// step; nothing in the other editor modes. Raises, changing nothing, when a
// block ID is held by an item outside the box layer and IDs must be unique.
void FillBoxLayer(TKZVBaseLabel& aLabel, bool aReset);
