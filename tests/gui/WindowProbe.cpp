// The real program, started as a user would start it, reporting what its
// window is. With PROBE_SCENARIO it first plays the part of a connected
// tracker through the window's interface; with PROBE_GRAB it saves what the
// window shows to a PNG file. It quits by itself.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

#include "app/IGui.h"
#include "app/QMainClass.h"
#include "app/SHwVersion.h"
#include "app/SSwVersion.h"
#include "app/STrackerId.h"

namespace {

QQuickWindow *mainWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("mainWindow"))
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

void playScenario(IGui *gui, const QByteArray &scenario)
{
    if (scenario.isEmpty())
        return;
    const int type = scenario.right(1).toInt();
    gui->setConnectionState(true);
    SHwVersion hw;
    hw.hwType = quint16(type);
    gui->setHwVersion(hw);
    SSwVersion sw;
    sw.fwVer = 95;
    sw.swVer = 264345;
    gui->setSwVersion(sw);
    STrackerId id;
    id.trackerId = 951234;
    gui->setTrackerId(id);
    // The controller's wait for the link has turned the indicator on; a
    // tracker that has been read turns it off again.
    gui->setLoading(scenario.startsWith("loading"));
}

void finish(int code)
{
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char *argv[])
{
    QMainClass::setArgs(argc, argv);
    QMainClass *app = QMainClass::instance();
    // Held here rather than by the handler of its own signal: that would be
    // a cycle keeping the grab alive after the program ends.
    QSharedPointer<QQuickItemGrabResult> grab;

    QTimer::singleShot(0, app, [app, &grab] {
        QQuickWindow *window = mainWindow();
        std::printf("window=%d\n", window != nullptr);
        if (!window) {
            finish(3);
            return;
        }
        std::printf("visible=%d\n", int(window->isVisible()));
        std::printf("size=%dx%d\n", window->width(), window->height());
        playScenario(app->gui, qgetenv("PROBE_SCENARIO"));

        const QString grabFile = qEnvironmentVariable("PROBE_GRAB");
        if (grabFile.isEmpty()) {
            finish(0);
            return;
        }
        // Give the scene graph a few frames to lay out and load pictures.
        QTimer::singleShot(700, app, [window, grabFile, &grab] {
            grab = window->contentItem()->grabToImage();
            if (!grab) {
                finish(4);
                return;
            }
            const QQuickItemGrabResult *result = grab.data();
            QObject::connect(result, &QQuickItemGrabResult::ready, [result, grabFile] {
                std::printf("grabbed=%d\n", int(result->saveToFile(grabFile)));
                finish(0);
            });
        });
    });

    const int result = app->run();
    grab.reset();
    delete app;
    return result;
}
