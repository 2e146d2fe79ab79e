#pragma once

#include <QString>

// The editor's text-paste interface ({0D57624C-CDDE-458B-A36C-436AE465B477}):
// an element class that takes the clipboard's text implements it. No element
// of the library does.
class IZVTextPaste {
public:
    virtual ~IZVTextPaste() = default;
    // Takes aText; true when the element changed.
    virtual bool PasteText(const QString& aText) = 0;
};
