#pragma once

#include "tests/core/test_label.h"

#include <QByteArray>
#include <memory>

// A label that reads every item type: text, paragraph and table as the item
// library builds them (drawing does nothing, measuring uses fixed metrics),
// the other types as the test items of the core tests.
class TFuzzLabel : public TTestLabel {
public:
    // Version, type code and record, as a deletion snapshot keeps them.
    void CreateElementFromStream(const QByteArray& aStream) override;
    // Pastes aStream as the internal clipboard's content.
    void PasteStream(const QByteArray& aStream);
    // Measures every item, as the renderer does after a read.
    void MeasureItems();
    std::unique_ptr<TKZVBaseItem> CreateItemOfType(int32_t aType) override;
};

// The label written again after a read: each form's file of a label read from
// aFile, read from that form. Raises what the readers raise.
QByteArray RewriteLabelBinary(const QByteArray& aFile);
QByteArray RewriteLabelJson(const QByteArray& aFile);

// A label with an item of each registered type, for the seeds.
std::unique_ptr<TFuzzLabel> SeedLabel();
