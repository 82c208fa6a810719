// Opening a sending form for a list.
#include "common/forms/smslistopener.h"

#include "common/forms/formregistry.h"
#include "common/globals.h"

// Lends the request to a modal form through Vars().SmsList; the local guard's destructor clears it
// even when opening fails or throws.
bool OpenSmsListForm(const SmsListRequest &request, QWidget *parent)
{
    const QString name = SmsFormName(request.source);
    if (name.isEmpty())
        return false;
    Vars().SmsList = request;
    struct Clear
    {
        ~Clear() { Vars().SmsList.clear(); }
    } clear;
    return FormHost::openModal(name, parent);
}
