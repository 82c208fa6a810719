// The database back-fill page: shows the newest contents version the update server offers and
// brings the office's data up to date.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfrm_krDatabase_Update : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_krDatabase_Update(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLabel *lbl_Version = nullptr;
    QPushButton *cmd_Update = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QLabel *Label1 = nullptr;

    // Runs the back-fill as the button does; true unless it failed.
    bool runUpdate();

signals:
    // The version text was fetched (or "-" was put in its place).
    void versionShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fetchVersion();
    bool m_fetched = false;
};
