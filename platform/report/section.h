#pragma once

// Bands and sections. A section is one walk over a pipeline: a title band, group headers and
// footers, one detail band per record and a summary band. The report has the main section;
// every sub-report has a section of its own, walked from its pipeline's first record each time
// the sub-report prints.

#include "platform/report/components.h"

#include <functional>
#include <memory>
#include <vector>

namespace rpt {

class Pipeline;

enum class BandKind {
    Title,
    PageHeader,
    Detail,
    Summary,
    PageFooter,
    GroupHeader,
    GroupFooter,
    Child
};

enum class PrintHeight {
    Static,  // the layout's height (grows only for flowing components)
    Dynamic, // as tall as its visible components reach; 0 when they are all hidden
};

using Event = std::function<void()>;

class Band
{
public:
    Band(BandKind kind, QString name, double height);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    PrintHeight printHeight() const { return m_printHeight; }
    void setPrintHeight(PrintHeight printHeight) { m_printHeight = printHeight; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Page headers only: whether the header prints on the first page.
    bool printOnFirstPage() const { return m_printOnFirstPage; }
    void setPrintOnFirstPage(bool print) { m_printOnFirstPage = print; }

    // Creates a component owned by the band; components print in the order they were added.
    template <class T, class... Args> T *add(Args &&...args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = owned.get();
        m_components.push_back(std::move(owned));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>> &components() const { return m_components; }
    // Prints component (one of this band's) before all others, so it lies underneath them.
    void sendToBack(const Component *component);

    // A band printed right after this one, each time this one is reached (visible or not).
    Band *addChild(QString name, double height);
    Band *child() const { return m_child.get(); }

    // BeforePrint runs every time the band is reached, also while it is hidden, so events can
    // compute from every record; the band's visibility is read after it. BeforeGenerate and
    // AfterPrint run only when the band prints.
    void onBeforePrint(Event e) { m_beforePrint = std::move(e); }
    void onBeforeGenerate(Event e) { m_beforeGenerate = std::move(e); }
    void onAfterPrint(Event e) { m_afterPrint = std::move(e); }
    const Event &beforePrint() const { return m_beforePrint; }
    const Event &beforeGenerate() const { return m_beforeGenerate; }
    const Event &afterPrint() const { return m_afterPrint; }

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
    PrintHeight m_printHeight = PrintHeight::Static;
    bool m_visible = true;
    bool m_printOnFirstPage = true;
    std::vector<std::unique_ptr<Component>> m_components;
    std::unique_ptr<Band> m_child;
    Event m_beforePrint;
    Event m_beforeGenerate;
    Event m_afterPrint;
};

// A break on a field of the section's pipeline: the header prints before the first record of
// each run of equal values, the footer after its last (with that record current).
class Group
{
public:
    Group(QString field, QString name);
    const QString &field() const { return m_field; }
    Band *header() { return &m_header; }
    Band *footer() { return &m_footer; }
    // Start the group on a new page when it would otherwise break across pages and fits on
    // one; the group's events still run once.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }

private:
    QString m_field;
    bool m_keepTogether = false;
    Band m_header;
    Band m_footer;
};

class Section
{
public:
    explicit Section(QString name);
    ~Section();
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    const QString &name() const { return m_name; }
    // No pipeline: the detail band prints once.
    Pipeline *pipeline() const { return m_pipeline; }
    void setPipeline(Pipeline *pipeline) { m_pipeline = pipeline; }

    // Title, Detail or Summary (one of each); raises ReportError for other kinds or a second
    // band of a kind.
    Band *addBand(BandKind kind, QString name, double height);
    Group *addGroup(QString field, QString name);

    Band *title() const { return m_title.get(); }
    Band *detail() const { return m_detail.get(); }
    Band *summary() const { return m_summary.get(); }
    const std::vector<std::unique_ptr<Group>> &groups() const { return m_groups; }

private:
    QString m_name;
    Pipeline *m_pipeline = nullptr;
    std::unique_ptr<Band> m_title;
    std::unique_ptr<Band> m_detail;
    std::unique_ptr<Band> m_summary;
    std::vector<std::unique_ptr<Group>> m_groups;
};

// A component that prints a section of its own where it is placed: its bands flow down the
// page (and on to further pages) at the sub-report's left offset and the full width given.
// Hidden, it prints nothing and walks nothing.
class SubReport : public Component
{
public:
    SubReport(QString name, QRectF geometry);
    Section &section() { return m_section; }
    const Section &section() const { return m_section; }
    bool isFlow() const override { return true; }
    void place(ItemSink &, QPointF) const override {}

private:
    Section m_section;
};

} // namespace rpt
