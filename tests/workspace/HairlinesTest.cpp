// The workspace's own line drawing against QPainter's: the same pixels for every kind of line
// a chart's connectors and arrow heads make (whole and fractional ends, every slope, ends far
// outside the picture), on the whole picture and clipped to a part of it.
#include "workspace/Hairlines.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The picture both drawings share; the whole-end line set below picks its ends from 0..299 and
// 0..199, exactly this picture's pixels.
constexpr QSize kPicture(300, 200);
// An opaque colour, so the RGB32 pixels QPainter writes and those hairlines::draw writes can be
// compared as whole QRgb values.
constexpr QRgb kInk = 0xFF1F5FBF;

struct Lines
{
    const char* name;
    std::vector<QLineF> lines;
};

std::vector<Lines> lineSets()
{
    // A fixed seed gives the same lines on every run, so a failing set can be drawn again as it
    // was.
    std::mt19937 random(12345);
    const auto within = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const auto whole = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<Lines> sets;
    Lines w{"whole ends inside", {}};
    for (int i = 0; i < 400; ++i)
        w.lines.emplace_back(whole(0, 299), whole(0, 199), whole(0, 299), whole(0, 199));
    sets.push_back(w);
    Lines f{"fractional ends (arrow heads)", {}};
    for (int i = 0; i < 400; ++i)
        f.lines.emplace_back(within(-2, 302), within(-2, 202), within(-2, 302), within(-2, 202));
    sets.push_back(f);
    Lines o{"ends far outside", {}};
    // One end up to 30000 pixels away and the other inside, so each line crosses the picture from
    // far off.
    for (int i = 0; i < 400; ++i)
        o.lines.emplace_back(whole(-30000, 30000), whole(-30000, 30000), whole(0, 299), whole(0, 199));
    // Both ends anywhere within 5000 pixels, so many of these lines miss the picture entirely.
    for (int i = 0; i < 100; ++i)
        o.lines.emplace_back(whole(-5000, 5000), whole(-5000, 5000), whole(-5000, 5000), whole(-5000, 5000));
    sets.push_back(o);
    // Lines in both directions along each axis, both diagonals, one-pixel steps, zero-length lines
    // at whole and half pixels, and lines starting one pixel outside the picture.
    sets.push_back({"straight, diagonal, short and none",
                    {{10, 10, 290, 10}, {10, 20, 10, 190}, {290, 30, 20, 30}, {40, 190, 40, 15},
                     {0, 0, 199, 199}, {299, 0, 100, 199}, {50, 50, 51, 50}, {60, 60, 60, 61},
                     {70, 70, 71, 71}, {80, 80, 80, 80}, {80.5, 90.5, 80.5, 90.5}, {-1, 5, 300, 5},
                     {5, -1, 5, 200}, {0, 199, 299, 0}, {100.5, 100.5, 140.5, 120.5}}});
    return sets;
}

QImage white() { QImage image(kPicture, QImage::Format_RGB32); image.fill(Qt::white); return image; }

TEST(Hairlines, DrawTheSamePixelsAsQPainterWholeAndClipped)
{
    // Without a clip, then clips inside the picture, along its left edge, reaching past its
    // bottom-right corner (250+80 > 300) and a single column wide.
    const std::optional<QRect> clips[] = {std::nullopt, QRect(40, 30, 150, 90), QRect(0, 0, 37, 200),
                                          QRect(250, 150, 80, 80), QRect(120, 0, 1, 200)};
    for (const Lines& set : lineSets()) {
        for (const std::optional<QRect>& clip : clips) {
            QImage painted = white();
            {
                QPainter p(&painted);
                // With antialiasing off, QPainter sets whole pixels, which the comparison below
                // needs.
                p.setRenderHint(QPainter::Antialiasing, false);
                if (clip)
                    p.setClipRect(*clip);
                p.setPen(QPen(QColor::fromRgb(kInk), 1));
                p.drawLines(set.lines.data(), static_cast<int>(set.lines.size()));
            }
            QImage ours = white();
            ASSERT_TRUE(hairlines::canDraw(ours));
            // With no clip, the whole picture is the clip.
            hairlines::draw(ours, clip.value_or(ours.rect()), set.lines.data(), set.lines.size(), kInk);
            if (!clip) {
                // Checked only without a clip, since a clip may hold none of a set's pixels and
                // leave the picture white.
                ASSERT_NE(painted, white()) << set.name;  // something to compare
            }
            int differ = 0;
            for (int y = 0; y < kPicture.height(); ++y)
                for (int x = 0; x < kPicture.width(); ++x)
                    differ += painted.pixel(x, y) != ours.pixel(x, y);
            // The clip is named by its top-left corner, or -1,-1 without one.
            EXPECT_EQ(differ, 0) << set.name << ", clip " << (clip ? clip->x() : -1) << "," << (clip ? clip->y() : -1);
        }
    }
}

TEST(Hairlines, TakeOnlyPicturesOfOnePixelAPixelIn32Bits)
{
    QImage scaled = white();
    // A picture with more than one pixel to a unit is refused even though its format is 32-bit.
    scaled.setDevicePixelRatio(2);
    EXPECT_FALSE(hairlines::canDraw(scaled));
    // A 16-bit format, a null image and a premultiplied 32-bit one: only the last is accepted.
    EXPECT_FALSE(hairlines::canDraw(QImage(kPicture, QImage::Format_RGB16)));
    EXPECT_FALSE(hairlines::canDraw(QImage()));
    EXPECT_TRUE(hairlines::canDraw(QImage(kPicture, QImage::Format_ARGB32_Premultiplied)));
}

} // namespace
