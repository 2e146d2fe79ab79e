#pragma once

// On-screen checks of windows: what a user sees on a real X display.
//
// Cases named *OnScreen* run twice: offscreen with the others, where they skip,
// and as the CTest test "<program>.xvfb" (one per case, or one for the program
// in the one-process CI mode) under xvfb-run with QT_QPA_PLATFORM=xcb, a
// 1280 x 1024 screen at 96 dpi. A case starts with SKIP_UNLESS_ON_SCREEN(),
// shows its window through a TOnScreenShot and checks the shot:
//
//     TEST(TfPreview, OnScreenShowsEveryControl) {
//         SKIP_UNLESS_ON_SCREEN();
//         TfPreview window;
//         TOnScreenShot shot(window);
//         shot.ExpectControlsInside();
//         shot.ExpectTextsFit();
//         shot.ExpectColor(*window.Preview(), {10, 10}, Qt::white);
//     }
//
// A failed case keeps its shots as "shots/<suite>.<case>-<n>.png" in the
// test's working folder (the test program's build folder); with KZV_KEEP_SHOTS
// set, every shot is kept.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOption>
#include <QThread>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

// Leaks of the X, D-Bus and font libraries that Qt's xcb platform keeps for the
// process's life; each test program with windows names them in its
// __lsan_default_suppressions (their stacks end in libraries built without
// frame pointers, so the libraries are named).
inline constexpr const char kOnScreenLeakSuppressions[] =
    "leak:libfontconfig.so\n"
    "leak:libdbus-1.so\n"
    "leak:libX11.so\n"
    "leak:libxcb\n"
    "leak:libxkbcommon.so\n"
    "leak:libglib-2.0.so\n"
    "leak:libEGL\n"
    "leak:libGLX\n";

// True when windows show on an X display.
inline bool OnScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Skips the calling case unless it runs on an X display, saying why.
#define SKIP_UNLESS_ON_SCREEN()                                                                            \
    if (OnScreen()) {                                                                                      \
    } else                                                                                                 \
        GTEST_SKIP() << "needs an X display (platform \"" << QGuiApplication::platformName().toStdString() \
                     << "\"); it runs as the test's .xvfb twin under xvfb-run"

// One window shown at a fixed place on the screen, and its shots.
class TOnScreenShot {
public:
    static constexpr QPoint kPlace{40, 40};

    // Shows aWindow (a top-level widget) with its top-left corner at aPlace,
    // waits until it is exposed and painted, and grabs it.
    explicit TOnScreenShot(QWidget& aWindow, QPoint aPlace = kPlace) : fWindow(aWindow) {
        fWindow.move(aPlace);
        fWindow.show();
        fWindow.raise();
        fWindow.activateWindow();
        const bool exposed =
            WaitUntil([this] { return fWindow.windowHandle() && fWindow.windowHandle()->isExposed(); });
        EXPECT_TRUE(exposed) << "the window was never exposed";
        Grab();
    }
    ~TOnScreenShot() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!test || (!::testing::Test::HasFailure() && !std::getenv("KZV_KEEP_SHOTS"))) return;
        QDir().mkpath(QStringLiteral("shots"));
        const QString name = QStringLiteral("shots/%1.%2-%3.png")
                                 .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))
                                 .arg(++ShotCount());
        fShot.save(name);
        std::printf("shot kept: %s\n", qPrintable(QDir().absoluteFilePath(name)));
    }
    TOnScreenShot(const TOnScreenShot&) = delete;
    TOnScreenShot& operator=(const TOnScreenShot&) = delete;

    // Grabs the window's place from the screen again once what shows there
    // stops changing (after a change, or while painting settles).
    void Grab() {
        QImage previous;
        WaitUntil([&] {
            fShot = GrabScreen();
            const bool stable = !previous.isNull() && fShot == previous;
            previous = fShot;
            return stable;
        });
    }
    const QImage& Image() const { return fShot; }

    // The screen's colour at aAt in aControl's coordinates, as last grabbed.
    QColor ColorAt(const QWidget& aControl, QPoint aAt) const {
        const QPoint at = aControl.mapTo(&fWindow, aAt);
        return fShot.valid(at) ? fShot.pixelColor(at) : QColor();
    }
    // The colour at aAt in aControl is aColor, each channel within aTolerance.
    void ExpectColor(const QWidget& aControl, QPoint aAt, const QColor& aColor, int aTolerance = 8) const {
        const QColor seen = ColorAt(aControl, aAt);
        const bool near = seen.isValid() && std::abs(seen.red() - aColor.red()) <= aTolerance &&
                          std::abs(seen.green() - aColor.green()) <= aTolerance &&
                          std::abs(seen.blue() - aColor.blue()) <= aTolerance;
        EXPECT_TRUE(near) << Name(aControl) << " at (" << aAt.x() << ", " << aAt.y() << ") shows "
                          << qPrintable(seen.name()) << ", not " << qPrintable(aColor.name());
    }

    // Every visible control lies wholly inside the window's client area and
    // inside the control that holds it (the contents of scroll areas aside).
    void ExpectControlsInside() const {
        for (const QWidget* control : Controls()) {
            const QRect inWindow(control->mapTo(&fWindow, QPoint()), control->size());
            EXPECT_TRUE(fWindow.rect().contains(inWindow))
                << Name(*control) << " at " << Text(inWindow) << " leaves the client area " << Text(fWindow.rect());
            const QWidget* holder = control->parentWidget();
            if (holder && holder != &fWindow) {
                EXPECT_TRUE(holder->rect().contains(control->geometry()))
                    << Name(*control) << " at " << Text(control->geometry()) << " leaves " << Name(*holder);
            }
        }
    }

    // Every visible text shows in full: labels, buttons, check boxes, edits,
    // combo boxes and group box titles.
    void ExpectTextsFit() const {
        for (const QWidget* control : Controls())
            if (const std::optional<QString> cut = CutText(*control))
                ADD_FAILURE() << Name(*control) << ": " << qPrintable(*cut);
    }

    // The visible controls of the window, scroll-area contents aside.
    QList<const QWidget*> Controls() const {
        QList<const QWidget*> controls;
        for (const QWidget* child : fWindow.findChildren<QWidget*>()) {
            if (child->isWindow() || !child->isVisibleTo(&fWindow) || InScrolledContents(*child)) continue;
            controls.append(child);
        }
        return controls;
    }

    // Why aControl's text does not show in full, if it does not.
    static std::optional<QString> CutText(const QWidget& aControl) {
        const QFontMetrics metrics = aControl.fontMetrics();
        const auto fits = [&](const QString& aText, const QRect& aRoom, int aExtra) -> std::optional<QString> {
            const int need = metrics.horizontalAdvance(aText) + aExtra;
            if (aText.isEmpty() || (need <= aRoom.width() && metrics.height() <= aRoom.height())) return {};
            return QStringLiteral("\"%1\" needs %2 x %3 pixels, has %4 x %5")
                .arg(aText)
                .arg(need)
                .arg(metrics.height())
                .arg(aRoom.width())
                .arg(aRoom.height());
        };
        if (const auto* label = qobject_cast<const QLabel*>(&aControl)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            if (!label->wordWrap()) return fits(Plain(label->text()), room, 0);
            const QRect need = metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
            if (need.height() <= room.height() && need.width() <= room.width()) return {};
            return QStringLiteral("\"%1\" wraps to %2 pixels high, has %3")
                .arg(label->text())
                .arg(need.height())
                .arg(room.height());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(&aControl)) {
            if (button->text().isEmpty()) return {};
            if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
                if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return {};
                const QSize hint = button->sizeHint();
                if (hint.width() <= button->width() && hint.height() <= button->height()) return {};
                return QStringLiteral("\"%1\" needs %2 x %3 pixels, has %4 x %5")
                    .arg(button->text())
                    .arg(hint.width())
                    .arg(hint.height())
                    .arg(button->width())
                    .arg(button->height());
            }
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
            if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            return fits(Plain(button->text()), room, icon);
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(&aControl)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            const QRect room = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
            // The line edit keeps two pixels on each side of its text.
            return fits(edit->displayText(), room, 4);
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(&aControl)) {
            if (combo->isEditable()) return {};
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect room =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            return fits(combo->currentText(), room, 0);
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(&aControl)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect room =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            if (room.right() <= group->width()) return {};
            return QStringLiteral("title \"%1\" ends at %2, the box at %3")
                .arg(group->title())
                .arg(room.right())
                .arg(group->width());
        }
        return {};
    }

    // aCondition polled with the events processed, for at most five seconds.
    template <class F>
    static bool WaitUntil(F aCondition) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (aCondition()) return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    QImage GrabScreen() const {
        QScreen* screen = fWindow.screen();
        const QPoint corner = fWindow.mapToGlobal(QPoint());
        return screen->grabWindow(0, corner.x(), corner.y(), fWindow.width(), fWindow.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    bool InScrolledContents(const QWidget& aControl) const {
        for (const QWidget* up = aControl.parentWidget(); up && up != &fWindow; up = up->parentWidget())
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
                area && up == area->viewport())
                return true;
        return false;
    }
    static QString Plain(QString aText) { return aText.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }
    static std::string Name(const QWidget& aControl) {
        const QString name = aControl.objectName().isEmpty() ? QString::fromLatin1(aControl.metaObject()->className())
                                                             : aControl.objectName();
        return name.toStdString();
    }
    static std::string Text(const QRect& aRect) {
        return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(aRect.x())
            .arg(aRect.y())
            .arg(aRect.width())
            .arg(aRect.height())
            .toStdString();
    }
    static int& ShotCount() {
        static int count = 0;
        return count;
    }

    QWidget& fWindow;
    QImage fShot;
};
