#pragma once

#include "items/kzv_base_text.h"
#include "platform/canvas_types.h"

class TKZVBaseLabel;

// The text item as the component makes it: a new text is 10 mm high at scale 1.
class TKZVText : public TKZVBaseText {
public:
    TKZVText(TKZVBaseLabel& aOwner, bool aPreview);

    float GetScaleX() override { return ScaleX(); }
    void CalcSize(int16_t aKind) override;
    // Reads the item only. In dsEdit with a caret (aPos >= 0) a selected text shows the
    // context's text aTxt being edited in place, with the caret si (UI thread).
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

    // The caret while the text is edited in place: x and height in pixels.
    TCanvasSize si;
};
