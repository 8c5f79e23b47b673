/*
 * Shows a save dialog through one of two backends: the platform theme's native helper, or a
 * QFileDialog widget when there is no helper. The choice is fixed at construction by whether
 * dialogHelper is null, and the later methods branch on it. The setters only store values; open
 * copies them into the backend and shows it. Both backends report back through accept and reject,
 * and accept stores the chosen URL before it announces the acceptance.
 */
#include "gui/CFileSaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QQuickWindow>
#include <QtDebug>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformdialoghelper.h>
#include <qpa/qplatformtheme.h>

namespace {

// Returns null when there is no theme or the theme has no native file dialog; the caller then
// works with the widget. The helper belongs to the caller.
QPlatformFileDialogHelper *nativeFileDialog()
{
    QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    if (!theme || !theme->usePlatformNativeDialog(QPlatformTheme::FileDialog))
        return nullptr;
    return static_cast<QPlatformFileDialogHelper *>(theme->createPlatformDialogHelper(QPlatformTheme::FileDialog));
}

} // namespace

CFileSaveDialog::CFileSaveDialog(QQuickItem *parent)
    : CFileSaveDialog(nativeFileDialog(), parent)
{
}

// Takes ownership of helper, which the destructor deletes. A null helper is valid and selects the
// widget fallback.
CFileSaveDialog::CFileSaveDialog(QPlatformFileDialogHelper *helper, QQuickItem *parent)
    : QQuickItem(parent)
    , dialogHelper(helper)
    , options(QFileDialogOptions::create())
{
    if (dialogHelper) {
        connect(dialogHelper, &QPlatformDialogHelper::accept, this, &CFileSaveDialog::accept);
        connect(dialogHelper, &QPlatformDialogHelper::reject, this, &CFileSaveDialog::reject);
    }
}

CFileSaveDialog::~CFileSaveDialog()
{
    if (dialogHelper) {
        dialogHelper->hide();
        delete dialogHelper;
    }
    // The widget was created without a parent, so nothing else deletes it. Deleting null does
    // nothing if it was never needed.
    delete fallback.data();
}

QFileDialog *CFileSaveDialog::fallbackDialog() const
{
    // The cast holds because openFallback stores nothing but a QFileDialog there.
    return static_cast<QFileDialog *>(fallback.data());
}

void CFileSaveDialog::setFilename(const QString &filename)
{
    // Signalling only real changes keeps a handler that writes the same value back from looping.
    if (filename == m_filename)
        return;
    m_filename = filename;
    emit filenameChanged();
}

void CFileSaveDialog::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void CFileSaveDialog::setNameFilters(const QStringList &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    emit nameFiltersChanged();
}

// The stored title, filters and file name are copied on each call, so a change made while the
// dialog is shown takes effect at the next open.
void CFileSaveDialog::open()
{
    // An item created from code may have no parent item, hence no window.
    QQuickItem *parent = parentItem();
    parentWindow = parent ? parent->window() : nullptr;

    if (!dialogHelper) {
        openFallback();
        return;
    }

    // AnyFile lets the user enter a name that does not exist yet, which a save needs.
    options->setFileMode(QFileDialogOptions::AnyFile);
    options->setAcceptMode(QFileDialogOptions::AcceptSave);
    options->setWindowTitle(m_title);
    options->setNameFilters(m_nameFilters);
    qDebug() << "Initial filename:" << m_filename;
    options->setInitiallySelectedFiles({QUrl::fromLocalFile(m_filename)});

    dialogHelper->setOptions(options);
    dialogHelper->setFilter();
    const Qt::WindowFlags flags = m_title.isEmpty() ? Qt::Dialog : Qt::Dialog | Qt::WindowTitleHint;
    // The helper may decline to show itself, so visible takes its result instead of a plain true.
    visible = dialogHelper->show(flags, modality, parentWindow);
}

void CFileSaveDialog::openFallback()
{
    // Widgets need a QApplication; without one there is nothing to show.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning() << "No file dialog available for:" << m_title;
        visible = false;
        return;
    }
    // Built on the first open and reused: connecting again on each open would make one click emit
    // accepted several times.
    if (!fallback) {
        auto *dialog = new QFileDialog();
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        connect(dialog, &QDialog::accepted, this, &CFileSaveDialog::accept);
        connect(dialog, &QDialog::rejected, this, &CFileSaveDialog::reject);
        fallback = dialog;
    }
    QFileDialog *dialog = fallbackDialog();
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowTitle(m_title);
    dialog->setNameFilters(m_nameFilters);
    qDebug() << "Initial filename:" << m_filename;
    dialog->selectFile(m_filename);
    dialog->setWindowModality(modality);
    dialog->winId();   // makes the native window the transient parent is set on
    if (dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(parentWindow);
    dialog->show();
    visible = true;
}

void CFileSaveDialog::takeSelection(const QList<QUrl> &files)
{
    // An acceptance without a file keeps the previous URL.
    if (files.isEmpty())
        return;
    // Choosing the same file again emits no fileUrlChanged, though accept still emits accepted.
    // Code that must run on every save has to listen to accepted.
    if (files.first() == m_fileUrl)
        return;
    m_fileUrl = files.first();
    emit fileUrlChanged();
}

void CFileSaveDialog::accept()
{
    if (dialogHelper) {
        dialogHelper->hide();
        // Stored before accepted is emitted, so that its handlers already read the new URL.
        takeSelection(dialogHelper->selectedFiles());
        emit accepted();
    } else if (fallback) {
        takeSelection(fallbackDialog()->selectedUrls());
        emit accepted();
    }
}

// Leaves m_fileUrl alone: after a cancel it still names the file of the last acceptance.
void CFileSaveDialog::reject()
{
    if (dialogHelper) {
        dialogHelper->hide();
        emit rejected();
    } else if (fallback) {
        emit rejected();
    }
}

void CFileSaveDialog::close()
{
    // Hides whichever backend exists without emitting accepted or rejected here; before the first
    // fallback open there is none, and only the flag is cleared.
    if (dialogHelper)
        dialogHelper->hide();
    else if (fallback)
        fallbackDialog()->hide();
    visible = false;
}
