// How the cash registers show their refusals.
#include "finance/forms/registerrefusals.h"

#include "common/forms/messages.h"

namespace CashRefusals {

// Turns the outcome of a refused save or delete into the fitting message. The boolean of
// showVanished() tells the caller whether the refusal has been dealt with or still needs its usual
// handling.
bool showVanished(QWidget *parent, const EntryOutcome &outcome, const std::function<void()> &reload)
{
    if (outcome.status != EntryOutcome::Status::Vanished)
        return false;
    Msg::warning(parent, outcome.message);
    // The function may be empty, and calling an empty std::function throws. The reload waits until
    // the user has been told.
    if (reload)
        reload();
    return true;
}

void showDeleteRefusal(QWidget *parent, const EntryOutcome &outcome)
{
    switch (outcome.status) {
    case EntryOutcome::Status::InUse:
        Msg::show(parent, QMessageBox::Information, QString(), outcome.message);
        break;
    case EntryOutcome::Status::Vanished:
        Msg::warning(parent, outcome.message);
        break;
    default:
        Msg::error(parent, outcome.message);
        break;
    }
}

} // namespace CashRefusals
