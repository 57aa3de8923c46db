#pragma once

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>

class QEventLoop;
class QLabel;

namespace rpt {

struct PageSet;
class PrinterDevice;

enum class ZoomMode { WholePage, PageWidth, Percent };

// A report viewer: shows one page of a page set at a zoom. Several viewers may share one page
// set, each with its own page and zoom. Pages are numbered from 1.
class PreviewWidget : public QScrollArea
{
public:
    explicit PreviewWidget(std::shared_ptr<const PageSet> pages, QWidget *parent = nullptr);
    ~PreviewWidget() override;

    const std::shared_ptr<const PageSet> &pages() const { return m_pages; }
    int pageCount() const;
    int currentPage() const { return m_page; }
    // Clamped to the pages there are.
    void setPage(int number);
    void firstPage() { setPage(1); }
    void priorPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount()); }

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    // Sets Percent mode at the given zoom (100 = the paper's real size on this screen).
    void setZoomPercent(double percent);
    // The zoom in effect, in percent, whatever the mode.
    double zoomPercent() const;

    // Called after the page or the zoom changed.
    void onChanged(std::function<void()> callback) { m_changed = std::move(callback); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    double screenScale() const; // device pixels per point at 100 %
    void relayout();

    std::shared_ptr<const PageSet> m_pages;
    Canvas *m_canvas;
    int m_page = 1;
    ZoomMode m_mode = ZoomMode::PageWidth;
    double m_percent = 100;
    double m_scale = 1;
    std::function<void()> m_changed;
};

// The preview window: a tool bar (print, whole page, page width, 100 %, first, prior, next,
// last, close; buttons named by those words in camel case: "print", "wholePage", "pageWidth",
// "zoom100", "first", "prior", "next", "last", "close") over a viewer. A window of its own also
// with a parent; opens maximized at page width, its normal geometry most of the screen, centred
// (what shows where no window manager maximizes it). Printing replays the page set it shows;
// nothing is generated again. The print button closes the window once the pages are printed (not
// when the print dialog is cancelled).
class PreviewWindow : public QWidget
{
public:
    // printer may be null (then the print button is hidden); not owned.
    PreviewWindow(std::shared_ptr<const PageSet> pages, PrinterDevice *printer,
                  QWidget *parent = nullptr);
    ~PreviewWindow() override;

    PreviewWidget *viewer() const { return m_viewer; }
    // Shows the window maximized and returns when it is closed.
    void exec();
    // Prints the shown page set; false when the print dialog was cancelled or there is no
    // printer.
    bool printPages();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateStatus();

    PreviewWidget *m_viewer;
    PrinterDevice *m_printer;
    QLabel *m_status;
    QEventLoop *m_loop = nullptr;
};

} // namespace rpt
