#pragma once
// The strategy notebook: 44 category option buttons below a twelve-tab notebook. A category
// click fills one tab per section of the data file that belongs to the category; the three
// buttons below keep a report file to which the current tab's text is appended. One shared
// instance (Forms::get<Tab1>()); the section index lives as long as the window.
#include "tools/notebook/NotebookModel.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class Tab1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "Tab1";

    explicit Tab1(QWidget* parent = nullptr);
    ~Tab1() override;

    void setVisible(bool visible) override;

    // Controls, by their names. Option1(0..43); TextBox(k) is Text0 .. Text11 on tab k, made
    // when its tab is first shown or the box is first asked for (an unmade box is empty).
    QRadioButton* Option1(int index) const;
    QTabWidget* SSTab1() const { return m_tabWidget; }
    QPlainTextEdit* TextBox(int tab);
    QLineEdit* Text14() const { return m_text14; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }
    QPushButton* Command3() const { return m_command3; }

    const QStringList& sectionIndex() const { return m_sectionIndex; }
    const notebook::NotebookTabs& tabs() const { return m_tabs; }

    // The category click: fills the tabs for the selected option button (the index is not
    // consulted; after a click the clicked button is the selected one).
    void Option1_Click(int index);
    // The report file: append the current tab, choose its location, show it.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createTabs();
    void createCategories();
    void createReportControls();
    void connectEvents();
    void Form_Load();
    void BuildSectionIndex();
    void syncTabs();
    int selectedCategory() const;
    QWidget* dialogParent();

    QTabWidget* m_tabWidget = nullptr;
    QList<QWidget*> m_pages;
    QList<QPlainTextEdit*> m_boxes;  // nullptr until made (see TextBox)
    QRect m_boxGeometry;             // a box's design place on its page
    QList<QRadioButton*> m_options;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command3 = nullptr;
    QLineEdit* m_text14 = nullptr;

    notebook::NotebookTabs m_tabs;
    QStringList m_sectionIndex;  // built at load, dropped with the window
    QString m_buffer;            // the data file as read by the last category click
    bool m_placed = false;
};
