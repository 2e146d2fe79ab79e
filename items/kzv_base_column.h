#pragma once

#include "core/kzv_records.h"
#include "items/kzv_base_table_cell.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TKZVBaseTable;

enum class TKZVRowType : uint8_t { rwHead, rwRow, rwFoot };

// One line of a column: line 1 the design caption of the rows, line 2 the
// footer text, lines 3 on the data rows of the current print run.
struct TKZVRowCol {
    int32_t aHeight = 0;
    TxtLines aLines;
    QString aTxt;
    bool aPrint = false;
    TKZVRowType aType = TKZVRowType::rwRow;

    void Assign(const TKZVRowCol& aValue) { *this = aValue; }
};

// A column of a data table: bound to one field of the table's detail, as
// wide as its percent of the table, with its header, row and footer cells,
// the texts of its lines and the font metrics the renderer measured.
class TKZVColumn {
    struct TFontMetrics {
        int32_t Asc = 0;
        int32_t Des = 0;
        int32_t Und = 0;
        double Rat = 1.0;
    };
    // The metrics of a kind; zeros and 1.0 for another kind.
    TFontMetrics Metrics(int16_t aType) const;

public:
    // Lifecycle: the table adopts the column once it is complete
    explicit TKZVColumn(TKZVBaseTable& aOwner);
    TKZVColumn(const TKZVColumn&) = delete;
    TKZVColumn& operator=(const TKZVColumn&) = delete;
    TKZVBaseTable& Owner() const { return fOwner; }

    // Properties
    float Percent() const { return fPercent; }
    // Takes the width from the free columns, or gives it to them; kept within
    // 0 to 100, as the binary reader keeps it.
    void SetPercent(float aValue);
    // Stores without redistributing (the table's own width sharing).
    void SetBasePercent(float aValue) { fPercent = aValue; }
    bool FixedWidth() const { return fFixedWidth; }
    void SetFixedWidth(bool aValue) { fFixedWidth = aValue; }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }
    const QString& Field() const { return fField; }
    void SetField(const QString& aValue) { fField = aValue; }
    TKZVColumnHeader& ColumnHead() const { return *fColumnHead; }
    TKZVColumnRow& ColumnRow() const { return *fColumnRow; }
    TKZVColumnFooter& ColumnFoot() const { return *fColumnFoot; }
    // 1-based position in the table, -1 when not in it.
    int32_t ColumnIndex() const;

    // Measured fonts of the kinds 1 header, 2 row, 3 footer; other kinds are ignored
    void FontSettings(int16_t aType, int32_t aAsc, int32_t aDesc, int32_t aPosU, double aRat);
    int32_t AscFont(int16_t aType) const { return Metrics(aType).Asc; }
    int32_t DescFont(int16_t aType) const { return Metrics(aType).Des; }
    int32_t UndFont(int16_t aType) const { return Metrics(aType).Und; }
    double RatFont(int16_t aType) const { return Metrics(aType).Rat; }
    // Height of a kind's cell; with aCheckFont at least its font height.
    int32_t BaseHeight(int16_t aType, bool aCheckFont) const;

    // Lines (indices from 0; outside the lines a read gives an empty line and a write does nothing)
    int32_t LineCount() const { return static_cast<int32_t>(fLines.size()); }
    TKZVRowCol GetLineTxt(int32_t Index) const;
    void SetLineTxt(const QString& aText, int32_t Index);
    void SetData(int32_t aIndex, const TKZVRowCol& aData);
    // Room for aCount lines (12 at least); clears the printed flag of the data rows.
    void PrepareLines(int32_t aCount);
    void ResetPrint();

    // Records
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVBaseTable& fOwner;
    float fPercent = 0;
    bool fFixedWidth = false;
    std::unique_ptr<TKZVColumnHeader> fColumnHead;
    std::unique_ptr<TKZVColumnRow> fColumnRow;
    std::unique_ptr<TKZVColumnFooter> fColumnFoot;
    QString fField;
    QString fFormat;
    std::vector<TKZVRowCol> fLines;
    TFontMetrics fHead;
    TFontMetrics fRow;
    TFontMetrics fFoot;

public:
    // Working state of the renderer
    QString fText;
    int32_t fPoX = 0;
    int32_t fPoY = 0;
};
