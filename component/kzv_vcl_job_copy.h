#pragma once

#include <QString>
#include <functional>
#include <memory>

class TKZorvek;

// How a job ended: done, or failed and why.
struct TKZVJobResult {
    bool Done = false;
    QString Error;
};
using TKZVJobResultEvent = std::function<void(void* Sender, const TKZVJobResult& aResult)>;

// A private copy of the label for a job: its record with the host's folders
// and options, print settings and run state, answers, preview copies and a
// copy of each open dataset; it refers to nothing of the label. Made on the
// UI thread; the label stays as it was.
std::unique_ptr<TKZorvek> KZVJobCopy(TKZorvek& aLabel);
