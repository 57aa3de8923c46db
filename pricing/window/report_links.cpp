// What the main window answers the quote report and how the review dialogs open help.

#include "platform/ui/prompts.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/menus/print_menu.h"
#include "pricing/setup/setup_dialog.h"
#include "pricing/window/main_form.h"
#include "reports/po_review.h"
#include "reports/quote_review.h"

#include <QPushButton>

bool TMainForm::fShowCustMult() const
{
    return !QuoteReview || m_reportMenus->fIfQuoteReviewxbShowCustMultChecked();
}

const TQRPreferences &TMainForm::fGetSetupPreferences() const
{
    return SetupDialog ? *SetupDialog : TQRHost::fGetSetupPreferences();
}

bool TMainForm::fDiscountButtonVisible() const
{
    return m_hiddenFeatures && m_hiddenFeatures->specialDiscountShown();
}

namespace pricing {

// The review dialogs' "Help" opens the help text at their line.
void linkReviewHelp(TMainForm *window)
{
    auto open = [window](int line) {
        TdlgHelp help(window, [window](QWidget *form) { window->FormAdjust(form); });
        help.pSetStartRow(line);
        ui::prompts().runModal(help);
    };
    if (QuoteReview)
        QuoteReview->openHelp = open;
    if (PoReview)
        PoReview->openHelp = open;
}

} // namespace pricing
