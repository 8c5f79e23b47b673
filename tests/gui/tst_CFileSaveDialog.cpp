/*
 * Checks the save dialog in both of its forms, and two things QML relies on from the settings
 * collection: the work mode names and the program's enum values. With a fake platform helper
 * passed in, a test opens the dialog, reads from the helper how it was shown, and plays the user
 * by emitting the helper's accept or reject signal. With no helper, the dialog has to create a
 * QFileDialog of its own, which the test drives directly. Files must be placed in the helper
 * before it emits accept, since the dialog takes its URL from them then.
 */
#include <QFileDialog>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <qpa/qplatformdialoghelper.h>

#include <memory>

#include "app/EPlatform.h"
#include "app/EWorkMode.h"
#include "gui/CFileSaveDialog.h"
#include "gui/QGuiQml.h"
#include "gui/QSettingsCollection.h"

namespace {

// A native dialog that shows nothing: it remembers how it was asked to show
// and hands back the files a test chose.
class FakeFileDialogHelper : public QPlatformFileDialogHelper
{
public:
    // Counted rather than kept as flags, so a second show or hide for one action would be noticed.
    int shows = 0;
    int hides = 0;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    // Borrowed from the caller and only compared, never followed.
    QWindow *parent = nullptr;
    QList<QUrl> chosen;
    // What show() reports back; a helper that returns false tells Qt that it could not show a
    // native dialog.
    bool showResult = true;

    bool show(Qt::WindowFlags windowFlags, Qt::WindowModality windowModality, QWindow *parentWindow) override
    {
        ++shows;
        flags = windowFlags;
        modality = windowModality;
        parent = parentWindow;
        return showResult;
    }
    // Returns at once, so nothing can block a test waiting for a user. The other empty overrides
    // exist because the base class declares them pure virtual.
    void exec() override {}
    void hide() override { ++hides; }
    bool defaultNameFilterDisables() const override { return false; }
    void setDirectory(const QUrl &) override {}
    QUrl directory() const override { return {}; }
    void selectFile(const QUrl &) override {}
    QList<QUrl> selectedFiles() const override { return chosen; }
    void setFilter() override {}
    void selectNameFilter(const QString &) override {}
    QString selectedNameFilter() const override { return {}; }
};

} // namespace

class tst_CFileSaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void writersNotifyOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("other");

        QTest::addRow("title") << QByteArray("title") << QVariant(QStringLiteral("Сохранить профиль"))
                               << QVariant(QStringLiteral("Сохранить WLN файл"));
        QTest::addRow("filename") << QByteArray("filename") << QVariant(QStringLiteral("a.brennix"))
                                  << QVariant(QStringLiteral("b.brennix"));
        QTest::addRow("filters") << QByteArray("nameFilters")
                                 << QVariant(QStringList{"Brennix profile (*.brennix)"})
                                 << QVariant(QStringList{"Brennix profile (*.brennix)", "All files (*)"});
    }

    // One body serves three properties: the notify signal is looked up from the property's name.
    // The first write counts 1, the same value again leaves it at 1, and a different value makes
    // it 2.
    void writersNotifyOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, first);
        QFETCH(QVariant, other);

        // The properties have to work with neither a helper nor a parent item.
        CFileSaveDialog dialog(nullptr, nullptr);
        const QMetaProperty meta = dialog.metaObject()->property(dialog.metaObject()->indexOfProperty(property));
        QSignalSpy changed(&dialog, meta.notifySignal());
        QVERIFY(dialog.setProperty(property, first));
        QVERIFY(dialog.setProperty(property, first));
        QCOMPARE(changed.count(), 1);
        QVERIFY(dialog.setProperty(property, other));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(dialog.property(property), other);
    }

    void openHandsTheOptionsToTheNativeDialog_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<bool>("titleHint");
        QTest::addColumn<QList<QUrl>>("preselected");

        QTest::addRow("titled") << "Сохранить профиль" << "/tmp/a.brennix" << true
                                << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.brennix")};
        // Without a file name the list still has one entry, an empty URL, and is not an empty
        // list.
        QTest::addRow("untitled, no file") << "" << "" << false << QList<QUrl>{QUrl()};
    }

    void openHandsTheOptionsToTheNativeDialog()
    {
        QFETCH(QString, title);
        QFETCH(QString, filename);
        QFETCH(bool, titleHint);
        QFETCH(QList<QUrl>, preselected);

        // Never shown; it only supplies an item from which the dialog can find its parent window.
        // Declared before the dialog, so it is destroyed after it.
        QQuickWindow window;
        auto *helper = new FakeFileDialogHelper;
        CFileSaveDialog dialog(helper, window.contentItem());
        QVERIFY(dialog.isValid());
        dialog.setTitle(title);
        dialog.setFilename(filename);
        dialog.setNameFilters({QStringLiteral("Brennix profile (*.brennix)")});
        dialog.open();

        QCOMPARE(helper->shows, 1);
        QVERIFY(dialog.isShown());
        QCOMPARE(helper->parent, &window);
        QCOMPARE(helper->modality, Qt::WindowModal);
        // The title hint is asked for only when there is a title; the Dialog flag is set in both
        // rows.
        QCOMPARE(helper->flags.testFlag(Qt::WindowTitleHint), titleHint);
        QVERIFY(helper->flags.testFlag(Qt::Dialog));
        // These are the options the helper was given by the dialog, so the checks cover what a
        // native dialog would actually work with.
        const QSharedPointer<QFileDialogOptions> options = helper->options();
        QVERIFY(options);
        QCOMPARE(options->acceptMode(), QFileDialogOptions::AcceptSave);
        QCOMPARE(options->fileMode(), QFileDialogOptions::AnyFile);
        QCOMPARE(options->windowTitle(), title);
        QCOMPARE(options->nameFilters(), QStringList{"Brennix profile (*.brennix)"});
        QCOMPARE(options->initiallySelectedFiles(), preselected);

        dialog.close();
        QVERIFY(!dialog.isShown());
        QCOMPARE(helper->hides, 1);
    }

    // Having no item means having no parent window, but the dialog is shown all the same.
    void openWithoutParentItemHasNoParentWindow()
    {
        auto *helper = new FakeFileDialogHelper;
        CFileSaveDialog dialog(helper, nullptr);
        dialog.open();
        QCOMPARE(helper->shows, 1);
        QCOMPARE(helper->parent, nullptr);
    }

    // Follows the counts through four accepts after a single open(): a.brennix twice gives 2
    // accepted and 1 URL change, b.brennix makes it 3 and 2, and an empty choice makes it 4
    // accepted with the URL left alone.
    void acceptingTheSameFileTwiceChangesTheUrlOnce()
    {
        auto *helper = new FakeFileDialogHelper;
        CFileSaveDialog dialog(helper, nullptr);
        QSignalSpy accepted(&dialog, &CFileSaveDialog::accepted);
        QSignalSpy urlChanged(&dialog, &CFileSaveDialog::fileUrlChanged);
        dialog.open();

        helper->chosen = {QUrl::fromLocalFile("/tmp/a.brennix")};
        emit helper->accept();
        emit helper->accept();
        QCOMPARE(accepted.count(), 2);
        QCOMPARE(urlChanged.count(), 1);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile("/tmp/a.brennix"));
        // Each accept hides the native dialog, even when the URL stays the same.
        QCOMPARE(helper->hides, 2);

        // Of several chosen files the first one is taken.
        helper->chosen = {QUrl::fromLocalFile("/tmp/b.brennix"), QUrl::fromLocalFile("/tmp/c.brennix")};
        emit helper->accept();
        QCOMPARE(urlChanged.count(), 2);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile("/tmp/b.brennix"));

        // Accepted without a file: the last one stays.
        helper->chosen.clear();
        emit helper->accept();
        QCOMPARE(accepted.count(), 4);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile("/tmp/b.brennix"));
    }

    // The dialog is hidden as it is after an accept, but the URL stays empty and accepted is not
    // emitted.
    void rejectingLeavesTheUrl()
    {
        auto *helper = new FakeFileDialogHelper;
        CFileSaveDialog dialog(helper, nullptr);
        QSignalSpy accepted(&dialog, &CFileSaveDialog::accepted);
        QSignalSpy rejected(&dialog, &CFileSaveDialog::rejected);
        dialog.open();
        emit helper->reject();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(dialog.fileUrl(), QUrl());
        QCOMPARE(helper->hides, 1);
    }

    void withoutNativeDialogQtsOwnIsShown()
    {
        QQuickWindow window;
        CFileSaveDialog dialog(nullptr, window.contentItem());
        QVERIFY(!dialog.isValid());
        // Qt's own dialog is created by open(), not by the constructor.
        QCOMPARE(dialog.fallbackDialog(), nullptr);
        QSignalSpy accepted(&dialog, &CFileSaveDialog::accepted);
        QSignalSpy rejected(&dialog, &CFileSaveDialog::rejected);
        dialog.setTitle(QStringLiteral("Сохранить профиль"));
        dialog.setNameFilters({QStringLiteral("Brennix profile (*.brennix)")});
        dialog.open();

        QFileDialog *fallback = dialog.fallbackDialog();
        QVERIFY(fallback);
        QVERIFY(fallback->isVisible());
        QVERIFY(dialog.isShown());
        QCOMPARE(fallback->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(fallback->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(fallback->windowTitle(), QStringLiteral("Сохранить профиль"));
        QCOMPARE(fallback->nameFilters(), QStringList{"Brennix profile (*.brennix)"});
        // Without this option QFileDialog might look for a native dialog itself, which is just
        // what is missing here.
        QVERIFY(fallback->testOption(QFileDialog::DontUseNativeDialog));

        // A fresh directory, so the file does not exist yet and QFileDialog has no reason to ask
        // about overwriting, which would block the test.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("new profile.brennix"));
        fallback->selectFile(file);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(fallback, "accept");
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile(file));
        QVERIFY(!fallback->isVisible());

        // The pointer from the first open() is used again, so the second one has to show the same
        // dialog. Rejecting it must keep the URL accepted before.
        dialog.open();
        QVERIFY(fallback->isVisible());
        QMetaObject::invokeMethod(fallback, "reject");
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile(file));
    }

    void workModeNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addRow("usb") << 0 << "USB";
        QTest::addRow("relay") << 1 << "TCP";
        QTest::addRow("bluetooth") << 2 << "BT";
        // A number just outside the range on either side gives an empty name.
        QTest::addRow("negative") << -1 << "";
        QTest::addRow("too large") << 3 << "";
    }

    void workModeNames()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QSettingsCollection collection;
        // The cast lets numbers through that the enum does not name, so getWorkModeStr() has to
        // cope with them itself.
        QCOMPARE(collection.getWorkModeStr(QSettingsCollection::EWorkMode(mode)), name);
        QCOMPARE(collection.getAvaibleWorkModes(), (QList<int>{0, 1, 2}));
    }

    // The expected numbers come from the program's own enums, so the test still holds if their
    // values change, as long as QML gets the same ones.
    void programEnumsReachQmlUnderTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");   // the program's own
        QTest::addRow("usb") << "WORK_MODE_USB" << int(WORK_MODE_USB);
        QTest::addRow("relay") << "WORK_MODE_TCP" << int(WORK_MODE_TCP);
        QTest::addRow("bluetooth") << "WORK_MODE_BT" << int(WORK_MODE_BT);
        QTest::addRow("windows") << "PLATFORM_WIN" << int(PLATFORM_WIN);
        QTest::addRow("android") << "PLATFORM_ANDROID" << int(PLATFORM_ANDROID);
    }

    void programEnumsReachQmlUnderTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        // The registration the window gets, not one of the test's own.
        QGuiQml::registerQmlTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The name replaces %1, giving for instance QSettingsCollection.WORK_MODE_USB. A name that
        // is not registered would read as undefined and fail the comparison.
        component.setData(QStringLiteral("import QtQml 2.15\nimport QSettingsCollection 1.0\n"
                                         "QtObject { property var v: QSettingsCollection.%1 }")
                              .arg(name)
                              .toUtf8(),
                          QUrl());
        // Declared after the engine, so the object is destroyed before it.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("v"), QVariant(value));
    }
};

// The class with Q_OBJECT is defined in a source file, so moc's output for it has to be included
// at the end.
QTEST_MAIN(tst_CFileSaveDialog)
#include "tst_CFileSaveDialog.moc"
