#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

class TKZVLabelOwner;
class TBinaryReader;
class TBinaryWriter;

enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };

// Print settings of a label and the state of a print run.
class TKZVBasePrintInfo {
public:
    // Lifecycle
    explicit TKZVBasePrintInfo(TKZVLabelOwner& aOwner) : fOwner(aOwner) {}
    void Assign(const TKZVBasePrintInfo& aSource);

    // Settings
    TAlphaColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(TAlphaColor aValue) { fMarginColor = aValue; }
    int32_t NumLabs() const { return fNumLabs; }
    void SetNumLabs(int32_t aValue);
    int32_t Repetition() const { return fRepetition; }
    void SetRepetition(int32_t aValue);
    int32_t FirstRow() const { return fFirstRow; }
    void SetFirstRow(int32_t aValue);
    int32_t FirstCol() const { return fFirstCol; }
    void SetFirstCol(int32_t aValue);
    int32_t FirstLab() const { return fFirstLab; }
    void SetFirstLab(int32_t aValue);
    int32_t LastLab() const { return fLastLab; }
    void SetLastLab(int32_t aValue);
    bool ContinousPaper() const { return fContinousPaper; }
    void SetContinousPaper(bool aValue) { fContinousPaper = aValue; }

    // Plain fields
    int32_t Copies = 1;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    QString PrinterName;
    int32_t PrinterIndex = -99;  // negative: the print thread does nothing

    // Run state, kept by the print iteration
    int32_t PagesToPrint = 0;
    int32_t LabelsToPrint = 0;
    int32_t LastPageFill = 0;
    bool FindDetail = false;
    int32_t CurrentPage = 0;
    int32_t CurrentLabel = 0;
    TKZVFillType FillType = TKZVFillType::ftNone;

    // Sheet
    int32_t LabelsPerPage() const;
    int32_t FirstPageLabels() const;
    int32_t GetPage() const;

    // Records. The binary form holds the repetition, the orientation and the
    // copies, not the number of labels; the JSON form the number of labels,
    // the repetition and the orientation, not the copies. A read leaves what
    // its form lacks as it was.
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVLabelOwner& fOwner;
    TAlphaColor fMarginColor = 0xFFFF0000;
    int32_t fNumLabs = 1;
    int32_t fRepetition = 1;
    int32_t fFirstRow = 1;
    int32_t fFirstCol = 1;
    int32_t fFirstLab = 1;
    int32_t fLastLab = 0;
    bool fContinousPaper = false;
};
