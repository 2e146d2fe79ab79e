/*
 * Keeps one text property of an item as it was before a change and puts it back on undo or redo.
 * The constructor and Execute pick the property by the same pairs of interface and index, so a new
 * index needs a branch in both.
 */
#include "core/kzv_base_cmd_text.h"

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"

TKZVTxtCmd::TKZVTxtCmd(TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex)
{
    if (auto* font = dynamic_cast<IKZVFont*>(&aReceiver); font && aIndex == 1) fValue = font->GetFontName();
    else if (auto* text = dynamic_cast<IKZVText*>(&aReceiver); text && aIndex == 2) fValue = text->GetText();
    else if (auto* caption = dynamic_cast<IKZVSText*>(&aReceiver); caption && aIndex == 3)
        fValue = caption->GetText();
}

// Coalesced, so a run of edits to one text keeps the oldest value.
void TKZVTxtCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) { Record<TKZVTxtCmd>(aReceiver, aIndex, true); }

void TKZVTxtCmd::Execute()
{
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (auto* font = dynamic_cast<IKZVFont*>(item); font && Idx() == 1) font->SetFontName(fValue);
    else if (auto* text = dynamic_cast<IKZVText*>(item); text && Idx() == 2) text->SetText(fValue);
    else if (auto* caption = dynamic_cast<IKZVSText*>(item); caption && Idx() == 3) caption->SetText(fValue);
}
