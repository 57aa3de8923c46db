/*
 * Shows a view-only preview of a rendered report as two pages stacked in one scrolling column,
 * with the lower viewer on the page after the upper one. Each time the dialog is shown it fetches
 * the pages from the supplied callback and builds both viewers afresh. The page buttons move the
 * upper viewer and make the lower one follow, and the zoom buttons apply to both. Once shown, the
 * dialog sits at the origin and undoes any resize back to its shown size. One Page closes it and
 * hands the same pages to a single-page window.
 */
#include "reports/qr_two_view.h"

#include "platform/report/pageset.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

TQRTwoView *QRTwoView = nullptr;

namespace {

// Height of the button bar in pixels; the scroll area starts just below it.
constexpr int kBarHeight = 32;

} // namespace

// The pages callback runs on each show, not here, so it sees the latest render.
TQRTwoView::TQRTwoView(std::function<std::shared_ptr<const rpt::PageSet>()> pages, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages))
{
    setObjectName("QRTwoView");
    setWindowTitle("Pricing Report Preview (View Only)");
    // The dialog stays on top of other windows and offers only the system menu and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    pnlPreviewBar = new QWidget(this);
    pnlPreviewBar->setObjectName("pnlPreviewBar");
    auto *bar = new QHBoxLayout(pnlPreviewBar);
    bar->setContentsMargins(2, 2, 2, 2);
    auto tool = [&](const char *name, const QString &text) {
        auto *b = new QToolButton(pnlPreviewBar);
        b->setObjectName(name);
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, pnlPreviewBar);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    spbPreviewPrint = tool("spbPreviewPrint", "Print");
    spbPreviewPrint->setToolTip("Print Report");
    // Print and 100 % are created and wired but hidden; only Whole Page and Page Width appear.
    spbPreviewPrint->hide();
    spbPreviewWhole = tool("spbPreviewWhole", "Whole Page");
    spbPreviewWidth = tool("spbPreviewWidth", "Page Width");
    spbPreview100Percent = tool("spbPreview100Percent", "100 %");
    spbPreview100Percent->hide();
    for (QToolButton *b : {spbPreviewWhole, spbPreviewWidth, spbPreview100Percent})
        b->setCheckable(true);
    // The three zoom buttons are checkable and auto-exclusive within the bar, so checking one
    // unchecks the others.
    spbPreviewWhole->setAutoExclusive(true);
    spbPreviewWidth->setAutoExclusive(true);
    spbPreview100Percent->setAutoExclusive(true);
    spbPreviewWhole->setChecked(true);
    mskPreviewPercentage = new QLineEdit(pnlPreviewBar);
    mskPreviewPercentage->setObjectName("mskPreviewPercentage");
    mskPreviewPercentage->setMaxLength(5);
    // The zoom box only displays a value, which showZoom writes.
    mskPreviewPercentage->setReadOnly(true);
    bar->addWidget(mskPreviewPercentage);
    btnPreviewFirst = button("btnPreviewFirst", "First Page");
    btnPreviewPrior = button("btnPreviewPrior", "Prior Page");
    mskPreviewPage = new QLineEdit(pnlPreviewBar);
    mskPreviewPage->setObjectName("mskPreviewPage");
    mskPreviewPage->setMaxLength(5);
    bar->addWidget(mskPreviewPage);
    btnPreviewNext = button("btnPreviewNext", "Next Page");
    btnPreviewLast = button("btnPreviewLast", "Last Page");
    btnClose = button("btnClose", "Close");
    btnOnePage = button("btnOnePage", "One Page");
    bar->addStretch();

    scroller = new QScrollArea(this);
    scroller->setObjectName("scroller");
    // Horizontal scrolling is off; the viewers are sized to the dialog's width instead.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFrameShape(QFrame::NoFrame);
    m_viewers = new QWidget;
    scroller->setWidget(m_viewers);

    connect(spbPreviewWhole, &QToolButton::clicked, this, [this] { spbPreviewWholeClick(); });
    connect(spbPreviewWidth, &QToolButton::clicked, this, [this] { spbPreviewWidthClick(); });
    connect(spbPreview100Percent, &QToolButton::clicked, this,
            [this] { spbPreview100PercentClick(); });
    connect(btnPreviewFirst, &QPushButton::clicked, this, [this] { btnPreviewFirstClick(); });
    connect(btnPreviewPrior, &QPushButton::clicked, this, [this] { btnPreviewPriorClick(); });
    connect(btnPreviewNext, &QPushButton::clicked, this, [this] { btnPreviewNextClick(); });
    connect(btnPreviewLast, &QPushButton::clicked, this, [this] { btnPreviewLastClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnOnePage, &QPushButton::clicked, this, [this] { btnOnePageClick(); });

    // The default single-page action opens a modal preview window on the same pages, parented to
    // this dialog's parent rather than to the dialog.
    openOnePage = [this](std::shared_ptr<const rpt::PageSet> shown) {
        rpt::PreviewWindow window(std::move(shown), nullptr, parentWidget());
        window.exec();
    };
    FormCreate();
}

void TQRTwoView::FormCreate()
{
    // Fills the primary screen, less 30 pixels of height, from the top-left corner: a 1920x1080
    // screen gives 1920x1050. m_snap stays false until the first show, so sizing before then is
    // not undone.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(0, 0);
    resize(screen.width(), screen.height() - 30);
    m_snap = false;
}

bool TQRTwoView::hasPages() const
{
    // False before the first show and when the callback gave no pages, since m_shown is then null
    // or empty. Every page and zoom action checks this first.
    return qrViewer1 && m_shown && m_shown->pageCount() > 0;
}

void TQRTwoView::placeViewers()
{
    pnlPreviewBar->setGeometry(0, 0, width(), kBarHeight);
    pnlPreviewBar->raise();
    scroller->setGeometry(0, kBarHeight, width(), height() - kBarHeight);
    // Each viewer is the client width less 5 by the client height less 27; the second stands
    // 10 pixels below the first.
    const QSize viewer(width() - 5, height() - 27);
    if (qrViewer1) {
        qrViewer1->setGeometry(0, 0, viewer.width(), viewer.height());
        qrViewer2->setGeometry(0, viewer.height() + 10, viewer.width(), viewer.height());
    }
    // The content holds both viewers and the gap between them: a 1920x1050 dialog gives viewers of
    // 1915x1023, the lower at y 1033, inside a 1915x2056 area.
    m_viewers->resize(viewer.width(), 2 * viewer.height() + 10);
}

void TQRTwoView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TQRTwoView::FormShow()
{
    // Old viewers are deleted (deleting null does nothing) and rebuilt on each show, so a new
    // render always gets fresh widgets.
    delete qrViewer1;
    delete qrViewer2;
    m_shown = m_pages ? m_pages() : nullptr;
    // With no pages the viewers get an empty page set, while m_shown stays null, so hasPages()
    // keeps the buttons inert.
    const auto pages = m_shown ? m_shown : std::make_shared<const rpt::PageSet>();
    qrViewer1 = new rpt::PreviewWidget(pages, m_viewers);
    qrViewer2 = new rpt::PreviewWidget(pages, m_viewers);
    qrViewer1->setObjectName("qrViewer1");
    qrViewer2->setObjectName("qrViewer2");
    for (rpt::PreviewWidget *v : {qrViewer1, qrViewer2}) {
        v->setBackgroundRole(QPalette::Dark);
        v->show();
    }
    // The zoom box follows the upper viewer's zoom, which at page width changes with its
    // width.
    qrViewer1->onChanged([this] { showZoom(); });
    placeViewers();
    qrViewer1->setZoomMode(rpt::ZoomMode::PageWidth);
    qrViewer2->setZoomMode(rpt::ZoomMode::PageWidth);
    if (hasPages())
        qrViewer2->setPage(qrViewer1->currentPage() + 1);
    showZoom();
    // "Whole Page" shows pressed, although the viewers open at page width.
    spbPreviewWhole->setChecked(true);
    // The size taken here is the one pSnapBack restores from now on.
    move(0, 0);
    m_shownSize = size();
    m_snap = true;
    scrollToTop();
}

void TQRTwoView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TQRTwoView::FormResize()
{
    // After the first show, any size other than the shown size is undone. m_snapping stops the
    // resize inside pSnapBack from running this check again.
    if (m_snap && !m_snapping && size() != m_shownSize)
        pSnapBack();
    placeViewers();
}

void TQRTwoView::pSnapBack()
{
    // The flag brackets the move and the resize because resize() raises a resize event that comes
    // back into FormResize.
    m_snapping = true;
    move(0, 0);
    resize(m_shownSize);
    m_snapping = false;
}

void TQRTwoView::scrollToTop()
{
    scroller->verticalScrollBar()->setValue(0);
}

void TQRTwoView::setZoom(rpt::ZoomMode mode, double percent)
{
    // Does nothing until there are pages. The percent is used only in Percent mode; the other
    // modes ignore it.
    if (!hasPages())
        return;
    for (rpt::PreviewWidget *v : {qrViewer1, qrViewer2}) {
        if (mode == rpt::ZoomMode::Percent)
            v->setZoomPercent(percent);
        else
            v->setZoomMode(mode);
    }
    showZoom();
    // Focus returns to the bar, away from the zoom button.
    pnlPreviewBar->setFocus();
}

void TQRTwoView::showZoom()
{
    // Rounded to a whole percent: a zoom of 87.6 shows as "88 %".
    mskPreviewPercentage->setText(
        QStringLiteral("%1 %").arg(std::lround(qrViewer1->zoomPercent())));
}

void TQRTwoView::spbPreviewWholeClick()
{
    setZoom(rpt::ZoomMode::WholePage);
}

void TQRTwoView::spbPreviewWidthClick()
{
    setZoom(rpt::ZoomMode::PageWidth);
}

void TQRTwoView::spbPreview100PercentClick()
{
    setZoom(rpt::ZoomMode::Percent, 100);
}

// Shared by First and Prior. The upper viewer turns, and the lower one follows one page on and is
// shown again in case Next hid it.
void TQRTwoView::turnBack(void (rpt::PreviewWidget::*turn)())
{
    if (!hasPages())
        return;
    (qrViewer1->*turn)();
    qrViewer2->setPage(qrViewer1->currentPage() + 1);
    qrViewer2->show();
    scrollToTop();
}

void TQRTwoView::btnPreviewFirstClick()
{
    turnBack(&rpt::PreviewWidget::firstPage);
}

void TQRTwoView::btnPreviewPriorClick()
{
    turnBack(&rpt::PreviewWidget::priorPage);
}

void TQRTwoView::btnPreviewNextClick()
{
    if (!hasPages())
        return;
    qrViewer1->nextPage();
    qrViewer2->setPage(qrViewer1->currentPage() + 1);
    // On the last page the lower viewer has nothing further to show.
    qrViewer2->setVisible(qrViewer2->currentPage() != qrViewer1->currentPage());
    scrollToTop();
}

void TQRTwoView::btnPreviewLastClick()
{
    if (!hasPages())
        return;
    // The lower viewer goes to the last page and the upper one to the page before, so the pair
    // ends on the last two pages: with 5 pages they show 4 and 5.
    qrViewer2->lastPage();
    qrViewer1->setPage(qrViewer2->currentPage() - 1);
    qrViewer2->show();
    scrollToTop();
}

void TQRTwoView::btnCloseClick()
{
    close();
}

void TQRTwoView::btnOnePageClick()
{
    // The page pointer is copied before close, so the one-page window gets the pages that were
    // shown. Nothing opens when there are no pages or no action is set.
    const auto shown = m_shown;
    close();
    if (shown && shown->pageCount() > 0 && openOnePage)
        openOnePage(shown);
}
