#pragma once

// A legacy label of many elements for the legacy benchmarks.

#include "legacy/zvbaselab.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "platform/binary_stream.h"

#include <QByteArray>
#include <memory>

// aCount lines, rectangles, ratings and symbols in turn, named as the designer
// names new elements: the base name of the type and the first free number.
inline void FillLegacyLabel(TZVCustomLab& aLab, int32_t aCount) {
    static const QByteArray kBaseNames[] = {"Line", "Rectangle", "Rank", "Symbol"};
    for (int32_t i = 0; i < aCount; ++i) {
        std::unique_ptr<TZVElement> element;
        switch (i % 4) {
            case 0: element = std::make_unique<TZVLine>(aLab, TZVMadeBy::Reader); break;
            case 1: element = std::make_unique<TZVRect>(aLab, TZVMadeBy::Reader); break;
            case 2: element = std::make_unique<TZVRank>(aLab, TZVMadeBy::Reader); break;
            default: element = std::make_unique<TZVSymbol>(aLab, TZVMadeBy::Reader); break;
        }
        element->SetID(kBaseNames[i % 4] + QByteArray::number(i / 4 + 1));
        element->P1 = {i % 5000, i % 3000};
        element->P2 = {i % 5000 + 500, i % 3000 + 300};
        aLab.AddElement(std::move(element), false);
    }
}

// A file of aCount elements, written by the legacy writer.
inline QByteArray LegacyLabelFile(int32_t aCount) {
    TZVLab lab;
    FillLegacyLabel(lab, aCount);
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    return writer.Data();
}
