#pragma once
// The one template every model window follows, built from its catalogue row: a small
// top-level window with a diagram and, in most variants, a description. It is dragged with the
// left button and resized from 5-pixel edge zones, shrinks to its diagram on a double-click of
// the description, comes back with F2 and closes with F1.
//
// Geometry: Left, Top, Width and Height are the OUTER rectangle in screen
// twips (Single); control rectangles and mouse coordinates are client twips.
#include "models/catalogue/CatalogueRow.h"
#include "windows/WindowDragger.h"
#include "models/template/LoadCodes.h"

#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace models {
class DiagramBox;
}

class ModelWindow : public QWidget
{
    Q_OBJECT

public:
    // Creates the window from its design data and runs Form_Load.
    explicit ModelWindow(const catalogue::CatalogueRow& row, QWidget* parent = nullptr);
    ~ModelWindow() override;

    const catalogue::CatalogueRow& row() const { return m_row; }
    QString name() const { return QString::fromLatin1(m_row.name); }

    // The template's fields (set by Form_Load's twips block).
    const dragresize::TwipsBlock& fields() const { return m_twips; }
    float TwipsPerPixelX() const { return m_twips.TwipsPerPixelX; }
    float TwipsPerPixelY() const { return m_twips.TwipsPerPixelY; }
    float ResizeZoneX() const { return m_twips.ResizeZoneX; }
    float ResizeZoneY() const { return m_twips.ResizeZoneY; }

    // The window's form properties.
    QString Tag() const { return m_tag; }
    bool KeyPreview() const { return m_keyPreview; }
    int MousePointer() const { return m_dragger.mousePointer(); }
    VbColor BackColor() const { return m_backColor; }
    float Left() const { return m_dragger.outerTwips().left; }
    float Top() const { return m_dragger.outerTwips().top; }
    float Width() const { return m_dragger.outerTwips().width; }
    float Height() const { return m_dragger.outerTwips().height; }
    void setHeight(float twipsValue);
    void setWidth(float twipsValue);
    // What Form_Load set, in order (the load code's steps).
    const std::vector<models::LoadStep>& loadLog() const { return m_loadLog; }

    // Controls (null where the variant has none).
    QWidget* Picture1() const;
    QPlainTextEdit* Text1() const { return m_text1; }
    QPushButton* Command1() const { return m_command1; }
    // The diagram as drawn (the window's picture or Picture1's).
    const QImage& diagram() const { return m_diagram; }

    // The template's handlers; the Qt events call them, tests may too.
    void Form_MouseDown(int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    void Form_KeyDown(int keyCode, int shift);
    void Text1_MouseDown();
    void Command1_Click();
    void ShrinkToDiagram();
    void RestoreFromTag();

    bool dragging() const { return m_dragger.active(); }
    // One pass of a running drag with the cursor at `globalPixels`.
    void dragTo(QPoint globalPixels);
    // The live state of the left button as the window last saw it.
    bool leftButtonDown() const { return m_dragger.leftDown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void applyDesign();
    void Form_Load();
    void applyLoadStep(models::LoadStep step);
    void applyTextAppearance();
    void placeAtStart();
    bool hasCode() const;
    bool normalState() const;
    void endDrag();
    void pictureMouse(QMouseEvent* event, int kind);
    void unloadSelf();
    int pixelsX(float twipsValue) const;
    int pixelsY(float twipsValue) const;

    const catalogue::CatalogueRow& m_row;
    dragresize::WindowDragger m_dragger{this};
    dragresize::TwipsBlock& m_twips = m_dragger.twips();
    std::vector<models::LoadStep> m_loadLog;
    QString m_tag;
    bool m_keyPreview = false;
    VbColor m_backColor = 0;
    bool m_textFlat = false;
    bool m_placed = false;
    const QEvent* m_previewedKey = nullptr;
    quint64 m_previewedKeyTime = 0;
    QImage m_diagram;
    // Children of the window, deleted with it.
    models::DiagramBox* m_picture1 = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QPushButton* m_command1 = nullptr;
};
