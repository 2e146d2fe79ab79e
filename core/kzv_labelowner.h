#pragma once

#include "core/kzv_observer.h"
#include "core/kzv_types.h"

#include <cstdint>
#include <memory>

class TKZVMeasure;
class TKZVBackSurf;
class TKZVLayer;
class TKZVDimStyle;
class TKZVCounter;

// What a layer asks the label to apply to the items on it.
enum class TKZVLayerApply : uint8_t { laColor, laBackColor, laFontColor, laValues };

// The items a read lays out from a part, to lay out again when it changes.
enum class TKZVLayOut : uint8_t {
    lyItems,       // every item, then the links: the drawing scale
    lyLinks,       // the links' routes: the link gap
    lyLengths,     // the measured lengths of arrow lines: their format
    lyDimensions,  // the dimensions of the styles that changed
};

// The label as its parts see it: state, conversions, notifications and the
// lists the parts join when they are created. The label document implements it.
class TKZVLabelOwner {
public:
    virtual ~TKZVLabelOwner() = default;

    // State
    virtual TKZVEditorMode EditorMode() const = 0;
    virtual TKZVUnits Units() const = 0;
    virtual bool IsLoading() const = 0;  // streamed from a form resource
    virtual bool IsReading() const = 0;  // a label file is being read
    virtual void SetModified() = 0;
    virtual void NotifyObservers(TKZVChangeCode aCode) = 0;

    // Micrometres to the display unit and back; aRestric counts dm, m, ft and yd as mm.
    virtual float GetVal(int32_t aValue, bool aRestric) const = 0;
    virtual int32_t SetVal(float aValue, bool aRestric) const = 0;

    // Parts
    virtual TKZVMeasure& Measure() = 0;
    virtual TKZVBackSurf& BackSurf() = 0;

    // Lists the parts join on creation
    virtual TKZVLayer& AdoptLayer(std::unique_ptr<TKZVLayer> aLayer) = 0;
    virtual TKZVDimStyle& AdoptDimStyle(std::unique_ptr<TKZVDimStyle> aStyle) = 0;
    virtual int DimStylesCount() const = 0;
    virtual const TKZVDimStyle& DimStyleAt(int aIndex) const = 0;  // 0-based
    virtual bool SetActiveDimStyle(int aIndex) = 0;                // 0-based
    virtual TKZVCounter& AdoptCounter(std::unique_ptr<TKZVCounter> aCounter) = 0;

    // Items: applies a layer's setting to the items on that layer, in one update bracket.
    virtual void ApplyLayer(const TKZVLayer& aLayer, TKZVLayerApply aWhat) = 0;
    // Lays out again what a read lays out from a part that changed, as the read does as it ends
    // (nothing while the label is read).
    virtual void LayOutAgain(TKZVLayOut aWhat) = 0;
};

// Stores aValue in aField; a change the file holds (aWritten) marks aOwner's label unless the label
// is being read. False when aField held aValue.
template <typename T>
bool KZVStore(TKZVLabelOwner& aOwner, T& aField, const T& aValue, bool aWritten = true) {
    if (aValue == aField) return false;
    aField = aValue;
    if (aWritten && !aOwner.IsReading() && !aOwner.IsLoading()) aOwner.SetModified();
    return true;
}
