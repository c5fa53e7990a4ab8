#pragma once
// What the main window asks of two side windows beyond showing them. The main window knows
// them only by form name (Forms::load) and reaches them through these small interfaces, so it
// never includes a header of the tool windows.
class QString;

namespace sidewindows {

// The topic text window (`WINDOW`): shows one topic's text.
class TopicTextHost
{
public:
    virtual ~TopicTextHost() = default;
    virtual void setTopicText(const QString& text) = 0;
};

// The case-study bar (`SideBar`): presses one of its case-study buttons from code.
class CaseStudyButtons
{
public:
    virtual ~CaseStudyButtons() = default;
    virtual void pressCaseStudyButton(int index) = 0;
};

} // namespace sidewindows
