/*
 * Manages a picture item: the source of its bytes, its appearance, its link points and its data
 * binding. The picture comes from a file name, a stream or a bound field, and each of these routes
 * sets fNeedRead instead of decoding at once; SetImageSize takes the resulting size and clears the
 * flag. A new name or binding goes through ChangeWhole, single values through Change, and the undo
 * methods recognise the frame and the filter by index. Sixteen link points run clockwise round
 * fBoundsRect from the top left corner.
 */
#include "items/kzv_base_image.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_data.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_msg.h"
#include "core/kzv_utils_json.h"
#include "platform/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

TKZVBaseImage::TKZVBaseImage(TKZVItemHost& aOwner, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itImage, aPreview) {
    fNeedRead = true;
}

TKZVBaseImage::TKZVBaseImage(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itImage, aLayer, aPreview) {
    fNeedRead = true;
}

TKZVImgType KZVImageTypeOf(const QString& aFileName) {
    // Only the ending counts, not the content. A name with another ending, or with none, is taken
    // as itJpeg.
    if (aFileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return TKZVImgType::itPng;
    if (aFileName.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive)) return TKZVImgType::itGif;
    return TKZVImgType::itJpeg;
}

namespace {

// The name after the last "/" or "\".
QString BareFileName(const QString& aName) {
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole name is returned.
    // The larger index handles mixed separators: a/b\c.png gives c.png.
    const qsizetype slash = std::max(aName.lastIndexOf(u'/'), aName.lastIndexOf(u'\\'));
    return aName.mid(slash + 1);
}

}  // namespace

// An absolute name lies on the images folder's volume: the file is copied
// there under its bare name unless one of that name exists. The embedded
// bytes go only once the copy has succeeded.
void TKZVBaseImage::SetFileName(const QString& aValue) {
    // An empty name is ignored, so it cannot be used to remove the picture.
    if (aValue.isEmpty() || aValue == fFile) return;
    QString stored = aValue;
    if (QDir::isAbsolutePath(aValue)) {
        const QString folder = fOwner.GetAbsoluteImagePath();
        stored = BareFileName(aValue);
        const QString target = QDir(folder).filePath(stored);
        if (!QFileInfo::exists(target)) {
            QFile source(aValue);
            // Throwing here, ahead of ChangeWhole, leaves the item with its previous name and
            // picture.
            if (!QDir().mkpath(folder) || !source.copy(target))
                throw EInOutError(
                    QStringLiteral("Cannot copy \"%1\" to \"%2\": %3").arg(aValue, target, source.errorString()));
        }
    }
    // The comparison uses the stored name, so an absolute path whose bare name is already in fFile
    // counts as no change.
    ChangeWhole(stored != fFile, TKZVNotify::ntChanged, [&] {
        fArrayB.clear();
        fFile = stored;
        fImageType = KZVImageTypeOf(stored);
        fNeedRead = true;
    });
}

// Replaces the bytes only; fFile and fImageType keep their values.
void TKZVBaseImage::LoadStream(const QByteArray& aStream) {
    fArrayB = aStream;
    fNeedRead = true;
}

void TKZVBaseImage::SetImageSize(int32_t aWidth, int32_t aHeight) {
    fImgWidth = aWidth;
    fImgHeight = aHeight;
    // A quarter turn swaps the sides: 400 by 300 at ag90 gives an angled size of 300 by 400, while
    // fImgWidth and fImgHeight keep the unturned size.
    const bool turned = fAngle == TKZVAngle::ag90 || fAngle == TKZVAngle::ag270;
    fImgAngWidth = turned ? aHeight : aWidth;
    fImgAngHeight = turned ? aWidth : aHeight;
    fNeedRead = false;
}

// Appearance

void TKZVBaseImage::SetFilter(TKZVImgFilter aValue) {
    // The index 22 stands for the filter and 21 for the frame. CaptureUndo and ApplyUndo test for
    // the same numbers, so all three places must change together.
    Change<TKZVEnumValueCmd>(fFilter, aValue, 22, TKZVNotify::ntNone);
}

void TKZVBaseImage::SetFrame(TKZVFrame aValue) { Change<TKZVEnumValueCmd>(fFrame, aValue, 21, TKZVNotify::ntNone); }

float TKZVBaseImage::Padding() const { return fOwner.GetVal(fPadding, false); }
void TKZVBaseImage::SetPadding(float aValue) {
    // The limit is applied before SetVal converts the value: at a height of 40, a padding of 12
    // becomes 10.
    Change(fPadding, fOwner.SetVal(std::min(aValue, Height() / 4), false), 0, TKZVNotify::ntRepaint);
}
float TKZVBaseImage::Radio() const { return fOwner.GetVal(fRadio, false); }
void TKZVBaseImage::SetRadio(float aValue) {
    Change(fRadio, fOwner.SetVal(std::min(aValue, Height()), false), 0, TKZVNotify::ntRepaint);
}

TKZVUndoValue TKZVBaseImage::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    // Kind and index must both match; any other pair is left to the base class.
    if (aKind == TKZVEnumValueCmd::kKind && aIndex == 21) return KZVUndoValueOf(fFrame);
    if (aKind == TKZVEnumValueCmd::kKind && aIndex == 22) return KZVUndoValueOf(fFilter);
    return TKZV2DItem::CaptureUndo(aKind, aIndex);
}

// A stored ordinal beyond the last enumerator is clamped to it, so the cast cannot produce an
// undefined value. Restoring goes through the setters and so notifies as a direct change does.
void TKZVBaseImage::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    const int32_t ordinal = KZVUndoAs<int32_t>(aValue);
    if (aKind == TKZVEnumValueCmd::kKind && aIndex == 21)
        SetFrame(static_cast<TKZVFrame>(std::clamp(ordinal, 0, static_cast<int32_t>(TKZVFrame::pfCropCircle))));
    else if (aKind == TKZVEnumValueCmd::kKind && aIndex == 22)
        SetFilter(
            static_cast<TKZVImgFilter>(std::clamp(ordinal, 0, static_cast<int32_t>(TKZVImgFilter::ifBlackWhite))));
    else
        TKZV2DItem::ApplyUndo(aKind, aIndex, aValue);
}

// Connection points

namespace {

// Point k (1 to 16) as quarters of the width and height from the top-left corner.
// clang-format off
constexpr int8_t kImageLinks[16][2] = {
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3},
    {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 3}, {0, 2}, {0, 1},
};
// clang-format on

int64_t QuarterAt(int64_t aLow, int64_t aHigh, int aQuarters) {
    // Three quarters are measured back from the high end, which keeps the points symmetrical when
    // the size does not divide evenly: 0 to 1003 gives 250, 501 and 753.
    const int64_t size = aHigh - aLow;
    switch (aQuarters) {
        case 0: return aLow;
        case 1: return aLow + size / 4;
        case 2: return aLow + size / 2;
        case 3: return aHigh - size / 4;
        default: return aHigh;
    }
}

}  // namespace

TKZVBase TKZVBaseImage::LinkPoint(uint16_t aPos) {
    // The table starts at point 1, hence aPos - 1 below. A number outside 1 to 16 gives a default
    // point instead of reading past the table.
    if (aPos < 1 || aPos > 16) return {};
    const TKZVRect& r = fBoundsRect;
    return TKZVBase::Create(QuarterAt(r.Left, r.Right, kImageLinks[aPos - 1][0]),
                            QuarterAt(r.Top, r.Bottom, kImageLinks[aPos - 1][1]));
}

// The left side, the right side, then the top and the bottom inside the corners.
bool TKZVBaseImage::CheckLink(int64_t bx, int64_t by, TKZLink& aLink) {
    constexpr int64_t kTol = 1000;
    const TKZVRect& r = fBoundsRect;
    // Both ends are included, so a distance of exactly 1000 still counts as near.
    const auto near = [](int64_t a, int64_t b) { return a >= b - kTol && a <= b + kTol; };
    struct TSide {
        bool on;
        uint16_t points[5];
    };
    // The corners are listed with the left and right sides only, and 0 ends a shorter list. The
    // first match wins: on an image 1600 wide, the middle is near both sides and the left one is
    // tried first.
    const TSide sides[] = {{near(bx, r.Left), {1, 16, 15, 14, 13}},
                           {near(bx, r.Right), {5, 6, 7, 8, 9}},
                           {near(by, r.Top), {2, 3, 4, 0, 0}},
                           {near(by, r.Bottom), {12, 11, 10, 0, 0}}};
    for (const TSide& side : sides) {
        if (!side.on) continue;
        for (uint16_t pos : side.points) {
            if (pos == 0) break;
            const TKZVBase p = LinkPoint(pos);
            if (!near(bx, p.X) || !near(by, p.Y)) continue;
            aLink.ID = fInID;
            aLink.draw = true;
            aLink.SetPos(static_cast<int16_t>(pos));
            // Link coordinates have 32 bits; clamping pins a larger value to the limit instead of
            // letting it wrap.
            aLink.bX = static_cast<int32_t>(std::clamp<int64_t>(p.X, INT32_MIN, INT32_MAX));
            aLink.bY = static_cast<int32_t>(std::clamp<int64_t>(p.Y, INT32_MIN, INT32_MAX));
            return true;
        }
    }
    return false;
}

// Data binding

TKZVFillType TKZVBaseImage::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBaseImage::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    // The first character of the name can override aType: 6Photo binds Photo as ftImg64 and [Photo
    // binds it as ftField. The text for Unassign is tested first and clears the binding.
    TKZVBinding binding{aType, aName};
    if (aName.contains(TKZVMsg::GetListValue(QStringLiteral("Unassign"))))
        binding = {};
    else if (aName.startsWith(u'6') || aName.startsWith(u'['))
        binding = {aName.startsWith(u'6') ? TKZVFillType::ftImg64 : TKZVFillType::ftField, aName.mid(1)};
    SetBinding(binding, aFormat);
}

void TKZVBaseImage::SetBinding(const TKZVBinding& aBinding, const QString& /*aFormat*/) {
    ChangeWhole(!Binds(aBinding), TKZVNotify::ntRepaint, [&] {
        StoreField(aBinding);
        // Bound() has to be asked after StoreField, so that it reflects the new binding.
        aIsData = Bound();
    });
}

bool TKZVBaseImage::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

QByteArray TKZVBaseImage::Base64Picture(const QString& aText) {
    // A character outside Latin-1 becomes a question mark, which is not Base64, so such text fails
    // to decode.
    QByteArray text = aText.toLatin1();
    // Line breaks are removed first because the strict decoding below would reject them.
    text.removeIf([](char c) { return c == '\r' || c == '\n'; });
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok ? decoded.decoded : QByteArray();
}

// A Base64 text field is decoded here; text that is not Base64 gives no picture.
void TKZVBaseImage::UpdateData(bool /*aFlag*/) {
    const TKZVData* data = fOwner.Data();
    // Without a field or data the current picture stays as it is.
    if (fField.isEmpty() || !data || !data->HasData()) return;
    QByteArray bytes;
    bool found = false;
    if (fFillType == TKZVFillType::ftImg64) {
        bytes = Base64Picture(fOwner.DataValue(fField, QString(), TKZVFillType::ftField));
        found = !bytes.isEmpty();
    } else {
        found = data->DataGraphic(fField, bytes);
    }
    fArrayB = found ? bytes : QByteArray();
    // SetImageSize clears fNeedRead, so the flag must be set after this call.
    if (!found) SetImageSize(0, 0);
    fNeedRead = true;
}

// Inspector

void TKZVBaseImage::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Both sets are only narrowed: a group the caller did not offer is not added.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID,     iyLayer, iy2D,    iyBack,       iyTwoPoint,
                                                    iyBorder, iyAngle, iyFrame, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyDataImage, TKZVInsType::iyImage};
}

void TKZVBaseImage::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    // The image group is checked against aProps, the width, height and angle groups against
    // aPropsBase. A group already in jA is not added again.
    if (aProps.Contains(TKZVInsType::iyImage) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyImage)))
        TJSONUtils::AddPropImage(jA, fFile, fField, fAspectRatio, fEmbeded, fFilter, fFrame, Radio(), Padding());
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (missing(iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, TKZVNutriType::ntStyle1);
}
