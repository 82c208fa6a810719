// The instalment schedule editor: both schedules of one revision, each edited on its own: an
// instalment changed, added singly or as a run one period apart, deleted, or every unsettled one
// deleted; after each change the side is renumbered by due date and the payable side's totals are
// written back to the revision.
#pragma once

#include "policies/forms/scheduleformbase.h"
#include "policies/scheduleeditor.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class Tfrm_Aghsat : public ScheduleFormBase
{
    Q_OBJECT
public:
    explicit Tfrm_Aghsat(QWidget *parent = nullptr);

    // The editing controls of one side, by side.
    struct EditSide
    {
        QTabWidget *pages = nullptr;
        QWidget *editTab = nullptr, *addTab = nullptr;
        DateBox *date = nullptr;
        AmountBox *amount = nullptr, *adjustment = nullptr;
        QPushButton *edit = nullptr, *accept = nullptr, *cancel = nullptr, *del = nullptr, *delAll = nullptr;
        DateBox *dateNew = nullptr;
        AmountBox *amountNew = nullptr, *adjustmentNew = nullptr;
        QLabel *dateNewLabel = nullptr;
        QCheckBox *autoRun = nullptr;
        QSpinBox *count = nullptr;
        QLabel *countLabel = nullptr;
        QComboBox *period = nullptr;
        QPushButton *add = nullptr;

        int mode = 0;             // 0 browse, 2 editing, 3 while "delete all" runs
        bool panelSwitch = true;  // browse when true before the switch
        int editedId = -1;
        QString rememberedDate;
        qint64 rememberedAmount = 0, rememberedAdjustment = 0;
    };
    EditSide &editSide(ScheduleSide s) { return s == ScheduleSide::Pay ? m_payEdit : m_recEdit; }
    int mode(ScheduleSide s) const { return s == ScheduleSide::Pay ? m_payEdit.mode : m_recEdit.mode; }

    // The commands, as the buttons run them.
    void startEdit(ScheduleSide s);
    void acceptEdit(ScheduleSide s);
    void cancelEdit(ScheduleSide s);
    void addInstalments(ScheduleSide s);
    void deleteOne(ScheduleSide s);
    void deleteAll(ScheduleSide s);

protected:
    void currentRowChanged(ScheduleSide s) override;
    bool emptyListMessage(ScheduleSide s) const override { return s == ScheduleSide::Pay; }

private:
    void buildEditSide(ScheduleSide s);
    void switchPanel(ScheduleSide s);
    void showRow(ScheduleSide s);
    void autoRunToggled(ScheduleSide s);
    void showRenumbered(ScheduleSide s, int rows);
    void raiseChanged(ScheduleSide s);
    void focusBox(QLineEdit *box);

    ScheduleEditor m_editor;
    EditSide m_payEdit, m_recEdit;
    bool m_changed = false; // Ghest_Changed
};
