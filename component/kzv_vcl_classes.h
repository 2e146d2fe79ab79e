#pragma once

#include "core/kzv_item_class.h"

// The component's item classes, one renderer per item type: every item a
// label of the component reads, pastes, restores or creates is made from them.
TKZVItemClasses KZVRendererClasses();
