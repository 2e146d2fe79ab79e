#pragma once

#include <QApplication>

// Windows need an application object with widgets; offscreen unless a
// platform is named. It is never destroyed: at exit, among Qt's own statics,
// it would free the input devices of the shown windows after their registry.
inline void EnsureWidgets() {
    if (QCoreApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
