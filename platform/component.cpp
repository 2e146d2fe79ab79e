#include "platform/component.h"

#include "platform/exceptions.h"

#include <algorithm>

TComponent::~TComponent() {
    SetDestroying();
    // Everyone that asked hears of the removal before the owned components go.
    while (!fFreeNotifies.empty()) {
        TComponent* other = fFreeNotifies.back();
        fFreeNotifies.pop_back();
        other->RemoveNotifier(this);
        other->Notification(this, TOperation::opRemove);
    }
    // The owned components go with their owner, last first; only those that
    // asked hear of each other's going.
    while (!fComponents.empty()) {
        std::unique_ptr<TComponent> last = std::move(fComponents.back());
        fComponents.pop_back();
        last->fOwner = nullptr;
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Component index %1 out of range").arg(index));
    return fComponents[std::size_t(index)].get();
}

TComponent* TComponent::FindComponent(const QString& aName) const {
    if (aName.isEmpty()) return nullptr;
    for (const auto& c : fComponents)
        if (c->fName.compare(aName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> aComponent) {
    TComponent* c = aComponent.get();
    if (!c) return nullptr;
    if (c->fOwner) {
        // Its owner already frees it; this pointer must not.
        aComponent.release();
        throw Exception(QStringLiteral("Component \"%1\" already has an owner").arg(c->fName));
    }
    c->fOwner = this;
    fComponents.push_back(std::move(aComponent));
    if (fComponentState.Contains(TComponentStateItem::csDesigning)) c->SetDesigning(true);
    Notification(c, TOperation::opInsert);
    return c;
}

std::vector<std::unique_ptr<TComponent>>::iterator TComponent::Find(const TComponent* aComponent) {
    return std::find_if(fComponents.begin(), fComponents.end(),
                        [aComponent](const auto& c) { return c.get() == aComponent; });
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* aComponent) {
    if (Find(aComponent) == fComponents.end()) return nullptr;
    Notification(aComponent, TOperation::opRemove);
    // A notification may already have taken it out.
    const auto at = Find(aComponent);
    if (at == fComponents.end()) return nullptr;
    std::unique_ptr<TComponent> result = std::move(*at);
    fComponents.erase(at);
    result->fOwner = nullptr;
    return result;
}

void TComponent::DestroyComponent(TComponent* aComponent) { RemoveComponent(aComponent).reset(); }

void TComponent::SetName(const QString& aName) { fName = aName; }

void TComponent::FreeNotification(TComponent* aComponent) {
    if (!aComponent || aComponent == this) return;
    if (std::find(fFreeNotifies.begin(), fFreeNotifies.end(), aComponent) != fFreeNotifies.end()) return;
    // Both sides keep the link so that whichever goes first unhooks the other.
    fFreeNotifies.push_back(aComponent);
    aComponent->fFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* aComponent) {
    if (!aComponent) return;
    RemoveNotifier(aComponent);
    aComponent->RemoveNotifier(this);
}

void TComponent::RemoveNotifier(TComponent* aComponent) { std::erase(fFreeNotifies, aComponent); }

void TComponent::Notification(TComponent* aComponent, TOperation aOperation) {
    if (aOperation == TOperation::opRemove) RemoveFreeNotification(aComponent);
    // Owned components hear of every insertion and removal their owner sees.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (i < ComponentCount()) fComponents[std::size_t(i)]->Notification(aComponent, aOperation);
}

void TComponent::Loaded() { SetLoading(false); }

void TComponent::SetLoading(bool aValue) { SetStateItem(TComponentStateItem::csLoading, aValue); }
void TComponent::SetReading(bool aValue) { SetStateItem(TComponentStateItem::csReading, aValue); }

void TComponent::SetDesigning(bool aValue) {
    SetStateItem(TComponentStateItem::csDesigning, aValue);
    for (const auto& c : fComponents) c->SetDesigning(aValue);
}

void TComponent::SetDestroying() {
    if (fComponentState.Contains(TComponentStateItem::csDestroying)) return;
    SetStateItem(TComponentStateItem::csDestroying, true);
    for (const auto& c : fComponents) c->SetDestroying();
}

void TComponent::SetStateItem(TComponentStateItem aItem, bool aValue) {
    if (aValue)
        fComponentState.Include(aItem);
    else
        fComponentState.Exclude(aItem);
}
