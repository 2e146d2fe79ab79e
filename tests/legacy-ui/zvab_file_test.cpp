#include "legacy-ui/zvab.h"
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvlayout.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtext.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/prop_values.h"
#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

QByteArray BytesOfFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A designer showing an 80 x 40 mm label with two boxes, the second selected.
struct TDesigner {
    TDesigner() {
        Lab.Measure().SetLabelSizeMM(80, 40);
        for (TZVIntRect r : {TZVIntRect{1000, 1000, 2000, 1500}, TZVIntRect{3000, 1000, 4000, 2000}}) {
            TZVRect& box = Lab.Add(std::make_unique<TZVRect>(Lab));
            box.SetPoint1(r.Left, r.Top);
            box.SetPoint2(r.Right, r.Bottom);
            Boxes.push_back(&box);
        }
        Editor.resize(600, 400);
        Editor.SetZorvek(&Lab);
        Editor.SetZoom(TZVZoom::zm100);
        Editor.Select(Boxes[1]);
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }

    QTemporaryDir Folder;
    TZVDesignLab Lab;
    TZVEditor Editor;
    std::vector<TZVRect*> Boxes;
};

}  // namespace

// The label on screen stays, and a host that keeps the old name saves it again.
TEST(ZVDesignLabOpen, AFailedOpenKeepsTheLabelOnScreenWithItsHistory) {
    TDesigner d;
    const TZVIntPoint start = d.Boxes[1]->P1;
    QTest::keyClick(&d.Editor, Qt::Key_Right, Qt::ControlModifier);
    const QString good = d.Folder.filePath("good.eti");
    d.Lab.SaveLabel(good);
    QTest::keyClick(&d.Editor, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(d.Lab.UndoCount(), 2);
    const QByteArray before = LabelFileBytes(d.Lab);
    const QImage shown = d.Editor.BackLab()->grab().toImage();

    // A label of other sizes and no element, cut anywhere; a file that is not there.
    TZVLab other;
    other.Measure().SetLabelSizeMM(30, 20);
    other.Measure().SetPaperName(QStringLiteral("Other"));
    const QByteArray otherBytes = LabelFileBytes(other);
    const QString damaged = d.Folder.filePath("damaged.eti");
    for (qsizetype size = 0; size <= otherBytes.size(); size += 7) {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(otherBytes.left(std::min(size, otherBytes.size() - 1)));
        file.close();
        for (const QString& path : {damaged, d.Folder.filePath("missing.eti")}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(path).arg(size).toStdString());
            try {
                d.Lab.LoadLabel(path, false, false);
                ADD_FAILURE() << "opened";
            } catch (const EZvError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("ERROR READING FILE"));
                EXPECT_FALSE(d.Lab.LoadFailureReason().isEmpty());
            }
            EXPECT_EQ(LabelFileBytes(d.Lab), before);
            EXPECT_EQ(d.Lab.UndoCount(), 2);
            EXPECT_TRUE(d.Lab.Modified());
            EXPECT_EQ(d.Editor.SelectedCount(), 1);
            EXPECT_EQ(d.Editor.Select(), d.Boxes[1]);
        }
    }
    EXPECT_EQ(d.Editor.BackLab()->grab().toImage(), shown);
    d.Lab.SaveLabel(good);
    EXPECT_EQ(BytesOfFile(good), before);
    // Both moves undo still.
    ASSERT_EQ(d.Lab.GetElement(2), d.Boxes[1]);
    d.Lab.UndoRedo(TZVURAction::urUndo);
    d.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(d.Boxes[1]->P1, start);
}

// Layouts place their members again as a label opens: no step for the host's Ctrl+Z.
TEST(ZVDesignLabOpen, AnOpenedLabelHasNothingToUndo) {
    TDesigner d;
    TZVLab source;
    TZVLayout& layout = source.Add(std::make_unique<TZVLayout>(source));
    layout.SetPoint1(500, 500);
    layout.SetPoint2(5500, 3000);
    TZVRect& member = source.Add(std::make_unique<TZVRect>(source));
    member.SetPoint1(1000, 1000);
    member.SetPoint2(2000, 1500);
    member.SetEleAlign(TZVEleAlign::eaCenterCenter);
    const QString path = d.Folder.filePath("layout.eti");
    source.SaveLabel(path);

    d.Lab.LoadLabel(path, false, false);
    ASSERT_EQ(d.Lab.ElementCount(), 2);
    TZVElement& box = *d.Lab.GetElement(2);
    EXPECT_NE(box.IDLayout, 0);  // placed in the layout's cell
    EXPECT_EQ(d.Lab.UndoCount(), 0);
    EXPECT_FALSE(d.Lab.Modified());
    const TZVIntPoint placed = box.P1;
    d.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(box.P1, placed);
    EXPECT_FALSE(d.Lab.Modified());
}

// The design surface measures texts, symbols and codes for itself: an open and
// a redraw after a save leave the file as read or saved.
TEST(ZVDesignLabOpen, TheDesignSurfaceKeepsWhatItMeasuresOutOfTheFile) {
    TDesigner d;
    TZVLab source;
    source.Measure().SetLabelSizeMM(80, 40);
    TZVText& text = source.Add(std::make_unique<TZVText>(source));
    text.SetText(QStringLiteral("Measured"));
    source.Add(std::make_unique<TZVSymbol>(source));
    source.Add(std::make_unique<TZVBarCode>(source));
    source.Add(std::make_unique<TZVPolyText>(source)).AddPart(QStringLiteral("Part"), {}, {}, false);
    source.Add(std::make_unique<TZVPdf417>(source)).SetCode("PDF");
    for (int32_t i = 1; i <= source.ElementCount(); ++i) source.GetElement(i)->SetPoint1(1000 * i, 800 * i);
    const QString path = d.Folder.filePath("measured.eti");
    source.SaveLabel(path);
    const QByteArray file = BytesOfFile(path);
    for (int32_t i = 1; i <= source.ElementCount(); ++i)
        ASSERT_EQ(source.GetElement(i)->P2, (TZVIntPoint{-1, -1})) << i;  // nothing measured yet

    d.Lab.LoadLabel(path, false, false);
    d.Editor.BackLab()->repaint();
    EXPECT_EQ(LabelFileBytes(d.Lab), file);
    EXPECT_FALSE(d.Lab.Modified());
    auto& shown = static_cast<TZVText&>(*d.Lab.GetElement(1));
    EXPECT_GT(shown.Frame.Right, shown.P1.X);  // measured all the same

    shown.SetText(QStringLiteral("Measured again, longer"));
    d.Lab.SaveLabel(path);
    d.Editor.BackLab()->repaint();
    EXPECT_EQ(LabelFileBytes(d.Lab), BytesOfFile(path));
    EXPECT_FALSE(d.Lab.Modified());
}

// A draw writes nothing the file holds, whatever an element's properties: each
// published property of each element class set while the surface does not
// draw, the file is the same once the surface and a preview have drawn it, so
// that a step taken before a draw gives back what the label shows.
TEST(ZVDesignLabOpen, ADrawChangesNoByteOfTheFileAfterAnyPropertyOfAnyElement) {
    using TShape = std::pair<const char*, std::function<void(TZVElement&)>>;
    // Each element as its class makes it, and a poly text shown as a barcode.
    const auto shapes = [](const TZVElementClass& aClass) {
        std::vector<TShape> shapes{{"as made", [](TZVElement&) {}}};
        if (aClass.Code == TZVEle::dePolyText)
            shapes.emplace_back("a barcode of one part", [](TZVElement& aElement) {
                auto& poly = static_cast<TZVPolyText&>(aElement);
                poly.SetCodeType(TZVBar::EAN128B);
                poly.AddPart(QStringLiteral("X1"), "10", {}, false);
                poly.SetIsBarcode(true);
            });
        return shapes;
    };
    TDesigner d;
    const auto draw = [&d](TZVElement& aElement) {
        d.Editor.PaintEle = d.Editor.PaintSel = true;
        d.Editor.BackLab()->repaint();
        d.Lab.OpenMetaCanvas(d.Lab.TextMeasurer(), {600, 350});
        aElement.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftNone);
        d.Lab.CloseMetaCanvas();
    };
    int checked = 0;
    for (const TZVElementClass& elementClass : d.Lab.ElementClasses().Rows())
        for (const auto& [shape, make] : shapes(elementClass))
            for (const TZVPropInfo& info : elementClass.Properties) {
                if (info.Name == QStringLiteral("Locked")) continue;  // no file holds it
                // Sized to its picture as the surface shows it, at the surface's zoom.
                if (elementClass.Code == TZVEle::deImage && info.Name == QStringLiteral("AutoSize")) continue;
                SCOPED_TRACE(elementClass.Name.toStdString() + " " + shape + ": " + info.Name.toStdString());
                TZVElement& element = d.Lab.AddElement(elementClass.Create(d.Lab), false);
                element.SetPoint1(4500, 1500);
                element.SetPoint2(6000, 2500);
                make(element);
                d.Editor.Select(&element);
                draw(element);
                d.Editor.Draw = false;
                info.Set(element, OtherValue(info, info.Get(element)));
                d.Editor.Draw = true;
                const QByteArray set = LabelFileBytes(d.Lab);
                draw(element);
                EXPECT_EQ(LabelFileBytes(d.Lab), set);
                d.Editor.ClearSelection();
                d.Lab.RemoveElement(&element, false, false);
                ++checked;
            }
    EXPECT_GT(checked, 150);
}

// Save, undo, close: the host's close sees a change to save.
TEST(ZVDesignLabOpen, UndoAndRedoMarkTheLabelModified) {
    TDesigner d;
    QTest::keyClick(&d.Editor, Qt::Key_Right, Qt::ControlModifier);
    const QString path = d.Folder.filePath("label.eti");
    for (TZVURAction action : {TZVURAction::urUndo, TZVURAction::urRedo}) {
        d.Lab.SaveLabel(path);
        ASSERT_FALSE(d.Lab.Modified());
        d.Lab.UndoRedo(action);
        EXPECT_TRUE(d.Lab.Modified()) << int(action);
    }
    // Nothing to redo changes nothing.
    d.Lab.SaveLabel(path);
    d.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_FALSE(d.Lab.Modified());
}
