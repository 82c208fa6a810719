// Tax percentages, each 0 to 100 with decimals allowed.
#include "admin/forms/tfrm_setting_tax_rate.h"

#include "admin/admintexts.h"
#include "admin/settingsstore.h"
#include "common/forms/messages.h"
#include "ui/ratebox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Edits two tax percentages, each in a RateBox within its own group. showRow() fills the boxes
// from the stored rates, and save() has SettingsStore parse both texts before anything is written.
// The constructor builds both boxes before it calls start(), because the overrides use them.
Tfrm_Setting_Tax_Rate::Tfrm_Setting_Tax_Rate(QWidget *parent)
    : SettingsRowForm(QStringLiteral("Tfrm_Setting_Tax_Rate"), AdminTexts::TaxCaption, AdminTexts::TaxViewTitle,
                      AdminTexts::TaxEditTitle, parent)
{
    resize(429, 360);
    // Builds one titled group and returns its box; the name passed in goes to the RateBox.
    auto group = [this](const QString &title, const char *name) {
        auto *box = new QGroupBox(title, pnl_View);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        row->addWidget(new QLabel(AdminTexts::TaxPercentLabel, box));
        auto *edit = new RateBox(box, name);
        edit->setFixedWidth(110);
        edit->setAlignment(Qt::AlignCenter);
        row->addWidget(edit);
        row->addStretch(1);
        panelLayout()->addWidget(box);
        return edit;
    };
    txt_Maliat_Afzoode = group(AdminTexts::TaxGroupAfzoode, "txt_Maliat_Afzoode");
    txt_Maliat_Taklifi = group(AdminTexts::TaxGroupTaklifi, "txt_Maliat_Taklifi");
    start();
}

bool Tfrm_Setting_Tax_Rate::hasRow() const { return SettingsStore::readTaxRates().has_value(); }

void Tfrm_Setting_Tax_Rate::showRow()
{
    const auto t = SettingsStore::readTaxRates();
    if (t) {
        txt_Maliat_Afzoode->setRate(t->valueAdded);
        txt_Maliat_Taklifi->setRate(t->withholding);
    } else {
        // With no rates to show the boxes stay blank rather than showing 0, which would look like
        // a stored rate.
        txt_Maliat_Afzoode->clear();
        txt_Maliat_Taklifi->clear();
    }
}

QWidget *Tfrm_Setting_Tax_Rate::firstBox() const { return txt_Maliat_Taklifi; }

bool Tfrm_Setting_Tax_Rate::save()
{
    SettingsStore::TaxRates t;
    const SettingsStore::Check c = SettingsStore::parseTaxRates(txt_Maliat_Afzoode->text(), txt_Maliat_Taklifi->text(), &t);
    if (!c.ok()) {
        Msg::info(this, c.message);
        // The index follows the argument order of parseTaxRates(): 0 is the value-added box, any
        // other value the withholding box. Swapping the arguments would send the focus to the
        // wrong box.
        RateBox *bad = c.index == 0 ? txt_Maliat_Afzoode : txt_Maliat_Taklifi;
        bad->setFocus(Qt::OtherFocusReason);
        bad->selectAll();
        return false;
    }
    QSqlError e;
    if (!SettingsStore::saveTaxRates(t, &e)) {
        Msg::error(this, dbErrorMessage(e));
        return false;
    }
    return true;
}
