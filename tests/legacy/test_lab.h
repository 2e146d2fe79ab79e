#pragma once

#include "legacy/zvelement_registry.h"
#include "legacy/zvlab.h"
#include "tests/legacy/fake_editor.h"

#include <functional>

#include <memory>

// The library's element classes and one more, of aCode, that aCreate makes.
inline TZVElementClasses ZVClassesWith(TZVEle aCode,
                                       std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)> aCreate) {
    std::vector<TZVElementClass> rows = ZVElementClasses().Rows();
    TZVElementClass row;
    row.Code = aCode;
    row.Create = std::move(aCreate);
    rows.push_back(std::move(row));
    return TZVElementClasses(std::move(rows));
}

// A legacy label whose elements and streaming state a test sets directly.
class TTestLab : public TZVLab {
public:
    // Its fake elements are of a class it has.
    TTestLab() {
        static const TZVElementClasses withFakes =
            ZVClassesWith(TZVEle::dePoint, [](TZVCustomLab& aOwner) { return std::make_unique<TFakeElement>(aOwner); });
        SetElementClasses(withFakes);
    }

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
