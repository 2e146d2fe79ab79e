#pragma once

#include "legacy-ui/zvab.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer_qt.h"

#include <memory>

// A design component that prints on a recording printer.
struct TDesignBench {
    TDesignBench() { Lab.SetPrinter(&Printer); }

    // aPages pages of one 80 x 40 mm label each on 100 x 60 mm paper (1000 x
    // 600 preview pixels), the label at (10, 10) mm holding a black box from
    // (20, 10) to (60, 30) mm and the text "Sample" at (2, 2) mm.
    void MakePages(int32_t aPages) {
        Lab.Measure().SetPaperSizeMM(100, 60);
        Lab.Measure().SetLabelSizeMM(80, 40);
        Lab.Measure().SetMarLeft(10);
        Lab.Measure().SetMarTop(10);
        Lab.Measure().SetNuHor(1);
        Lab.Measure().SetNuVer(1);
        Lab.PrintInfo().SetNumLabs(aPages);
        TZVRect& box = Lab.Add(std::make_unique<TZVRect>(Lab));
        box.SetPoint1(2000, 1000);
        box.SetPoint2(6000, 3000);
        box.SetTransparent(false);
        box.SetBackColor(0);
        TZVText& text = Lab.Add(std::make_unique<TZVText>(Lab));
        text.SetText("Sample");
        text.SetPoint1(200, 200);
    }

    TQtTextMeasurer Measurer;
    TRecordingPrinter Printer{Measurer};
    TZVDesignLab Lab;
};
