#pragma once

#include <QFont>
#include <QString>

// The installed free family standing in for a face name with the same metrics
// (Arial → Liberation Sans, Times New Roman → Liberation Serif, …); a face not
// in the table keeps its name.
QString MapFontFace(const QString& face);

// A font of the mapped family at a pixel size, with the fallbacks behind it.
QFont MappedFont(const QString& face, int pixelSize, int weight, bool italic, bool underline);
