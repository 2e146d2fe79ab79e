#pragma once

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"

#include <QString>
#include <vector>

// One recorded primitive, the state it was drawn with (an index into the list's
// states) and the device pixels it touches.
struct TDisplayEntry {
    TCanvasPrimitive Primitive;
    size_t State = 0;
    TPixelBox Bounds;
};

// Exact integer record of a drawing; a state is stored once for the entries
// that share it.
struct TDisplayList {
    std::vector<TCanvasState> States;
    std::vector<TDisplayEntry> Entries;

    // Draws every entry again on a canvas, each with its own state.
    void Replay(TCanvas& target) const;
    // The same, with a page of aPage device pixels stretched onto aTarget.
    void ReplayStretched(TCanvas& target, TCanvasSize aPage, const TCanvasRect& aTarget) const;
    // One line per state change and per primitive, for golden files.
    QString Dump() const;
};

// A recorded page of a given size in device pixels: the library's metafile
// (preview pages, thumbnails, printed pages of the recording printer).
struct TRecordedPage {
    TCanvasSize Pixels;
    TDisplayList List;
};

class TRecordingCanvas : public TCanvas {
public:
    TRecordingCanvas(TTextMeasurer& measurer, TCanvasSize pixels);

    const TDisplayList& List() const { return fPage.List; }
    // Hands over the page recorded so far and starts an empty one of the same size.
    TRecordedPage TakePage();

protected:
    void Draw(const TCanvasPrimitive& primitive) override;
    std::optional<TCanvasSize> DeviceSize() const override { return fPage.Pixels; }

private:
    TPixelBox Bounds(const TCanvasPrimitive& primitive);

    TRecordedPage fPage;
    TDeviceClipCache fClip;
};
