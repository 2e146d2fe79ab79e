#pragma once

#include <QString>

// Binding of a data element: the field or counter it shows.
struct TZVDataBinding {
    QString FieldName;
    bool Data = false;       // takes its value from data
    bool IsCounter = false;  // FieldName names a counter
};

// Base of the legacy elements, as far as the document needs it: an element
// is owned by its document and shows its reference points on the rulers.
class TZVElement {
public:
    virtual ~TZVElement() = default;

    // Reference points in the display unit.
    virtual float X1() const = 0;
    virtual float Y1() const = 0;
    virtual float X2() const = 0;
    virtual float Y2() const = 0;

    // The binding of a data element; null for the other elements.
    virtual TZVDataBinding* DataBinding() { return nullptr; }
};
