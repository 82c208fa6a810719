// The party pickers' hand-over.
#include "ui/partypicker.h"

#include "common/forms/formregistry.h"
#include "common/globals.h"

namespace PartyPicker {

namespace {

// SelectedPartyId while a picker of an account chooser is open: a picker left without a choice
// leaves it so.
constexpr int NotAnswered = -2;

// Writes the three account chooser values together. The answering functions use it to hand over a
// row, and pickParty uses it to put back the values it held when the picker was left.
void setParty(int id, const QString &code, const QString &caption)
{
    ProgramVars &v = Vars();
    v.SelectedPartyId = id;
    v.SelectedPartyCodeText = code;
    v.SelectedPartyCaption = caption;
}

// Leaves the id and CustomerSelected alone, so rereadPresetCustomer can refresh the fields without
// turning the preset into a new choice.
void setCustomerFields(const Customer &c)
{
    ProgramVars &v = Vars();
    v.SelectedCustFamily = c.family;
    v.SelectedCustName = c.name;
    v.SelectedCustWorkTel = c.workTel;
    v.SelectedCustMobile1 = c.mobile1;
    v.SelectedCustCompCode = c.compCode;
}

void openCustomerPicker(QWidget *parent)
{
    // The mode has to be up before the form opens, as customerPickAsked reads it, and it is
    // dropped afterwards whether or not the picker called endCustomerPick.
    Vars().CustomerPickerMode = true;
    FormHost::openModal(QStringLiteral("Tfrm_Customers"), parent);
    Vars().CustomerPickerMode = false;
}

void openVisitorPicker(QWidget *parent, int code)
{
    Vars().SelectedVisitorCode = code;
    FormHost::openModal(QStringLiteral("Tfrm_visitors_QuickView"), parent);
}

} // namespace

std::optional<Customer> pickCustomer(QWidget *parent, std::optional<int> current)
{
    ProgramVars &v = Vars();
    // The preset travels in the same values as the answer. With `current` 17 a picker that writes
    // nothing still leaves 17 and true, so 17 comes back; with no `current` they hold -1 and
    // false, and the result is nothing.
    v.SelectedCustomerId = current.value_or(-1);
    v.CustomerSelected = current.has_value();
    openCustomerPicker(parent);
    if (!v.CustomerSelected)
        return std::nullopt;
    return Customer{v.SelectedCustomerId, v.SelectedCustFamily, v.SelectedCustName, v.SelectedCustWorkTel,
                    v.SelectedCustMobile1, v.SelectedCustCompCode};
}

int pickVisitorCode(QWidget *parent, int code)
{
    openVisitorPicker(parent, code);
    return Vars().SelectedVisitorCode;
}

std::optional<Party> pickParty(QWidget *parent, PartyKind kind)
{
    ProgramVars &v = Vars();
    // Copied before the marker overwrites the id. Only these three values are put back; the
    // customer values and SelectedVisitorCode keep what the pick left in them.
    const Party held{v.SelectedPartyId, v.SelectedPartyCodeText, v.SelectedPartyCaption};
    v.SelectedPartyId = NotAnswered;
    switch (kind) {
    case PartyKind::Account:
        FormHost::openModal(QStringLiteral("Tfrm_Accounts_Quick_Select"), parent);
        break;
    case PartyKind::Visitor:
        openVisitorPicker(parent, -1);
        break;
    case PartyKind::Customer:
        v.SelectedCustomerId = -1;
        openCustomerPicker(parent);
        break;
    }
    // An id of -1 is an answer (the picker's list was empty) and passes on as a Party; only the
    // marker -2 means that nobody answered.
    if (v.SelectedPartyId == NotAnswered) {
        // Left without a choice: the values stay as they were.
        setParty(held.id, held.code, held.caption);
        return std::nullopt;
    }
    return Party{v.SelectedPartyId, v.SelectedPartyCodeText, v.SelectedPartyCaption};
}

bool customerPickAsked() { return Vars().CustomerPickerMode; }

int customerPickPreset() { return Vars().SelectedCustomerId; }

void answerCustomer(const Customer &c, const QString &partyCaption)
{
    // Fills both the customer values and the account chooser values, so one answer serves
    // pickCustomer and pickParty alike. The party code is the id as text: 42 gives "42".
    ProgramVars &v = Vars();
    v.CustomerSelected = true;
    v.SelectedCustomerId = c.id;
    setParty(c.id, QString::number(c.id), partyCaption);
    setCustomerFields(c);
}

void answerNoCustomer() { Vars().CustomerSelected = false; }

void rereadPresetCustomer(const std::optional<Customer> &c)
{
    if (c)
        setCustomerFields(*c);
}

void endCustomerPick() { Vars().CustomerPickerMode = false; }

CustomerPickKept::CustomerPickKept()
{
    // The account chooser values are not among those kept.
    const ProgramVars &v = Vars();
    m_asked = v.CustomerPickerMode;
    m_selected = v.CustomerSelected;
    m_customer = Customer{v.SelectedCustomerId, v.SelectedCustFamily, v.SelectedCustName, v.SelectedCustWorkTel,
                          v.SelectedCustMobile1, v.SelectedCustCompCode};
}

CustomerPickKept::~CustomerPickKept()
{
    ProgramVars &v = Vars();
    v.CustomerPickerMode = m_asked;
    v.CustomerSelected = m_selected;
    // The id is written apart because setCustomerFields does not touch it.
    v.SelectedCustomerId = m_customer.id;
    setCustomerFields(m_customer);
}

int visitorPickPreset() { return Vars().SelectedVisitorCode; }

void answerVisitor(int code, int idVs, const QString &partyCaption)
{
    // The two callers read different keys: pickVisitorCode the code, pickParty the idVs.
    Vars().SelectedVisitorCode = code;
    setParty(idVs, QString::number(code), partyCaption);
}

void answerNoVisitor()
{
    Vars().SelectedVisitorCode = 0;
    Vars().SelectedPartyId = -1;
}

void answerAccount(int idAcc, const QString &code, const QString &title) { setParty(idAcc, code, title); }

void answerNoAccount() { Vars().SelectedPartyId = -1; }

} // namespace PartyPicker
