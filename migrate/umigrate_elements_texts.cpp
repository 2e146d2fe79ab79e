/*
 * Converts the legacy elements that carry text: plain texts, paragraphs, questions, character
 * symbols and pictograms, and the poly items made of several parts. Simple texts become one item
 * whose abilities are reached by casting to interfaces such as IKZVFont or IKZVPadding. Poly items
 * get one part for each piece of content, and the item is linked to the label's main data only if
 * a part is bound to a field. The symbol converter returns a note when a pictogram cannot be
 * carried over; an empty string means success.
 */
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_colors.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_data_poly.h"
#include "legacy/zvlab.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate_elements.h"
#include "migrate/umigrate_pictograms.h"
#include "platform/codepage.h"

namespace {

// Pairs the two alignments a new item takes, which the legacy paragraph holds as one format value.
struct TParagraphAnchor {
    TKZVHorzAlign Horz;
    TKZVVertAlign Vert;
};

// By TZVTextFormat ordinal; the justified formats are centred.
constexpr TParagraphAnchor kParagraphAnchors[] = {
    {TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop},      {TKZVHorzAlign::haRight, TKZVVertAlign::vaTop},
    {TKZVHorzAlign::haCenter, TKZVVertAlign::vaTop},    {TKZVHorzAlign::haCenter, TKZVVertAlign::vaTop},
    {TKZVHorzAlign::haLeft, TKZVVertAlign::vaCenter},   {TKZVHorzAlign::haRight, TKZVVertAlign::vaCenter},
    {TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter}, {TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter},
    {TKZVHorzAlign::haLeft, TKZVVertAlign::vaBottom},   {TKZVHorzAlign::haRight, TKZVVertAlign::vaBottom},
    {TKZVHorzAlign::haCenter, TKZVVertAlign::vaBottom}, {TKZVHorzAlign::haCenter, TKZVVertAlign::vaBottom},
};

// A poly text's data source is the label's main data.
QString MainData(const TZVLab& aLegacy) { return QStringLiteral("\u00AC") + aLegacy.DatasetName; }

}  // namespace

void TElementConversion::Text(const TZVText& e) {
    TKZVBaseItem& item = *TKZVFactory::AddText(fLabel, e.X1(), e.Y1());
    Border(item, e);
    // The factory returns the base type, so each ability is reached by a cast to its interface; an
    // item without that interface makes the cast throw std::bad_cast.
    dynamic_cast<IKZVRadio&>(item).SetRadio(MM(e.BorderRadio()));
    Back(item, e.BackColor(), e.Transparent());
    Font(item, e);
    auto& padding = dynamic_cast<IKZVPadding&>(item);
    padding.SetPaddingX(MM(e.PaddingX()));
    padding.SetPaddingY(MM(e.PaddingY()));
    // A bound text takes its content from the field and needs the display format; the fixed text
    // is set only when there is no field.
    if (!FieldOf(e).isEmpty())
        Bind(item, e, AnsiToString(e.DisplayFormat()));
    else
        dynamic_cast<IKZVText&>(item).SetText(e.Text());
    Turn(item, e.Angle());
    Anchor(item, e.TextAlign());
}

QString TElementConversion::Symbol(const TZVSymbol& e) {
    // Number 0 means an ordinary character, which becomes a text item. Any other number is looked
    // up as a pictogram and becomes a library symbol.
    if (e.Number() == 0) {
        TKZVBaseItem& item = *TKZVFactory::AddText(fLabel, e.X1(), e.Y1());
        Border(item, e);
        dynamic_cast<IKZVRadio&>(item).SetRadio(MM(e.BorderRadio()));
        Back(item, e.BackColor(), e.Transparent());
        auto& font = dynamic_cast<IKZVFont&>(item);
        font.SetFontHeight(MM(e.FontHeight()));
        font.SetBold(e.Bold());
        font.SetFontName(AnsiToString(e.FontName()));
        font.SetFontColor(Alpha(e.Color()));
        auto& padding = dynamic_cast<IKZVPadding&>(item);
        padding.SetPaddingX(MM(e.PaddingX()));
        padding.SetPaddingY(MM(e.PaddingY()));
        // The text first: setting it drops a binding once the label's data is linked.
        dynamic_cast<IKZVText&>(item).SetText(QString(e.Character()));
        Bind(item, e, QString());
        Turn(item, e.Angle());
        auto& align = dynamic_cast<IKZVAlign&>(item);
        // The alignment is fixed to the top left for every character symbol instead of being read
        // from the element.
        align.SetHorzAlign(TKZVHorzAlign::haLeft);
        align.SetVertAlign(TKZVVertAlign::vaTop);
        return {};
    }
    // Numbers without a row in the table, such as 10 and 11, give no value, and the element is
    // reported instead of converted.
    const std::optional<TMigratePictogram> picto = MigratePictogram(e.Number());
    if (!picto) return QStringLiteral("pictogram %1 has no symbol").arg(e.Number());
    // The legacy position is the corner of a square whose side is the font height, while a symbol
    // is placed by its centre, so half the side is added to each coordinate. The sum stays in the
    // label's unit; only the scale below needs millimetres.
    const float size = e.FontHeight();
    TKZVBaseItem* item =
        TKZVFactory::AddSymbol(fLabel, e.X1() + size / 2, e.Y1() + size / 2,
                               fAppPath + QLatin1String(kMigrateSymbolsFile), QString::fromLatin1(picto->Name));
    // A null item means the symbol could not be added, so it must be tested before the scale is
    // set. The caller gets a note and no exception is thrown.
    if (!item) return QStringLiteral("pictogram %1: no symbol \"%2\"").arg(e.Number()).arg(picto->Name);
    // The library draws the symbol in a square of Divisor millimetres. For number 2, with divisor
    // 10, a font height of 20 mm gives scale 2, so the symbol fills the legacy square.
    dynamic_cast<TKZVBaseSymbol&>(*item).SetScale(MM(size) / float(picto->Divisor));
    return {};
}

void TElementConversion::AddText(const TZVAddText& e) {
    auto& item = dynamic_cast<TKZVBasePoly&>(*TKZVFactory::AddPolyText(fLabel, e.X1(), e.Y1()));
    item.SetColor(Alpha(e.Color()));
    Back(item, e.BackColor(), e.Transparent());
    item.SetPolyType(TKZVPolyType::poText);
    const QString field = e.StoredFieldName();
    // Formatting belongs to the parts, not to the item, so each run of this element receives the
    // same font, colour and style.
    auto run = [&](const QString& aText, const QString& aField) -> TKZVDataPoly& {
        TKZVDataPoly& part = item.AddElement(aText, aField);
        part.SetFontName(AnsiToString(e.FontName()));
        part.SetFontHeight(MM(e.FontHeight()));
        part.SetFontColor(Alpha(e.Color()));
        part.SetFillBackground(!e.Transparent());
        part.SetBold(e.Bold());
        part.SetItalic(e.Italic());
        part.SetUnderline(e.Underline());
        return part;
    };
    // Empty leading and trailing texts add no part. The middle part is added even when its text is
    // empty, because it carries the format and the field.
    if (!e.Before().isEmpty()) run(e.Before(), QString());
    TKZVDataPoly& main = run(e.Text(), field);
    main.SetFormat(AnsiToString(e.DisplayFormat()));
    // The field was first stored under its bare name; the bound form has a tilde in front, so
    // Price becomes ~Price. Work on the middle part ends before the trailing run is added, so its
    // reference is not used after the item grows again.
    if (!field.isEmpty()) main.SetField(u'~' + field);
    if (!e.After().isEmpty()) run(e.After(), QString());
    // Linking needs both halves: the marked field in the part and the data source on the item. A
    // dataset named Items gives the source ¬Items.
    if (!field.isEmpty()) item.SetData(MainData(fLegacy));
    Anchor(item, e.TextAlign());
    Turn(item, e.Angle());
}

void TElementConversion::Paragraph(const TZVParagraph& e) {
    TKZVBaseItem& item = *TKZVFactory::AddParagraph(fLabel, e.X1(), e.Y1(), e.X2() - e.X1(), e.Y2() - e.Y1());
    Border(item, e);
    Back(item, e.BackColor(), e.Transparent());
    Font(item, e);
    // The text goes in before the binding, as for a character symbol, since setting it afterwards
    // can drop the binding.
    dynamic_cast<IKZVText&>(item).SetText(e.Text());
    Bind(item, e, QString());
    Turn(item, e.Angle());
    // The format's ordinal picks the row: 5 gives right and centre, 8 gives left and bottom. An
    // ordinal of 12 or more, or a negative one made huge by the unsigned cast, sets nothing and
    // leaves the item's own alignment. A new legacy format needs its row in the same position.
    const size_t index = static_cast<size_t>(e.Alignment());
    if (index < std::size(kParagraphAnchors)) {
        auto& align = dynamic_cast<IKZVAlign&>(item);
        align.SetHorzAlign(kParagraphAnchors[index].Horz);
        align.SetVertAlign(kParagraphAnchors[index].Vert);
    }
}

// The question is named by the element's place in the legacy list.
void TElementConversion::AskText(int32_t n, const TZVAskText& e) {
    TKZVData& data = *fLabel.Data();
    data.SetLinkData(true);
    // The same name ties the question to the item: for n = 3 the question is stored as ask3 and
    // the text is bound to ?ask3. Two questions therefore need different n.
    const QString name = QStringLiteral("ask%1").arg(n);
    data.AddAskVal(name);
    // AddAskVal has to come first, because this lookup finds the entry by the name just added.
    TKZAskField& ask = *data.FindAskField(name);
    ask.AskType = TKZVAskType::atText;
    ask.Question = e.Question();
    ask.AnsText = e.Answer();
    TKZVBaseItem& item = *TKZVFactory::AddText(fLabel, e.X1(), e.Y1());
    Border(item, e);
    dynamic_cast<IKZVRadio&>(item).SetRadio(MM(e.BorderRadio()));
    Font(item, e);
    dynamic_cast<IKZVData&>(item).SetData(TKZVFillType::ftAsk, u'?' + name, AnsiToString(e.DisplayFormat()));
    Turn(item, e.Angle());
    Anchor(item, e.TextAlign());
}

void TElementConversion::PolyText(const TZVPolyText& e) {
    auto& item = dynamic_cast<TKZVBasePoly&>(*TKZVFactory::AddPolyText(fLabel, e.X1(), e.Y1()));
    item.SetColor(Alpha(e.Color()));
    Back(item, e.BackColor(), e.Transparent());
    item.SetPolyType(e.IsBarcode() ? TKZVPolyType::poBarcode : TKZVPolyType::poText);
    item.SetCodeType(ZVBarToKZVCodeType(e.CodeType()));
    Bars(item, e);
    bool bound = false;
    // Legacy elements count from 1, so the loop includes ElementCount itself.
    for (int32_t i = 1; i <= e.ElementCount(); ++i) {
        const TZVDataPoly& legacy = *e.GetElement(i);
        TKZVDataPoly& part = item.AddElement(legacy.Text(), legacy.StoredFieldName());
        part.SetIA(AnsiToString(legacy.IA()));
        part.SetFormat(legacy.Format());
        part.SetFontName(AnsiToString(legacy.FontName()));
        part.SetFontHeight(MM(legacy.FontHeight()));
        part.SetFontColor(Alpha(legacy.FontColor()));
        part.SetFillBackground(!legacy.Transparent());
        part.SetBold(legacy.Bold());
        part.SetItalic(legacy.Italic());
        part.SetUnderline(legacy.Underline());
        // A part is bound only if it is marked as coming from the database and also has a field
        // name. A stored name alone still reaches AddElement, but without the tilde.
        if (legacy.Database() && !legacy.StoredFieldName().isEmpty()) {
            part.SetField(u'~' + legacy.StoredFieldName());
            bound = true;
        }
    }
    // One bound part is enough to give the item its data source; with none, the item is not
    // linked.
    if (bound) item.SetData(MainData(fLegacy));
    Anchor(item, e.TextAlign());
    Turn(item, e.Angle());
}

// The legacy element has no bar height of its own: the bar width serves.
void TElementConversion::QRCodePoly(const TZVQRCodePoly& e) {
    auto& item = dynamic_cast<TKZVBasePoly&>(*TKZVFactory::AddPolyText(fLabel, e.X1(), e.Y1()));
    item.SetColor(Alpha(e.Color()));
    Back(item, e.BackColor(), e.Transparent());
    item.SetPolyType(TKZVPolyType::poQR);
    // Bar width is passed on unconverted for both directions, which makes the modules square,
    // while the margins go through MM.
    item.SetBarWidth(e.BarWidth());
    item.SetBarHeight(e.BarWidth());
    item.SetBarWidthFactor(e.Ratio());
    item.SetPaddingX(MM(e.LeftMargin()));
    item.SetPaddingY(MM(e.TopMargin()));
    bool bound = false;
    for (int32_t i = 1; i <= e.ElementCount(); ++i) {
        const TZVQrPoly& legacy = *e.GetElement(i);
        // Parts get only their content settings here; the font settings that poly texts copy are
        // not set.
        TKZVDataPoly& part = item.AddElement(legacy.Text(), legacy.StoredFieldName());
        part.SetIA(AnsiToString(legacy.IA()));
        part.SetFormat(legacy.Format());
        if (legacy.Database() && !legacy.StoredFieldName().isEmpty()) {
            part.SetField(u'~' + legacy.StoredFieldName());
            bound = true;
        }
    }
    if (bound) item.SetData(MainData(fLegacy));
    Turn(item, e.Angle());
}
