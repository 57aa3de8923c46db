// The right of the "Rooms" page: the photo of the current room's door style at its natural
// size, with two scroll bars that move it within the panel, its comment and the notice.

#include "pricing/pages/rooms/rooms_page.h"

#include "catalog/catalog.h"
#include "catalog/style_photo.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 364;
constexpr int kSmallStep = 10;
constexpr int kLargeStep = 30;

QScrollBar *photoBar(Qt::Orientation orientation, const char *name, QWidget *page)
{
    auto *bar = new QScrollBar(orientation, page);
    bar->setObjectName(name);
    bar->setSingleStep(kSmallStep);
    bar->setPageStep(kLargeStep);
    bar->setRange(0, 0);
    bar->hide();
    return bar;
}

// The photo's place on the page is kept while it is hidden, so showing a photo moves and
// narrows nothing else on the page.
void keepPlaceWhenHidden(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

namespace pricing {

std::array<QWidget *, 6> RoomsPage::photoControls() const
{
    return {ImagePanel,  ImageVScrollBar,    ImageHScrollBar,
            ScrollBlock, memImageDisclaimer, lblImageShown};
}

void RoomsPage::buildStylePhoto(QBoxLayout *right)
{
    lblImageShown = new QLabel(this);
    lblImageShown->setObjectName("lblImageShown");

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    ImagePanel = new QWidget(this);
    ImagePanel->setObjectName("ImagePanel");
    ImagePanel->setFixedSize(kPanelWidth, kPanelHeight);
    Image1 = new QLabel(ImagePanel);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(false);
    ImageVScrollBar = photoBar(Qt::Vertical, "ImageVScrollBar", this);
    ImageHScrollBar = photoBar(Qt::Horizontal, "ImageHScrollBar", this);
    ScrollBlock = new QWidget(this);
    ScrollBlock->setObjectName("ScrollBlock");
    ScrollBlock->setFixedSize(ImageVScrollBar->sizeHint().width(),
                              ImageHScrollBar->sizeHint().height());
    grid->addWidget(ImagePanel, 0, 0);
    grid->addWidget(ImageVScrollBar, 0, 1);
    grid->addWidget(ImageHScrollBar, 1, 0);
    grid->addWidget(ScrollBlock, 1, 1);
    right->addLayout(grid);
    right->addWidget(lblImageShown);

    memImageDisclaimer = new QPlainTextEdit(this);
    memImageDisclaimer->setObjectName("memImageDisclaimer");
    memImageDisclaimer->setReadOnly(true);
    memImageDisclaimer->setPlainText(
        "Note: Photos are provided only for verifying the profile and the door style.  Grain "
        "direction, wood specie, overlay, finish and/or foil color will likely vary from the "
        "photo.");
    right->addWidget(memImageDisclaimer, 1);

    // The caption and the notice are as wide as the panel with its vertical bar.
    const int columnWidth = kPanelWidth + ScrollBlock->width();
    lblImageShown->setFixedWidth(columnWidth);
    lblImageShown->setWordWrap(true);
    memImageDisclaimer->setFixedWidth(columnWidth);
    for (QWidget *w : photoControls())
        keepPlaceWhenHidden(w);

    pricing::connectGuarded(ImageHScrollBar, &QScrollBar::valueChanged, this,
                            [this](int position) { ImageHScrollBarScroll(position); });
    pricing::connectGuarded(ImageVScrollBar, &QScrollBar::valueChanged, this,
                            [this](int position) { ImageVScrollBarScroll(position); });
    pResetStyleImage();
}

void RoomsPage::pResetStyleImage()
{
    for (QWidget *w : photoControls())
        w->hide();
    m_lastImageAbbrev.clear();
}

void RoomsPage::pShowStyleImage()
{
    // The room's own style row: a style the catalog lacks has no photo of its own, and the
    // room's image key is used instead.
    const int style = Quote->StyleNo();
    const bool styleFound = style > 0 && Catalog->FindStyle(style);
    std::string abbrev = styleFound ? Catalog->fGetCurrStyleImageAbbrev() : std::string();
    if (abbrev.empty())
        abbrev = Quote->fGetCurrRoomImageAbbrev();
    if (abbrev.empty() || abbrev != m_lastImageAbbrev || Image1->pixmap().isNull()) {
        const std::string jpeg = abbrev.empty() ? std::string() : Catalog->fGetStyleImage(abbrev);
        const QImage picture = catalog::decodeStylePhoto(jpeg);
        if (picture.isNull()) {
            // Nothing of an earlier photo stays up.
            Image1->clear();
            pResetStyleImage();
            return;
        }
        Image1->setPixmap(QPixmap::fromImage(picture));
        // The photo row found is the current one: its comment belongs to this picture.
        const std::string comment = Catalog->fGetStyleImageComment();
        lblImageShown->setText(comment.empty() ? QString()
                                               : QString::fromStdString("[" + comment + "]"));
    }
    const QSize size = Image1->pixmap().size();
    Image1->setGeometry(0, 0, size.width(), size.height());
    {
        const QSignalBlocker h(ImageHScrollBar);
        const QSignalBlocker v(ImageVScrollBar);
        ImageHScrollBar->setRange(0, std::max(0, size.width() - ImagePanel->width()));
        ImageVScrollBar->setRange(0, std::max(0, size.height() - ImagePanel->height()));
        ImageHScrollBar->setValue(0);
        ImageVScrollBar->setValue(0);
    }
    // A bar shows only where the picture reaches beyond the panel.
    const bool across = ImageHScrollBar->maximum() > 0;
    const bool down = ImageVScrollBar->maximum() > 0;
    for (QWidget *w : {ImagePanel, static_cast<QWidget *>(memImageDisclaimer),
                       static_cast<QWidget *>(lblImageShown)})
        w->show();
    ImageHScrollBar->setVisible(across);
    ImageVScrollBar->setVisible(down);
    ScrollBlock->setVisible(across && down);
    m_lastImageAbbrev = abbrev;
}

// The bars' ranges end where the picture's far edge meets the panel's, so both ends of the
// picture can be reached and no blank shows beyond it.
void RoomsPage::ImageHScrollBarScroll(int position)
{
    Image1->move(-position, Image1->y());
}

void RoomsPage::ImageVScrollBarScroll(int position)
{
    Image1->move(Image1->x(), -position);
}

} // namespace pricing
