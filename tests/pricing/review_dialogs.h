#pragma once

// The dialogs a print passes through, answered as the dealer does: the print options, the
// purchase-order review and the print dialog, each by a click on its OK or Cancel button.

#include "platform/ui/scripted_prompts.h"
#include "reports/po_review.h"
#include "reports/quote_review.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace pricing_test {

enum class Review { Ok, Cancel };

// "Select Options"; `seen` looks at the dialog before the click.
inline void expectQuoteReview(ui::ScriptedPrompts &prompts, Review answer,
                              std::function<void(TQuoteReview &)> seen = {})
{
    prompts.expectDialog("Select Options", [answer, seen](QDialog &d) {
        auto &review = static_cast<TQuoteReview &>(d);
        review.show();
        if (seen)
            seen(review);
        QTest::mouseClick(answer == Review::Ok ? review.btnOk : review.btnCancel, Qt::LeftButton);
        return review.result();
    });
}

// The purchase-order review, which never offers the six-week lead time here; the dealer types
// `poNumber` (when given) and clicks OK, or cancels.
inline void expectPoReview(ui::ScriptedPrompts &prompts, Review answer,
                           const QString &poNumber = {})
{
    prompts.expectDialog("Purchase Order Ship Review", [answer, poNumber](QDialog &d) {
        auto &review = static_cast<TPoReview &>(d);
        review.show();
        EXPECT_FALSE(review.xbSixWeekLeadTime->isVisible());
        if (answer == Review::Ok && !poNumber.isEmpty()) {
            auto *po = static_cast<QLineEdit *>(review.editors.at("PONo"));
            po->setFocus();
            QTest::keyClicks(po, poNumber);
        }
        QTest::mouseClick(answer == Review::Ok ? review.btnOk : review.btnCancel, Qt::LeftButton);
        return review.result();
    });
}

// The print dialog titled `title`, accepted with its Print button or cancelled.
inline void expectPrintDialog(ui::ScriptedPrompts &prompts, const char *title, Review answer)
{
    prompts.expectDialog(title, [answer](QDialog &d) {
        d.show();
        auto *buttons = d.findChild<QDialogButtonBox *>();
        if (!buttons) {
            ADD_FAILURE() << "no buttons in the print dialog";
            return int(QDialog::Rejected);
        }
        QTest::mouseClick(
            buttons->button(answer == Review::Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
            Qt::LeftButton);
        return d.result();
    });
}

} // namespace pricing_test
