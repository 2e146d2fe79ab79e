/*
 * Exercises how TComponent handles ownership, notifications, lookup by name and state flags. The
 * tests build small trees of TWatcher, which holds a plain pointer to a target and clears it when
 * told of the removal. Watchers that share a log write down destructions and the removals they
 * hear of, so the order of events can be compared as a list of strings.
 */
#include "platform/component.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps a plain pointer to another component and drops it when told of its removal.
class TWatcher : public TComponent {
public:
    // The log may be null, which turns logging off. Otherwise it must outlive the watcher, whose
    // destructor still writes to it.
    explicit TWatcher(std::vector<std::string>* log = nullptr, QString name = {}) : fLog(log) { SetName(name); }
    // This body runs before the destructor of TComponent, so an owner logs its own line before
    // those of the components it owns.
    ~TWatcher() override {
        if (fLog) fLog->push_back("destroy " + Name().toStdString());
    }

    void Watch(TComponent* target) {
        fTarget = target;
        // Without this registration fTarget would dangle once the target is destroyed.
        target->FreeNotification(this);
    }
    TComponent* Target() const { return fTarget; }
    int Removals() const { return fRemovals; }
    int Insertions() const { return fInsertions; }

    using TComponent::Loaded;
    using TComponent::SetDesigning;
    using TComponent::SetLoading;
    using TComponent::SetReading;

protected:
    void Notification(TComponent* aComponent, TOperation aOperation) override {
        TComponent::Notification(aComponent, aOperation);
        if (aOperation == TOperation::opInsert) ++fInsertions;
        if (aOperation != TOperation::opRemove) return;
        ++fRemovals;
        // The sender may already be past its own destructor body, as "destroy b" before "a hears
        // b" shows below, so only its TComponent part may be used here.
        if (fLog) fLog->push_back(Name().toStdString() + " hears " + aComponent->Name().toStdString());
        // Removals of other components are counted as well, but only that of the target clears the
        // pointer.
        if (aComponent == fTarget) fTarget = nullptr;
    }

private:
    std::vector<std::string>* fLog;
    TComponent* fTarget = nullptr;
    int fRemovals = 0;
    int fInsertions = 0;
};

}  // namespace

// Owned components go last first; only those that asked hear of a sibling's going.
TEST(Component, OwnerFreesWhatItOwns) {
    std::vector<std::string> log;
    {
        TWatcher owner(&log, "owner");
        auto* a = owner.Own<TWatcher>(&log, "a");
        auto* b = owner.Own<TWatcher>(&log, "b");
        owner.Own<TWatcher>(&log, "c");
        b->Watch(a);
        a->Watch(b);
        EXPECT_EQ(owner.ComponentCount(), 3);
        EXPECT_EQ(owner.Components(0)->Owner(), &owner);
    }
    // Nobody watches c, so it goes unheard. b goes next and a hears it; when a goes, b is no
    // longer there to hear. The owner logs no removals because its TWatcher part is already gone
    // by then.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy owner", "destroy c", "destroy b", "a hears b", "destroy a"}));
}

TEST(Component, WatcherLosesItsTargetWhenTheOwnerGoes) {
    TWatcher watcher;
    {
        TWatcher owner;
        watcher.Watch(owner.Own<TWatcher>());
        ASSERT_NE(watcher.Target(), nullptr);
    }
    EXPECT_EQ(watcher.Target(), nullptr);
    EXPECT_EQ(watcher.Removals(), 1);
}

TEST(Component, WatcherThatGoesFirstIsNotCalledLater) {
    std::vector<std::string> log;
    auto target = std::make_unique<TWatcher>(&log, "target");
    // This second watcher shows that taking one off the target's list leaves the other on it.
    TWatcher stays(&log, "stays");
    stays.Watch(target.get());
    {
        TWatcher goes(&log, "goes");
        goes.Watch(target.get());
    }
    // The target heard the watcher go, so it no longer lists it.
    EXPECT_EQ(target->Removals(), 1);
    target.reset();
    EXPECT_EQ(log,
              (std::vector<std::string>{"destroy goes", "target hears goes", "destroy target", "stays hears target"}));
    EXPECT_EQ(stays.Target(), nullptr);
}

TEST(Component, RemovedFreeNotificationIsNotSent) {
    TWatcher watcher;
    auto target = std::make_unique<TWatcher>();
    watcher.Watch(target.get());
    target->RemoveFreeNotification(&watcher);
    target.reset();
    EXPECT_EQ(watcher.Removals(), 0);
    EXPECT_NE(watcher.Target(), nullptr);  // stale on purpose: it asked not to be told
}

TEST(Component, MutualWatchersBothSurviveEitherOrder) {
    for (bool firstGoesFirst : {true, false}) {
        auto a = std::make_unique<TWatcher>();
        auto b = std::make_unique<TWatcher>();
        a->Watch(b.get());
        b->Watch(a.get());
        // Whichever goes first, the survivor must drop its pointer, and its own later destruction
        // must not call the one already gone.
        if (firstGoesFirst) {
            a.reset();
            EXPECT_EQ(b->Target(), nullptr);
        } else {
            b.reset();
            EXPECT_EQ(a->Target(), nullptr);
        }
    }
}

TEST(Component, OwnerHearsInsertionAndRemoval) {
    TWatcher owner;
    TComponent* child = owner.InsertComponent(std::make_unique<TWatcher>());
    EXPECT_EQ(owner.Insertions(), 1);
    // Removal hands ownership back to the caller. The child stays alive in back, which keeps the
    // pointer valid for the second attempt below.
    std::unique_ptr<TComponent> back = owner.RemoveComponent(child);
    ASSERT_EQ(back.get(), child);
    EXPECT_EQ(back->Owner(), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(owner.Removals(), 1);
    EXPECT_EQ(owner.RemoveComponent(child), nullptr);  // no longer owned here
    owner.InsertComponent(std::move(back));
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, OwnedComponentsHearOfTheirSiblingsRemoval) {
    std::vector<std::string> log;
    TWatcher owner(&log, "owner");
    auto* a = owner.Own<TWatcher>(&log, "a");
    auto* b = owner.Own<TWatcher>(&log, "b");
    a->Watch(b);
    owner.DestroyComponent(b);
    EXPECT_EQ(a->Target(), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    // With DestroyComponent the watcher hears first and the destruction follows. When a whole
    // owner goes, the order is the reverse, as in OwnerFreesWhatItOwns.
    EXPECT_EQ(log.back(), "destroy b");
}

TEST(Component, ComponentWithAnOwnerCannotBeInsertedTwice) {
    TWatcher first, second;
    TComponent* child = first.Own<TWatcher>();
    // For a moment both first and stolen hold the child, so the refused insertion must leave it to
    // first alone, or it would be deleted twice.
    auto stolen = std::unique_ptr<TComponent>(child);
    EXPECT_THROW(second.InsertComponent(std::move(stolen)), Exception);
    EXPECT_EQ(first.ComponentCount(), 1);  // still owned by the first owner
}

TEST(Component, FindsComponentsByNameIgnoringCase) {
    TWatcher owner;
    TComponent* label = owner.Own<TWatcher>(nullptr, "Label1");
    EXPECT_EQ(owner.FindComponent("LABEL1"), label);
    EXPECT_EQ(owner.FindComponent("Label2"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_THROW(owner.Components(1), EArgumentOutOfRangeException);
    EXPECT_THROW(owner.Components(-1), EArgumentOutOfRangeException);
}

TEST(Component, StateFlagsAreSetAndCleared) {
    TWatcher owner;
    // Set before the child exists, so the child has to take the flag over when it is inserted.
    // Clearing it further down must reach a child that is already there.
    owner.SetDesigning(true);
    auto* child = owner.Own<TWatcher>();
    EXPECT_TRUE(child->ComponentState().Contains(TComponentStateItem::csDesigning));
    owner.SetLoading(true);
    owner.SetReading(true);
    EXPECT_TRUE(owner.ComponentState().Contains(TComponentStateItem::csLoading));
    // Loaded ends csLoading only; csReading stays until it is cleared separately.
    owner.Loaded();
    EXPECT_FALSE(owner.ComponentState().Contains(TComponentStateItem::csLoading));
    EXPECT_TRUE(owner.ComponentState().Contains(TComponentStateItem::csReading));
    owner.SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().Contains(TComponentStateItem::csDesigning));
}

namespace {

// Records whether it was marked as being destroyed when its owner went.
class TStateProbe : public TComponent {
public:
    explicit TStateProbe(bool* destroying) : fDestroying(destroying) {}
    // The answer goes out through a pointer because the probe no longer exists when the test
    // looks. The TComponent part is still whole at this point, so the state can be read.
    ~TStateProbe() override { *fDestroying = ComponentState().Contains(TComponentStateItem::csDestroying); }

private:
    bool* fDestroying;
};

}  // namespace

TEST(Component, OwnedComponentsAreMarkedDestroyingWithTheirOwner) {
    bool destroying = false;
    {
        TWatcher owner;
        owner.Own<TStateProbe>(&destroying);
    }
    EXPECT_TRUE(destroying);
}
