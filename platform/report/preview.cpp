/*
 * Shows a shared PageSet on screen. relayout() turns the zoom mode and viewport size into m_scale,
 * device pixels per point. It then sizes the inner Canvas to the scaled paper plus a gap, and the
 * Canvas paints the current page at that scale on white. Page and zoom changes call the onChanged
 * callback, which PreviewWindow uses to refresh its status label. PreviewWindow puts a tool bar
 * over the viewer and runs its own QEventLoop in exec() until closeEvent quits it. Printing hands
 * the shown page set to the PrinterDevice.
 */
#include "platform/report/preview.h"

#include "platform/report/pageset.h"
#include "platform/report/painter.h"
#include "platform/report/printer.h"
#include "platform/report/units.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rpt {
namespace {

constexpr int kPageGap = 10; // pixels of background around the page

} // namespace

class PreviewWidget::Canvas : public QWidget
{
public:
    explicit Canvas(PreviewWidget *viewer) : m_viewer(viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PageSet &pages = *m_viewer->m_pages;
        // With no pages nothing is painted, not even the white paper.
        if (pages.pageCount() == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = m_viewer->m_scale;
        const QRectF paper(kPageGap, kPageGap, pages.paperSize.width() * scale,
                           pages.paperSize.height() * scale);
        painter.fillRect(paper, Qt::white);
        // The widget counts pages from 1; paintPage gets a zero-based index.
        paintPage(painter, pages, m_viewer->m_page - 1, scale, paper.topLeft());
    }

private:
    PreviewWidget *m_viewer;
};

PreviewWidget::PreviewWidget(std::shared_ptr<const PageSet> pages, QWidget *parent)
    : QScrollArea(parent), m_pages(std::move(pages)), m_canvas(new Canvas(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_canvas);
    relayout();
}

PreviewWidget::~PreviewWidget() = default;

int PreviewWidget::pageCount() const
{
    return m_pages->pageCount();
}

void PreviewWidget::setPage(int number)
{
    // The upper bound is at least 1, so the range stays valid with no pages; with 5 pages,
    // setPage(9) gives 5 and setPage(0) gives 1.
    const int clamped = std::clamp(number, 1, std::max(1, pageCount()));
    // An unchanged page triggers neither a repaint nor the callback.
    if (clamped == m_page)
        return;
    m_page = clamped;
    // A newly shown page starts at its top.
    verticalScrollBar()->setValue(0);
    m_canvas->update();
    if (m_changed)
        m_changed();
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
}

void PreviewWidget::setZoomPercent(double percent)
{
    m_mode = ZoomMode::Percent;
    m_percent = percent;
    relayout();
}

double PreviewWidget::zoomPercent() const
{
    // Reports m_scale against the 100 % scale, so WholePage and PageWidth modes also show a
    // percentage; m_scale equal to screenScale() reads as 100.
    return m_scale / screenScale() * 100.0;
}

double PreviewWidget::screenScale() const
{
    return logicalDpiX() / kPointsPerInch;
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Percent zoom does not depend on the viewport; the fitting modes refit on every resize.
    if (m_mode != ZoomMode::Percent)
        relayout();
}

void PreviewWidget::relayout()
{
    // An empty paper size falls back to letter, 612 by 792 points, so the divisions below never
    // divide by zero.
    const QSizeF paper = m_pages->paperSize.isEmpty() ? QSizeF(612, 792) : m_pages->paperSize;
    // Example: a viewport 632 pixels wide leaves 612 beside the gaps, so letter paper at page
    // width gets a scale of 1.0.
    const QSize room = viewport()->size() - QSize(2 * kPageGap, 2 * kPageGap);
    // Clamped to at least 1 pixel so the scale stays positive when the viewport is smaller than
    // the gaps.
    const double byWidth = std::max(1, room.width()) / paper.width();
    const double byHeight = std::max(1, room.height()) / paper.height();
    switch (m_mode) {
    case ZoomMode::WholePage:
        // The smaller of the two ratios makes both the width and the height fit.
        m_scale = std::min(byWidth, byHeight);
        break;
    case ZoomMode::PageWidth:
        m_scale = byWidth;
        // A page taller than the view brings the vertical scroll bar, which narrows the view.
        // Fit the width left beside the bar then, so that the narrower page, fitting, cannot
        // hide the bar again and swing the layout between the two for ever.
        if (!verticalScrollBar()->isVisible() &&
            paper.height() * m_scale > std::max(1, room.height())) {
            // Example: room 612 wide, a 16-pixel bar and letter paper give a scale of 596 / 612,
            // about 0.97.
            const int bar = verticalScrollBar()->sizeHint().width();
            m_scale = std::max(1, room.width() - bar) / paper.width();
        }
        break;
    case ZoomMode::Percent:
        m_scale = screenScale() * m_percent / 100.0;
        break;
    }
    // The canvas is the scaled paper, truncated to whole pixels, plus the gap on each side; when
    // larger than the viewport the scroll area shows bars.
    m_canvas->resize(int(paper.width() * m_scale) + 2 * kPageGap,
                     int(paper.height() * m_scale) + 2 * kPageGap);
    m_canvas->update();
    // Runs after every relayout, including those from resizes, so the status zoom keeps up.
    if (m_changed)
        m_changed();
}

PreviewWindow::PreviewWindow(std::shared_ptr<const PageSet> pages, PrinterDevice *printer,
                             QWidget *parent)
    : QWidget(parent, Qt::Window), m_viewer(new PreviewWidget(std::move(pages))),
      m_printer(printer), m_status(new QLabel)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    auto *bar = new QHBoxLayout;
    // Creates a named tool button, connects its click to action and appends it to the bar in call
    // order; the button is returned so a caller can adjust it.
    auto button = [&](const char *name, const QString &text, std::function<void()> action) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        connect(b, &QToolButton::clicked, this, std::move(action));
        bar->addWidget(b);
        return b;
    };
    // A print is what the preview was for: once the pages went out, the preview closes.
    button("print", QStringLiteral("Print"), [this] {
        if (printPages())
            close();
    })->setVisible(m_printer);
    button("wholePage", QStringLiteral("Whole Page"),
           [this] { m_viewer->setZoomMode(ZoomMode::WholePage); });
    button("pageWidth", QStringLiteral("Page Width"),
           [this] { m_viewer->setZoomMode(ZoomMode::PageWidth); });
    button("zoom100", QStringLiteral("100 %"), [this] { m_viewer->setZoomPercent(100); });
    button("first", QStringLiteral("First Page"), [this] { m_viewer->firstPage(); });
    button("prior", QStringLiteral("Prior Page"), [this] { m_viewer->priorPage(); });
    button("next", QStringLiteral("Next Page"), [this] { m_viewer->nextPage(); });
    button("last", QStringLiteral("Last Page"), [this] { m_viewer->lastPage(); });
    // The status label follows the page buttons; the stretch pushes Close to the far end.
    bar->addWidget(m_status);
    bar->addStretch();
    button("close", QStringLiteral("Close"), [this] { close(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_viewer, 1);
    // The callback is set before the first status update, so later page and zoom changes refresh
    // the label too.
    m_viewer->onChanged([this] { updateStatus(); });
    updateStatus();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::exec()
{
    QEventLoop loop;
    // m_loop points at this stack loop only while exec() runs, so closeEvent quits nothing for a
    // window shown another way.
    m_loop = &loop;
    // Without a window manager nothing maximizes the window: it then keeps its own geometry,
    // which is most of the screen, centred, rather than a small window in the corner.
    const QRect area = screen()->availableGeometry();
    // The normal geometry is 90 % of the available area, centred.
    QRect normal(QPoint(), area.size() * 0.9);
    normal.moveCenter(area.center());
    setGeometry(normal);
    showMaximized();
    loop.exec();
    // Cleared before the loop goes out of scope.
    m_loop = nullptr;
}

bool PreviewWindow::printPages()
{
    // Short-circuits: with no printer it returns false without opening a dialog.
    return m_printer && m_printer->print(*m_viewer->pages());
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_loop)
        m_loop->quit();
}

void PreviewWindow::updateStatus()
{
    // Example text: "Page 2 of 5  (100 %)"; the zoom is rounded to a whole percent.
    m_status->setText(QStringLiteral("Page %1 of %2  (%3 %)")
                          .arg(m_viewer->currentPage())
                          .arg(m_viewer->pageCount())
                          .arg(qRound(m_viewer->zoomPercent())));
}

} // namespace rpt
