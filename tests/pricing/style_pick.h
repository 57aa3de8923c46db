#pragma once

// The across-all-styles pick list as the dealer uses it: a click on each style's check box,
// then OK.

#include "pricing/menus/hidden_dialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace pricing_test {

inline void tickStylesAndOk(TfrmAcrossStyles &form, const std::vector<QString> &styles)
{
    form.show();
    QListWidget *list = form.AvailStylesBox;
    for (const QString &style : styles) {
        const auto found = list->findItems(style, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << style.toStdString();
        if (found.isEmpty())
            continue;
        const QRect r = list->visualItemRect(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() + 8, r.center().y()));
    }
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
}

} // namespace pricing_test
