// The insurer logo choice: the 27 insurer badges, each with a radio button; a click stores the
// choice at once.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;

class Tfrm_Pictures : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Pictures(QWidget *parent = nullptr);

    // The radio button and the picture of insurer `number` (1 to 27).
    QRadioButton *radio(int number) const { return m_radios.value(number - 1); }
    QLabel *picture(int number) const { return m_pictures.value(number - 1); }
    QPushButton *cmd_Close = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void choose(int number);

    QList<QRadioButton *> m_radios;
    QList<QLabel *> m_pictures;
    bool m_showing = false;
};
