#include "legacy/zvelement_registry.h"

#include "legacy/zvelement_rows.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"

#include <algorithm>

namespace {

using namespace ZVRows;
using enum TZVPropKind;

TZVElementClass LineClass() {
    return {TZVEle::deLine, QStringLiteral("TZVLine"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVLine>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), PenWidthRow()} + PointTwoRows() + Base1DRows()};
}

TZVElementClass RectClass() {
    return {TZVEle::deRect, QStringLiteral("TZVRect"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVRect>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), FloatRow("Radio", &TZVRect::Radio, &TZVRect::SetRadio),
                 BoolRow("Ellipse", &TZVRect::Ellipse, &TZVRect::SetEllipse), LockedRow(), PenWidthRow()} +
                PointTwoRows() + BaseEx1DRows()};
}

TZVElementClass RankClass() {
    return {TZVEle::deRank, QStringLiteral("TZVRank"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVRank>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(),
                 EnumRow("RankType", &TZVRank::RankType, &TZVRank::SetRankType, {"Estrella", "Circulo", "Cuadrado"}),
                 Row<TZVRank>(
                     "RValue", pkInteger, [](const TZVRank& e) { return e.RValue(); },
                     [](TZVRank& e, const QVariant& v) { e.SetRValue(v.toInt()); }),
                 AngleRow(), LockedRow(), PenWidthRow()} +
                PointTwoRows() + DataRows()};
}

TZVElementClass SymbolClass() {
    return {TZVEle::deSymbol, QStringLiteral("TZVSymbol"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVSymbol>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), FloatRow("FontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight),
                 Row<TZVData>(
                     "FontName", pkString, [](const TZVData& e) { return QString::fromLatin1(e.FontName()); },
                     [](TZVData& e, const QVariant& v) { e.SetFontName(v.toString().toLatin1()); }),
                 Row<TZVSymbol>(
                     "Character", pkChar, [](const TZVSymbol& e) { return QString(e.Character()); },
                     [](TZVSymbol& e, const QVariant& v) {
                         const QString text = v.toString();
                         if (!text.isEmpty()) e.SetCharacter(text.front());
                     }),
                 BoolRow("Bold", &TZVSymbol::Bold, &TZVSymbol::SetBold), AngleRow(),
                 BoolRow("ShowBorder", &TZVElement::ShowBorder, &TZVElement::SetShowBorder),
                 ColorRow("BorderColor", &TZVElement::BorderColor, &TZVElement::SetBorderColor),
                 FloatRow("BorderRadio", &TZVElement::BorderRadio, &TZVElement::SetBorderRadio), PenWidthRow(),
                 FloatRow("PaddingX", &TZVElement::PaddingX, &TZVElement::SetPaddingX),
                 FloatRow("PaddingY", &TZVElement::PaddingY, &TZVElement::SetPaddingY)} +
                DataRows()};
}

}  // namespace

const TZVElementClass* TZVElementClasses::Find(uint8_t aCode) const {
    const auto it = std::find_if(fRows.begin(), fRows.end(),
                                 [aCode](const TZVElementClass& c) { return uint8_t(c.Code) == aCode; });
    return it == fRows.end() ? nullptr : &*it;
}

const TZVElementClasses& ZVElementClasses() {
    static const TZVElementClasses classes([] {
        std::vector<TZVElementClass> rows{LineClass(), RectClass(), RankClass(), SymbolClass()};
        for (TZVElementClass& row : ZVCodeElementClasses()) rows.push_back(std::move(row));
        return rows;
    }());
    return classes;
}

const TZVPropInfo* ZVFindProperty(const TZVElementClass& aClass, const QString& aName) {
    const auto it = std::find_if(aClass.Properties.begin(), aClass.Properties.end(), [&aName](const TZVPropInfo& p) {
        return p.Name.compare(aName, Qt::CaseInsensitive) == 0;
    });
    return it == aClass.Properties.end() ? nullptr : &*it;
}
