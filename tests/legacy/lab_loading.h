#pragma once

#include "legacy/zvbaselab.h"
#include "legacy/zvrect.h"
#include "platform/binary_stream.h"
#include "platform/dataset.h"
#include "tests/legacy/test_lab.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// Loads a whole label file as a user's stream; raises as the label does.
inline void LoadLab(TZVCustomLab& aLab, const QByteArray& aBytes) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, true);
}

// The error message of a load, empty when it succeeds.
inline QString LoadErrorOf(TZVCustomLab& aLab, const QByteArray& aBytes) {
    try {
        LoadLab(aLab, aBytes);
    } catch (const EZvError& e) {
        return e.Message();
    }
    return {};
}

// A failed load: the message exactly "ERROR READING FILE", the reason kept by the label.
inline ::testing::AssertionResult IsReadingError(const TZVCustomLab& aLab, const QString& aMessage) {
    if (aMessage == QStringLiteral("ERROR READING FILE") && !aLab.LoadFailureReason().isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not a reading error with its reason: \"" << aMessage.toStdString()
                                         << "\", reason \"" << aLab.LoadFailureReason().toStdString() << '"';
}

// The label as its file would hold it; Modified stays as it was.
inline QByteArray LabelFileBytes(TZVCustomLab& aLab) {
    const bool modified = aLab.Modified();
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    aLab.SetModified(modified);
    return writer.Data();
}

// Modified() clear means the label's file is aSaved, the one its last save
// wrote, so that a close that asks nothing loses nothing.
inline ::testing::AssertionResult ModifiedOrSaved(TZVCustomLab& aLab, const QByteArray& aSaved) {
    if (aLab.Modified()) return ::testing::AssertionSuccess();
    const QByteArray file = ZVFileBytes(aLab);
    if (file == aSaved) return ::testing::AssertionSuccess();
    const auto differs = std::ranges::mismatch(file, aSaved).in1 - file.begin();
    return ::testing::AssertionFailure() << "Modified() is clear, but the label's file (" << file.size()
                                         << " bytes) differs from the saved one (" << aSaved.size()
                                         << " bytes) from byte " << differs;
}

// A form holding the dataset "Orders" (a float field PRICE) and a label
// that opens its data itself.
struct TOrdersForm {
    TOrdersForm() {
        Orders.SetName(QStringLiteral("Orders"));
        Orders.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
        Lab.OpenCloseData = true;
    }
    TComponent Form;
    TMemDataSet& Orders = *Form.Own<TMemDataSet>();
    TTestLab& Lab = *Form.Own<TTestLab>();
};

// A box from (10, 10) to (30, 20) mm, selected, its back colour changed in a
// step of its own.
inline TZVRect& AddEditedBox(TZVCustomLab& aLab) {
    TZVRect& box = aLab.Add(std::make_unique<TZVRect>(aLab));
    box.SetPoint1(1000, 1000);
    box.SetPoint2(3000, 2000);
    aLab.SetSelected(&box);
    aLab.SetUnReIni(1);
    box.SetBackColor(0x00FF00);
    return box;
}

// An element's own record, type code first.
inline QByteArray RecordBytes(const TZVElement& aElement) {
    TBinaryWriter writer;
    aElement.SaveToStream(writer);
    return writer.Data();
}

// The first element of a label, of the class expected.
template <typename T>
T& FirstElement(TZVCustomLab& aLab) {
    auto* element = dynamic_cast<T*>(aLab.GetElement(1));
    if (!element) throw std::runtime_error("the first element is of another class");
    return *element;
}
