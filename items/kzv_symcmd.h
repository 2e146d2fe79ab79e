#pragma once

#include "core/kzv_base_sym.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TBinaryReader;

// The drawing commands of a library symbol. A command is built free-standing
// for its symbol, read, and then appended by the symbol, which owns it.
// Style commands change the drawing state of the commands after them; shapes
// hold micrometres and give them through the point accessors (the symbol's
// unit) and the transforms (pixels and millimetres of a drawing context).
class TKZVSymCmd : public TKZVBaseSym {
public:
    // The "Type" text of a code and the message of a wrong definition.
    static QString TypeName(TKZVSymEle aType);
    static QString WrongDefined(TKZVSymEle aType);
    // A new command of a code with its defaults.
    static std::unique_ptr<TKZVSymCmd> Make(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType);

    // Records: Int32 code, then the fields; the JSON keys after "Type"
    void WriteData(TBinaryWriter& bW) const final;
    virtual void ReadData(TBinaryReader& bR) = 0;
    // False, reading nothing, when a key it needs is missing.
    virtual bool ReadJson(const TJson& jo) = 0;

    // Bounds candidates in micrometres; none for style commands.
    virtual void Extent(std::vector<int64_t>& aXs, std::vector<int64_t>& aYs) const;

protected:
    using TKZVBaseSym::TKZVBaseSym;
    virtual void WriteFields(TBinaryWriter& bW) const = 0;
    // Lengths in the owner's unit: stored micrometres and what JSON holds.
    float ToUnit(int64_t aBase) const;
    int64_t FromUnit(float aValue) const;
    double JsonLength(int64_t aBase) const;
};

// Style commands of one Boolean: fill, round cap, scale pen, bold, italic,
// underline and the path command (open or close).
class TKZVSymFlag : public TKZVSymCmd {
public:
    TKZVSymFlag(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType);
    bool Value() const { return fValue; }
    void SetValue(bool aValue) { fValue = aValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    bool fValue;
};

// Stroke, fill and font colours.
class TKZVSymColor : public TKZVSymCmd {
public:
    TKZVSymColor(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType);
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue) { fColor = aValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    TAlphaColor fColor;
};

// Pen width and font height: micrometres, shown in millimetres.
class TKZVSymSize : public TKZVSymCmd {
public:
    TKZVSymSize(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType);
    float Value() const { return static_cast<float>(fValue) / 1000.0f; }  // millimetres
    void SetValue(float aValue);
    int32_t BaseValue() const { return fValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    int32_t fValue;
};

class TKZVSymLineType : public TKZVSymCmd {
public:
    explicit TKZVSymLineType(TKZVBaseLibSymbol& aOwner) : TKZVSymCmd(aOwner, TKZVSymEle::syLineType) {}
    TKZLineType LineType() const { return fLineType; }
    void SetLineType(TKZLineType aValue) { fLineType = aValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    TKZLineType fLineType = TKZLineType::iiSolid;
};

class TKZVSymFontName : public TKZVSymCmd {
public:
    explicit TKZVSymFontName(TKZVBaseLibSymbol& aOwner) : TKZVSymCmd(aOwner, TKZVSymEle::syFontName) {}
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue) { fName = aValue; }
    void WriteJson(TJson& jo) const override;
    void ReadData(TBinaryReader& bR) override;
    bool ReadJson(const TJson& jo) override;

protected:
    void WriteFields(TBinaryWriter& bW) const override;

private:
    QString fName = QStringLiteral("Arial");
};

using TKZVSymPenWidth = TKZVSymSize;
using TKZVSymFontHeight = TKZVSymSize;
using TKZVSymPath = TKZVSymFlag;

struct TKZVDrawConf;
class TKZVLayer;

// The drawing state a symbol starts from: the layer's style.
void KZVSymStartConf(TKZVDrawConf& aConf, const TKZVLayer& aLayer);
// Stores a style command's value in the state; false for any other command.
bool KZVSymApplyStyle(TKZVDrawConf& aConf, const TKZVSymCmd& c);
