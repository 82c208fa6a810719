// The marketer picker: every marketer in a searchable list, opened on the code the caller handed in
// (SelectedVisitorCode); choosing a row (its button, Enter, a double click) hands the marketer back
// through the program-wide values, Esc leaves them as they were, and a new marketer can be
// registered from here and chosen at once.
#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class Tfrm_visitors_QuickView : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_visitors_QuickView(QWidget *parent = nullptr);

    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLabel *tablo = nullptr;     // the current marketer: family , name
    QLabel *lbl_Count = nullptr; // the number of marketers
    QPushButton *cmd_Select = nullptr, *cmd_Select_Other = nullptr;

    // Hands the current row back (0 and -1 when there is none) and closes.
    void choose();
    // Opens the marketer register, then reads the list again from its first row.
    void registerNew();

    // The caller's side, for a form with a marketer code box: the box reduced to its first word
    // ("0" when empty), the picker opened on that code (-1 when it is not a number), the box given
    // the code handed back. Returns that code; the other values are in Vars() as the picker left them.
    static int pickInto(QLineEdit *codeBox, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void showCurrent();

    SqlListModel *m_list = nullptr;
    bool m_positioned = false;
};
