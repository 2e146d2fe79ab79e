#pragma once

#include "core/kzv_pto.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

class TKZVBaseItem;
class TKZVBaseLabel;

// The value of one recorded property of an item, as the item answers it to
// its undo commands (TKZVBaseItem::CaptureUndo) and takes it back
// (ApplyUndo): a colour, an integer (lengths in micrometres, ordinals), a
// flag, a text, a point or the bytes of a part of its record (a link's
// route). monostate: the item has no such property.
using TKZVUndoValue = std::variant<std::monostate, TAlphaColor, int32_t, bool, QString, TKZVPto, QByteArray>;

// A field as an undo value; enumerations by their ordinal.
template <typename T>
TKZVUndoValue KZVUndoValueOf(const T& aField) {
    if constexpr (std::is_enum_v<T>)
        return TKZVUndoValue(std::in_place_type<int32_t>, static_cast<int32_t>(aField));
    else
        return TKZVUndoValue(std::in_place_type<T>, aField);
}

// The value as T; T's default when it holds another kind.
template <typename T>
T KZVUndoAs(const TKZVUndoValue& aValue) {
    const T* value = std::get_if<T>(&aValue);
    return value ? *value : T{};
}

// An undo or redo command: the value of one property of one item, captured
// before a setter replaces it. Commands live on the label's two stacks, which
// own them. A command names its item by internal ID and finds it when it
// runs; when the item has left the label, the command does nothing.
class TKZVCmd {
public:
    // Lifecycle
    TKZVCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex);
    // A command of the label itself, which names no item.
    TKZVCmd(int32_t aKind, uint16_t aIndex);
    virtual ~TKZVCmd() = default;
    TKZVCmd(const TKZVCmd&) = delete;
    TKZVCmd& operator=(const TKZVCmd&) = delete;

    // Properties
    int32_t Kind() const { return fKind; }
    uint16_t Idx() const { return fIndex; }
    int32_t UndRedID() const { return fUndRedID; }
    void SetUndRedID(int32_t aValue) { fUndRedID = aValue; }
    int32_t ID() const { return fID; }
    // The label's item of the command's internal ID; null when it is gone or
    // the command is the label's.
    TKZVBaseItem* Receiver() const;

    // Replay: Execute with the label marked as undoing (or redoing), so that
    // the setter's counter-command goes to the opposite stack.
    void Undo() { Replay(true); }
    void Redo() { Replay(false); }

protected:
    // Writes the stored value back.
    virtual void Execute() = 0;
    // The label records commands (option loUndoRedo) and aReceiver is one of its items.
    static bool Recording(const TKZVBaseItem& aReceiver);
    static bool Recording(TKZVBaseLabel& aLabel);
    // A recorded command for the same receiver, kind and index (and aAlso)
    // that a new one joins (TKZVItemHost::FindCoalescing); null when none.
    static const TKZVCmd* OnTop(const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex,
                                const std::function<bool(const TKZVCmd&)>& aAlso = {});
    static void Push(TKZVBaseItem& aReceiver, std::unique_ptr<TKZVCmd> aCmd);
    static void Push(TKZVBaseLabel& aLabel, std::unique_ptr<TKZVCmd> aCmd);
    // Records a Cmd of (aReceiver, aIndex) unless recording is off or, with
    // aCoalesce, the top of the target stack already holds one like it.
    template <typename Cmd>
    static void Record(TKZVBaseItem& aReceiver, uint16_t aIndex, bool aCoalesce) {
        if (!Recording(aReceiver) || (aCoalesce && OnTop(aReceiver, Cmd::kKind, aIndex))) return;
        Push(aReceiver, std::make_unique<Cmd>(aReceiver, aIndex));
    }
    TKZVBaseLabel* Owner() const { return fOwner; }
    // Taken by a label and recorded since its items were last cleared.
    bool Current() const;

private:
    friend class TKZVBaseLabel;  // binds the command to itself when it takes it
    void Replay(bool aUndo);

    int32_t fKind;
    uint16_t fIndex;
    int32_t fUndRedID = 0;
    int32_t fID;
    TKZVBaseLabel* fOwner = nullptr;  // set when the label takes the command
    int32_t fGeneration = 0;
};

// A property value the item answers for (Kind, Idx); replay hands it back
// through the item's ApplyUndo, whose setter records the counter-command.
class TKZVValueCmd : public TKZVCmd {
public:
    TKZVValueCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex);
    const TKZVUndoValue& Stored() const { return fValue; }

protected:
    void Execute() override;

private:
    TKZVUndoValue fValue;
};

// Colours: 0 the item's colour, 1 an area's back colour, 2 a text's back
// colour, 3 the font colour, 5 a level's value colour.
class TKZVColorCmd : public TKZVValueCmd {
public:
    static constexpr int32_t kKind = 1;
    TKZVColorCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVValueCmd(kKind, aReceiver, aIndex) {}
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    TAlphaColor Color() const { return KZVUndoAs<TAlphaColor>(Stored()); }
};

// The creation of an item, so that undo removes it again.
class TKZVCreateCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 2;
    explicit TKZVCreateCmd(const TKZVBaseItem& aReceiver) : TKZVCmd(kKind, aReceiver, 0) {}
    static void AddCommand(TKZVBaseItem& aReceiver);

protected:
    // Deletes the item again; the deletion records its snapshot on the opposite stack.
    void Execute() override;
};

// The deletion of an item: its record (Int32 3000, then the item's record)
// and its place in the item list, from which replay re-creates it at that
// place with its internal ID, so that the item's older commands find it again.
class TKZVDeleteCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 3;
    TKZVDeleteCmd(const TKZVBaseItem& aReceiver, int32_t aPlace);
    // aPlace: the item's place in the item list (from 1) as it leaves.
    static void AddCommand(TKZVBaseItem& aReceiver, int32_t aPlace);
    const QByteArray& Stream() const { return fStream; }

protected:
    void Execute() override;

private:
    QByteArray fStream;
    int32_t fPlace;
};

// Integer values: 0 the pen width (micrometres), 2 the radius.
class TKZVBaseValueCmd : public TKZVValueCmd {
public:
    static constexpr int32_t kKind = 4;
    TKZVBaseValueCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVValueCmd(kKind, aReceiver, aIndex) {}
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    int32_t BaseValue() const { return KZVUndoAs<int32_t>(Stored()); }
};

// Flags: 1 fill, 2 bold, 3 italic, 4 underline. Never coalesced.
class TKZVBoolCmd : public TKZVValueCmd {
public:
    static constexpr int32_t kKind = 5;
    TKZVBoolCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVValueCmd(kKind, aReceiver, aIndex) {}
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    bool Value() const { return KZVUndoAs<bool>(Stored()); }
};

// Ordinals: 0..3 the line type, 20 the item's angle, 21 and 22 an image's frame and filter.
class TKZVEnumValueCmd : public TKZVValueCmd {
public:
    static constexpr int32_t kKind = 6;
    TKZVEnumValueCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVValueCmd(kKind, aReceiver, aIndex) {}
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    int32_t EnumValue() const { return KZVUndoAs<int32_t>(Stored()); }
};

// One coordinate of point aIndex in the display unit.
class TKZVPosCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 7;
    TKZVPosCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType);
    float Value1() const { return fValue1; }
    float Value2() const { return fValue2; }
    TKZVPosType PosType() const { return fPosType; }

protected:
    void Execute() override;

private:
    float fValue1 = 0;
    float fValue2 = 0;
    TKZVPosType fPosType;
};

// One base point of an item (kind 8) or one route point of a link (kind 9),
// in micrometres, as the item answers it. Replay records the current point
// itself, then the item writes the stored one without recording.
class TKZVBasePosCmd : public TKZVCmd {
public:
    static constexpr int32_t kPointKind = 8;
    static constexpr int32_t kRouteKind = 9;
    TKZVBasePosCmd(const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex);
    int64_t BX() const { return fBX; }
    int64_t BY() const { return fBY; }

protected:
    void Execute() override;

private:
    int64_t fBX = 0;
    int64_t fBY = 0;
};

// Texts: 1 the font name, 2 the text of a text item, 3 the caption of a level item.
class TKZVTxtCmd : public TKZVValueCmd {
public:
    static constexpr int32_t kKind = 10;
    TKZVTxtCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVValueCmd(kKind, aReceiver, aIndex) {}
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    QString Value() const { return KZVUndoAs<QString>(Stored()); }
};

// All points of an item: index 0 (a move) writes back as many as the item
// has then; index 1 (a vertex inserted or deleted) gives the item back its
// count too.
class TKZVElePosCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 9;
    static constexpr uint16_t kMoved = 0;
    static constexpr uint16_t kCounted = 1;
    TKZVElePosCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    // Runs aChange and records the points aReceiver had before it, unless
    // its record is byte for byte as it was (an item that takes its size
    // from its content or its ends again); true when it changed.
    static bool AddIfChanged(TKZVBaseItem& aReceiver, uint16_t aIndex, const std::function<void()>& aChange);
    const TKZVPtoA& Points() const { return fPoints; }

protected:
    void Execute() override;

private:
    TKZVPtoA fPoints;
};

// A link's route (kind 14, index 0), as moves of the link or of its ends
// change it: an undo gives it back and leaves the link's other properties as
// they are, also what an edit with recording off changed meanwhile. Replay
// records the current route itself, then the link writes the stored one.
class TKZVRouteCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 14;
    TKZVRouteCmd(const TKZVBaseItem& aReceiver, TKZVUndoValue aRoute);
    // aBefore, a route the link had earlier in the step (none: the one it has
    // now), unless the group holds a route of the link already.
    static void AddCommand(TKZVBaseItem& aReceiver, const TKZVUndoValue& aBefore = {});
    // The route as the item answers it: monostate for an item that is no link.
    static TKZVUndoValue RouteOf(const TKZVBaseItem& aItem);

protected:
    void Execute() override;

private:
    TKZVUndoValue fRoute;
};

// The whole record of an item (Int32 3000, then the item's record), for the
// changes no command of their own records: an arc's defining points and
// angles, an inspector edit. Replay has the item read the record again.
class TKZVRecordCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 11;
    TKZVRecordCmd(const TKZVBaseItem& aReceiver, QByteArray aStream);
    // aBefore, a record the item had earlier in the step (none: the one it
    // has now), unless the group holds a record of the item already.
    static void AddCommand(TKZVBaseItem& aReceiver, const QByteArray& aBefore = {});

protected:
    void Execute() override;

private:
    QByteArray fStream;
};

// A layer of the label added (undo takes it out again) or taken out with
// its record (undo puts it back at its place); Idx is its place, from 1.
class TKZVLayerCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 12;
    TKZVLayerCmd(uint16_t aIndex, QByteArray aRecord);
    static void AddCommand(TKZVBaseLabel& aLabel, int32_t aIndex, bool aAdded);

protected:
    void Execute() override;

private:
    QByteArray fRecord;  // empty: the layer was added
};

// A quarter turn of the page: its sides exchanged, which replay exchanges
// again (the turned items are recorded whole beside it).
class TKZVTurnCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 13;
    TKZVTurnCmd() : TKZVCmd(kKind, 0) {}
    static void AddCommand(TKZVBaseLabel& aLabel);

protected:
    void Execute() override;
};

// The record of an item as the deletion and record commands keep it.
QByteArray KZVItemSnapshot(const TKZVBaseItem& aItem);
