/*
 * Gives a part under test an owner to call and keeps what the part did as plain data the test can
 * read. The test sets the public state, such as Mode, Unit or Loading, and the overrides hand it
 * to the part; reports from the part are counted or appended to lists in the order they arrive.
 * Layers, dimension styles and counters are handed over through the Adopt methods, which take
 * ownership and return a reference.
 */
#pragma once

#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"

#include <memory>
#include <utility>
#include <vector>

// A label owner for the parts' tests: records what the parts report.
class TFakeLabelOwner : public TKZVLabelOwner {
public:
    explicit TFakeLabelOwner(TKZVEditorMode aMode = TKZVEditorMode::emLabelling, TKZVUnits aUnits = TKZVUnits::unMM)
        : Mode(aMode), Unit(aUnits), fMeasure(*this), fBackSurf(*this) {}

    TKZVEditorMode Mode;
    TKZVUnits Unit;
    bool Loading = false;
    bool Reading = false;
    int ModifiedCount = 0;
    std::vector<TKZVLayOut> LaidOut;
    std::vector<int> Notified;
    // Holds the layer's address without owning it, so an entry is usable only while that layer
    // lives.
    std::vector<std::pair<const TKZVLayer*, TKZVLayerApply>> Applied;
    int ActiveDimStyle = 0;
    std::vector<std::unique_ptr<TKZVLayer>> Layers;
    std::vector<std::unique_ptr<TKZVDimStyle>> DimStyles;
    std::vector<std::unique_ptr<TKZVCounter>> Counters;

    TKZVEditorMode EditorMode() const override { return Mode; }
    TKZVUnits Units() const override { return Unit; }
    bool IsLoading() const override { return Loading; }
    bool IsReading() const override { return Reading; }
    void SetModified() override { ++ModifiedCount; }
    void NotifyObservers(TKZVChangeCode aCode) override { Notified.push_back(static_cast<int>(aCode)); }

    float GetVal(int32_t aValue, bool aRestric) const override { return KZVBaseToUnit(Restricted(aRestric), aValue); }
    int32_t SetVal(float aValue, bool aRestric) const override { return KZVUnitToBase32(Restricted(aRestric), aValue); }

    TKZVMeasure& Measure() override { return fMeasure; }
    TKZVBackSurf& BackSurf() override { return fBackSurf; }

    TKZVLayer& AdoptLayer(std::unique_ptr<TKZVLayer> aLayer) override { return Add(Layers, std::move(aLayer)); }
    TKZVDimStyle& AdoptDimStyle(std::unique_ptr<TKZVDimStyle> aStyle) override {
        return Add(DimStyles, std::move(aStyle));
    }
    int DimStylesCount() const override { return static_cast<int>(DimStyles.size()); }
    // at() throws for an index outside the list; a negative one turns into a huge size_t and
    // throws too.
    const TKZVDimStyle& DimStyleAt(int aIndex) const override { return *DimStyles.at(static_cast<size_t>(aIndex)); }
    bool SetActiveDimStyle(int aIndex) override {
        if (aIndex == ActiveDimStyle || aIndex >= DimStylesCount()) return false;
        ActiveDimStyle = aIndex;
        return true;
    }
    TKZVCounter& AdoptCounter(std::unique_ptr<TKZVCounter> aCounter) override {
        return Add(Counters, std::move(aCounter));
    }
    void ApplyLayer(const TKZVLayer& aLayer, TKZVLayerApply aWhat) override { Applied.emplace_back(&aLayer, aWhat); }
    void LayOutAgain(TKZVLayOut aWhat) override { LaidOut.push_back(aWhat); }

private:
    // With aRestric, units other than mm, inch and cm are replaced by mm: yards convert as
    // millimetres, but stay yards when aRestric is false.
    TKZVUnits Restricted(bool aRestric) const {
        const bool small = Unit == TKZVUnits::unMM || Unit == TKZVUnits::unINCH || Unit == TKZVUnits::unCM;
        return aRestric && !small ? TKZVUnits::unMM : Unit;
    }
    template <typename T>
    static T& Add(std::vector<std::unique_ptr<T>>& aList, std::unique_ptr<T> aItem) {
        // The list may reallocate as it grows, but that moves just the pointers, so references
        // returned earlier stay valid.
        aList.push_back(std::move(aItem));
        return *aList.back();
    }

    // Declared last because both get *this during construction: by then Mode, Unit and the lists
    // are initialized, should a constructor call back.
    TKZVMeasure fMeasure;
    TKZVBackSurf fBackSurf;
};
