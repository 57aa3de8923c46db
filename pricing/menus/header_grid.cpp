// The grid on the quote headers of the sixth page (its tab is never shown). It only shows the
// rows: choosing one does not change the current quote, which the quote list does with its
// lock and page checks.

#include "pricing/menus/hidden_features.h"

#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QTabWidget>
#include <QTableView>

namespace pricing {

void HiddenFeatures::buildHeaderGrid(QTabWidget *notebook)
{
    QWidget *page = notebook->widget(5);
    HeaderGrid = new QTableView(page);
    HeaderGrid->setObjectName("HeaderGrid");
    HeaderGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HeaderGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    page->layout()->addWidget(HeaderGrid);
    connectGuarded(notebook, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 5)
            pReloadHeaderGrid();
    });
}

void HiddenFeatures::pReloadHeaderGrid()
{
    if (!Quote->headerSourceAttached() || !Quote->Headers.isOpen()) {
        HeaderGrid->setModel(nullptr);
        return;
    }
    if (!HeaderGridModel) {
        std::vector<DatasetModel::Column> columns;
        for (const db::Column &column : Quote->Headers.definition().columns)
            columns.push_back({column.name, ""});
        HeaderGridModel = new DatasetModel(Quote->Headers, std::move(columns), owner());
    }
    HeaderGridModel->reload();
    HeaderGrid->setModel(HeaderGridModel);
}

} // namespace pricing
