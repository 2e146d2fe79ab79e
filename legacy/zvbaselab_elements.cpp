/*
 * Manages the label's elements: adding, removing, ordering, finding, aligning and rotating them.
 * fElements owns the elements and its order is their position, with index 0 as the front; fIDs
 * counts how often each ID occurs, case ignored, and must change together with the list.
 * AddElement and Disown keep the two in step, and both removal methods detach an element from its
 * layouts before they call Disown.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"

#include <algorithm>

TZVElement* TZVCustomLab::GetElement(int32_t aElementNo) const {
    // Numbers start at 1, so 1 gives fElements[0]; anything outside 1 to ElementCount() gives
    // null.
    if (aElementNo < 1 || aElementNo > ElementCount()) return nullptr;
    return fElements[size_t(aElementNo - 1)].get();
}

namespace {

EZvError NoClassOf(uint8_t aCode) { return EZvError(QStringLiteral("No element class of code %1").arg(int(aCode))); }

}  // namespace

// Each element is checked before the pointer changes, so a throw leaves the old classes in force.
// Only the address is kept: aValue must outlive its use by this label.
void TZVCustomLab::SetElementClasses(const TZVElementClasses& aValue) {
    for (const auto& element : fElements)
        if (const auto code = uint8_t(element->ElementType()); !aValue.Find(code)) throw NoClassOf(code);
    fClasses = &aValue;
}

TZVElement& TZVCustomLab::AddElement(std::unique_ptr<TZVElement> aElement, bool aUpdate) {
    // Its file and its undo records must read back; a read makes its elements from the classes.
    if (const auto code = uint8_t(aElement->ElementType()); !SaveLoadStream && !fClasses->Find(code))
        throw NoClassOf(code);
    // An element that already has a serial keeps it, so ElementBySerial still finds it. These
    // steps must come before the move below, which leaves aElement empty.
    if (aElement->Serial == 0) aElement->Serial = fNextSerial++;
    aElement->fAdopted = true;
    CountID(aElement->ID(), 1);
    fElements.push_back(std::move(aElement));
    // A file read in takes the label as saved once it is whole.
    if (!SaveLoadStream) ListChanged(fElements.back()->Serial, TZVURAction::urCreate);
    if (aUpdate && fEditor) fEditor->UpdateEditor(false);
    return *fElements.back();
}

bool TZVCustomLab::RemoveElement(TZVElement* aElement, bool aUpdate, bool aUndo) {
    CheckNoRun();
    if (aElement && aElement == fSelected) fSelected = nullptr;
    const auto it =
        std::find_if(fElements.begin(), fElements.end(), [aElement](const auto& e) { return e.get() == aElement; });
    if (it == fElements.end()) return false;
    // Taken before a layout lets its members go: the step holds them.
    const std::optional<TZVElementState> was = aUndo ? std::optional(ZVElementState(*aElement)) : std::nullopt;
    {
        // Host code hears of the removal once the element is gone.
        const TZVHostCallsWait events(*this);
        LeaveLayouts(*aElement);
        if (fEditor) {
            const bool wasSelected = fEditor->DeleteFromSelection(aElement);
            (wasSelected ? fEditor->PaintSel : fEditor->PaintEle) = true;
        }
        if (was) {
            SetUnReIni(1);
            RecordEntry(TZVURAction::urDelete, *aElement, &*was);
        }
        // The pointer returned is dropped, which destroys the element here. The undo entry has to
        // be recorded before this, and aElement must not be used after it.
        Disown(it);
    }
    if (aUpdate && fEditor) fEditor->UpdateEditor(false);
    return true;
}

void TZVCustomLab::LeaveLayouts(TZVElement& aElement) {
    aElement.ReleaseElements();
    // Also without a surface: a layout must not keep a freed member.
    aElement.LeaveLayout();
}

// Passes ownership to the caller: an ignored result destroys the element. The list and the ID
// count are already updated when ListChanged is called, and the iterator passed in is no longer
// valid.
std::unique_ptr<TZVElement> TZVCustomLab::Disown(std::vector<std::unique_ptr<TZVElement>>::iterator aAt) {
    std::unique_ptr<TZVElement> element = std::move(*aAt);
    fElements.erase(aAt);
    CountID(element->ID(), -1);
    element->fAdopted = false;
    ListChanged(element->Serial, TZVURAction::urDelete);
    return element;
}

namespace {

// As compare ignores case: ASCII letters only.
std::string IDKey(const QByteArray& aID) {
    std::string key(aID.constData(), size_t(aID.size()));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

}  // namespace

// Entries are erased at zero, which lets ElementExists test for mere presence. "Text1" and "TEXT1"
// share one entry with count 2; removing one of them leaves 1, and the ID still exists.
void TZVCustomLab::CountID(const QByteArray& aID, int32_t aDelta) {
    const auto found = fIDs.try_emplace(IDKey(aID), 0).first;
    found->second += aDelta;
    if (found->second <= 0) fIDs.erase(found);
}

void TZVCustomLab::ReindexID(const QByteArray& aOld, const QByteArray& aNew) {
    CountID(aOld, -1);
    CountID(aNew, 1);
}

bool TZVCustomLab::ElementExists(const QByteArray& aID) const { return fIDs.contains(IDKey(aID)); }

bool TZVCustomLab::ElementByID(const QByteArray& aID) {
    // fIDs holds counts, not elements, so the list itself is searched; of several elements with
    // the same ID the first is selected.
    for (const auto& element : fElements) {
        if (element->ID().compare(aID, Qt::CaseInsensitive) != 0) continue;
        SetSelected(element.get());
        return true;
    }
    return false;
}

QByteArray TZVCustomLab::NewElementID(const QByteArray& aBaseName, TZVEle) const {
    // Takes the lowest free number: with Text1 and Text3 present, base name "Text" gives Text2.
    for (int64_t count = 1;; ++count) {
        const QByteArray id = aBaseName + QByteArray::number(count);
        if (!ElementExists(id)) return id;
    }
}

void TZVCustomLab::DeleteMarkedElements() {
    CheckNoRun();
    // Runs backwards, so erasing an element does not shift those still to be visited.
    for (size_t i = fElements.size(); i-- > 0;) {
        if (!fElements[i]->MarkDelete) continue;
        if (fElements[i].get() == fSelected) fSelected = nullptr;
        LeaveLayouts(*fElements[i]);
        Disown(fElements.begin() + std::ptrdiff_t(i));
    }
}

void TZVCustomLab::MoveElement(TZVElement& aElement, bool aFront) {
    MoveElementTo(aElement, aFront ? 0 : ElementCount() - 1);
}

void TZVCustomLab::MoveElementTo(TZVElement& aElement, int32_t aPosition) {
    const int32_t from = PositionOf(aElement);
    if (from >= ElementCount()) return;
    const int32_t to = std::clamp(aPosition, 0, ElementCount() - 1);
    if (from == to) return;
    ListChanged(aElement.Serial, TZVURAction::urOrder);
    const auto at = [this](int32_t aIndex) { return fElements.begin() + aIndex; };
    // Elements in between shift by one and keep their order. In A B C D, moving B from 1 to 3
    // gives A C D B; moving D from 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

TZVElement* TZVCustomLab::ElementBySerial(uint32_t aSerial) const {
    for (const auto& element : fElements)
        if (element->Serial == aSerial) return element.get();
    return nullptr;
}

TZVElement* TZVCustomLab::FindLayout(int32_t aID) const {
    // 0 stands for no layout, so it must not match a layout numbered 0.
    if (aID == 0) return nullptr;
    for (const auto& element : fElements)
        if (element->ElementType() == TZVEle::deLayout && element->LayoutNumber() == aID) return element.get();
    return nullptr;
}

bool TZVCustomLab::AttachToLayout(TZVElement& aElement) {
    const TZVIntRect stands = aElement.Stands();
    // If several layouts meet the element, the first in list order takes it.
    for (const auto& layout : fElements) {
        if (layout->ElementType() != TZVEle::deLayout) continue;
        if (!ZVRectsMeet(layout->Stands(), stands)) continue;
        layout->AttachElement(aElement);  // sets the element's layout, row and column
        return true;
    }
    return false;
}

bool TZVCustomLab::ReapplyEleAlign() {
    bool moved = false;
    for (auto it = fElements.rbegin(); it != fElements.rend(); ++it) {
        TZVElement& element = **it;
        if (element.ElementType() == TZVEle::deLayout || element.ElementType() == TZVEle::deLine) continue;
        const TZVEleAlign align = element.EleAlign();
        if (align == TZVEleAlign::eaNone) continue;
        // The points are kept to tell whether aligning again really moved the element; AfterLoad
        // marks the label modified on that answer.
        const TZVIntPoint p1 = element.P1, p2 = element.P2;
        element.ResetEleAlign();
        element.SetEleAlign(align);
        moved = moved || element.P1 != p1 || element.P2 != p2;
    }
    return moved;
}

void TZVCustomLab::RotateLeft() { RotateQuarter(true); }
void TZVCustomLab::RotateRight() { RotateQuarter(false); }

void TZVCustomLab::RotateQuarter(bool aLeft) {
    if (fEditor) fEditor->BeginUpdate();
    fMeasure->TurnQuarter();
    // Read after the page has turned, so both are the new sizes. On a turned page 50 wide and 100
    // high, point (10, 20) goes to (20, 90) on a left turn and to (30, 10) on a right turn.
    const int32_t width = fMeasure->WidthHundredths();
    const int32_t height = fMeasure->HeightHundredths();
    const auto turn = [&](TZVIntPoint& aP) {
        aP = aLeft ? TZVIntPoint{aP.Y, ZVClamp32(int64_t{height} - aP.X)}
                   : TZVIntPoint{ZVClamp32(int64_t{width} - aP.Y), aP.X};
    };
    for (auto& element : fElements) {
        const int32_t angle = element->Angle();
        // Only quarter angles are turned; others stay. Adding 270 is a right turn without negative
        // values: 0 becomes 270 and 90 becomes 0.
        if (angle == 0 || angle == 90 || angle == 180 || angle == 270)
            element->SetAngleStored((angle + (aLeft ? 90 : 270)) % 360);
        turn(element->P1);
        const TZVSelType sel = element->SelType();
        if (sel == TZVSelType::stPoint || sel == TZVSelType::stRectText) continue;
        turn(element->P2);
        // Turning can swap the corners' order: (10, 20)-(30, 40) turned left at height 100 becomes
        // (20, 90)-(40, 70), with the second Y now the smaller.
        element->NormalizePoints();
    }
    if (fEditor) {
        fEditor->ApplyZoom(false);
        fEditor->EndUpdate(true);
        fEditor->ZoomChanged = false;
    }
    SetModified(true);
    // The undo steps hold elements, not the page they were taken on.
    ClearUndoRedo();
}
