// The small pattern the three settings forms share: the settings row shown read-only, Edit
// unlocks it, Accept saves it (F12), Cancel shows the stored values again (Esc asks first).
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;
class QFrame;

class SettingsRowForm : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Viewing = 0, Editing = 2 };
    Mode mode() const { return m_mode; }

    QFrame *pnl_View = nullptr;
    QLabel *Tablo = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Accept = nullptr;
    QPushButton *cmd_Cancel = nullptr;

protected:
    SettingsRowForm(const QString &objectName, const QString &caption, const QString &viewTitle,
                    const QString &editTitle, QWidget *parent);

    // Where a form puts its boxes (inside pnl_View).
    QVBoxLayout *panelLayout() const { return m_panelLayout; }
    // The row of buttons under the panel (a form may add its own).
    QHBoxLayout *buttonLayout() const { return m_buttonLayout; }
    // Call at the end of the form's constructor: shows the row and starts viewing.
    void start();

    virtual bool hasRow() const = 0;
    virtual void showRow() = 0;
    virtual QWidget *firstBox() const = 0;
    // Checks and writes; false keeps the form editing (the form has shown why).
    virtual bool save() = 0;

private:
    void setEditing(bool editing);
    void onEdit();
    void onAccept();
    void onCancel();

    QString m_viewTitle;
    QString m_editTitle;
    Mode m_mode = Viewing;
    QVBoxLayout *m_panelLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
};
