#pragma once

class TKZorvek;

// The label component's dialogs on its own label. Each opens its dialog for
// the call and frees it on every path; what a dialog changes in the label
// (layers, dimension styles, counters, lists, data) is no undo step, and the
// undo history stays usable around it.

// The sheet, counters, value lists, questions and data of a label (labelling
// mode) or the paper and title block of a drawing or flowchart, written after
// OK as one update; Cancel and Escape leave the label as they found it, but
// for the CSV and JSON data that their buttons write at once. Nothing in
// interactive mode. The title block is not drawn anew: the host calls
// FillBoxLayer after it.
void EditProperties(TKZorvek& aLabel);
// The layers, edited in the label as the dialog goes; then a repaint.
void EditLayers(TKZorvek& aLabel);
// The dimension styles (drawing mode only), edited in the label as the dialog
// goes; then the dimensions of changed styles are recalculated.
void EditDimStyles(TKZorvek& aLabel);
// A library symbol defined as JSON text, starting from an empty one with a
// new ID. True when it was added; a symbol with an ID already in the label
// only becomes the current one. Errors of the definition are shown.
bool AddSymbolDef(TKZorvek& aLabel);
// Shows the current library symbol's definition, read-only.
void EditSymbolDef(TKZorvek& aLabel);
