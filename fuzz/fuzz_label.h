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
// The JSON file of a label read from aFile of either form, each item measured
// again (a binary file keeps the layout it stores, a JSON reader's setters lay
// some items out anew), without the laid-out text lines: they follow line
// spacings that JSON rounds.
QByteArray MeasuredJson(const QByteArray& aFile, bool aJson);

// A label with an item of each class of the table, for the seeds.
std::unique_ptr<TFuzzLabel> SeedLabel();
