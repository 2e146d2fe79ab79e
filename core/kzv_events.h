#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Events of the label library; Sender is the object that raises them.
using TKZVGetFontListEvent = std::function<void(void* Sender, QStringList& List)>;
// The editor's status texts.
using TKZVInfoMsgEvent = std::function<void(void* Sender, const QString& Action, const QString& State)>;
using TKZVReadSymEvent = std::function<void(void* Sender, const QString& aFile, bool aRead)>;
using TKZVUndoRedoEvent = std::function<void(void* Sender, bool emptyUndo, bool emptyRedo)>;
