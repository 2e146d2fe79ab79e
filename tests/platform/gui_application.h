#pragma once

#include <QGuiApplication>

// Fonts and painting need an application object; tests that use them make one.
inline void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
