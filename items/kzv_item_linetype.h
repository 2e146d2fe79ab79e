#pragma once

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"

#include <algorithm>
#include <cstdint>

// The dash style of a stroked item over its item base (IKZVStyle): the setter,
// recorded by TKZVEnumValueCmd under kUndoIndex and notifying kNotify, and the
// undo value it answers and takes back.
template <typename Base, uint16_t kUndoIndex = 0, TKZVNotify kNotify = TKZVNotify::ntNone>
class TKZVLineTyped : public Base, public IKZVStyle {
public:
    using Base::Base;

    TKZLineType LineType() const { return fLineType; }
    TKZLineType GetLineType() override { return fLineType; }
    void SetLineType(TKZLineType aValue) override {
        this->template Change<TKZVEnumValueCmd>(fLineType, aValue, kUndoIndex, kNotify);
    }

    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override {
        if (aKind == TKZVEnumValueCmd::kKind && aIndex == kUndoIndex) return KZVUndoValueOf(fLineType);
        return Base::CaptureUndo(aKind, aIndex);
    }

    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (aKind != TKZVEnumValueCmd::kKind || aIndex != kUndoIndex) return Base::ApplyUndo(aKind, aIndex, aValue);
        constexpr auto kLast = static_cast<int32_t>(TKZLineType::ii411);
        SetLineType(static_cast<TKZLineType>(std::clamp(KZVUndoAs<int32_t>(aValue), 0, kLast)));
    }

protected:
    TKZLineType fLineType = TKZLineType::iiSolid;
};
