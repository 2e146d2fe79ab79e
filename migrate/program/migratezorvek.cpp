/*
 * Brings up the migration window on the widget-based UI services, runs the event loop and returns
 * its result as the exit code.
 */
#include "component/widget_ui_services.h"
#include "migrate/umigrate.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

// The migration tool. Without a display it says so and ends before the application starts.
int main(int argc, char* argv[]) {
    const auto has = [](const char* aName) {
        const char* value = std::getenv(aName);
        return value && *value;
    };
    if (!has("DISPLAY") && !has("WAYLAND_DISPLAY") && !has("QT_QPA_PLATFORM")) {
        std::fputs("MigrateZORVEK needs a display: set DISPLAY or WAYLAND_DISPLAY (or QT_QPA_PLATFORM)\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TWidgetUIServices services;
    SetUIServices(&services);
    // The closing slash is required: the window appends "options.ini" straight to this path.
    TfMain window(QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/');
    window.show();
    const int result = QApplication::exec();
    // The window is destroyed after this line and saves its options then, so nothing on that path
    // may use the UI services.
    SetUIServices(nullptr);
    return result;
}
