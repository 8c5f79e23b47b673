#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>

class QFileDialog;
class QFileDialogOptions;
class QPlatformFileDialogHelper;
class QWindow;

// A save dialog for QML: the platform's native file dialog in save mode.
// Where the platform has none (a plain Linux desktop, offscreen), Qt's own
// dialog takes its place, since otherwise saving a profile or a WLN file
// would silently do nothing.
class CFileSaveDialog : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)

public:
    explicit CFileSaveDialog(QQuickItem *parent = nullptr);
    // Takes the given native dialog (or none) instead of asking the platform.
    CFileSaveDialog(QPlatformFileDialogHelper *helper, QQuickItem *parent);
    ~CFileSaveDialog() override;

    // True when the platform offers a native dialog.
    bool isValid() const { return dialogHelper != nullptr; }
    QUrl fileUrl() const { return m_fileUrl; }
    QString filename() const { return m_filename; }
    QString title() const { return m_title; }
    QStringList nameFilters() const { return m_nameFilters; }

    void setFilename(const QString &filename);
    void setTitle(const QString &title);
    void setNameFilters(const QStringList &filters);

    // Whether the last request to show was taken.
    bool isShown() const { return visible; }
    // Qt's own dialog while it stands in for a missing native one.
    QFileDialog *fallbackDialog() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

signals:
    void fileUrlChanged();
    void filenameChanged();
    void titleChanged();
    void nameFiltersChanged();
    void accepted();
    void rejected();
    void validChanged();

protected slots:
    virtual void accept();
    virtual void reject();

private:
    void openFallback();
    void takeSelection(const QList<QUrl> &files);

    QPlatformFileDialogHelper *dialogHelper = nullptr;
    QWindow *parentWindow = nullptr;
    Qt::WindowModality modality = Qt::WindowModal;
    bool visible = false;
    QSharedPointer<QFileDialogOptions> options;
    QUrl m_fileUrl;
    QString m_filename;
    QString m_title;
    QStringList m_nameFilters;
    QPointer<QObject> fallback;   // a QFileDialog
};
