#pragma once

#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_inspector.h"
#include "legacy/zvline.h"
#include "legacy/zvrect.h"
#include "tests/legacy/test_lab.h"

#include <QImage>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// An inspector that logs what the editor asks of it.
class TFakeInspector : public TZVBaseInspector {
public:
    QStringList Calls;
    void LoadTranslations() override { Calls << QStringLiteral("LoadTranslations"); }
    void UpdateProperty(const QByteArray& aPropName) override {
        Calls << QStringLiteral("UpdateProperty(%1)").arg(QString::fromLatin1(aPropName));
    }
    void Inspect() override { Calls << QStringLiteral("Inspect"); }
};

// A rectangle that counts its drawings.
class TDrawCountingRect : public TZVRect {
public:
    using TZVRect::TZVRect;
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override {
        ++Draws;
        TZVRect::Draw(aPos, aDrawType, aFill);
    }
    int Draws = 0;
};

// The points of elements, to compare before and after.
struct TPoints {
    TZVIntPoint P1, P2;
    friend bool operator==(const TPoints&, const TPoints&) = default;
};

inline std::vector<TPoints> PointsOf(const std::vector<TZVElement*>& aElements) {
    std::vector<TPoints> points;
    for (const TZVElement* e : aElements) points.push_back({e->P1, e->P2});
    return points;
}

// A label of aWidthMM x aHeightMM in millimetres
// shown at 100 % in an editor of aSize pixels, 96 pixels per inch.
struct TEditorFixture {
    explicit TEditorFixture(float aWidthMM = 100, float aHeightMM = 50, QSize aSize = {600, 400}) {
        Lab.Measure().SetLabelSizeMM(aWidthMM, aHeightMM);
        Editor.resize(aSize);
        Editor.SetZorvek(&Lab);
        Editor.SetZoom(TZVZoom::zm100);
    }

    // Shown offscreen, so that the surface paints when asked.
    void Show() {
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    // A rectangle or line from (aX1, aY1) to (aX2, aY2), hundredths.
    template <typename T>
    T& Add(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        T& element = Lab.Add(std::make_unique<T>(Lab));
        element.SetPoint1(aX1, aY1);
        element.SetPoint2(aX2, aY2);
        return element;
    }

    // What the surface shows, from its paint.
    QImage Surface() { return Editor.BackLab()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TTestLab Lab;
    TZVEditor Editor;
};
