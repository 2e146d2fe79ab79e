/*
 * Converts the legacy lines, rectangles, images, tables and ranks into items of the new label.
 * Small functions map the legacy enumerations to the new ones, each with a fallback value after
 * its switch. The converters take two opposite corners from the legacy element; all but the line
 * turn them into a width and a height before the factory adds the item to fLabel. Outline and
 * background then go through the shared Stroke and Back steps. The image converter also returns a
 * note, empty when there is nothing to report.
 */
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_table_cell.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvtable.h"
#include "legacy/zvtable_column.h"
#include "migrate/umigrate_elements.h"
#include "platform/codepage.h"

#include <QBuffer>

namespace {

// Left justification leaves the switch and takes the final return, which also catches a value
// outside the enumeration. The two mappings below are built the same way.
TKZVHorzAlign ColumnAlign(TAlignment aAlign) {
    switch (aAlign) {
        case TAlignment::taRightJustify: return TKZVHorzAlign::haRight;
        case TAlignment::taCenter: return TKZVHorzAlign::haCenter;
        case TAlignment::taLeftJustify: break;
    }
    return TKZVHorzAlign::haLeft;
}

// Legacy gsHorz draws the lines between rows, which are horizontal.
TKZVGrid GridOf(TZVGridStyle aStyle) {
    switch (aStyle) {
        case TZVGridStyle::gsHorz: return TKZVGrid::gtHorz;
        case TZVGridStyle::gsVert: return TKZVGrid::gtVert;
        case TZVGridStyle::gsBoth: return TKZVGrid::gtBoth;
        case TZVGridStyle::gsNone: break;
    }
    return TKZVGrid::gtNone;
}

// The star is the fallback: an unknown legacy rank type becomes a star too.
TKZVRankType RankOf(TZVRankType aType) {
    switch (aType) {
        case TZVRankType::Circulo: return TKZVRankType::rtCircle;
        case TZVRankType::Cuadrado: return TKZVRankType::rtSquare;
        case TZVRankType::Estrella: break;
    }
    return TKZVRankType::rtStar;
}

}  // namespace

void TElementConversion::Line(const TZVLine& e) {
    TKZVBaseItem* item = TKZVFactory::AddLine(fLabel, e.X1(), e.Y1(), e.X2(), e.Y2());
    Stroke(*item, e.Color(), e.PenWidth());
}

// The corner radius and the figure are not carried: a triangle becomes a rectangle.
void TElementConversion::Rect(const TZVRect& e) {
    // An ellipse is given by centre and radii, a rectangle by corner and size. Corners (10, 20)
    // and (50, 40) give width 40 and height 20: the ellipse gets centre (30, 30) with radii 20 and
    // 10, the rectangle gets corner (10, 20) with size 40 by 20.
    const float width = e.X2() - e.X1();
    const float height = e.Y2() - e.Y1();
    TKZVBaseItem* item =
        e.Ellipse() ? TKZVFactory::AddEllipse(fLabel, e.X1() + width / 2, e.Y1() + height / 2, width / 2, height / 2)
                    : TKZVFactory::AddRectangle(fLabel, e.X1(), e.Y1(), width, height);
    Stroke(*item, e.Color(), e.PenWidth());
    Back(*item, e.BackColor(), e.Transparent());
}

// A picture file that is missing fails the file; one that does not decode is noted.
QString TElementConversion::Image(int32_t n, const TZVImage& e) {
    auto& item = dynamic_cast<TKZVBaseImage&>(
        *TKZVFactory::AddImage(fLabel, e.X1(), e.Y1(), e.X2() - e.X1(), e.Y2() - e.Y1(), QString()));
    Stroke(item, e.Color(), e.PenWidth());
    Back(item, e.BackColor(), e.Transparent());
    if (e.ShowBorder()) item.SetFrame(TKZVFrame::pfRectangle);
    if (e.GrayScale()) item.SetFilter(TKZVImgFilter::ifGrayScale);
    // An image takes the field by its bare name.
    if (const QString field = FieldOf(e); !field.isEmpty()) item.SetData(TKZVFillType::ftField, field, QString());
    item.SetAspectRatio(e.Aspect());
    // The file is used only when the picture is not embedded, the label does not ask for bitmaps
    // only, and a name is present. Otherwise an embedded or bitmap-only element hands over its
    // stored picture, if it has one. With neither source the item stays in the label without a
    // picture, and no note is returned.
    const bool fromFile = !e.Embeded && !fLegacy.OnlyBitmap() && !e.FileImage().isEmpty();
    if (fromFile) {
        item.SetFileName(ImagePath(e.FileImage()));
    } else if ((e.Embeded || fLegacy.OnlyBitmap()) && !e.Picture().Empty()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer writes straight into bytes, so the stored picture passes through memory and
        // needs no temporary file.
        buffer.open(QIODevice::WriteOnly);
        e.Picture().SaveToStream(buffer);
        item.LoadStream(bytes);
    }
    Turn(item, e.Angle());
    if (!fromFile) return {};
    // Setting the name does not show whether the picture decodes, so the size is worked out here
    // and a width above zero counts as readable. Stored pictures have already returned and skip
    // this test.
    item.CalcSize(2);
    if (item.ImgWidth() > 0) return {};
    return QStringLiteral("element %1: picture %2 cannot be read").arg(n).arg(e.FileImage());
}

void TElementConversion::Table(const TZVTable& e) {
    auto& item =
        dynamic_cast<TKZVBaseTable&>(*TKZVFactory::AddTable(fLabel, e.X1(), e.Y1(), e.X2() - e.X1(), e.Y2() - e.Y1()));
    Stroke(item, e.Color(), e.PenWidth());
    item.SetGridColor(Alpha(e.GridColor()));
    item.SetGridType(GridOf(e.GridStyle()));
    Back(item, e.BackColor(), e.Transparent());
    // Table columns count from 0, while the elements of poly texts count from 1.
    for (int32_t i = 0; i < e.ColumnCount(); ++i) {
        const TZVColumn& legacy = *e.Column(i);
        TKZVColumn& column = item.AddColumn(legacy.Title(), legacy.MigrateFieldName());
        column.SetPercent(float(legacy.Width()));
        TKZVColumnHeader& head = column.ColumnHead();
        head.SetVisible(legacy.ShowTitle());
        head.SetText(legacy.Title());
        head.SetBackColor(Alpha(legacy.TitleColor()));
        head.SetFontColor(Alpha(legacy.TitleFontColor()));
        head.SetFontName(AnsiToString(legacy.TitleFontName()));
        head.SetFontHeight(MM(legacy.TitleFontHeight()));
        head.SetBold(legacy.TitleBold());
        head.SetItalic(legacy.TitleItalic());
        head.SetUnderline(legacy.TitleUnderline());
        head.SetHorzAlign(ColumnAlign(legacy.TitleAlign()));
        TKZVColumnRow& row = column.ColumnRow();
        // The cell shows the field name as its text, the same name that AddColumn received as the
        // column's field.
        row.SetText(legacy.MigrateFieldName());
        // Row height and row colour belong to the whole legacy table, so every column gets the
        // same values; the fonts and alignments come from the column itself.
        row.SetHeight(MM(e.RowHeight()));
        row.SetBackColor(Alpha(e.RowColor()));
        row.SetFontColor(Alpha(legacy.FontColor()));
        row.SetFontName(AnsiToString(legacy.FontName()));
        row.SetFontHeight(MM(legacy.FontHeight()));
        row.SetBold(legacy.Bold());
        row.SetItalic(legacy.Italic());
        row.SetUnderline(legacy.Underline());
        row.SetHorzAlign(ColumnAlign(legacy.Align()));
    }
    // The detail name comes from the legacy label, not from the table, so all tables of one label
    // share it.
    item.SetDetail(fLegacy.DetailName);
}

void TElementConversion::Rank(const TZVRank& e) {
    auto& item =
        dynamic_cast<TKZVBaseRank&>(*TKZVFactory::AddRank(fLabel, e.X1(), e.Y1(), e.X2() - e.X1(), e.Y2() - e.Y1()));
    Stroke(item, e.Color(), e.PenWidth());
    Back(item, e.BackColor(), e.Transparent());
    item.SetMaximum(5);
    // The value is limited to the maximum of 5 before the cast: 7 becomes 5 and -2 becomes 0.
    // Without the clamp, -2 would wrap to 65534 in the unsigned type.
    item.SetPosition(uint16_t(std::clamp(e.RValue(), 0, 5)));
    Bind(item, e, QString());
    item.SetRankType(RankOf(e.RankType()));
    Turn(item, e.Angle());
}
