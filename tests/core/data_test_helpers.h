#pragma once

#include "platform/exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Writes a file of the given bytes into a temporary folder; returns its path.
inline QString WriteTestFile(const QTemporaryDir& aDir, const QString& aName, const QByteArray& aBytes) {
    const QString path = aDir.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(aBytes);
    return path;
}

// The bytes of a file; empty, and a failure, when it cannot be read.
inline QByteArray ReadTestFile(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << aPath.toStdString();
    return file.readAll();
}

// The message of the error an action raises ("" when it raises none).
inline QString RaisedMessage(const std::function<void()>& aAction) {
    try {
        aAction();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}
