#pragma once

#include "tests/legacy/legacy_fixture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Whole label files for print runs and preview pages: the page-setup records
// as given, then the elements.
namespace fixture {

struct Sheet {
    Header Head;
    Measure Size;
    Title Caption;
    Back Background;
    Frame Border;
    Print Range;
    bool Link = false;
    std::vector<Counter> Counters;
};

QByteArray SheetFile(int32_t aVersion, const Sheet& aSheet, int32_t aCount,
                     const std::function<void(Writer&)>& aElements);

// 40 labels counted by "NUM" (1 to 40) into a text at (500, 600), on a 3 x 7
// sheet; version 2810.
QByteArray CounterSheet();
// Version 19: a fixed text and a bold one inside a one-line frame.
QByteArray FramedTexts19();
// A round label of 40 mm with a hole of 10 mm, a text in it and a ring background.
QByteArray RoundLabel();
// A label bound to dataset aDataSet: a text showing field NAME, each record
// repeated by its field COPIES.
QByteArray DataLabel(const QString& aDataSet);

}  // namespace fixture
