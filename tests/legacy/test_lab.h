#pragma once

#include "legacy/zvlab.h"
#include "tests/legacy/fake_editor.h"

#include <memory>

// A legacy label whose elements and streaming state a test sets directly.
class TTestLab : public TZVLab {
public:
    using TComponent::SetLoading;
    void SetVersionForTest(int32_t aVersion) { SetFileVersion(aVersion); }

    TFakeElement& AddFake(float aX1 = 0, float aY1 = 0, float aX2 = 0, float aY2 = 0) {
        auto element = std::make_unique<TFakeElement>(*this, aX1, aY1, aX2, aY2);
        TFakeElement& result = *element;
        AddElement(std::move(element), false);
        return result;
    }

    TFakeElement& AddBound(const QString& aFieldName) {
        TFakeElement& element = AddFake();
        element.Bound = true;
        element.Binding.FieldName = aFieldName;
        element.Binding.Data = true;
        return element;
    }
};
