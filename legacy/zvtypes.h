#pragma once

#include "barcodes/zvtypes_bar.h"
