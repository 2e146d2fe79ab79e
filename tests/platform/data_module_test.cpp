/*
 * Covers the program-wide list of data modules, datasets as named components of a module, and two
 * rules of datasets themselves: when an unreadable filter is refused, and that controls disabled
 * for a scope come back on when an exception leaves it.
 */
#include "platform/data_module.h"
#include "platform/dataset.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

TEST(DataModule, ListedInOrderOfConstructionWhileAlive) {
    // Other modules may already be alive, so positions and counts are taken relative to this
    // number.
    const size_t before = DataModules().size();
    auto first = std::make_unique<TDataModule>();
    TDataModule second;
    ASSERT_EQ(DataModules().size(), before + 2);
    EXPECT_EQ(DataModules()[before], first.get());
    EXPECT_EQ(DataModules()[before + 1], &second);
    first.reset();
    ASSERT_EQ(DataModules().size(), before + 1);
    EXPECT_EQ(DataModules()[before], &second);
}

TEST(DataModule, DatasetsAreNamedComponentsOfTheirModule) {
    TDataModule module;
    module.SetName(QStringLiteral("DataModule1"));
    auto* orders = module.Own<TMemDataSet>();
    orders->SetName(QStringLiteral("Orders"));
    EXPECT_EQ(module.FindComponent(QStringLiteral("orders")), orders);
    EXPECT_EQ(dynamic_cast<TDataSet*>(module.Components(0)), orders);
}

TEST(DataSetFilter, AFilterTextThatCannotBeReadIsRefused) {
    TMemDataSet set;
    set.SetName(QStringLiteral("People"));
    set.SetFiltered(true);  // no text: nothing to apply
    EXPECT_TRUE(set.Filtered());
    EXPECT_THROW(set.SetFilter(QStringLiteral("AGE >> 3")), EDatabaseError);
    EXPECT_EQ(set.Filter(), QString());
    set.SetFiltered(false);
    // While filtering is off the text is stored unread, and the error comes only when filtering is
    // switched on. While it is on, SetFilter itself refuses and keeps the old text.
    set.SetFilter(QStringLiteral("AGE >> 3"));
    EXPECT_THROW(set.SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(set.Filtered());
}

TEST(DataSetControls, DisabledForAScopeAlsoOnErrors) {
    TMemDataSet set;
    try {
        TControlsDisabled off(set);
        EXPECT_TRUE(set.ControlsDisabled());
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(set.ControlsDisabled());
}
