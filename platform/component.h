#pragma once

#include "platform/enum_set.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

enum class TComponentStateItem { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TEnumSet<TComponentStateItem>;

enum class TOperation { opInsert, opRemove };

// Base of the components: an owner frees the components it owns (last first),
// hears of each component inserted into it or removed from it, and a component
// being destroyed tells everyone that asked for a free notification, so that
// no one keeps a dangling pointer.
// A component is created free-standing and handed to its owner afterwards
// (Own or InsertComponent), so that a constructor that throws never leaves a
// half-built object in an owner.
class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Ownership
    TComponent* Owner() const { return fOwner; }
    int ComponentCount() const { return static_cast<int>(fComponents.size()); }
    TComponent* Components(int index) const;                // raises EArgumentOutOfRangeException
    TComponent* FindComponent(const QString& aName) const;  // case-insensitive; null when none
    // Takes a free-standing component into this owner; returns it.
    TComponent* InsertComponent(std::unique_ptr<TComponent> aComponent);
    template <typename T, typename... Args>
    T* Own(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* result = component.get();
        InsertComponent(std::move(component));
        return result;
    }
    // Hands an owned component back to the caller, free-standing; null when
    // not owned here.
    std::unique_ptr<TComponent> RemoveComponent(TComponent* aComponent);
    // Removes and frees an owned component; nothing when not owned here.
    void DestroyComponent(TComponent* aComponent);

    // Properties
    const QString& Name() const { return fName; }
    virtual void SetName(const QString& aName);
    TComponentState ComponentState() const { return fComponentState; }

    // Free notification
    void FreeNotification(TComponent* aComponent);
    void RemoveFreeNotification(TComponent* aComponent);

protected:
    // Sent to the owner on insertion and removal of its components (and passed
    // on to the components it owns), and to every component that asked, on
    // the destruction of the component it watches. Overrides call the base.
    virtual void Notification(TComponent* aComponent, TOperation aOperation);
    // Called after loading; clears csLoading.
    virtual void Loaded();

    void SetLoading(bool aValue);
    void SetReading(bool aValue);
    void SetDesigning(bool aValue);
    void SetDestroying();

private:
    void SetStateItem(TComponentStateItem aItem, bool aValue);
    void RemoveNotifier(TComponent* aComponent);
    std::vector<std::unique_ptr<TComponent>>::iterator Find(const TComponent* aComponent);

    TComponent* fOwner = nullptr;
    QString fName;
    TComponentState fComponentState;
    std::vector<std::unique_ptr<TComponent>> fComponents;
    std::vector<TComponent*> fFreeNotifies;
};
