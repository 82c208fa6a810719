// The data-entry form pattern: the forms that keep the rows of one table (customers, marketers,
// bank accounts, insurers, lines, rates, ...) show a list of rows at the bottom, an input panel at
// the top that shows the current row, and a state machine of four modes driven by five buttons:
//
//     browse --New--> new      --Accept (saved)--> browse, on the saved row
//     browse --Edit--> edit    --Accept (saved)--> browse, on the saved row
//     browse --Delete--> delete --Accept (asked, deleted or refused)--> browse
//     new / edit / delete --Cancel, or Esc answered Yes--> browse, the current row shown again
//     a failed check or a refusal of the database keeps the mode, with the focus on the box at fault
//
// While a mode other than browse is active the list, its navigator and its search box are disabled,
// so the row cannot change under the typed values; F12 accepts and Esc asks before cancelling. In
// browse Esc closes the form.
//
// Using it: derive the form, build its inputs inside `pnl_View` (with the object names the tests
// look for) and its list inside `Panel3`, give the list widgets to addBrowseOnly(), and implement
// the hooks below. At the end of the constructor call startBrowsing(). The pattern owns the mode
// (`EntryMode`, `EditingState`), the title label `Tablo`, the five buttons and the messages:
//
//     class Tfrm_Company : public DataEntryForm {
//         Tfrm_Company() : DataEntryForm(QStringLiteral("Tfrm_Company"), companyTexts()) {
//             ...inputs in pnl_View, grid in Panel3...
//             addBrowseOnly(txt_Search);
//             startBrowsing();
//         }
//         bool hasCurrentRow() const override;            // the list has a current row
//         int currentKey() const override;                // its key
//         QString currentDisplayName() const override;    // shown after the edit and delete titles
//         void showRow() override;                        // the current row into the inputs
//         QWidget *firstInput() const override;           // the focus after New and Edit
//         EntryOutcome save(EntryMode mode, int key) override;  // check and write (key: the row
//                                                               // being edited, -1 when new)
//         EntryOutcome remove(int key) override;          // delete, after the question
//         void reloadList(int key) override;              // open the list again, on `key`
//     };
//
// A save answers with an EntryOutcome: Invalid shows its message in a plain box, any other refusal
// as a warning; a refused delete is shown as information. The field of the outcome names the box
// that gets the focus.
#pragma once

#include "common/entrytypes.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

class DataEntryForm : public QDialog
{
    Q_OBJECT
public:
    ~DataEntryForm() override;

    EntryMode mode() const { return m_mode; }
    // True while the input panel is in use (the pattern's EditingState).
    bool isEditing() const { return m_editing; }
    // The key of the row being edited or deleted, or of the row just saved; -1 when none.
    int rememberedKey() const { return m_key; }

    // The pattern's widgets, by the object names every member has.
    QWidget *pnl_View = nullptr; // the input panel
    QLabel *Tablo = nullptr;     // the title of the input panel: text and colour show the mode
    QWidget *pnl_CMD = nullptr;  // the command row: the five buttons, then the member's own
    QWidget *Panel3 = nullptr;   // the list panel
    QPushButton *cmd_New = nullptr, *cmd_Edit = nullptr, *cmd_Delete = nullptr;
    QPushButton *cmd_Accept = nullptr, *cmd_Cancel = nullptr;

    // The commands, as the buttons and keys run them.
    void startNew();
    void startEdit();
    void startDelete();
    void acceptEntry();
    void cancelEntry();

    // The texts of one member.
    struct Texts
    {
        QString caption;        // window caption, followed by the user's name
        QString browseTitle;    // Tablo while browsing
        QString newTitle;       // Tablo in new mode
        QString editPrefix;     // Tablo in edit mode, followed by the row's display name
        QString deletePrefix;   // Tablo in delete mode, followed by the row's display name
        QString deleteQuestion; // asked before a delete is carried out
        QString acceptCaption;  // the accept button's caption (default: the pattern's)
        QString editCaption;    // the edit button's caption (default: the pattern's)
        bool captionWithUser = true; // the user's name after the caption
    };

protected:
    DataEntryForm(const QString &objectName, const Texts &texts, QWidget *parent = nullptr);

    // Browse state, the lookups filled, the list opened and its first row shown. Call it at the
    // end of the member's constructor.
    void startBrowsing(int key = -1);
    // A widget usable only while browsing (navigator, search box, the member's own commands).
    void addBrowseOnly(QWidget *w);
    const Texts &texts() const { return m_texts; }
    // Shows a refusal the way the pattern does and puts the focus on its box.
    virtual void showRefusal(const EntryOutcome &outcome);
    // Shows a refused delete (default: an information box).
    virtual void showDeleteRefusal(const EntryOutcome &outcome);
    // The input named `objectName` inside the form, focused with its text selected.
    void focusField(const QString &objectName);

    // ---- what a member tells the pattern ----
    virtual bool hasCurrentRow() const = 0;
    virtual int currentKey() const = 0;
    virtual QString currentDisplayName() const = 0;
    virtual void showRow() = 0;
    // New empties every input of pnl_View (combo boxes on their first entry, check boxes off).
    virtual void clearInputs();
    virtual QWidget *firstInput() const = 0;
    // The focus after Edit (default: firstInput()).
    virtual QWidget *editInput() const { return firstInput(); }
    // Fills the lookup boxes; run at creation, and again for New when refillCombosOnNew().
    virtual void fillCombos() {}
    virtual bool refillCombosOnNew() const { return false; }
    // A refusal at Delete, before the mode changes (the main insurer cannot be deleted).
    virtual std::optional<QString> refuseDelete() { return std::nullopt; }
    // A refusal at Accept in delete mode, before the question (the logged-in user cannot delete
    // himself); the form goes back to browse.
    virtual std::optional<QString> refuseDeleteAtAccept() { return std::nullopt; }
    // Checks and writes the typed row; `key` is the remembered row in edit mode, -1 in new mode.
    // On success the outcome's id is the key of the saved row.
    virtual EntryOutcome save(EntryMode mode, int key) = 0;
    virtual EntryOutcome remove(int key) = 0;
    // Opens the list again positioned on `key` (the first row when -1 or not found).
    virtual void reloadList(int key) = 0;
    // Moves the list to `key` without reopening it (Cancel returns there from edit and delete).
    virtual void positionOn(int key) { Q_UNUSED(key); }
    // After a successful save, once the form is back in browse (a welcome text, a follow-up).
    virtual void afterSaved(EntryMode mode, int key)
    {
        Q_UNUSED(mode);
        Q_UNUSED(key);
    }
    // After every switch between browse and editing: further controls of the member.
    virtual void modeChanged() {}
    // After Edit has put the form into edit mode (controls usable only for a new row).
    virtual void editStarted() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void disAndEn();
    void setPanelColour(const QColor &colour);
    void setMode(EntryMode mode);

    Texts m_texts;
    EntryMode m_mode = EntryMode::Browse;
    bool m_editing = true;
    int m_key = -1;
    QList<QPointer<QWidget>> m_browseOnly;
};
