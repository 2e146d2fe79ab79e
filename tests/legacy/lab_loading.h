#pragma once

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

#include <QBuffer>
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
