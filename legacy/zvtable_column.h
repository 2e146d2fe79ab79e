#pragma once

#include "legacy/zvtypes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;
class TZVTable;
class TZVHostCallsWait;

// The narrowest column, in percent of its table's width.
inline constexpr int32_t ZVMinColumnWidth = 5;

// The font, colour and alignment of one kind of cell text.
struct TZVCellStyle {
    QByteArray FontName = "Arial";
    int32_t FontHeight = 400;  // hundredths
    TColor FontColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TAlignment Align = TAlignment::taLeftJustify;
};

// One column of a table: the detail field it shows, its share of the table's
// width in percent, and the look of its body, title and footer cells. Owned by
// its table; every change is recorded and repainted as a change of the table.
class TZVColumn {
public:
    // Lifecycle: the defaults, the title shown.
    explicit TZVColumn(TZVTable& aOwner);
    TZVColumn(const TZVColumn&) = delete;
    TZVColumn& operator=(const TZVColumn&) = delete;
    TZVTable& Owner() const { return fOwner; }

    // Field and format
    // The stored name as its caption; "-" without a bound detail dataset.
    QString FieldName() const;
    // Stores the name form and takes FieldKind from the detail field's type.
    void SetFieldName(const QString& aValue);
    const QString& MigrateFieldName() const { return fFieldName; }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { Store(fFormat, aValue); }
    TZVFieldKind FieldKind = TZVFieldKind::fkFloat;
    TZVDrawTable DrawTable() const { return fDrawTable; }
    void SetDrawTable(TZVDrawTable aValue) { Store(fDrawTable, aValue); }

    // Width in percent of the table's width
    int32_t Width() const { return fWidth; }
    void SetWidth(int32_t aValue);
    void SetWidthStored(int32_t aValue) { fWidth = aValue; }

    // Body cells
    const TZVCellStyle& BodyStyle() const { return fBody; }
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    void SetColorStored(TColor aValue) { fColor = aValue; }
    TAlignment Align() const { return fBody.Align; }
    void SetAlign(TAlignment aValue);
    TColor FontColor() const { return fBody.FontColor; }
    void SetFontColor(TColor aValue);
    const QByteArray& FontName() const { return fBody.FontName; }
    void SetFontName(const QByteArray& aValue);
    float FontHeight() const;
    void SetFontHeight(float aValue);
    bool Bold() const { return fBody.Bold; }
    void SetBold(bool aValue);
    bool Italic() const { return fBody.Italic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fBody.Underline; }
    void SetUnderline(bool aValue);

    // Title cell in the header band
    const TZVCellStyle& TitleStyle() const { return fTitleStyle; }
    bool ShowTitle() const { return fShowTitle; }
    void SetShowTitle(bool aValue);
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& aValue);
    TColor TitleColor() const { return fTitleColor; }
    void SetTitleColor(TColor aValue);
    float TitleHeight() const;
    void SetTitleHeight(float aValue);
    int32_t TitleHeightHundredths() const { return fTitleHeight; }
    TAlignment TitleAlign() const { return fTitleStyle.Align; }
    void SetTitleAlign(TAlignment aValue);
    const QByteArray& TitleFontName() const { return fTitleStyle.FontName; }
    void SetTitleFontName(const QByteArray& aValue) { Store(fTitleStyle.FontName, aValue); }
    TColor TitleFontColor() const { return fTitleStyle.FontColor; }
    void SetTitleFontColor(TColor aValue);
    float TitleFontHeight() const;
    void SetTitleFontHeight(float aValue);
    bool TitleBold() const { return fTitleStyle.Bold; }
    void SetTitleBold(bool aValue);
    bool TitleItalic() const { return fTitleStyle.Italic; }
    void SetTitleItalic(bool aValue);
    bool TitleUnderline() const { return fTitleStyle.Underline; }
    void SetTitleUnderline(bool aValue);

    // Footer cell
    const TZVCellStyle& FooterStyle() const { return fFooterStyle; }
    bool ShowFooter() const { return fShowFooter; }
    void SetShowFooter(bool aValue);
    float FooterHeight() const;
    void SetFooterHeight(float aValue);
    int32_t FooterHeightHundredths() const { return fFooterHeight; }
    TAlignment FooterAlign() const { return fFooterStyle.Align; }
    void SetFooterAlign(TAlignment aValue);
    float FooterFontHeight() const;
    void SetFooterFontHeight(float aValue);
    TColor FooterColor() const { return fFooterColor; }
    void SetFooterColor(TColor aValue) { Store(fFooterColor, aValue); }
    const QByteArray& FooterFontName() const { return fFooterStyle.FontName; }
    void SetFooterFontName(const QByteArray& aValue) { Store(fFooterStyle.FontName, aValue); }
    TColor FooterFontColor() const { return fFooterStyle.FontColor; }
    void SetFooterFontColor(TColor aValue) { Store(fFooterStyle.FontColor, aValue); }
    bool FooterBold() const { return fFooterStyle.Bold; }
    void SetFooterBold(bool aValue) { Store(fFooterStyle.Bold, aValue); }
    bool FooterItalic() const { return fFooterStyle.Italic; }
    void SetFooterItalic(bool aValue) { Store(fFooterStyle.Italic, aValue); }
    bool FooterUnderline() const { return fFooterStyle.Underline; }
    void SetFooterUnderline(bool aValue) { Store(fFooterStyle.Underline, aValue); }
    TZVFooterType FooterType() const { return fFooterType; }
    void SetFooterType(TZVFooterType aValue) { Store(fFooterType, aValue); }

    // Derived: start and width along the table's width, hundredths.
    int32_t PosT = 0;
    int32_t ColWidth = 0;
    // The aggregate of the last drawing that read records.
    double FooterFloat = 0;
    int32_t FooterInt = 0;
    int32_t FooterCount = 0;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const;
    void LoadFromStream(TBinaryReader& aReader);

private:
    // Recomputations of the table a setter runs.
    enum TRecalc : uint8_t { rcNone = 0, rcPositions = 1, rcHeader = 2, rcFooter = 4, rcRows = 8 };
    // When a setter repaints.
    enum class TShown : uint8_t { Always, WithTitle, WithFooter };
    // Compares, records undo of the table, stores, recomputes and repaints.
    template <typename T>
    void Set(T& aField, const T& aValue, uint8_t aRecalc, TShown aShown);
    void SetLength(int32_t& aField, float aValue, uint8_t aRecalc, TShown aShown);
    // Stores with no undo record: a change is one of the table's.
    template <typename T>
    void Store(T& aField, const T& aValue) {
        if (aValue == aField) return;
        aField = aValue;
        OwnerChanged();
    }
    void OwnerChanged();
    float Units(int32_t aValue) const;
    [[nodiscard]] TZVHostCallsWait RecordUndo();
    void Recalc(uint8_t aRecalc);

    TZVTable& fOwner;
    QString fFieldName;
    QString fFormat;
    TColor fColor = 0xFFFFFF;
    int32_t fWidth = 0;
    TZVCellStyle fBody;
    bool fShowTitle = true;
    TColor fTitleColor = 0xFFFFFF;
    TZVCellStyle fTitleStyle;
    QString fTitle;
    int32_t fTitleHeight = 800;
    bool fShowFooter = false;
    int32_t fFooterHeight = 800;
    TColor fFooterColor = 0xFFFFFF;
    TZVCellStyle fFooterStyle;
    TZVFooterType fFooterType = TZVFooterType::ftCount;
    TZVDrawTable fDrawTable = TZVDrawTable::dtColumns;
};
