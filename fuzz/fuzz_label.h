#pragma once

#include "tests/core/test_label.h"

#include <QByteArray>
#include <memory>

// A label made from the table of the current item classes: text, paragraph
// and table as the item library builds them (drawing does nothing, measuring
// uses fixed metrics), and the core tests' point.
class TFuzzLabel : public TTestLabel {
public:
    TFuzzLabel();
    // Pastes aStream as the internal clipboard's content.
    void PasteStream(const QByteArray& aStream);
};

// The label written again after a read: each form's file of a label read from
// aFile, read from that form. Raises what the readers raise.
QByteArray RewriteLabelBinary(const QByteArray& aFile);
QByteArray RewriteLabelJson(const QByteArray& aFile);

// A label with an item of each class of the table, for the seeds.
std::unique_ptr<TFuzzLabel> SeedLabel();
