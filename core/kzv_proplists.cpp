#include "core/kzv_proplists.h"

#include "core/kzv_msg.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// Where a choice's text comes from: fixed, or the message table's list or property texts.
enum class TSource : uint8_t { Fixed, List, Prop };

struct TChoice {
    TSource Source;
    std::string_view Text;
};

constexpr TChoice L(std::string_view name) { return {TSource::List, name}; }
constexpr TChoice P(std::string_view name) { return {TSource::Prop, name}; }
constexpr TChoice F(std::string_view text) { return {TSource::Fixed, text}; }

constexpr std::array kFrame{L("None"), L("Rectangle"), L("Circle"), L("CropCircle")};
constexpr std::array kLine{F("____________"), F(". . . . . . "), F("_ _ _ _ _ _ "), F("__ __ __ __ "),
                           F("_  _  _  _  "), F("__  __  __  "), F("___ ___ ___ "), F("___   ___   "),
                           F("____ ____ __"), F("____  ____  "), F("____    ____"), F("____ _ ____ ")};
constexpr std::array kBarcode{F("EAN13"),    F("EAN8"),        F("UPCA"),       F("UPCE0"),    F("CODE39"),
                              F("CODE39EX"), F("CODE93"),      F("CODE93EX"),   F("CODABAR"),  F("EAN128A"),
                              F("EAN128B"),  F("EAN128C"),     F("EAN128AUTO"), F("CODE128A"), F("CODE128B"),
                              F("CODE128C"), F("CODE128AUTO"), F("INTER_25"),   F("INDUS_25"), F("MATRIX_25"),
                              F("CODE11"),   F("MSI"),         F("POSTNET")};
// The plain and the filled terminator share a text.
constexpr std::array kTerm{L("None"),   L("Circle"),  L("Circle"),  L("Arrow"),    L("Arrow"),    L("Square"),
                           L("Square"), L("Rhombus"), L("Rhombus"), L("Diagonal"), L("Diagonal"), L("Cross")};
constexpr std::array kRank{L("Square"), L("Circle"), L("Star"), L("Rhombus")};
constexpr std::array kRankPos{L("HorzLeft"), L("HorzRight"), L("VertLeft"), L("VertRight")};
constexpr std::array kAngle{F("0º"), F("90º"), F("180º"), F("270º")};
constexpr std::array kFilterImg{L("None"), L("GrayScale"), L("BlackWhite")};
constexpr std::array kGridType{L("None"), L("Vertical"), L("Horizontal"), L("Both")};
constexpr std::array kPolyText{L("Text"), L("Barcode"), L("QR")};
constexpr std::array kLevel{L("HorizontalFluid"), L("VerticalFluid"), L("HorizontalRadial"), L("VerticalRadial")};
constexpr std::array kTextPos{P("Above"), P("Below"), P("Middle"), P("MiddleRemove"), L("Horizontal"), L("Vertical")};
constexpr std::array kNutriVal{F("A"), F("B"), F("C"), F("D"), F("E")};
constexpr std::array kNutriType{L("Style1"), L("Style2")};
constexpr std::array kBoxStyle{L("WireFrameNoDim"), L("WireFrameDim"), L("SolidNoDim"), L("SolidDim")};

struct TKindChoices {
    TKZListProp Kind;
    std::span<const TChoice> Choices;
};

constexpr std::array kKindChoices{
    TKindChoices{TKZListProp::lpFrame, kFrame},       TKindChoices{TKZListProp::lpLine, kLine},
    TKindChoices{TKZListProp::lpBarcode, kBarcode},   TKindChoices{TKZListProp::lpTerm, kTerm},
    TKindChoices{TKZListProp::lpRank, kRank},         TKindChoices{TKZListProp::lpRankPos, kRankPos},
    TKindChoices{TKZListProp::lpAngle, kAngle},       TKindChoices{TKZListProp::lpFilterImg, kFilterImg},
    TKindChoices{TKZListProp::lpGridType, kGridType}, TKindChoices{TKZListProp::lpPolyText, kPolyText},
    TKindChoices{TKZListProp::lpLevel, kLevel},       TKindChoices{TKZListProp::lpTextPos, kTextPos},
    TKindChoices{TKZListProp::lpNutriVal, kNutriVal}, TKindChoices{TKZListProp::lpNutriType, kNutriType},
    TKindChoices{TKZListProp::lpBoxStyle, kBoxStyle},
};

QString Text(const TChoice& choice) {
    const QString text = QString::fromUtf8(choice.Text.data(), static_cast<qsizetype>(choice.Text.size()));
    switch (choice.Source) {
        case TSource::List: return TKZVMsg::GetListValue(text);
        case TSource::Prop: return TKZVMsg::GetPropValue(text);
        case TSource::Fixed: break;
    }
    return text;
}

}  // namespace

void KZVFillPropList(TKZListProp kind, QStringList& list) {
    list.clear();
    for (const TKindChoices& k : kKindChoices) {
        if (k.Kind != kind) continue;
        for (const TChoice& choice : k.Choices) list.append(Text(choice));
    }
}
