#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

// The control of a window named aName, as a user finds it on the screen; never
// null: a test that names a control the window does not have fails with the name.
// The cast is dynamic: a control class without a meta-object of its own would
// otherwise match any control of its base class.
template <class T>
T* ControlByName(const QObject& aWindow, const char* aName) {
    for (QObject* child : aWindow.findChildren<QObject*>(QLatin1String(aName)))
        if (auto* control = dynamic_cast<T*>(child)) return control;
    throw std::runtime_error(QStringLiteral("%1 has no control %2 of that kind")
                                 .arg(aWindow.objectName(), QLatin1String(aName))
                                 .toStdString());
}
