// The window's members of the set-up: the menu item that opens the Setup dialog and the
// dealer-specific set-up of the user working.

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/setup/dealer_setup.h"
#include "pricing/setup/setup_dialog.h"
#include "pricing/window/main_form.h"
#include "quotes/quote.h"

void TMainForm::Setup1Click()
{
    SetupDialog->pLoadPkgDefaultList();
    SetupDialog->pSetGlobalProgramType("");
    ui::prompts().runModal(*SetupDialog);
}

void TMainForm::pGoSetUpCustomerSpecifics()
{
    pricing::pGoSetUpCustomerSpecifics(*Catalog, *Quote, m_state.CurrentUserId);
}

bool TMainForm::fGetCustomerSpecific() const
{
    return m_state.ClientSettingsOn;
}
