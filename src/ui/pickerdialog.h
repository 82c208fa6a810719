// The picker dialog the quick pickers share: a search box over a searchable list, the count of
// what is listed, the current row shown in large blue letters, and the buttons that choose the row
// or register a new one. Choosing (the button, Enter anywhere, a double click) and registering are
// the picker's own; so are the list, what the current row shows, and where the list stands when
// the dialog first opens.
//
//     class Tfrm_X_Pick : public PickerDialog {
//         Tfrm_X_Pick() : PickerDialog("Tfrm_X_Pick", caption, "lbl_Count", select, other) {
//             setList(model);   // the model's query, columns and order already set
//         }
//         void choose() override;  void registerNew() override;
//         void showCurrent() override;  void firstShown() override;
//     };
#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLabel *tablo = nullptr; // the current row
    QPushButton *cmd_Select = nullptr, *cmd_Select_Other = nullptr;

    // Hands the current row back and closes.
    virtual void choose() = 0;
    // Registers a new entry in its own form and lists again.
    virtual void registerNew() = 0;

protected:
    // `countName`: the object name of the count label.
    PickerDialog(const QString &objectName, const QString &caption, const char *countName, const QString &selectCaption,
                 const QString &otherCaption, QWidget *parent);

    // Shows `list` in the grid; the search box searches it.
    void setList(SqlListModel *list);
    SqlListModel *list() const { return m_list; }
    QLabel *countLabel() const { return m_count; }

    // Shows the current row in `tablo`.
    virtual void showCurrent() = 0;
    // Called once, when the dialog is first shown, after which the search box has the focus.
    virtual void firstShown() = 0;

    void showEvent(QShowEvent *event) override;

private:
    SqlListModel *m_list = nullptr;
    QLabel *m_count = nullptr;
    bool m_shown = false;
};
