// The photo's way from the picked file to the uploaded JPEG: decoding, the crop geometry and the
// finished file.
#include "core/utils/async/worker_pool.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/avatar_pipeline.h"
#include "platform/photo_picker.h"
#include "support/await_task.h"
#include "support/image_difference.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>
#include <QWheelEvent>
#include <cmath>

namespace qb {
namespace {

// Encodes in memory with Qt's own writer for `format`. A failed write is recorded as a test
// failure but does not stop the test, so the caller then goes on with whatever bytes were written.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// `jpeg` with an EXIF block that gives orientation 6 (turn a quarter clockwise to show).
QByteArray turnedQuarterClockwise(QByteArray jpeg)
{
    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so the
    // E of Exif would join the escape before it if both stood in one piece.
    static const char exif[] = "\xFF\xE1\x00\x22"
                               "Exif\0\0"
                               "MM\x00\x2A\x00\x00\x00\x08"
                               "\x00\x01"
                               "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                               "\x00\x00\x00\x00";
    // Offset 2 is just behind the two-byte marker that opens a JPEG. The block holds zero bytes,
    // so its length comes from `sizeof`, less one for the literal's own terminator; a string
    // length would stop at the first zero.
    return jpeg.insert(2, QByteArray(exif, sizeof(exif) - 1));
}

// The default format has no alpha, so every pixel is opaque.
QImage filled(QSize size, QColor color = Qt::gray)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(AvatarPipeline, DecodingCapsTheLongestSideAt2048)
{
    struct Case {
        QSize source;
        QSize decoded;
    };
    // The longer side is brought down to 2048 and the other follows in proportion: 3000 × 2048 /
    // 4000 = 1536, and the same for a portrait. Smaller images are not enlarged, and a side of
    // exactly 2048 is left alone.
    for (const Case& each : {Case{{4000, 3000}, {2048, 1536}}, Case{{1000, 800}, {1000, 800}},
                             Case{{3000, 4000}, {1536, 2048}}, Case{{2048, 100}, {2048, 100}}}) {
        EXPECT_EQ(AvatarPipeline::decodeSource(encoded(filled(each.source), "jpeg")).size(), each.decoded)
            << each.source.width() << "x" << each.source.height();
    }
    EXPECT_THROW(AvatarPipeline::decodeSource("not an image"), AvatarImageError);
}

// The reader goes by the content, not the name: a file the picker offers only decodes when its content
// is in one of the offered formats too.
TEST(AvatarPipeline, OnlyTheOfferedFormatsDecode)
{
    // The declared size is deliberately huge: drawn at 30000 × 30000 with four bytes a pixel it
    // would take 3.6 GB, so the refusal has to come before any rendering.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000">)"
                           R"(<rect width="30000" height="30000" fill="red"/></svg>)";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool decodes;
    };
    // The icon is a well-formed file made by the same helper as the JPEG and the PNG, so it is its
    // format that gets it refused, not damage.
    for (const Case& each :
         {Case{"jpeg", encoded(filled({40, 30}), "jpeg"), true}, Case{"png", encoded(filled({40, 30}), "png"), true},
          Case{"svg under any name", svg, false}, Case{"icon", encoded(filled({16, 16}), "ico"), false}}) {
        SCOPED_TRACE(each.name);
        if (each.decodes)
            EXPECT_EQ(AvatarPipeline::decodeSource(each.bytes).size(), QSize(40, 30));
        else
            EXPECT_THROW(AvatarPipeline::decodeSource(each.bytes), AvatarImageError);
    }
    EXPECT_FALSE(PhotoPicker::formats().contains("svg"));
}

// What the log says of a photo that does not decode: a damaged file is damaged, not in another format.
TEST(AvatarPipeline, ADamagedPhotoIsToldApartFromOneInAFormatNotOffered)
{
    const QByteArray jpeg = encoded(filled({400, 300}), "jpeg");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Only the start of the message is compared, so the error may add details after these words.
    const char* damaged = "the photo could not be decoded";
    const char* notOffered = "the photo is in a format the picker does not offer";
    for (const Case& each : {
             // The first two cases lose the bytes that identify a JPEG, by cutting or by zeroing;
             // the third keeps them but ends after 40 bytes. All must count as damage, although
             // the reader cannot recognise a format in the first two.
             Case{"its first bytes lost", jpeg.mid(64), damaged},
             Case{"its first bytes zeroed", QByteArray(64, '\0') + jpeg.mid(64), damaged},
             Case{"cut off in its header", jpeg.left(40), damaged},
             Case{"empty", QByteArray(), damaged},
             Case{"text saved as a photo", "<html><body>Not found</body></html>", damaged},
             Case{"an icon", encoded(filled({16, 16}), "ico"), notOffered},
         }) {
        SCOPED_TRACE(each.name);
        try {
            // A plain try block instead of EXPECT_THROW, because the message has to be read.
            // Reaching the next line means nothing was thrown, which is a failure in itself.
            AvatarPipeline::decodeSource(each.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const AvatarImageError& error) {
            EXPECT_TRUE(QByteArray(error.what()).startsWith(each.says)) << error.what();
        }
    }
}

// Decoding takes the worker pool, so the UI thread goes on at once; a failure comes back as the error.
TEST(AvatarPipeline, DecodingRunsOnTheWorkerPool)
{
    // Every worker held: a decode on the calling thread would still be done at once.
    QThreadPool& pool = workerPool();
    // Starts with no permits, so every `acquire` blocks until the release below.
    QSemaphore held;
    // One blocker for each thread the pool may run, which leaves the decode no worker to start on.
    // With one fewer it could finish early and the readiness check would depend on timing.
    for (int i = 0; i < pool.maxThreadCount(); ++i)
        pool.start([&held] { held.acquire(); });
    auto decoding = AvatarPipeline::decode(encoded(filled({400, 300}), "jpeg"));
    EXPECT_FALSE(decoding.isReady());
    // The release must come before the await: while the blockers hold every worker, the decode
    // could never finish.
    held.release(pool.maxThreadCount());
    EXPECT_EQ(awaitTask(std::move(decoding)).size(), QSize(400, 300));
    EXPECT_THROW(awaitTask(AvatarPipeline::decode("not an image")), AvatarImageError);
}

TEST(AvatarPipeline, DecodingTurnsTheImageUprightBeforeCappingIt)
{
    // Stored landscape, red on the left; orientation 6 says turn it a quarter clockwise: red on top.
    QImage stored = filled({4000, 3000}, Qt::blue);
    // Paints the left 2000 of 4000 columns, so the border between the colours runs down the middle
    // and lies across the middle once the image is upright.
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < 2000; ++x)
            stored.setPixelColor(x, y, Qt::red);
    const QByteArray bytes = turnedQuarterClockwise(encoded(stored, "jpeg"));
    // QBuffer takes a non-const pointer; opened read-only, it leaves the bytes as they are.
    QBuffer check(const_cast<QByteArray*>(&bytes));
    check.open(QIODevice::ReadOnly);
    // Checks the fixture before the code under test: if Qt did not see the orientation, the size
    // and colour checks below would fail for the wrong reason.
    ASSERT_EQ(QImageReader(&check).transformation(), QImageIOHandler::TransformationRotate90)
        << "the fixture carries orientation 6";

    const QImage upright = AvatarPipeline::decodeSource(bytes);
    EXPECT_EQ(upright.size(), QSize(1536, 2048));
    // Both samples lie in the middle column, 100 px from the top and 100 px from the bottom (2048
    // - 100 = 1948), well away from the colour border. The bound of 200 leaves room for JPEG loss.
    EXPECT_GT(upright.pixelColor(768, 100).red(), 200);
    EXPECT_GT(upright.pixelColor(768, 1948).blue(), 200);
}

// Renders `crop`, given in image pixels, and returns the result decoded again, with the raw file
// in `bytes`. The format is named, so output that is not a JPEG gives a null image and fails the
// callers' checks.
QImage renderedJpeg(const QImage& image, QRectF crop, QByteArray* bytes)
{
    *bytes = awaitTask(AvatarPipeline::render(image, crop));
    return QImage::fromData(*bytes, "JPEG");
}

TEST(AvatarPipeline, TheResultIsABaseline1024JpegWhateverTheCropSize)
{
    const QImage image = filled({2048, 1536}, QColor(30, 120, 200));
    // The three crops cover both directions of scaling: 1536 is reduced to 1024, 256 is enlarged
    // four times and 40 is enlarged 25.6 times.
    for (const QRectF crop : {QRectF(0, 0, 1536, 1536), QRectF(100, 100, 256, 256), QRectF(10, 10, 40, 40)}) {
        QByteArray bytes;
        const QImage result = renderedJpeg(image, crop, &bytes);
        EXPECT_EQ(result.size(), QSize(1024, 1024)) << crop.width();
        // Searching the raw bytes works because JPEG follows an FF inside its compressed data with
        // a stuffed zero or a restart marker, so pixel data cannot produce either pair.
        EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2))) << "baseline frame";
        EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2))) << "no progressive frame";
    }
}

TEST(AvatarPipeline, TransparentAreasComeOutWhite)
{
    QImage png(400, 400, QImage::Format_ARGB32);
    // Qt's transparent colour is black with zero alpha, so merely dropping the alpha channel would
    // turn this half black. The right half is painted opaque black to show that real black
    // survives.
    png.fill(Qt::transparent);
    for (int y = 0; y < 400; ++y)
        for (int x = 200; x < 400; ++x)
            png.setPixelColor(x, y, Qt::black);
    const QImage decoded = AvatarPipeline::decodeSource(encoded(png, "png"));
    QByteArray bytes;
    const QImage result = renderedJpeg(decoded, QRectF(0, 0, 400, 400), &bytes);
    // The crop of 400 px becomes 1024, so the border at x = 200 lands on 512. Columns 100 and 900
    // are well inside the two halves, and the bounds allow for JPEG rounding.
    const QColor clear = result.pixelColor(100, 512), ink = result.pixelColor(900, 512);
    EXPECT_GT(clear.lightness(), 245) << "transparent is white, not black";
    EXPECT_LT(ink.lightness(), 10);
}

TEST(AvatarCropWindow, DiameterAndZoomBoundsFollowTheViewAndTheImage)
{
    struct Case {
        QSizeF image;
        QSizeF view;
        qreal diameter;
        qreal largestZoom;
        qreal sideAtOne;
    };
    // The diameters match the view's shorter side less 96, at most 400: 300 gives 204, 400 gives
    // 304, and 500 would give 404 but is held to 400. The largest zoom is the image's shorter side
    // over 256, never below 1: 1536 / 256 = 6, 800 / 256 = 3.125, while 200 / 256 is raised to 1.
    for (const Case& each :
         {Case{{2048, 1536}, {500, 500}, 400, 6, 1536}, Case{{2048, 1536}, {300, 300}, 204, 6, 1536},
          Case{{200, 300}, {500, 500}, 400, 1, 200}, Case{{1000, 800}, {900, 400}, 304, 3.125, 800}}) {
        const AvatarCropWindow window = AvatarCropWindow::of(each.image, each.view);
        EXPECT_EQ(window.diameter, each.diameter) << each.view.width();
        EXPECT_EQ(window.centre, QPointF(each.view.width() / 2, each.view.height() / 2));
        EXPECT_EQ(window.clampZoom(100), each.largestZoom);
        EXPECT_EQ(window.clampZoom(0.5), 1);
        EXPECT_DOUBLE_EQ(window.crop({}, 1).width(), each.sideAtOne);
        // Zooming in ends at a crop of 256 image pixels. An image with a shorter side below that
        // stays at zoom 1 and keeps its whole shorter side.
        const qreal sideAtLargest = each.largestZoom > 1 ? 256 : each.sideAtOne;
        EXPECT_DOUBLE_EQ(window.crop({}, each.largestZoom).width(), sideAtLargest);
    }
    const AvatarCropWindow big = AvatarCropWindow::of({2048, 1536}, {500, 500});
    EXPECT_DOUBLE_EQ(big.crop({}, 6).width(), 256);
    // The square takes the full height of 1536 and is centred across the width: (2048 - 1536) / 2
    // = 256 on the left.
    EXPECT_EQ(big.crop({}, 1), QRectF(256, 0, 1536, 1536)) << "centred at zoom 1";
}

// A photo as a camera gives it, its colours changing smoothly a few pixels apart, and when `translucent`
// squares that let the ground through.
QImage detailedPhoto(QSize size, bool translucent)
{
    QImage photo(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Every third diagonal band of 40 px squares gets an alpha from 60 to 209; the rest is
            // opaque. The colour must be premultiplied before it is stored, because `setPixel`
            // writes the value as it is into a premultiplied format.
            const int alpha = translucent && (x / 40 + y / 40) % 3 == 0 ? 60 + (x + y) % 150 : 255;
            photo.setPixel(x, y,
                           qPremultiply(qRgba(int(128 + 100 * std::sin(x / 7.0)), int(128 + 90 * std::cos(y / 5.0)),
                                              int(128 + 80 * std::sin((x + y) / 11.0)), alpha)));
        }
    }
    return photo;
}

// A frame lands as filling the scrim over the photo on the page's ground does, up to rounding (the scrim
// and the sampling round in the other order): the photo zoomed over the whole view, the whole photo in a
// view wider than it (ground around it), and a photo that lets the ground through, at fractional offsets and
// device pixel ratios 1 and 2, in both themes' scrims.
TEST(AvatarCropPainter, AFrameLandsAsTheScrimFilledOverThePhotoDoes)
{
    const struct {
        const char* name;
        QSize photo;
        bool translucent;
        QSizeF view;
        qreal zoom;
        QPointF offset;
    } frames[] = {
        {"zoomed over the view", {900, 600}, false, {320, 240}, 1.7, {13.3, -7.6}},
        {"ground around", {300, 500}, false, {420, 260}, 1, {0, 0}},
        {"ground through", {500, 400}, true, {360, 300}, 1.2, {-5.5, 4.25}},
    };
    const QColor ground(0xfa, 0xfa, 0xfa);
    for (const auto& frame : frames) {
        const QImage photo = detailedPhoto(frame.photo, frame.translucent);
        for (const QColor scrim : {QColor::fromRgba(0x33000000), QColor::fromRgba(0x7a000000)}) {
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(::testing::Message() << frame.name << " " << scrim.alpha() << " at " << ratio);
                const AvatarCropWindow window = AvatarCropWindow::of(QSizeF(photo.size()), frame.view);
                // The offset goes through the same clamp as in use, so the frame is one where the
                // photo still covers the circle. Both drawings read it back from the painter and
                // so share one position.
                const AvatarCropPainter painter{.window = window,
                                                .zoom = frame.zoom,
                                                .offset = window.clampOffset(frame.offset, frame.zoom),
                                                .scrim = scrim,
                                                .outline = QColor::fromRgba(0x26000000),
                                                .ground = ground};
                QImage drawn((frame.view * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                drawn.setDevicePixelRatio(ratio);
                drawn.fill(ground);
                // Copies the prepared canvas with its size, pixel ratio and ground. Qt separates
                // the two images at the first stroke, so painting one leaves the other alone.
                QImage straight = drawn;
                {
                    // The inner block ends this painter before `drawn` is compared; the second
                    // painter is ended by hand for the same reason.
                    QPainter p(&drawn);
                    painter.paint(p, AvatarCropPainter::images(photo, scrim, ground), QRectF(QPointF(), frame.view));
                }
                QPainter p(&straight);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setRenderHint(QPainter::Antialiasing);
                // `imageRect` is relative to the circle's centre, so it has to be moved by
                // `window.centre` to get view coordinates.
                p.drawImage(window.imageRect(painter.offset, painter.zoom).translated(window.centre), photo);
                QPainterPath scrimmed;
                // With the odd-even rule the area inside both the rectangle and the ellipse counts
                // as outside, which leaves the circle free of scrim.
                scrimmed.setFillRule(Qt::OddEvenFill);
                scrimmed.addRect(QRectF(QPointF(), frame.view));
                scrimmed.addEllipse(window.centre, window.diameter / 2, window.diameter / 2);
                p.fillPath(scrimmed, scrim);
                p.setPen(QPen(painter.outline, 1));
                p.drawEllipse(window.centre, window.diameter / 2, window.diameter / 2);
                p.end();
                // Leaves a difference of up to 4 for the rounding of the two drawing orders; a
                // missing scrim or a shifted photo would go well beyond it.
                EXPECT_LE(largestChannelDifference(drawn, straight), 4);
            }
        }
    }
}

// The view over `image`, laid out at 500 × 500.
struct CropViewRig {
    // The view is sized and shown first, since the helpers dereference its `window()` and `crop()`
    // without checking them.
    explicit CropViewRig(QSize size) : image(filled(size)), view(&image)
    {
        view.resize(500, 500);
        view.show();
    }
    // The image point under `at`.
    QPointF imagePointAt(QPointF at) const
    {
        const AvatarCropWindow& window = *view.window();
        // Undoes the view's mapping and gives a point relative to the image's centre. With the
        // 2048 × 1536 image at zoom 1 the scale is 400 / 1536, so (300, 220), which is (50, -30)
        // from the centre, gives (192, -115.2).
        return (at - window.centre - view.offset()) / window.scale(view.zoom());
    }
    // `angle` is in Qt's wheel units, 120 to a notch and positive for zooming in. The pixel delta
    // stays empty, as with a plain mouse wheel. `sendEvent` delivers at once, so the result can be
    // checked on the next line.
    void wheel(QPointF at, int angle)
    {
        QWheelEvent event(at, view.mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        // Qt reports the buttons as they are after the event, so a release has none held. A move
        // names no button of its own but still has the left one held, which is what makes it a
        // drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Sends the presses straight to the view, so it does not need the focus to receive them.
    void keys(const QList<Qt::Key>& presses)
    {
        for (const Qt::Key key : presses) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &event);
        }
    }
    // Goes by way of the midpoint, so the view has to add up several moves correctly and not just
    // handle a single jump.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    // Checks the same rule from both sides: on screen the image contains the circle's bounding
    // square, and in image pixels the crop lies inside the image and is square. `contains` has no
    // tolerance, so a clamp that overshoots by rounding would fail here.
    void expectCovered() const
    {
        const AvatarCropWindow& window = *view.window();
        const QRectF circle(-window.diameter / 2, -window.diameter / 2, window.diameter, window.diameter);
        EXPECT_TRUE(window.imageRect(view.offset(), view.zoom()).contains(circle));
        const QRectF crop = *view.crop();
        EXPECT_TRUE(QRectF(QPointF(), window.image).contains(crop)) << crop.x() << "," << crop.y();
        EXPECT_DOUBLE_EQ(crop.width(), crop.height());
    }
    // Must stay declared before `view`, which is given its address: members are built in this
    // order and destroyed in reverse, so the image outlives the view.
    QImage image;
    AvatarCropView view;
};

TEST(AvatarCropView, TheWheelZoomsAboutThePointerUntilTheClampMovesIt)
{
    CropViewRig rig({2048, 1536});
    // Off the centre, so zooming about the centre would be noticed, yet near enough that the clamp
    // does not step in: one notch moves the offset by about (-11.1, 6.6), with room for 125.7
    // across and 44.3 down.
    const QPointF pointer(300, 220);
    const QPointF before = rig.imagePointAt(pointer);
    rig.wheel(pointer, 120);
    EXPECT_NEAR(rig.view.zoom(), std::exp(0.2), 1e-9) << "a notch up is 100 px of zoom in";
    const QPointF after = rig.imagePointAt(pointer);
    EXPECT_NEAR(after.x(), before.x(), 1e-6);
    EXPECT_NEAR(after.y(), before.y(), 1e-6);
    rig.expectCovered();

    // Out again past zoom 1 near the edge: the clamp pulls the image back over the circle.
    rig.wheel(QPointF(460, 460), -600);
    EXPECT_EQ(rig.view.zoom(), 1);
    rig.expectCovered();

    // A small image cannot zoom at all.
    CropViewRig small({200, 300});
    small.wheel(QPointF(250, 250), 360);
    EXPECT_EQ(small.view.zoom(), 1);
    EXPECT_EQ(small.view.crop()->width(), 200);
}

TEST(AvatarCropView, AfterAnyDragTheCircleStaysCoveredAndTheCropInsideTheImage)
{
    struct Drag {
        QPoint from;
        QPoint to;
        int zoomNotches;
    };
    // The first drag asks for 230 px at zoom 1, where there is room for 66.7 across and none down.
    // The second, at zoom exp(0.6), is held only vertically, at about 164 of 240 px. Twelve
    // notches would give a zoom of about 11 and stop at 6, and that drag ends above the view.
    for (const Drag& each : {Drag{{250, 250}, {480, 480}, 0}, Drag{{250, 250}, {10, 10}, 3},
                             Drag{{100, 250}, {400, 250}, 5}, Drag{{250, 400}, {250, -200}, 12}}) {
        CropViewRig rig({2048, 1536});
        rig.wheel(QPointF(250, 250), each.zoomNotches * 120);
        rig.drag(each.from, each.to);
        rig.expectCovered();
    }
    // A drag within bounds moves the image with the pointer.
    CropViewRig rig({2048, 1536});
    // 50 px is within the 66.7 px of room at zoom 1, so the offset equals the pointer's movement
    // exactly.
    rig.drag(QPoint(250, 250), QPoint(300, 250));
    EXPECT_EQ(rig.view.offset(), QPointF(50, 0));

    // A resize re-clamps what the last layout allowed.
    rig.view.resize(300, 300);
    rig.expectCovered();
}

// The keyboard does what the pointer does, within the same clamps: at zoom 1 a 2048 × 1536 image spans
// the 400 px circle's height exactly and reaches 66.7 px beyond it on each side.
TEST(AvatarCropView, ArrowsMoveAndPlusMinusZoomWithinTheClamps)
{
    // Half the image's width on screen, 533.3 / 2 = 266.7, less the circle's radius of 200.
    const qreal reach = 2048 * 400.0 / 1536 / 2 - 200;
    const qreal notch = std::exp(0.2);
    struct Case {
        const char* name;
        QList<Qt::Key> keys;
        qreal zoom;
        QPointF offset;
    };
    // Zooming about the centre scales the offset with the zoom, hence `keyStep * notch` after
    // right and plus. The second minus would go below 1 and is held there, where there is no
    // vertical room, so the earlier step down is lost. Twenty pluses would give exp(4), about 55,
    // and stop at 1536 / 256 = 6.
    const QList<Case> cases = {
        {"right", {Qt::Key_Right}, 1, {AvatarCropWindow::keyStep, 0}},
        {"left, as far as the circle stays covered",
         {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
         1,
         {-reach, 0}},
        {"up and down at zoom 1: no room", {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, 1, {0, 0}},
        {"plus zooms a wheel notch about the centre",
         {Qt::Key_Right, Qt::Key_Plus},
         notch,
         {AvatarCropWindow::keyStep * notch, 0}},
        {"equals is plus unshifted", {Qt::Key_Equal, Qt::Key_Equal}, notch * notch, {0, 0}},
        {"then down moves", {Qt::Key_Plus, Qt::Key_Down}, notch, {0, AvatarCropWindow::keyStep}},
        {"minus back to 1 re-clamps", {Qt::Key_Plus, Qt::Key_Down, Qt::Key_Minus, Qt::Key_Minus}, 1, {0, 0}},
        {"plus stops at the largest zoom", QList<Qt::Key>(20, Qt::Key_Plus), 6, {0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new rig for each case, so no zoom or offset carries over from the one before.
        CropViewRig rig({2048, 1536});
        rig.keys(each.keys);
        EXPECT_NEAR(rig.view.zoom(), each.zoom, 1e-9);
        EXPECT_NEAR(rig.view.offset().x(), each.offset.x(), 1e-9);
        EXPECT_NEAR(rig.view.offset().y(), each.offset.y(), 1e-9);
        rig.expectCovered();
    }

    CropViewRig small({200, 300});
    // At zoom 1 the 200 px width fills the 400 px circle exactly, so the left arrows have no room
    // and the offset stays at zero.
    small.keys({Qt::Key_Plus, Qt::Key_Left, Qt::Key_Left});
    EXPECT_EQ(small.view.zoom(), 1) << "a small image cannot zoom from the keyboard either";
    EXPECT_EQ(small.view.offset(), QPointF(0, 0));
    EXPECT_EQ(small.view.focusPolicy(), Qt::StrongFocus) << "Tab reaches the photo";
}

} // namespace
} // namespace qb
