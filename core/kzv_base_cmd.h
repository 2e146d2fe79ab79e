#pragma once

#include "core/kzv_pto.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class TKZVBaseItem;
class TKZVBaseLabel;

// An undo or redo command: the value of one property of one item, captured
// before a setter replaces it. Commands live on the label's two stacks, which
// own them. A command whose receiver was freed without a snapshot has no
// receiver any more and does nothing.
class TKZVCmd {
public:
    // Lifecycle
    TKZVCmd(int32_t aKind, TKZVBaseItem& aReceiver, uint16_t aIndex);
    virtual ~TKZVCmd() = default;
    TKZVCmd(const TKZVCmd&) = delete;
    TKZVCmd& operator=(const TKZVCmd&) = delete;

    // Properties
    int32_t Kind() const { return fKind; }
    uint16_t Idx() const { return fIndex; }
    int32_t UndRedID() const { return fUndRedID; }
    void SetUndRedID(int32_t aValue) { fUndRedID = aValue; }
    int32_t ID() const { return fID; }
    TKZVBaseItem* Receiver() const { return fReceiver; }
    void SetReceiver(TKZVBaseItem* aValue) { fReceiver = aValue; }

    // Replay
    virtual void Execute() = 0;
    virtual void Undo();
    virtual void Redo();

protected:
    // The receiver's label when it records commands (option loUndoRedo); null otherwise.
    static TKZVBaseLabel* Recorder(const TKZVBaseItem& aReceiver);
    // The top of the stack a new command goes to holds one for the same receiver, kind and index.
    static bool OnTop(TKZVBaseLabel& aLabel, const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex);
    static void Push(TKZVBaseLabel& aLabel, std::unique_ptr<TKZVCmd> aCmd);
    // Records a Cmd of (aReceiver, aIndex) unless recording is off or, with
    // aCoalesce, the top of the target stack already holds one like it.
    template <typename Cmd>
    static void Record(TKZVBaseItem& aReceiver, uint16_t aIndex, bool aCoalesce) {
        TKZVBaseLabel* label = Recorder(aReceiver);
        if (!label || (aCoalesce && OnTop(*label, aReceiver, Cmd::kKind, aIndex))) return;
        Push(*label, std::make_unique<Cmd>(aReceiver, aIndex));
    }

private:
    void Replay(bool aUndo);

    int32_t fKind;
    uint16_t fIndex;
    int32_t fUndRedID = 0;
    int32_t fID;
    TKZVBaseItem* fReceiver;
};

// Colours: 0 the item's colour, 1 and 2 the back colour, 3 the font colour.
class TKZVColorCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 1;
    TKZVColorCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    TAlphaColor Color() const { return fColor; }
    void Execute() override;

private:
    TAlphaColor fColor = 0;
};

// The creation of an item, so that undo removes it again.
class TKZVCreateCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 2;
    explicit TKZVCreateCmd(TKZVBaseItem& aReceiver) : TKZVCmd(kKind, aReceiver, 0) {}
    static void AddCommand(TKZVBaseItem& aReceiver);
    void Execute() override {}
    // Both delete the item again; the deletion records its snapshot on the opposite stack.
    void Undo() override;
    void Redo() override;

private:
    void Delete(bool aUndo);
};

// The deletion of an item: its record (Int32 3000, then the item's record),
// from which undo re-creates it. The commands of the item on the stack it
// returns to are pointed at the new object again by internal ID.
class TKZVDeleteCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 3;
    explicit TKZVDeleteCmd(TKZVBaseItem& aReceiver);
    static void AddCommand(TKZVBaseItem& aReceiver);
    const QByteArray& Stream() const { return fStream; }
    void Execute() override {}
    void Undo() override;
    void Redo() override;

private:
    void Restore(bool aUndo);

    TKZVBaseLabel& fOwner;
    QByteArray fStream;
};

// Integer values: 0 the pen width (micrometres), 2 the radius.
class TKZVBaseValueCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 4;
    TKZVBaseValueCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    int32_t BaseValue() const { return fBaseValue; }
    void Execute() override;

private:
    int32_t fBaseValue = 0;
};

// Flags: 1 fill, 2 bold, 3 italic, 4 underline. Never coalesced.
class TKZVBoolCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 5;
    TKZVBoolCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    bool Value() const { return fValue; }
    void Execute() override;

private:
    bool fValue = false;
};

// Ordinals: 0..3 the line type, 20 the item's angle; item types add theirs.
class TKZVEnumValueCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 6;
    TKZVEnumValueCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    int32_t EnumValue() const { return fEnumValue; }
    void Execute() override;

private:
    int32_t fEnumValue = 0;
};

// One coordinate of point aIndex in the display unit.
class TKZVPosCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 7;
    TKZVPosCmd(int32_t aKind, TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType);
    float Value1() const { return fValue1; }
    float Value2() const { return fValue2; }
    TKZVPosType PosType() const { return fPosType; }
    void Execute() override;

private:
    float fValue1 = 0;
    float fValue2 = 0;
    TKZVPosType fPosType;
};

// One base point of an item (kind 8) or one route point of a link (kind 9), in micrometres.
class TKZVBasePosCmd : public TKZVCmd {
public:
    static constexpr int32_t kPointKind = 8;
    static constexpr int32_t kRouteKind = 9;
    TKZVBasePosCmd(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex);
    int64_t BX() const { return fBX; }
    int64_t BY() const { return fBY; }
    void Execute() override;

private:
    int64_t fBX = 0;
    int64_t fBY = 0;
};

// Texts: 1 the font name, 2 the text of a text item, 3 the caption of a level item.
class TKZVTxtCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 10;
    TKZVTxtCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    const QString& Value() const { return fValue; }
    void Execute() override;

private:
    QString fValue;
};

// All points of a moved item.
class TKZVElePosCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 9;
    TKZVElePosCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    const TKZVPtoA& Points() const { return fPoints; }
    void Execute() override;

private:
    TKZVPtoA fPoints;
};
