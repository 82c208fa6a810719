// The marketer code box of every form that names a marketer by its code (the policy forms, the
// report-form frame, a marketer's shares and policy list): the box `txt_VisitorCode` and its picker
// button `cmd_Visitor_Select` (F4). Leaving the box cuts it to its first word ("0" when empty); a code
// that is not a whole number is asked about (OK back to the box, Cancel on to the picker button);
// a whole number is looked up, and the form shows the marketer's name or "not found". The picker
// opens on the typed code (the party-picker protocol, ui/partypicker.h) and its answer is looked
// up as if the box had been left.
#pragma once

#include "basedata/visrate.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

class VisitorCodeBox : public QObject
{
    Q_OBJECT
public:
    // What differs between the forms that hold the box.
    struct Style
    {
        // The box's text when the form opens.
        QString initialText = QStringLiteral("0");
        // A picker button with the picker icon in place of "...".
        bool iconButton = false;
        // The icon of the question about a code that is not a whole number.
        QMessageBox::Icon questionIcon = QMessageBox::Warning;
        // A code that is not a whole number: the picker still opens, with no marketer preselected
        // (the policy forms), or the question is asked and nothing opens.
        bool pickWithoutNumber = false;
        // Focus moves after a lookup wait until the focus change under way has ended.
        bool focusLater = false;
    };

    // The box and its button are children of `panel`; the form lays them out.
    explicit VisitorCodeBox(QWidget *panel, const Style &style);
    explicit VisitorCodeBox(QWidget *panel) : VisitorCodeBox(panel, Style()) {}

    QLineEdit *txt_VisitorCode = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr;

    // Leaving the box looks the code up only while this answers true (default: always).
    void setLeaveCheck(std::function<bool()> check) { m_leaveCheck = std::move(check); }
    // Shows the marketer a whole number was looked up to (nothing: no marketer has that code).
    void setShowMarketer(std::function<void(const std::optional<VisitorRef> &)> show) { m_show = std::move(show); }
    // In place of the marketer lookup: what a whole number does (a marketer's shares are read);
    // the form moves the focus itself.
    void setLookup(std::function<void(int code)> lookup) { m_lookup = std::move(lookup); }
    // Where the focus goes once a marketer is found (nothing: it stays); a marketer not found
    // sends it to the picker button.
    void setFocusAfterFound(QWidget *w) { m_afterFound = w; }
    // After the picker: by default its answer is looked up as leaving the box does, focus moves
    // included. With a widget here a marketer handed back passes the focus through the box to it
    // (and is looked up on the way), and none (0) leaves the focus in the box.
    void setFocusAfterPick(QWidget *w) { m_afterPick = w; }

    // Leaving the box (as the focus leaving it does): cut, checked, looked up; `moveFocus` false
    // keeps the focus where it is.
    void leave(bool moveFocus = true);
    // The picker (the button and F4 run it). Answers the code the picker handed back (0: none
    // chosen), nothing when no picker opened.
    std::optional<int> pick();

    // The marketer found by the last lookup: its key and code (-1 when none).
    bool found() const { return m_found; }
    int visitorId() const { return m_idVs; }
    int visitorCode() const { return m_code; }
    // A stored document's marketer, counted as found without a lookup.
    void takeOver(int idVs, int code);
    // Nothing found (a new document).
    void forget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ask(bool moveFocus);
    void focus(QWidget *w);

    Style m_style;
    std::function<bool()> m_leaveCheck;
    std::function<void(const std::optional<VisitorRef> &)> m_show;
    std::function<void(int)> m_lookup;
    QWidget *m_afterFound = nullptr;
    QWidget *m_afterPick = nullptr;
    bool m_found = false;
    int m_idVs = -1;
    int m_code = -1;
    bool m_busy = false; // a lookup or the picker's question is under way: its focus moves are no leaving
};
