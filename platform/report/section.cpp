/*
 * Builds the band tree a layout pass walks. A Band owns its components and an optional child band.
 * A Group holds a header and a footer named after the group. A Section holds at most one title,
 * detail and summary band and its groups in the order added. A SubReport carries a section of its
 * own under the component's name.
 */
#include "platform/report/section.h"

#include "platform/report/error.h"

#include <algorithm>

namespace rpt {

Band::Band(BandKind kind, QString name, double height)
    : m_kind(kind), m_name(std::move(name)), m_height(height)
{
}

Band::~Band() = default;

void Band::sendToBack(const Component *component)
{
    // Components are found by pointer identity; one not in this band raises ReportError.
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [component](const auto &c) { return c.get() == component; });
    if (it == m_components.end())
        throw ReportError("component " + component->name().toStdString() + " is not in band " +
                          m_name.toStdString());
    // rotate moves the component to the front and keeps the others in order: [A,B,C] with C sent
    // back becomes [C,A,B].
    std::rotate(m_components.begin(), it, it + 1);
}

Band *Band::addChild(QString name, double height)
{
    // A second call replaces the earlier child band, which is destroyed.
    m_child = std::make_unique<Band>(BandKind::Child, std::move(name), height);
    return m_child.get();
}

// Header and footer take the group name plus "Header" or "Footer" (e.g. "RegionHeader") and start
// with height 0.
Group::Group(QString field, QString name)
    : m_field(std::move(field)),
      m_header(BandKind::GroupHeader, name + QStringLiteral("Header"), 0),
      m_footer(BandKind::GroupFooter, name + QStringLiteral("Footer"), 0)
{
}

Section::Section(QString name) : m_name(std::move(name)) {}

Section::~Section() = default;

Band *Section::addBand(BandKind kind, QString name, double height)
{
    std::unique_ptr<Band> *slot = nullptr;
    switch (kind) {
    case BandKind::Title:
        slot = &m_title;
        break;
    case BandKind::Detail:
        slot = &m_detail;
        break;
    case BandKind::Summary:
        slot = &m_summary;
        break;
    default:
        // Page header, page footer, group and child kinds are refused here.
        throw ReportError("section " + m_name.toStdString() +
                          " takes only title, detail and summary bands");
    }
    if (*slot)
        throw ReportError("section " + m_name.toStdString() + " already has band " +
                          (*slot)->name().toStdString());
    *slot = std::make_unique<Band>(kind, std::move(name), height);
    return slot->get();
}

Group *Section::addGroup(QString field, QString name)
{
    // Groups are kept in the order added.
    m_groups.push_back(std::make_unique<Group>(std::move(field), std::move(name)));
    return m_groups.back().get();
}

// The sub-report's section takes the same name as the component.
SubReport::SubReport(QString name, QRectF geometry) : Component(name, geometry), m_section(name) {}

} // namespace rpt
