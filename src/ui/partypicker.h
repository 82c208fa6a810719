// The party pickers: how a form asks for a customer (the customer register opened as a picker) or
// a marketer (the marketer picker), and how the two pickers answer. The choice travels through the
// program-wide hand-over values (CustomerPickerMode, CustomerSelected, SelectedCustomerId and the
// chosen customer's fields; SelectedVisitorCode; SelectedPartyId, SelectedPartyCodeText and
// SelectedPartyCaption for the account choosers); this is the one place of the forms that reads and
// writes them for a pick, so every caller asks the same way and gets the same answer.
//
// A picker writes only when the user chooses. The customer picker left without a choice re-reads the
// customer it was opened on, so a caller's current customer stays chosen; a caller without one gets
// nothing back. The marketer picker left without a choice answers the code it was opened on.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace PartyPicker {

// A customer as the customer picker answers it.
struct Customer
{
    int id = -1;
    QString family, name, workTel, mobile1, compCode;
};

// A row chosen in a picker for an account chooser: its key (idAcc, idVs or idCust), its code and
// its caption; id -1 when the picker's list was empty.
struct Party
{
    int id = -1;
    QString code, caption;
};

// ---- asking ----

// Opens the customer picker over `parent`, on `current` (the caller's chosen customer, nothing when
// it has none). Answers the chosen customer; when the picker is left without a choice, `current`
// again as the picker read it last; nothing when no customer is chosen.
std::optional<Customer> pickCustomer(QWidget *parent, std::optional<int> current = std::nullopt);

// Opens the marketer picker over `parent` on the marketer of `code` (-1: a typed code that is not a
// number). Answers the chosen code, `code` itself when the picker is left without a choice, and 0
// when the chosen row could not be read.
int pickVisitorCode(QWidget *parent, int code);

// The pickers of an account chooser: the account picker, the marketer picker and the customer
// picker, each opened without a preselection. Nothing when the picker was left without a choice.
enum class PartyKind { Account, Visitor, Customer };
std::optional<Party> pickParty(QWidget *parent, PartyKind kind);

// ---- answering (the pickers) ----

// Whether the customer register is being opened as the picker, and the customer it opens on (-1:
// none).
bool customerPickAsked();
int customerPickPreset();
// The register's choice (the form closes after it), and its answer to a choice without a row (no
// customer; the form stays open).
void answerCustomer(const Customer &c, const QString &partyCaption);
void answerNoCustomer();
// Left without a choice: the customer it was opened on, as it stands now (it may have been edited).
void rereadPresetCustomer(const std::optional<Customer> &c);
// The customer pick ends: the picker closes, or a form that may have been opened as the picker does.
void endCustomerPick();

// Keeps the values of a customer pick in progress while the picker opens another window that uses
// the same values (a customer's policy list): they are as they were when this goes.
class CustomerPickKept
{
public:
    CustomerPickKept();
    ~CustomerPickKept();
    CustomerPickKept(const CustomerPickKept &) = delete;
    CustomerPickKept &operator=(const CustomerPickKept &) = delete;

private:
    bool m_asked, m_selected;
    Customer m_customer;
};

// The marketer the marketer picker opens on (-1: none), its choice and its answer to an empty list.
int visitorPickPreset();
void answerVisitor(int code, int idVs, const QString &partyCaption);
void answerNoVisitor();

// The account picker's choice and its answer to an empty list.
void answerAccount(int idAcc, const QString &code, const QString &title);
void answerNoAccount();

} // namespace PartyPicker
