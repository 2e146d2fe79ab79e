#pragma once

#include "legacy-ui/zvinspector_rows.h"

#include <cstdint>

// What each kind of inspector row does, as one table: its in-place editor,
// how the editor's text becomes a value, how the value cell is painted and
// what a double click on it does. A new kind is one line of the table.

// The in-place editor a row makes when it becomes active.
enum class TZVRowEditor : uint8_t {
    reNone,
    reText,     // a line edit
    reDecimal,  // a float editor with decimals
    reWhole,    // a float editor of whole numbers
    reList      // a list of names, typed or dropped down
};

// Where a list editor's names come from.
enum class TZVRowNames : uint8_t {
    rnNone,
    rnEnumeration,  // the names of the property's enumeration
    rnFonts,        // the label's or the screen's fonts
    rnDataFields,   // the label's data fields and counters
    rnAngles,       // the quarter turns
    rnValueLists    // OnGetListNames
};

// How an editor's text becomes the row's value; a text that is none changes nothing.
enum class TZVRowParse : uint8_t {
    psNone,
    psText,      // as it stands
    psWhole,     // a whole number
    psEnumName,  // the ordinal of an enumeration name, case ignored
    psNumber     // the float editor's number, with or without decimals
};

// What the value cell shows.
enum class TZVRowPaint : uint8_t {
    ptText,
    ptFloat,     // up to seven significant digits
    ptEnumName,  // the name of the ordinal
    ptCheckBox,
    ptSwatch,         // the colour and its hexadecimal value
    ptTable,          // the table glyph alone
    ptTextAnchor,     // glyph and name
    ptJustification,  // glyph and name
    ptElementAnchor,  // glyph and name
    ptPictogram       // a symbol's pictogram, then the character
};

// What a double click on the value (a single one in click mode) does.
enum class TZVRowAction : uint8_t {
    raNone,
    raToggle,         // inverts a Boolean in every selected element
    raColour,         // asks for a colour
    raTextAnchor,     // the text-anchor picker
    raElementAnchor,  // the element-alignment picker
    raJustification,  // the paragraph-justification picker
    raDialog          // the element's property dialog
};

// The limits and step of a float editor.
struct TZVFloatLimits {
    double Min, Max, Increment;
};

struct TZVRowKind {
    TZVElementProp Kind;
    TZVRowEditor Editor;
    TZVRowNames Names;
    TZVRowParse Parse;
    TZVRowPaint Paint;
    TZVRowAction Action;
    // The value shows as a hint under the mouse.
    bool Hint;
    // A decimal editor's own limits; none keeps the editor's defaults.
    const TZVFloatLimits* Limits = nullptr;
};

const TZVRowKind& ZVRowKind(TZVElementProp aKind);
