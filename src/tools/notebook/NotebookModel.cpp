/*
 * Holds the notebook's 44 category buttons, the state of its twelve tabs, and the fill a category
 * click produces. A click runs in this order: reset, categoryFill for the category's code,
 * hideFrom with the number of fills, then fill for each one. The option index reaches the caption
 * here and the code in datafile through the same number. toBoxText and fromBoxText convert line
 * breaks between the file's CR LF and the box's LF.
 */
#include "tools/notebook/NotebookModel.h"

#include "content/DataFile.h"

#include <algorithm>

namespace notebook {

// These checks tie the table sizes to the data file's code table and its section count at compile
// time, so an index that is valid here is valid there too.
static_assert(datafile::kCategoryCodes.size() == kCategoryCount);
static_assert(datafile::kSectionsPerCategory == kTabCount);

// Six columns below the tab control, rows 240 twips apart; each "more..." option sits one row
// below the category it continues, 240 twips further right.
const std::array<Category, kCategoryCount> kCategories = {{
    {"Procurement", 120, 6240, 2000},
    {"Supply Chain", 120, 6480, 2000},
    {"Human Capital", 120, 6720, 2000},
    {"Organisational Design", 120, 6960, 2000},
    {"Infrastructure", 120, 7200, 2000},
    {"Technology Alignment", 120, 7440, 2000},
    {"Sales Strategies", 2160, 6240, 2000},
    {"Marketing Principles", 2160, 6480, 2000},
    {"Segmenting and Targeting", 2160, 6720, 2235},
    {"Positioning and Branding", 2160, 6960, 2235},
    {"Service Strategies", 2160, 7200, 2000},
    {"Macro Economic Principles", 2160, 7440, 2500},
    {"Micro Economic Principles", 2160, 7920, 2500},
    {"Financial Ratios", 2160, 8160, 2000},
    {"Decomposition Structures", 4440, 6240, 2500},
    {"Current-State Mapping", 4440, 6480, 2000},
    {"Pressurization Forces", 4440, 6960, 2000},
    {"Strategy Processes", 4440, 7200, 2000},
    {"Scenario Planning", 4440, 7440, 2000},
    {"Strategy Options", 4440, 7680, 2000},
    {"Target-State Mapping", 4440, 8160, 2000},
    {"Management", 6720, 6240, 2000},
    {"Project Management", 6720, 6480, 2000},
    {"Risk Management", 6720, 6720, 2000},
    {"Time Management", 6720, 7200, 2000},
    {"Leadership", 6720, 7440, 2000},
    {"Group / Team", 6720, 7680, 2000},
    {"Goal Attainment", 6720, 7920, 2000},
    {"People Analysis", 6720, 8160, 2000},
    {"Change", 8640, 6240, 2000},
    {"Creativity, Innovation Principles", 10800, 6240, 2955},
    {"Innovation Roadmap", 10800, 6480, 2235},
    {"Problem Identification", 10800, 6720, 2000},
    {"Idea Generation", 10800, 6960, 2000},
    {"Idea Selection", 10800, 7200, 2000},
    {"Idea Development", 10800, 7440, 2000},
    {"Idea Commercialisation", 10800, 7680, 2000},
    {"Knowledge and Learning", 8640, 6960, 2115},
    {"more...", 2400, 7680, 2000},
    {"more...", 4680, 6720, 2000},
    {"more...", 4680, 7920, 2000},
    {"more...", 6960, 6960, 1515},
    {"more...", 8880, 6480, 1635},
    {"more...", 8880, 6720, 1635},
}};

QString categoryCaption(int index)
{
    if (index < 0 || index >= kCategoryCount)
        return {};
    return QString::fromLatin1(kCategories[index].caption);
}

QString categoryCode(int index)
{
    if (index < 0 || index >= kCategoryCount)
        return {};
    return QString::fromLatin1(datafile::kCategoryCodes[index]);
}

NotebookTabs::NotebookTabs()
{
    for (int k = 0; k < kTabCount; ++k) {
        m_visible[k] = true;
        m_captions[k] = QStringLiteral("Tab %1").arg(k);
    }
}

void NotebookTabs::reset()
{
    for (int k = 0; k < kTabCount; ++k) {
        m_visible[k] = true;
        // Because each pass makes its tab current, tab 11 is current when the loop ends; the fill
        // calls that follow move it to the last filled tab.
        m_current = k;
        m_captions[k].clear();
    }
}

void NotebookTabs::hideFrom(int count)
{
    // A negative count is raised to 0 and hides all twelve tabs; a count of 12 or more hides none.
    for (int k = qMax(0, count); k < kTabCount; ++k)
        m_visible[k] = false;
}

void NotebookTabs::fill(int tab, const QString& caption)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    // Fills come in order, so the last one decides which tab is current. With three fills, tab 2
    // is current and hideFrom(3) has hidden tabs 3 to 11.
    m_current = tab;
    m_captions[tab] = caption;
}

void NotebookTabs::select(int tab)
{
    // A pick on a hidden or unknown tab leaves the current tab as it was.
    if (tab >= 0 && tab < kTabCount && m_visible[tab])
        m_current = tab;
}

bool NotebookTabs::isVisible(int tab) const
{
    return tab >= 0 && tab < kTabCount && m_visible[tab];
}

QString NotebookTabs::caption(int tab) const
{
    return tab >= 0 && tab < kTabCount ? m_captions[tab] : QString();
}

int NotebookTabs::visibleCount() const
{
    return static_cast<int>(std::count(m_visible.begin(), m_visible.end(), true));
}

QList<TabFill> categoryFill(const QString& fileText, const QStringList& index,
                            const QString& categoryCode)
{
    QList<TabFill> out;
    const QStringList tokens = datafile::categorySections(index, categoryCode);
    for (const QString& token : tokens) {
        TabFill fill;
        fill.token = token;
        fill.body = datafile::sectionText(fileText, token);
        // The fallback caption is numbered by out.size(), the position this fill will take, so a
        // third section without a title gets "Tab 2".
        fill.caption = tabCaption(fill.body, static_cast<int>(out.size()));
        out << fill;
    }
    return out;
}

QString tabCaption(const QString& body, int tab)
{
    const QString title = datafile::sectionTitle(body);
    if (title.trimmed().isEmpty())
        return QStringLiteral("Tab %1").arg(tab);
    return datafile::properCase(title);
}

QString toBoxText(const QString& fileText)
{
    QString text = fileText;
    // Only CR LF pairs become LF, and fromBoxText turns every LF back into CR LF. File text whose
    // only line breaks are CR LF pairs therefore comes back unchanged, while a lone LF in the file
    // returns as CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString fromBoxText(const QString& boxText)
{
    QString text = boxText;
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

} // namespace notebook
