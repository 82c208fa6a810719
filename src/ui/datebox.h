// The date box of every form: one mask ("9999/99/99"), Persian and Arabic-Indic digits shown and
// read as ASCII however the text arrives (keys, input methods, paste, drop, setText), the date read
// back through the program's one date reader as a fixed-width 'yyyy/mm/dd' text or "0000/00/00"
// for an empty box and shown so when the box is left, a pasted date read whole (eight digits as
// yyyymmdd; a paste holding a letter or more than a date is refused at once with the box's
// message, the box left as it was), an optional "today" button inside the box,
// and the check a form runs before it saves.
//
//     auto *from = new DateBox(panel, "txt_From_Date");
//     from->setMessage(ReportFromWrong);          // the form's own wrong-date text
//     ...
//     if (const FieldCheck bad = from->check())   // an impossible or (unless allowed) empty date
//         return showAndFocus(*bad);
//     run(from->date());
#pragma once

#include "common/entrytypes.h"

#include <QLineEdit>

class QAction;

class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr, const char *objectName = nullptr);

    // The date as typed, fixed width ('yyyy/mm/dd'); "0000/00/00" when the box holds no digit.
    // It may still be an impossible date: see isValidDate() and check().
    QString date() const;
    // True when the box holds no digit.
    bool isBlank() const;
    // True when date() is a possible date of the calendar.
    bool isValidDate() const;
    // Shows a date ("0000/00/00" included); Persian digits are shown as ASCII.
    void setDate(const QString &date);
    // Writes date() back into the box (a typed "1403/1/5" is shown as "1403/01/05").
    void normalize();

    // Whether an empty box passes check() (a date that may be left out, "0000/00/00").
    void setBlankAllowed(bool allowed) { m_blankAllowed = allowed; }
    bool blankAllowed() const { return m_blankAllowed; }
    // The message check() gives for a wrong date (default: the program's common one).
    void setMessage(const QString &message) { m_message = message; }
    QString message() const { return m_message; }
    // Nothing when the date may be saved; else the box's object name and its message.
    FieldCheck check() const;

    // A button inside the box that puts today's date in (the program's date of the day).
    void setTodayButton(bool shown);
    QAction *todayAction() const { return m_today; }

protected:
    // Left, the box shows its date as it is read ('yyyy/mm/dd'); a click into an empty box puts the
    // caret at its start.
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_blankAllowed = false;
    QString m_message;
    QAction *m_today = nullptr;
};
