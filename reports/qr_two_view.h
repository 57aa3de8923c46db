#pragma once

// TQRTwoView (global QRTwoView, "Pricing Report Preview (View Only)"): two viewers, one above
// the other, on the pages of the quote report's last run, so that two consecutive pages can
// be read at once; view only. Once shown, the window keeps the size and the place it had when
// it was shown (every resize snaps back). With no pages it opens empty and its buttons do
// nothing.

#include "platform/report/preview.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace rpt {
struct PageSet;
}

class TQRTwoView : public QDialog
{
public:
    // `pages` gives the page set to show at each showing (null: none).
    TQRTwoView(std::function<std::shared_ptr<const rpt::PageSet>()> pages,
               QWidget *parent = nullptr);

    QWidget *pnlPreviewBar = nullptr;
    QToolButton *spbPreviewPrint = nullptr; // hidden
    QToolButton *spbPreviewWhole = nullptr;
    QToolButton *spbPreviewWidth = nullptr;
    QToolButton *spbPreview100Percent = nullptr; // hidden
    QLineEdit *mskPreviewPercentage = nullptr;
    QPushButton *btnPreviewFirst = nullptr;
    QPushButton *btnPreviewPrior = nullptr;
    QLineEdit *mskPreviewPage = nullptr;
    QPushButton *btnPreviewNext = nullptr;
    QPushButton *btnPreviewLast = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnOnePage = nullptr;
    QScrollArea *scroller = nullptr;
    // Made at each showing on the pages of that moment; null before the first.
    rpt::PreviewWidget *qrViewer1 = nullptr;
    rpt::PreviewWidget *qrViewer2 = nullptr;

    // After "One Page" has closed the window: opens the ordinary preview on the same pages.
    std::function<void(std::shared_ptr<const rpt::PageSet>)> openOnePage;

    void FormShow();
    void FormResize();
    void spbPreviewWholeClick();
    void spbPreviewWidthClick();
    void spbPreview100PercentClick();
    void btnPreviewFirstClick();
    void btnPreviewPriorClick();
    void btnPreviewNextClick();
    void btnPreviewLastClick();
    void btnCloseClick();
    void btnOnePageClick();
    // Back at the screen's top left corner with the size it had when shown.
    void pSnapBack();
    bool snapFlag() const { return m_snap; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void placeViewers();
    void setZoom(rpt::ZoomMode mode, double percent = 100);
    bool hasPages() const;
    void showZoom();
    // The upper viewer turned back (first or prior page), the lower one on the page after it.
    void turnBack(void (rpt::PreviewWidget::*turn)());
    void scrollToTop();

    std::function<std::shared_ptr<const rpt::PageSet>()> m_pages;
    std::shared_ptr<const rpt::PageSet> m_shown;
    QWidget *m_viewers = nullptr;
    bool m_snap = false;
    bool m_snapping = false;
    QSize m_shownSize;
};

extern TQRTwoView *QRTwoView;
