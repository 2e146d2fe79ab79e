#pragma once

#include <QString>
#include <QStringList>

// The name a save as a type writes to: aFileName when it ends in one of the
// type's aExtensions (one at least), else aFileName with the first of them added. Empty when
// a file of that other name exists and the user does not want it replaced:
// the save dialog asked only about the name chosen.
QString KZVSaveFileName(const QString& aFileName, const QStringList& aExtensions);
