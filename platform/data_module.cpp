#include "platform/data_module.h"

#include <algorithm>

namespace {

std::vector<TDataModule*>& Modules() {
    static std::vector<TDataModule*> modules;
    return modules;
}

}  // namespace

TDataModule::TDataModule() { Modules().push_back(this); }

TDataModule::~TDataModule() { std::erase(Modules(), this); }

const std::vector<TDataModule*>& DataModules() { return Modules(); }
