// The splash window shown while the program starts, until the login dialog appears.
#pragma once

#include <QWidget>

class QLabel;

class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);
    QLabel *lbl_Ver_Fa = nullptr;

    // "version " + the program's version with the decimal separator of the user's regional settings.
    static QString versionText();

    // Shows `text` in place of the loading line and paints the window at once, so that it is on the
    // screen while a long step holds the program (the upgrade of an older data file).
    void showBusy(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Paints the background shared by the splash and the login window: a deep blue gradient with the
// emblem, the program's name and its tagline.
class QPainter;
void paintStartupBackground(QPainter &p, const QRect &r, bool withTitle);
