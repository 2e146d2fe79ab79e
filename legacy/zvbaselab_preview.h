#pragma once

#include "platform/canvas_recording.h"

#include <cstdint>

// One page of a print preview, as a recorded page.
struct TZVPagePreview {
    int32_t PageNo = 0;
    TRecordedPage EMF;
};
