#pragma once
// The strategy notebook without widgets: its 44 categories, its twelve tabs (which are visible,
// their captions, the current one) and what a category click puts into them.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace notebook {

constexpr int kTabCount = 12;
constexpr int kCategoryCount = 44;

// One category option button: caption and place in twips on the window (each 255 high). The
// category's code is datafile::kCategoryCodes at the same index.
struct Category
{
    const char* caption;
    int x, y, width;
};
extern const std::array<Category, kCategoryCount> kCategories;
constexpr int kCategoryHeight = 255;

QString categoryCaption(int index);  // "" outside 0..43
QString categoryCode(int index);     // "" outside 0..43

// The tabs' state: visibility, caption and which tab is current. At load every tab is visible
// with its design caption "Tab 0" .. "Tab 11" and tab 11 is current.
class NotebookTabs
{
public:
    NotebookTabs();

    // A category click's first step: each tab in turn made visible, current and captioned "",
    // so tab 11 ends current.
    void reset();
    // Tabs from `count` on are made invisible (all twelve for 0, none for 12).
    void hideFrom(int count);
    // A filled tab becomes current and gets its caption.
    void fill(int tab, const QString& caption);
    // The user picked a tab; an invisible or unknown tab is ignored.
    void select(int tab);

    int current() const { return m_current; }
    bool isVisible(int tab) const;
    QString caption(int tab) const;
    int visibleCount() const;

private:
    std::array<bool, kTabCount> m_visible{};
    std::array<QString, kTabCount> m_captions;
    int m_current = kTabCount - 1;
};

// What one tab shows after a category click.
struct TabFill
{
    QString token;    // the section's start token
    QString body;     // the section text, CR LF line breaks as in the file
    QString caption;  // the tab caption
};

// The tabs a category click fills, in index order: the index's tokens that hold the category's
// code (first twelve), each with its section from `fileText`.
QList<TabFill> categoryFill(const QString& fileText, const QStringList& index,
                            const QString& categoryCode);

// A tab's caption from its section text: the section's title in proper case. A section without
// a title (no line break and no comma, or a blank title) gets the design caption "Tab <tab>".
QString tabCaption(const QString& body, int tab);

// Text box contents: the file's CR LF pairs are line breaks in the box and back again.
QString toBoxText(const QString& fileText);
QString fromBoxText(const QString& boxText);

} // namespace notebook
