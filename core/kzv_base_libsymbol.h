#pragma once

#include "core/kzv_base_sym.h"
#include "core/kzv_records.h"
#include "core/kzv_rect.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TKZVBaseDraw;
class TBinaryReader;
class TBinaryWriter;

// A library symbol: identity, unit, insert point, link points, bounds and the
// drawing elements, which it owns. The concrete symbol adds the elements'
// records, the JSON form and the bounds.
class TKZVBaseLibSymbol {
public:
    // Lifecycle
    TKZVBaseLibSymbol() = default;
    virtual ~TKZVBaseLibSymbol() = default;
    TKZVBaseLibSymbol(const TKZVBaseLibSymbol&) = delete;
    TKZVBaseLibSymbol& operator=(const TKZVBaseLibSymbol&) = delete;
    void Clear();  // frees the elements and removes the links

    // Identity
    const QString& Guid() const { return fGuid; }
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);  // stored trimmed
    const QString& Category() const { return fCategory; }
    void SetCategory(const QString& aValue) { fCategory = aValue; }
    const QString& Note() const { return fNote; }
    void SetNote(const QString& aValue) { fNote = aValue; }
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }
    bool Used() const { return fUsed; }
    void SetUsed(bool aValue) { fUsed = aValue; }
    int16_t Version() const { return fVersion; }

    // Unit and insert point
    TKZVUnits Units() const { return fUnits; }
    void SetUnits(TKZVUnits aValue) { fUnits = aValue; }
    bool NotDrawScale() const { return fNotDrawScale; }
    void SetNotDrawScale(bool aValue) { fNotDrawScale = aValue; }
    float InsertX() const;  // symbol's unit
    void SetInsertX(float aValue);
    float InsertY() const;
    void SetInsertY(float aValue);
    int32_t BInsertX() const { return fInsertX; }
    int32_t BInsertY() const { return fInsertY; }

    // Bounds and origin (micrometres unless named otherwise); without a shape
    // the bounds are unset and read -1
    bool HasBounds() const { return fHasBounds; }
    int64_t BLeft() const { return fBounds.Left; }
    int64_t BTop() const { return fBounds.Top; }
    int64_t BRight() const { return fBounds.Right; }
    int64_t BBottom() const { return fBounds.Bottom; }
    int32_t BTX() const { return fTx; }
    int32_t BTY() const { return fTy; }
    float TX() const;  // symbol's unit
    float TY() const;

    // Elements, 1-based; null for 0 or above the count
    int32_t ItemsCount() const { return static_cast<int32_t>(fItems.size()); }
    TKZVBaseSym* GetItem(int32_t Index) const;
    template <typename T, typename... Args>
    T& NewItem(Args&&... args) {
        auto item = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *item;
        fItems.push_back(std::move(item));
        return result;
    }

    // Link points, 1-based
    int16_t NumLinks() const { return static_cast<int16_t>(fLinks.size()); }
    void SetNumLinks(int16_t aValue);
    TKZVk GetLink(int32_t Index) const;  // (0, 0) outside 1..NumLinks
    void SetLink(int32_t Index, const TKZVk& Value);
    void AddLink(int32_t bX, int32_t bY);
    void AddLink(float aX, float aY);  // symbol's unit

    // Drawing: the insert point at a resolution, and micrometres for a context
    float Draw(int16_t aPos, int32_t dpi) const;
    int32_t Print(int16_t aPos, int32_t dpi) const;
    float DrawX(int64_t aValue, const TKZVBaseDraw& dw) const;
    float DrawY(int64_t aValue, const TKZVBaseDraw& dw) const;
    int32_t PrintX(int64_t aValue, const TKZVBaseDraw& dw) const;
    int32_t PrintY(int64_t aValue, const TKZVBaseDraw& dw) const;
    float DrawMM(int64_t aValue, const TKZVBaseDraw& dw) const;

    // Concrete symbol
    virtual void CalcBounds() = 0;
    virtual void CalcOrigin() = 0;
    virtual QString JsonDef() const = 0;
    virtual std::unique_ptr<TKZVBaseLibSymbol> Clone() const = 0;
    virtual TJson WriteJson() const = 0;
    virtual bool ParseJson(const TJson& aJson, QString& aMsg) = 0;

    // Records: the base record; the concrete symbol follows it with its elements
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(TBinaryReader& bR);

protected:
    bool TrueSize() const;                            // drawn at true size, ignoring the drawing scale
    int32_t DrawScale(const TKZVBaseDraw& dw) const;  // 1 at true size

    QString fName;
    QString fCategory;
    QString fNote;
    TKZVUnits fUnits = TKZVUnits::unMM;
    bool fNotDrawScale = false;
    int32_t fInsertX = 0;
    int32_t fInsertY = 0;
    bool fActive = false;
    bool fUsed = false;
    bool fOpenPath = false;
    QString fGuid;
    std::vector<std::unique_ptr<TKZVBaseSym>> fItems;
    TKZVRect fBounds{-1, -1, -1, -1};
    bool fHasBounds = false;
    int16_t fVersion = 0;
    int32_t fTx = 0;
    int32_t fTy = 0;
    std::vector<TKZVk> fLinks;
};
