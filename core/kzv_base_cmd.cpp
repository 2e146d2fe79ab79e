#include "core/kzv_base_cmd.h"

#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "platform/binary_stream.h"

TKZVCmd::TKZVCmd(int32_t aKind, TKZVBaseItem& aReceiver, uint16_t aIndex)
    : fKind(aKind), fIndex(aIndex), fID(aReceiver.InID()), fReceiver(&aReceiver) {}

void TKZVCmd::Undo() { Replay(true); }
void TKZVCmd::Redo() { Replay(false); }

// Runs Execute with the label marked as undoing (or redoing), so that the
// setter's counter-command goes to the opposite stack.
void TKZVCmd::Replay(bool aUndo) {
    if (!fReceiver) return;
    TKZVBaseLabel& label = fReceiver->KZVab();
    label.SetUndoing(aUndo);
    label.SetRedoing(!aUndo);
    Execute();
    label.SetUndoing(false);
    label.SetRedoing(false);
}

TKZVBaseLabel* TKZVCmd::Recorder(const TKZVBaseItem& aReceiver) {
    TKZVBaseLabel& label = aReceiver.KZVab();
    if (!aReceiver.Adopted() || !label.Options().Contains(TKZorvekOption::loUndoRedo)) return nullptr;
    label.ClearRedo();
    return &label;
}

bool TKZVCmd::OnTop(TKZVBaseLabel& aLabel, const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex) {
    const auto& stack = aLabel.CommandTarget();
    if (stack.empty()) return false;
    const TKZVCmd& top = *stack.back();
    return top.fReceiver == &aReceiver && top.fKind == aKind && top.fIndex == aIndex;
}

void TKZVCmd::Push(TKZVBaseLabel& aLabel, std::unique_ptr<TKZVCmd> aCmd) { aLabel.AddCommand(std::move(aCmd)); }

// Colours

TKZVColorCmd::TKZVColorCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    if (aIndex == 0)
        fColor = aReceiver.Color();
    else if (auto* back = dynamic_cast<IKZVBack*>(&aReceiver); back && (aIndex == 1 || aIndex == 2))
        fColor = back->GetBackColor();
    else if (auto* font = dynamic_cast<IKZVFont*>(&aReceiver); font && aIndex == 3)
        fColor = font->GetFontColor();
}

void TKZVColorCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    aReceiver.KZVab().IncludeState(TKZorvekState::lsUpdate);
    Record<TKZVColorCmd>(aReceiver, aIndex, true);
}

void TKZVColorCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (Idx() == 0)
        item->SetColor(fColor);
    else if (auto* back = dynamic_cast<IKZVBack*>(item); back && (Idx() == 1 || Idx() == 2))
        back->SetBackColor(fColor);
    else if (auto* font = dynamic_cast<IKZVFont*>(item); font && Idx() == 3)
        font->SetFontColor(fColor);
}

void TKZVCreateCmd::AddCommand(TKZVBaseItem& aReceiver) {
    if (TKZVBaseLabel* label = Recorder(aReceiver)) Push(*label, std::make_unique<TKZVCreateCmd>(aReceiver));
}

void TKZVCreateCmd::Undo() { Delete(true); }
void TKZVCreateCmd::Redo() { Delete(false); }

void TKZVCreateCmd::Delete(bool aUndo) {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    TKZVBaseLabel& label = item->KZVab();
    label.SetUndoing(aUndo);
    label.SetRedoing(!aUndo);
    SetReceiver(nullptr);  // freed by the deletion
    label.DeleteItem(item, true);
    label.SetUndoing(false);
    label.SetRedoing(false);
}

// Deletions

TKZVDeleteCmd::TKZVDeleteCmd(TKZVBaseItem& aReceiver) : TKZVCmd(kKind, aReceiver, 0), fOwner(aReceiver.KZVab()) {
    TBinaryWriter bW;
    bW.WriteInt32(kKZVFileVersion);
    aReceiver.WriteData(bW);
    fStream = bW.Data();
}

void TKZVDeleteCmd::AddCommand(TKZVBaseItem& aReceiver) {
    if (TKZVBaseLabel* label = Recorder(aReceiver)) Push(*label, std::make_unique<TKZVDeleteCmd>(aReceiver));
}

void TKZVDeleteCmd::Undo() { Restore(true); }
void TKZVDeleteCmd::Redo() { Restore(false); }

void TKZVDeleteCmd::Restore(bool aUndo) {
    fOwner.SetUndoing(aUndo);
    fOwner.SetRedoing(!aUndo);
    const int32_t before = fOwner.ItemsCount();
    try {
        fOwner.CreateElementFromStream(fStream);
    } catch (...) {
        fOwner.SetUndoing(false);
        fOwner.SetRedoing(false);
        throw;
    }
    fOwner.SetUndoing(false);
    fOwner.SetRedoing(false);
    TKZVBaseItem* item = fOwner.ItemsCount() > before ? fOwner.GetItem(fOwner.ItemsCount()) : nullptr;
    if (item) fOwner.RepointCommands(ID(), *item);
}

// Integer values

TKZVBaseValueCmd::TKZVBaseValueCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    if (aIndex == 0)
        fBaseValue = aReceiver.BasePenWidth();
    else if (auto* radio = dynamic_cast<IKZVRadio*>(&aReceiver); radio && aIndex == 2)
        fBaseValue = radio->GetBaseRadio();
}

void TKZVBaseValueCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVBaseValueCmd>(aReceiver, aIndex, true);
}

void TKZVBaseValueCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (Idx() == 0) {
        AddCommand(*item, 0);
        item->SetBasePenWidth(fBaseValue);
    } else if (auto* radio = dynamic_cast<IKZVRadio*>(item); radio && Idx() == 2) {
        radio->SetBaseRadio(fBaseValue);
    }
}

// Flags

TKZVBoolCmd::TKZVBoolCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    if (auto* back = dynamic_cast<IKZVBack*>(&aReceiver); back && aIndex == 1)
        fValue = back->GetFilled();
    else if (auto* font = dynamic_cast<IKZVFont*>(&aReceiver)) {
        if (aIndex == 2)
            fValue = font->GetBold();
        else if (aIndex == 3)
            fValue = font->GetItalic();
        else if (aIndex == 4)
            fValue = font->GetUnderline();
    }
}

void TKZVBoolCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVBoolCmd>(aReceiver, aIndex, false);
}

void TKZVBoolCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (auto* back = dynamic_cast<IKZVBack*>(item); back && Idx() == 1)
        back->SetFilled(fValue);
    else if (auto* font = dynamic_cast<IKZVFont*>(item)) {
        if (Idx() == 2)
            font->SetBold(fValue);
        else if (Idx() == 3)
            font->SetItalic(fValue);
        else if (Idx() == 4)
            font->SetUnderline(fValue);
    }
}

// Ordinals

TKZVEnumValueCmd::TKZVEnumValueCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    if (aIndex == 20)
        fEnumValue = static_cast<int32_t>(aReceiver.Angle()) & 0x7F;
    else if (auto* style = dynamic_cast<IKZVStyle*>(&aReceiver); style && aIndex <= 3)
        fEnumValue = static_cast<int32_t>(style->GetLineType()) & 0x7F;
}

void TKZVEnumValueCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVEnumValueCmd>(aReceiver, aIndex, true);
}

void TKZVEnumValueCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (Idx() == 20)
        item->SetAngle(static_cast<TKZVAngle>(fEnumValue & 3));
    else if (auto* style = dynamic_cast<IKZVStyle*>(item); style && Idx() <= 3 && fEnumValue <= 11)
        style->SetLineType(static_cast<TKZLineType>(fEnumValue));
}

// Positions

TKZVPosCmd::TKZVPosCmd(int32_t aKind, TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType)
    : TKZVCmd(aKind, aReceiver, aIndex), fPosType(aPosType) {
    fValue1 = aPosType == TKZVPosType::ptY ? aReceiver.PointY(aIndex) : aReceiver.PointX(aIndex);
}

void TKZVPosCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType) {
    TKZVBaseLabel* label = Recorder(aReceiver);
    if (!label) return;
    const auto& stack = label->CommandTarget();
    if (OnTop(*label, aReceiver, kKind, aIndex) && static_cast<TKZVPosCmd&>(*stack.back()).fPosType == aPosType) return;
    Push(*label, std::make_unique<TKZVPosCmd>(kKind, aReceiver, aIndex, aPosType));
}

void TKZVPosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (fPosType == TKZVPosType::ptX)
        item->SetPointX(Idx(), fValue1);
    else if (fPosType == TKZVPosType::ptY)
        item->SetPointY(Idx(), fValue1);
}

// Base points

TKZVBasePosCmd::TKZVBasePosCmd(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex)
    : TKZVCmd(aKind, aReceiver, aIndex) {
    TKZVPto p;
    if (aKind == kRouteKind) {
        if (auto* link = dynamic_cast<IKZVLinkEnds*>(&aReceiver)) p = link->GetLinkPoint(aIndex);
    } else {
        p = aReceiver.GetPoint(aIndex);
    }
    fBX = p.bX;
    fBY = p.bY;
}

void TKZVBasePosCmd::AddCommand(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex) {
    TKZVBaseLabel* label = Recorder(aReceiver);
    if (!label || OnTop(*label, aReceiver, aKind, aIndex)) return;
    Push(*label, std::make_unique<TKZVBasePosCmd>(aReceiver, aKind, aIndex));
}

void TKZVBasePosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(*item, Kind(), Idx());
    if (Kind() == kRouteKind) {
        if (auto* link = dynamic_cast<IKZVLinkEnds*>(item))
            link->SetBasePoint(Idx(), static_cast<int32_t>(fBX), static_cast<int32_t>(fBY), true);
    } else if (Idx() >= 1 && Idx() <= item->NumPoints()) {
        item->SetBase(Idx(), fBX, fBY);
    }
}

// Texts

TKZVTxtCmd::TKZVTxtCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    if (auto* font = dynamic_cast<IKZVFont*>(&aReceiver); font && aIndex == 1)
        fValue = font->GetFontName();
    else if (auto* text = dynamic_cast<IKZVText*>(&aReceiver); text && aIndex == 2)
        fValue = text->GetText();
    else if (auto* caption = dynamic_cast<IKZVSText*>(&aReceiver); caption && aIndex == 3)
        fValue = caption->GetText();
}

void TKZVTxtCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) { Record<TKZVTxtCmd>(aReceiver, aIndex, true); }

void TKZVTxtCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (auto* font = dynamic_cast<IKZVFont*>(item); font && Idx() == 1)
        font->SetFontName(fValue);
    else if (auto* text = dynamic_cast<IKZVText*>(item); text && Idx() == 2)
        text->SetText(fValue);
    else if (auto* caption = dynamic_cast<IKZVSText*>(item); caption && Idx() == 3)
        caption->SetText(fValue);
}

// Moves

TKZVElePosCmd::TKZVElePosCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    for (int32_t i = 1; i <= aReceiver.NumPoints(); ++i) fPoints.push_back(aReceiver.GetPoint(i));
}

void TKZVElePosCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVElePosCmd>(aReceiver, aIndex, true);
}

void TKZVElePosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(*item, 0);
    const int32_t n = std::min<int32_t>(item->NumPoints(), static_cast<int32_t>(fPoints.size()));
    for (int32_t i = 1; i <= n; ++i) item->SetPoint(i, fPoints[static_cast<size_t>(i - 1)]);
}
