// The forms the program can open, by name, and the ways a form is opened.
//
// Registering a form
//   Each subsystem registers its forms in one function, e.g. in src/basedata/forms/basedataforms.h:
//
//       void registerBasedataForms();   // FormRegistry::add("Tfrm_Customers", [] { return new ...; });
//
//   The start-up calls registerAdminForms(), registerBasedataForms(), registerPoliciesForms(),
//   registerFinanceForms(), registerRemindersForms() and registerCommissionsForms() from the one
//   place src/app/forms/formregistration.cpp, each as soon as its header
//   "<subsystem>/forms/<subsystem>forms.h" exists (the library <subsystem>_forms is linked to the
//   program when it exists). The name is the form's objectName. A factory creates the form with
//   no parent and returns it; it may throw, and then nothing is shown.
//
// What a form reads
//   The opener sets the hand-over values in Vars() (globals.h) before it creates the form: the
//   form reads them in its constructor, above all Vars().FormTitle (its window caption and title
//   label) and Vars().InsGroupIndex. After a modal form closes, the opener reads back what the form
//   answered (the pickers' Selected... values, the ...Changed flags).
//
// Opening
//   FormHost::openModal("Tfrm_Cash")       creates the form, shows it modally (a QDialog runs
//                                          exec(); any other widget becomes an application-modal
//                                          window) and deletes it after it closes.
//   Shell::instance()->openTab(form, caption, image)
//                                          docks a created form as a new tab of the main window's
//                                          work area; closing the tab deletes the form.
//   The main window's commands do both for the commands of its menus, ribbon and panels.
//   A name that is not registered shows "this part is not ready in this release" and opens nothing.
//
// The dashboard
//   The main window recounts its reminders after the commands whose rows say so and whenever a tab
//   closes. A form that changed what the reminders count and was opened by another form asks for a
//   recount with Shell::requestDashboardRecount() (does nothing when there is no main window).
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace FormRegistry {

using Factory = std::function<QWidget *()>;

// Registers (or replaces) the factory of a form.
void add(const QString &objectName, Factory factory);
bool has(const QString &objectName);
// Creates the form; null when the name is not registered.
QWidget *create(const QString &objectName);
QStringList names();
// Forgets every form (tests).
void clear();

} // namespace FormRegistry

namespace FormHost {

// Shows a created form modally and deletes it after it closes. The form gets the common
// conventions (FormBehaviour) if it has not attached them itself, and opens centred on the window
// that opened it (placeOverOpener).
void execModal(QWidget *form);
// Moves a window that is about to be shown to the centre of `opener` (default: its parent's
// window, else the active window), whole inside the opener's screen with the window manager's
// frame around it (a window too large for the room is made smaller, down to its least size), and
// makes it the opener's transient window. Nothing happens without a visible opener.
void placeOverOpener(QWidget *form, QWidget *opener = nullptr);
// Creates the named form and shows it modally; false (after the not-ready message) when the name
// is not registered.
bool openModal(const QString &objectName, QWidget *parent = nullptr);
// The message for a command whose form is not part of this release yet.
void showNotReady(QWidget *parent = nullptr);
QString notReadyText();

} // namespace FormHost

// The pictures of the insurer logos by number (1 to 27). The logo form registers the provider;
// until then every number has no picture and the main window keeps its own emblem.
namespace InsurerLogos {
using Provider = std::function<QPixmap(int number)>;
void setProvider(Provider provider);
QPixmap picture(int number);
} // namespace InsurerLogos

// What forms may use of the main window. The main window registers itself; without it (tests of
// single forms) the calls do what can be done alone.
class Shell
{
public:
    virtual ~Shell() = default;
    static Shell *instance();
    static void setInstance(Shell *shell);

    // Docks `form` in a new tab of the work area with the caption and the icon of that number.
    virtual void openTab(QWidget *form, const QString &caption, int imageIndex) = 0;
    // Recounts the reminder dashboard.
    virtual void RefreshDashboard() = 0;
    // The chosen insurer's logo, as report headers print it.
    virtual QPixmap insurerLogo() const = 0;

    // Conveniences that work with or without a main window.
    static void requestDashboardRecount();
    static QPixmap currentInsurerLogo();
};
