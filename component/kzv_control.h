#pragma once

#include <QWidget>

// A control of a dialog named aName, placed on aParent at (x, y), aWidth x aHeight.
template <class T>
T* KZVControl(QWidget* aParent, const char* aName, int x, int y, int aWidth, int aHeight) {
    T* control = new T(aParent);
    control->setObjectName(aName);
    control->setGeometry(x, y, aWidth, aHeight);
    return control;
}
