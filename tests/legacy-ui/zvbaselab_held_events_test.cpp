#include "legacy/zvrect.h"
#include "platform/exceptions.h"
#include "tests/legacy-ui/legacy_host_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The events held over a gesture or a host's own series go out as the
// outermost hold ends, also when an error ends it.

namespace {

using THeldEventsFixture = TLegacyHostFixture;

// What ends the hold over a step by an error, on the label's one box.
struct THoldEndedByAnError {
    const char* Name;
    std::function<void(THeldEventsFixture&, TZVElement&)> Play;
};

const THoldEndedByAnError kHoldsEndedByErrors[] = {
    {"a Delete whose OnSelectChange raises",
     [](THeldEventsFixture& f, TZVElement& aBox) {
         f.Editor().Select(&aBox);
         f.Editor().OnSelectChange = [](TZVEditor&) { throw Exception(QStringLiteral("the host's error")); };
         EXPECT_ANY_THROW(f.Editor().DeleteSelection());
         f.Editor().OnSelectChange = nullptr;
     }},
    {"a host's own hold that its error unwinds",
     [](THeldEventsFixture& f, TZVElement& aBox) {
         try {
             const TZVHostCallsWait held(f.Lab());
             aBox.SetColor(5);
             throw Exception(QStringLiteral("the host's error"));
         } catch (const Exception&) {
         }
     }},
};

}  // namespace

TEST(ZVHeldEvents, AStepsUndoEventGoesOutThoughAnErrorEndsItsHold) {
    for (const THoldEndedByAnError& hold : kHoldsEndedByErrors) {
        SCOPED_TRACE(hold.Name);
        THeldEventsFixture f;
        TZVRect& box = f.Lab().Add(std::make_unique<TZVRect>(f.Lab()));
        box.SetPoint1(1000, 1000);
        box.SetPoint2(3000, 2000);
        f.Lab().ClearUndoRedo();
        int stepEvents = 0;
        f.Lab().OnUndoRedoEvent = [&](TZVCustomLab&, bool aUndoEmpty, bool) { stepEvents += aUndoEmpty ? 0 : 1; };
        hold.Play(f, box);
        f.Lab().OnUndoRedoEvent = nullptr;
        ASSERT_EQ(f.Lab().UndoCount(), 1) << "the gesture recorded a step";
        EXPECT_EQ(stepEvents, 1) << "the step's undo event went out as its hold ended";
    }
}
