#pragma once

#include "platform/canvas_geometry.h"

#include <QFont>
#include <QGlyphRun>
#include <vector>

// The glyphs of a placed text in pixels of the reference font: each character at its
// placed offset on the baseline, drawn alone as the measurer measures it. A character
// that the reference font lacks takes the fallback font that laying it out alone picks.
// Consecutive glyphs of one font form one run.
std::vector<QGlyphRun> PlacedGlyphRuns(const QFont& reference, const QString& text, const TTextPlacement& placement,
                                       double scale);
