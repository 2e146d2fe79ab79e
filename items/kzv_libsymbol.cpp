/*
 * Builds a library symbol out of drawing commands and carries it to and from binary records and
 * JSON. The builder calls append commands and return the symbol, so they can be chained; fOpenPath
 * decides which of them are accepted at a given moment. The binary record is also the means of
 * copying: Clone and ParseJson both write one and read it back, and ReadData then works out the
 * bounds and the origin.
 */
#include "items/kzv_libsymbol.h"

#include "core/kzv_base_json.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_symshape.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/string_list.h"

#include <QUuid>
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

std::unique_ptr<TKZVLibSymbol> TKZVLibSymbol::AddSymbol(const QString& aName, const QString& aCategory,
                                                        const QString& aNote, TKZVUnits aUnit, float aInsertX,
                                                        float aInsertY) {
    // Compared by ordinal, so the units a symbol may use have to stand up to unYd in TKZVUnits.
    if (static_cast<int>(aUnit) > static_cast<int>(TKZVUnits::unYd))
        throw EArgumentOutOfRangeException(QStringLiteral("Unit not available for symbol definition"));
    auto symbol = std::make_unique<TKZVLibSymbol>();
    symbol->SetName(aName);
    symbol->SetCategory(aCategory);
    symbol->SetNote(aNote);
    symbol->SetUnits(aUnit);
    symbol->SetInsertX(aInsertX);
    symbol->SetInsertY(aInsertY);
    symbol->fGuid = NewGuid();
    return symbol;
}

// Gives the braced form in capitals, such as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
QString TKZVLibSymbol::NewGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

std::unique_ptr<TKZVLibSymbol> TKZVLibSymbol::Read(TBinaryReader& bR) {
    auto symbol = std::make_unique<TKZVLibSymbol>();
    symbol->ReadData(bR);
    return symbol;
}

// Copies by way of the record, so what the record does not hold is not copied; an open path, for
// one, is closed in the clone.
std::unique_ptr<TKZVBaseLibSymbol> TKZVLibSymbol::Clone() const {
    TBinaryWriter writer;
    WriteData(writer);
    TBinaryReader reader(writer.Data());
    return Read(reader);
}

// Index counts from 1, as in the loops below. The result is null for an item that is not a
// TKZVSymCmd, so callers walking the items test it.
TKZVSymCmd* TKZVLibSymbol::Command(int32_t Index) const { return dynamic_cast<TKZVSymCmd*>(GetItem(Index)); }

// Builders

template <typename T, typename... Args>
T* TKZVLibSymbol::Append(bool aInPath, Args&&... args) {
    // While a path is open, only commands that may be part of one are taken; others give null and
    // add nothing. Callers passing false therefore have to test the result, while those passing
    // true always get a command.
    if (fOpenPath && !aInPath) return nullptr;
    auto command = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* result = command.get();
    fItems.push_back(std::move(command));
    return result;
}

namespace {

void SetSymPoint(TKZVSymCmd& aCmd, int32_t aIndex, float aX, float aY) {
    aCmd.SetPointX(aIndex, aX);
    aCmd.SetPointY(aIndex, aY);
}

template <typename T, typename V>
void SetCmdValue(T* aCmd, V aValue) {
    // Null means the command was refused inside an open path; the builder call then has no effect
    // and raises nothing.
    if (aCmd) aCmd->SetValue(aValue);
}

template <typename T>
void SetCmdColor(T* aCmd, TAlphaColor aValue) {
    if (aCmd) aCmd->SetColor(aValue);
}

}  // namespace

TKZVLibSymbol& TKZVLibSymbol::LineWidth(float aValue) {
    SetCmdValue(Append<TKZVSymSize>(false, TKZVSymEle::syPenW), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::LineType(TKZLineType aValue) {
    if (auto* cmd = Append<TKZVSymLineType>(false)) cmd->SetLineType(aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::ForeColor(TAlphaColor aValue) {
    SetCmdColor(Append<TKZVSymColor>(false, TKZVSymEle::syFColor), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::BackColor(TAlphaColor aValue) {
    SetCmdColor(Append<TKZVSymColor>(false, TKZVSymEle::syBColor), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Filled(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syFill), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::RoundCap(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syRoundCap), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::ScalePen(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syScalePen), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontColor(TAlphaColor aValue) {
    SetCmdColor(Append<TKZVSymColor>(false, TKZVSymEle::syFontColor), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontHeight(float aValue) {
    SetCmdValue(Append<TKZVSymSize>(false, TKZVSymEle::syFontHeight), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontBold(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syFontBold), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontItalic(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syFontItalic), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontUnderline(bool aValue) {
    SetCmdValue(Append<TKZVSymFlag>(false, TKZVSymEle::syFontUnderline), aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::FontName(const QString& aValue) {
    if (auto* cmd = Append<TKZVSymFontName>(false)) cmd->SetName(aValue);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Line(float aX1, float aY1, float aX2, float aY2) {
    // Lines may be part of a path, so the result is never null and is used untested.
    auto* cmd = Append<TKZVSymLine>(true);
    SetSymPoint(*cmd, 1, aX1, aY1);
    SetSymPoint(*cmd, 2, aX2, aY2);
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Circle(float aX1, float aY1, float aR) {
    if (auto* cmd = Append<TKZVSymCircle>(false)) {
        SetSymPoint(*cmd, 1, aX1, aY1);
        // The radius sits in the X of point 3: Circle(10, 10, 5) sets point 1 to (10, 10) and the
        // X of point 3 to 5. Sector stores its radius the same way.
        cmd->SetPointX(3, aR);
    }
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Sector(float aX1, float aY1, float aR, float aStart, float aSweep) {
    if (auto* cmd = Append<TKZVSymSector>(false)) {
        SetSymPoint(*cmd, 1, aX1, aY1);
        cmd->SetPointX(3, aR);
        cmd->SetStart(aStart);
        cmd->SetSweep(aSweep);
    }
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Ellipse(float aX1, float aY1, float aRX, float aRY) {
    if (auto* cmd = Append<TKZVSymEllipse>(false)) {
        SetSymPoint(*cmd, 1, aX1, aY1);
        // Point 3 holds both radii here, the horizontal one in X and the vertical one in Y.
        SetSymPoint(*cmd, 3, aRX, aRY);
    }
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Rectangle(float aX1, float aY1, float aX2, float aY2, float aR) {
    if (auto* cmd = Append<TKZVSymRect>(false)) {
        SetSymPoint(*cmd, 1, aX1, aY1);
        SetSymPoint(*cmd, 2, aX2, aY2);
        // Points 1 and 2 are opposite corners; the corner radius goes into the X of point 3.
        cmd->SetPointX(3, aR);
    }
    return *this;
}

// With four numbers the last two are a size, with five they are the opposite corner and a radius
// follows. Rectangle(10, 20, 30, 5) spans (10, 20) to (40, 25), with square corners.
TKZVLibSymbol& TKZVLibSymbol::Rectangle(float aX1, float aY1, float aWidth, float aHeight) {
    return Rectangle(aX1, aY1, aX1 + aWidth, aY1 + aHeight, 0);
}

TKZVLibSymbol& TKZVLibSymbol::Points(TKZVSymEle aType, std::span<const float> aPoints, bool aClosed) {
    // Both checks run before Append, so a list that is turned down leaves no half-filled command
    // behind. An empty list passes and adds a command with no points.
    if (aPoints.size() % 2 != 0) throw EConvertError(TKZVMsg::GetErrorValue(QStringLiteral("EvenNumber")));
    if (aPoints.size() / 2 > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw ERangeError(QStringLiteral("Too many points for one symbol command"));
    auto* cmd = Append<TKZVSymPoints>(true, aType);
    cmd->SetClosed(aClosed);
    cmd->SetNumPoints(static_cast<int32_t>(aPoints.size() / 2));
    for (int32_t i = 1; i <= cmd->NumPoints(); ++i) {
        // Points count from 1 and the list from 0, two numbers a point: point 2 takes entries 2
        // and 3.
        const auto at = static_cast<size_t>(2 * (i - 1));
        SetSymPoint(*cmd, i, aPoints[at], aPoints[at + 1]);
    }
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Polyline(std::span<const float> aPoints) {
    return Points(TKZVSymEle::syPolyline, aPoints, false);
}

// The path state is tested before the count.
TKZVLibSymbol& TKZVLibSymbol::Polygon(std::span<const float> aPoints) {
    // Points appends even inside a path, so a polygon has to be turned away here. An odd list is
    // then ignored rather than raised.
    if (fOpenPath) return *this;
    return Points(TKZVSymEle::syPolyline, aPoints, true);
}

TKZVLibSymbol& TKZVLibSymbol::Bezier(std::span<const float> aPoints, bool IsClose) {
    return Points(TKZVSymEle::syBezier, aPoints, IsClose);
}

TKZVLibSymbol& TKZVLibSymbol::Arc(float aX1, float aY1, float aX2, float aY2, float aX3, float aY3) {
    auto* cmd = Append<TKZVSymArc>(true);
    SetSymPoint(*cmd, 1, aX1, aY1);
    SetSymPoint(*cmd, 2, aX2, aY2);
    SetSymPoint(*cmd, 3, aX3, aY3);
    // Comes after the three points are set, as the arc is worked out from them.
    cmd->CalcArc();
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Text(float aX1, float aY1, const QString& aText, TKZVHorzAlign aHorz, TKZVVertAlign aVert,
                                   float aAngle) {
    if (auto* cmd = Append<TKZVSymText>(false)) {
        SetSymPoint(*cmd, 1, aX1, aY1);
        cmd->SetText(aText);
        cmd->SetHorzAlign(aHorz);
        cmd->SetVertAlign(aVert);
        cmd->SetAngle(aAngle);
    }
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::Path(bool aValue) {
    // Paths do not nest: opening one while another is open adds nothing, and the first stays open.
    if (aValue && fOpenPath) return *this;
    // Passed as allowed in a path, because the command that closes the path is appended while
    // fOpenPath is still set.
    Append<TKZVSymFlag>(true, TKZVSymEle::syPath)->SetValue(aValue);
    fOpenPath = aValue;
    return *this;
}

TKZVLibSymbol& TKZVLibSymbol::LinkPoint(float aX1, float aY1) {
    AddLink(aX1, aY1);
    return *this;
}

// Bounds: the candidates of every shape; the origin: the most negative of them, or 0

namespace {

// Each command adds its own candidate coordinates to both lists, in 64 bits, so values beyond the
// int32 range can be compared before they are narrowed.
void SymbolCandidates(const TKZVLibSymbol& aSymbol, std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) {
    for (int32_t i = 1; i <= aSymbol.ItemsCount(); ++i)
        if (const TKZVSymCmd* cmd = aSymbol.Command(i)) cmd->Extent(aXs, aYs);
}

}  // namespace

void TKZVLibSymbol::CalcBounds() {
    std::vector<int64_t> xs, ys;
    SymbolCandidates(*this, xs, ys);
    // ys is searched on the strength of xs alone, so an Extent that adds to xs has to add to ys
    // too.
    fHasBounds = !xs.empty();
    if (!fHasBounds) {
        // -1 can also be a real coordinate, so fHasBounds and not these values tells whether there
        // are bounds.
        fBounds = {-1, -1, -1, -1};
        return;
    }
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    // With xs of -500 and 2000 and ys of 0 and 1000 the bounds are -500, 0, 2000, 1000.
    fBounds = {*left, *top, *right, *bottom};
}

void TKZVLibSymbol::CalcOrigin() {
    std::vector<int64_t> xs, ys;
    SymbolCandidates(*this, xs, ys);
    const auto origin = [](const std::vector<int64_t>& aValues) {
        // The 0 takes part in the minimum, so the origin is never positive: -500 and 2000 give
        // -500, while 300 and 2000 give 0, as does an empty list.
        const int64_t least =
            std::min<int64_t>(0, aValues.empty() ? 0 : *std::min_element(aValues.begin(), aValues.end()));
        // Held at the lowest int32, since a 64-bit candidate below it would not fit the field.
        return static_cast<int32_t>(std::max<int64_t>(least, std::numeric_limits<int32_t>::min()));
    };
    fTx = origin(xs);
    fTy = origin(ys);
}

// Records

void TKZVLibSymbol::WriteData(TBinaryWriter& bW) const {
    TKZVBaseLibSymbol::WriteData(bW);
    bW.WriteInt32(ItemsCount());
    // Each command's record has to begin with its Int32 code, which ReadData takes off before it
    // makes the command.
    for (const auto& item : fItems) item->WriteData(bW);
}

// A command code outside the table is an error: its fields cannot be passed over.
void TKZVLibSymbol::ReadData(TBinaryReader& bR) {
    TKZVBaseLibSymbol::ReadData(bR);
    const int32_t count = bR.ReadCount("symbol commands", 4);
    // Collected aside, so a damaged command leaves the former items in place, although the base
    // part has already been read by then.
    std::vector<std::unique_ptr<TKZVBaseSym>> items;
    items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Only the low seven bits name the command: 0x85 gives 5. The mask also rules out negative
        // codes, so the upper limit is the only one to test.
        const int32_t code = bR.ReadInt32() & 0x7F;
        if (code > static_cast<int32_t>(TKZVSymEle::sySector))
            throw EReadError(QStringLiteral("Unknown symbol command %1").arg(code));
        std::unique_ptr<TKZVSymCmd> command = TKZVSymCmd::Make(*this, static_cast<TKZVSymEle>(code));
        command->ReadData(bR);
        items.push_back(std::move(command));
    }
    fItems = std::move(items);
    // The record has no open-path state, so a symbol saved in the middle of a path accepts every
    // command again after reading.
    fOpenPath = false;
    // Both calculations walk fItems, so they have to follow the move above.
    CalcBounds();
    CalcOrigin();
}

TJson TKZVLibSymbol::WriteJson() const {
    TJson o = TJson::object();
    KZVJson::Put(o, "Version", 1);
    // As SetName keeps it: a name read from a binary file as it was reads back from JSON as written.
    KZVJson::Put(o, "Name", Trim(fName));
    KZVJson::Put(o, "Category", fCategory);
    KZVJson::Put(o, "Note", fNote);
    KZVJson::Put(o, "ID", fGuid);
    QString unit;
    KZVSvgUnitName(fUnits, unit);
    KZVJson::Put(o, "Units", unit);
    // Lengths are written in the symbol's own unit, which ParseInto needs in order to convert them
    // back.
    KZVJson::PutFloat(o, "InsertX", KZVLengthValue(fInsertX, fUnits));
    KZVJson::PutFloat(o, "InsertY", KZVLengthValue(fInsertY, fUnits));
    TJson& def = KZVJson::Arr(o, "Def");
    for (int32_t i = 1; i <= ItemsCount(); ++i) {
        const TKZVSymCmd* command = Command(i);
        if (!command) continue;
        TJson element = TJson::object();
        // The type name selects the command class on reading; the command adds only its own
        // fields.
        KZVJson::Put(element, "Type", TKZVSymCmd::TypeName(command->SymType()));
        command->WriteJson(element);
        def.push_back(std::move(element));
    }
    TJson& links = KZVJson::Arr(o, "Links");
    for (const TKZVk& link : fLinks) {
        TJson point = TJson::object();
        // Links are written as the stored integers, without conversion to the symbol's unit, and
        // ParseInto takes them the same way.
        KZVJson::Put(point, "X", link.bX);
        KZVJson::Put(point, "Y", link.bY);
        links.push_back(std::move(point));
    }
    return o;
}

QString TKZVLibSymbol::JsonDef() const { return QString::fromUtf8(KZVJson::Dump(WriteJson(), -1)); }

// Parsed into a new symbol whose record this one then reads: a failure leaves
// this one as it was. Active and NotDrawScale have no keys and are kept.
bool TKZVLibSymbol::ParseJson(const TJson& aJson, QString& aMsg) {
    TKZVLibSymbol parsed;
    parsed.fActive = fActive;
    parsed.fNotDrawScale = fNotDrawScale;
    if (!parsed.ParseInto(aJson, aMsg)) return false;
    // The parsed commands were made for the temporary symbol, so they are not moved over; reading
    // the record makes new ones for this symbol.
    TBinaryWriter writer;
    parsed.WriteData(writer);
    TBinaryReader reader(writer.Data());
    ReadData(reader);
    return true;
}

// Fills the symbol step by step and may stop halfway with aMsg set, which is why ParseJson runs it
// on a temporary one. Note and Links are not among the keys whose absence is reported.
bool TKZVLibSymbol::ParseInto(const TJson& aJson, QString& aMsg) {
    static constexpr const char* kRequired[] = {"Version", "Name", "Category", "ID", "Units", "InsertX", "InsertY"};
    for (const char* key : kRequired)
        if (!KZVJson::Has(aJson, key)) {
            // The first absent key is the one named: without ID and Units the message is "ID
            // property not defined".
            aMsg = QString::fromLatin1(key) + QStringLiteral(" property not defined");
            return false;
        }
    if (!KZVJson::Has(aJson, "Def")) {
        aMsg = QStringLiteral("Def list not defined");
        return false;
    }
    SetName(KZVJson::Str(aJson, "Name"));
    fCategory = KZVJson::Str(aJson, "Category");
    fNote = KZVJson::Str(aJson, "Note");
    fGuid = KZVJson::Str(aJson, "ID");
    // Has to come before the insertion point, whose two lengths are read with fUnits as their
    // unit.
    fUnits = KZVSvgParseUnit(KZVJson::Str(aJson, "Units"));
    fInsertX = KZVJsonLength(aJson, "InsertX", fUnits);
    fInsertY = KZVJsonLength(aJson, "InsertY", fUnits);
    for (const TJson& element : KZVJson::Arr(aJson, "Def")) {
        if (!KZVJson::Has(element, "Type")) {
            aMsg = QStringLiteral("Type property not defined");
            return false;
        }
        const QString type = KZVJson::Str(element, "Type");
        // The name is looked up, letter case ignored, among the names WriteJson uses. A type that
        // matches none adds no command and is no error, unlike an unknown code in a binary record:
        // the array shows where the next element begins.
        for (int code = 0; code <= static_cast<int>(TKZVSymEle::sySector); ++code) {
            const auto ele = static_cast<TKZVSymEle>(code);
            if (!SameText(type, TKZVSymCmd::TypeName(ele))) continue;
            std::unique_ptr<TKZVSymCmd> command = TKZVSymCmd::Make(*this, ele);
            if (!command->ReadJson(element)) {
                aMsg = TKZVSymCmd::WrongDefined(ele);
                return false;
            }
            fItems.push_back(std::move(command));
        }
    }
    const TJson& links = KZVJson::Arr(aJson, "Links");
    // Tested before the first link is added; 32767 links pass and 32768 are refused.
    if (links.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
        aMsg = QStringLiteral("Links list too long");
        return false;
    }
    for (const TJson& link : links)
        AddLink(KZVJson::IntSaturated<int32_t>(link, "X"), KZVJson::IntSaturated<int32_t>(link, "Y"));
    return true;
}
