// The template part every SMS form shows: the kind panels (a click chooses the kind and shows its
// stored text), the heading, the template box, and Edit / Accept / Cancel. The template editor adds
// the placeholder buttons and the counts. The text sent is always what the box holds at that moment,
// saved or not.
#pragma once

#include <QFrame>
#include <QList>
#include <QMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class SmsKindPanel : public QFrame
{
    Q_OBJECT
public:
    SmsKindPanel(int kind, QWidget *parent);
    int kind() const { return m_kind; }
    void setChosen(bool on);
    void setClickable(bool on) { m_clickable = on; }
    bool isClickable() const { return m_clickable; }

signals:
    void clicked(int kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_kind;
    bool m_clickable = true;
    QLabel *m_label;
};

class SmsTemplatePanel : public QFrame
{
    Q_OBJECT
public:
    enum class Flavour { Sending, Editor };
    explicit SmsTemplatePanel(Flavour flavour, QWidget *parent = nullptr);

    // The kinds shown; the others are hidden. Shown but not clickable: see setClickable.
    void showKinds(const QList<int> &kinds);
    void setClickable(int kind, bool on);
    SmsKindPanel *panel(int kind) const { return m_panels.value(kind); }

    // Chooses a kind as a click on its panel does: an open edit is dropped without a question.
    void chooseKind(int kind);
    // Shows the first stored template without choosing a kind (the editor's opening).
    void showFirst();
    int kind() const { return m_kind; }

    QString text() const;
    bool isEditing() const { return m_editing; }
    void edit();
    bool accept();
    void cancel();
    // While a batch runs: no kind change and no edit.
    void setLocked(bool on);

    QPlainTextEdit *box() const { return txt_SmsTemp_Temp; }
    QPushButton *editButton() const { return cmd_Edit; }
    QPushButton *acceptButton() const { return cmd_Accept; }
    QPushButton *cancelButton() const { return cmd_Cancel; }

signals:
    void kindChosen(int kind);
    void editingChanged(bool editing);

private:
    void enterBrowse();
    void showStored();
    void insertAtCaret(const QString &text);
    void updateCounts();
    void applyButtonStates();

    Flavour m_flavour;
    QMap<int, SmsKindPanel *> m_panels;
    int m_kind = 0;        // chosen kind, 0 before any
    int m_rowKind = 0;     // the kind of the row shown (the first row before any choice)
    QString m_rowTitle;
    bool m_editing = false;
    bool m_locked = false;
    QLabel *Tablo;
    QFrame *pnl_View;
    QPlainTextEdit *txt_SmsTemp_Temp;
    QPushButton *cmd_Edit, *cmd_Accept, *cmd_Cancel;
    QList<QPushButton *> m_placeholderButtons; // tagged 17, by placeholder order, then the two office ones
    QLineEdit *txt_SMS_Length = nullptr, *txt_SMS_Count = nullptr;
};
