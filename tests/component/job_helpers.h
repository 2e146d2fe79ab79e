#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_base_measure.h"

#include <QImage>

// An A4 sheet of 3 x 7 labels of 60 x 30 mm.
inline void SetUpSheet(TKZorvek& aLabel) {
    TKZVMeasure& m = aLabel.Measure();
    m.SetPaperSizeMM(210, 297);
    m.SetRows(7);
    m.SetColumns(3);
    m.SetLabelSizeMM(60, 30);
}

// Any pixel darker than mid grey.
inline bool HasInk(const QImage& aImage) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qGray(aImage.pixel(x, y)) < 128) return true;
    return false;
}
