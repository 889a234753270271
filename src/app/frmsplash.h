#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class frmSplash;
}

// The start-up window: refuses a second run, shows the product for three
// seconds, then hands over to the main window.
// Geometry: Designer layouts in frmsplash.ui.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // Returns false when another run is already going and this one must end:
    // a file this start carries (fileToOpen) is handed to that run, which
    // opens it; without one, or when that run cannot take it, the user is told.
    bool Form_Load(const QString &fileToOpen = QString());

    QTimer Timer1;

Q_SIGNALS:
    // The splash has gone; the main window is to be shown.
    void finished();

private Q_SLOTS:
    void Timer1_Timer();

private:
    std::unique_ptr<Ui::frmSplash> ui;
};

// "Version 1.1.4a" for version 1.1.4.
QString versionCaption(int major, int minor, int revision);
