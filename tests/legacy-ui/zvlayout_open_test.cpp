#include "legacy/zvlayout.h"
#include "legacy/zvrect.h"
#include "tests/legacy-ui/surface_fixture.h"
#include "tests/legacy/lab_loading.h"
#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An 80 x 40 mm label, written without a designer, with a layout from (10, 10)
// to (70, 30) mm and three 5 x 3 mm boxes anchored in it: left top, centre
// and right bottom, in cells (0, 0), (1, 1) and (2, 0) of 3 x 2; with
// aOffAnchor a host's setter has moved the first box's left edge, which keeps
// it anchored.
struct TLayoutFile {
    TLayoutFile(int32_t aCols, int32_t aRows, bool aOffAnchor) {
        Source.Measure().SetLabelSizeMM(80, 40);
        TZVLayout& layout = Source.Add(std::make_unique<TZVLayout>(Source));
        layout.SetPoint1(1000, 1000);
        layout.SetPoint2(7000, 3000);
        layout.SetColCount(aCols);
        layout.SetRowCount(aRows);
        const TZVEleAlign aligns[] = {TZVEleAlign::eaLeftTop, TZVEleAlign::eaCenterCenter, TZVEleAlign::eaRigthBottom};
        const TZVIntPoint at[] = {{1200, 1200}, {3500, 2300}, {5500, 1500}};
        for (size_t i = 0; i < 3; ++i) {
            TZVRect& box = Source.Add(std::make_unique<TZVRect>(Source));
            box.SetPoint1(at[i].X, at[i].Y);
            box.SetPoint2(at[i].X + 500, at[i].Y + 300);
            box.SetEleAlign(aligns[i]);
            if (aOffAnchor && i == 0) box.SetX1(box.X1() + 1);
            Stood.push_back({box.P1, box.P2});
        }
        Path = Folder.filePath("layout.eti");
        Source.SaveLabel(Path);
        QFile written(Path);
        if (written.open(QIODevice::ReadOnly)) File = written.readAll();
    }

    TZVLab Source;
    std::vector<TPoints> Stood;
    QTemporaryDir Folder;
    QString Path;
    QByteArray File;
};

// The elements of aLab in list order.
std::vector<TZVElement*> ElementsOf(TZVCustomLab& aLab) {
    std::vector<TZVElement*> elements;
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i) elements.push_back(aLab.GetElement(i));
    return elements;
}

}  // namespace

// An open finds each member in its cell and writes the file it read; a member
// off its anchor is placed again and the label marked. What takes a member's
// layout away leaves it where it stands.
TEST(ZVLayoutOpen, MembersStayInTheirCellsAsTheLabelOpensAndAsTheirLayoutGoes) {
    struct Case {
        const char* Name;
        int32_t Cols, Rows;
        bool OffAnchor;
        std::function<void(TSurfaceFixture&, TZVLayout&)> Gesture;
        bool InLayout;
    };
    const Case cases[] = {
        {"opened, one column", 1, 1, false, [](TSurfaceFixture&, TZVLayout&) {}, true},
        {"opened, 3 x 2", 3, 2, false, [](TSurfaceFixture&, TZVLayout&) {}, true},
        {"opened, a box off its anchor", 3, 2, true, [](TSurfaceFixture&, TZVLayout&) {}, true},
        {"its layout deleted", 3, 2, false,
         [](TSurfaceFixture& f, TZVLayout& aLayout) {
             f.Editor.Select(&aLayout);
             f.Editor.DeleteSelection();
         },
         false},
        {"its layout not there", 3, 2, false,
         [](TSurfaceFixture& f, TZVLayout& aLayout) {
             for (int32_t i = 2; i <= f.Lab.ElementCount(); ++i) {
                 TZVElement& member = *f.Lab.GetElement(i);
                 member.LeaveLayout();
                 member.IDLayout = aLayout.LayoutNumber() + 1;
                 member.SetMargin(1);
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLayoutFile file(c.Cols, c.Rows, c.OffAnchor);
        const std::vector<TZVElement*> written = ElementsOf(file.Source);
        for (size_t i = 1; i < written.size(); ++i)
            ASSERT_EQ(written[i]->IDLayout, written[0]->LayoutNumber()) << "box " << i << " not in the layout";
        TSurfaceFixture f(80, 40);

        f.Lab.LoadLabel(file.Path, false, false);
        ASSERT_EQ(f.Lab.ElementCount(), 4);
        EXPECT_EQ(ZVFileBytes(f.Lab) == file.File, !c.OffAnchor) << "the open moved what it read";
        EXPECT_EQ(f.Lab.Modified(), c.OffAnchor);
        auto& layout = dynamic_cast<TZVLayout&>(*f.Lab.GetElement(1));
        c.Gesture(f, layout);

        std::vector<TZVElement*> boxes = ElementsOf(f.Lab);
        boxes.erase(boxes.begin(), boxes.end() - 3);
        const std::vector<TPoints> stand = PointsOf(boxes);
        EXPECT_EQ(stand[0] == file.Stood[0], !c.OffAnchor) << "placed again by its anchor";
        EXPECT_EQ(std::vector(stand.begin() + 1, stand.end()), std::vector(file.Stood.begin() + 1, file.Stood.end()));
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i]->IDLayout, c.InLayout ? layout.LayoutNumber() : 0);
            if (!c.InLayout) continue;
            EXPECT_EQ(boxes[i]->ColLayout, written[i + 1]->ColLayout);
            EXPECT_EQ(boxes[i]->RowLayout, written[i + 1]->RowLayout);
        }
        // A second open reads what the first wrote, or places a member that
        // stands off its anchor again and says so; the next open then finds
        // each where that one put it.
        const QByteArray first = ZVFileBytes(f.Lab);
        f.Lab.SaveLabel(file.Path);
        f.Lab.LoadLabel(file.Path, false, false);
        EXPECT_EQ(ZVFileBytes(f.Lab) == first, !f.Lab.Modified());
        const QByteArray placed = ZVFileBytes(f.Lab);
        f.Lab.SaveLabel(file.Path);
        f.Lab.LoadLabel(file.Path, false, false);
        EXPECT_EQ(ZVFileBytes(f.Lab), placed);
        EXPECT_FALSE(f.Lab.Modified());
    }
}

// A label opened in a designer not shown yet, whose surface has drawn nothing:
// the open finds the member in the cell its points stand in, so it moves
// nothing, writes the file it read and leaves the label unmarked.
TEST(ZVLayoutOpen, AMemberStaysInItsCellWhenTheDesignerHasNotDrawnYet) {
    struct Case {
        TZVEleAlign Align;
        TZVIntPoint At;
        uint16_t Col, Row;
    };
    const Case cases[] = {
        {TZVEleAlign::eaCenterCenter, {3500, 2300}, 1, 1},
        {TZVEleAlign::eaRigthBottom, {5500, 1500}, 2, 0},
        {TZVEleAlign::eaLeftTop, {1200, 2200}, 0, 1},
        {TZVEleAlign::eaLeftTop, {1200, 1200}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Col << ", " << c.Row);
        QTemporaryDir folder;
        const QString path = folder.filePath("layout.eti");
        {
            // Written on a shown surface, which draws each element where its points are.
            TSurfaceFixture writer(80, 40);
            TZVLayout& layout = writer.Add<TZVLayout>(1000, 1000, 7000, 3000);
            layout.SetColCount(3);
            layout.SetRowCount(2);
            TZVRect& box = writer.Add<TZVRect>(c.At.X, c.At.Y, c.At.X + 500, c.At.Y + 300);
            writer.Redraw();
            box.SetEleAlign(c.Align);
            ASSERT_EQ(box.ColLayout, c.Col);
            ASSERT_EQ(box.RowLayout, c.Row);
            writer.Lab.SaveLabel(path);
        }
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray file = written.readAll();
        TEditorFixture f(80, 40);
        ASSERT_FALSE(f.Editor.isVisible());

        f.Lab.LoadLabel(path, false, false);
        ASSERT_EQ(f.Lab.ElementCount(), 2);
        const TZVElement& layout = *f.Lab.GetElement(1);
        const TZVElement& box = *f.Lab.GetElement(2);
        ASSERT_EQ(box.Frame, TZVIntRect{}) << "drawn";
        EXPECT_EQ(box.IDLayout, layout.LayoutNumber());
        EXPECT_EQ(box.ColLayout, c.Col);
        EXPECT_EQ(box.RowLayout, c.Row);
        EXPECT_TRUE(ZVFileBytes(f.Lab) == file) << "the open moved what it read";
        EXPECT_FALSE(f.Lab.Modified());
    }
}
