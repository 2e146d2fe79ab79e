#pragma once

#include "platform/component.h"

#include <vector>

// A component that holds datasets for the whole application. Every data
// module is on a process-wide list from its construction to its destruction,
// in the order of construction; look-ups by name search it in that order.
class TDataModule : public TComponent {
public:
    TDataModule();
    ~TDataModule() override;
};

const std::vector<TDataModule*>& DataModules();
