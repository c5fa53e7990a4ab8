#pragma once
// The launcher: 24 buttons, each showing its bundle of model windows in order and putting
// each one on top right after showing it. One shared instance (Forms::get<Visuals>()).
#include <QList>
#include <QWidget>

class QPushButton;

class Visuals : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kFormName = "Visuals";

    explicit Visuals(QWidget* parent = nullptr);

    // Command1(index), 0 to 23.
    QPushButton* Command1(int index) const;
    // Shows every window of the button's bundle, in order, each then made topmost; any index
    // outside 0 to 23 does nothing.
    void Command1_Click(int index);

private:
    void createControls();
    void Form_Load();

    QList<QPushButton*> m_buttons;
};
