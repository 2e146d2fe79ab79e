#pragma once

#include "legacy-ui/zveditors.h"
#include "legacy-ui/zveditors_wide.h"

#include <QComboBox>
#include <QLineEdit>

class TZVCustomInspector;

// The in-place editors the inspector lays over the value cell of its active
// row; each is a child of its inspector.

// Enumerations, font names, field names, angles and value-list names.
class TZVInplaceList : public QComboBox {
public:
    explicit TZVInplaceList(TZVCustomInspector& aInspector);
    TZVCustomInspector& Inspector() const { return fInspector; }

private:
    TZVCustomInspector& fInspector;
};

// Strings, whole numbers and texts.
class TZVInplaceEdit : public QLineEdit {
public:
    explicit TZVInplaceEdit(TZVCustomInspector& aInspector);
    TZVCustomInspector& Inspector() const { return fInspector; }

private:
    TZVCustomInspector& fInspector;
};

// Floats, ratios, factors, numbers and rating values.
class TZVInplaceFloat : public TZvSpinEditFloat {
public:
    explicit TZVInplaceFloat(TZVCustomInspector& aInspector);
    TZVCustomInspector& Inspector() const { return fInspector; }
    // The text reads as a number (an empty one does not).
    bool HoldsNumber() const { return ParseText().has_value(); }

private:
    TZVCustomInspector& fInspector;
};

// A Unicode text edit without border in the window colour. The inspector
// shows a text in it when one is there, but never makes one itself.
class TZVInplaceWEdit : public TZVWideEdit {
public:
    explicit TZVInplaceWEdit(TZVCustomInspector& aInspector);
    TZVCustomInspector& Inspector() const { return fInspector; }

private:
    TZVCustomInspector& fInspector;
};
