#pragma once

#include "component/kzv_vcl.h"

#include <QByteArray>
#include <memory>

// The component's label, with every item class, measuring with fixed metrics.
class TFuzzLabel : public TKZorvek {
public:
    TFuzzLabel();
    // Pastes aStream as the internal clipboard's content.
    void PasteStream(const QByteArray& aStream);
};

// The label written again after a read: each form's file of a label read from
// aFile, read from that form. Raises what the readers raise.
QByteArray RewriteLabelBinary(const QByteArray& aFile);
QByteArray RewriteLabelJson(const QByteArray& aFile);
// The JSON file of a label read from the binary aFile.
QByteArray JsonOfBinary(const QByteArray& aFile);

// A label with an item of each class of the table, for the seeds.
std::unique_ptr<TFuzzLabel> SeedLabel();
