/*
 * Builds small scenes, captures the canvas and checks chosen pixels, counts of lit pixels or the
 * number of draw calls. The fixture makes its own resource folder holding a patterned tile and a
 * particle list, and removes it afterwards. A test places nodes with put, stores a capture with
 * look, then reads it through at and litPixels, which keep showing that capture until look is
 * called again. ShelfPacker is tested by itself, without a scene.
 */
#include <filesystem>

#include "engine/data/Files.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "tests/engine/Stage.h"
#include "tests/support/Screen.h"

namespace engine {
namespace {

using testkit::Screen;

constexpr Color4 BLACK{0, 0, 0, 255}, RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// A value that starts with '<' is inserted as ready markup, so entries can be nested; anything
// else is wrapped as a string. Nothing is escaped.
std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key>" + (value.starts_with('<') ? value : "<string>" + value + "</string>");
}

class Drawing : public Stage {
protected:
    Drawing() {
        // mkdtemp replaces the X's in folder_ itself, so this has to come before the path is
        // handed on or written to.
        EXPECT_TRUE(mkdtemp(folder_.data()));
        Files::setResourceRoot(folder_);

        // Red, with a green middle and a blue upper-left corner.
        Bitmap tile(30, 30, RED);
        // Row 0 of a bitmap is its top, while scene y grows upwards. Drawn unscaled at {500, 0},
        // the blue rows 0 to 9 therefore appear at y 20 to 29.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                tile.at(x, y) = BLUE;
                tile.at(x + 10, y + 10) = GREEN;
            }
        }
        tile.savePng(folder_ + "/tile.png");
        // Size and colour are the same at the start and the end, so a pixel check does not depend
        // on how old the particle is.
        writeList("puff.plist", entry("count", "3") + entry("life", "0.5") + entry("startSize", "20") +
                                    entry("endSize", "20") + entry("startColor", "#0000ffff") +
                                    entry("endColor", "#0000ffff"));
    }
    ~Drawing() override { std::filesystem::remove_all(folder_); }

    const std::string& folderPath() const { return folder_; }

    void write(const std::string& name, const std::string& contents) {
        Files::replacePath(folder_ + "/" + name, contents);
    }
    void writeList(const std::string& name, const std::string& entries) {
        write(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>");
    }

    // Anchors the node at its lower-left corner, so that corner is where its box begins and
    // expected pixels can be added up directly. It returns the node in its own type, which lets a
    // test chain further setters.
    template <class T>
    T* put(T* node, Point corner) {
        node->setAnchorPoint(anchors::BOTTOM_LEFT);
        node->setPosition(corner);
        return scene->addChild(node);
    }

    void look() { picture = Screen::capture(); }
    // Turns scene coordinates into bitmap rows: y 0 is the last row of the capture. Needs an
    // earlier look, and a point inside the picture.
    Color4 at(int x, int y) const { return picture.at(x, picture.height - 1 - y); }

    // Counts the pixels that differ from opaque black, so dim glyph edges count too. The lower
    // bounds are cut to whole numbers and the upper ones are exclusive: {0, 280, 20, 80} covers x
    // 0 to 19 and y 280 to 359.
    int litPixels(const Rect& area) const {
        int lit = 0;
        for (int y = static_cast<int>(area.minY()); y < area.maxY(); ++y) {
            for (int x = static_cast<int>(area.minX()); x < area.maxX(); ++x) lit += at(x, y) != BLACK;
        }
        return lit;
    }

    Bitmap picture;

private:
    // mkdtemp demands that the name end in six X's.
    std::string folder_ = std::filesystem::temp_directory_path() / "tarnox-drawing-XXXXXX";
};

TEST_F(Drawing, ATapChangesThePictureWhichSurvivesALostContext) {
    Label* label = put(Label::create("", "Verdana", 24), {400, 400});
    const auto tapped = [&] {
        label->setString("Hello 世界");
        put(ParticleSystem::create("puff.plist"), {600, 100})->setAutoRemoveOnFinish(true);
    };
    // The 30 pixel tile is stretched to 200 by 100 in nine parts. Its blue corner stays 10 by 10,
    // at x 100 to 109 and y 190 to 199, while the green middle grows to fill x 110 to 289 and y
    // 110 to 189.
    put(ControlButton::create("tile.png", {scene, tapped}), {100, 100})->setContentSize({200, 100});

    auto* hole = DrawNode::create();
    hole->drawDot({50, 50}, 20, RED);
    ClippingNode* mask = put(ClippingNode::create(hole), {700, 400});
    // Inverted, the mask lets the layer show outside the dot only: {750, 450} is the dot's centre
    // and stays black, {705, 405} lies near the layer's corner and is green.
    mask->setInverted(true);
    mask->addChild(ColorLayer::create(GREEN, {100, 100}));

    // This is the middle of the button. The tap changes the label and adds the puff, so both are
    // absent until it ends.
    touches.began(0, {200, 150});
    touches.ended(0, {200, 150});
    step(2);
    look();
    EXPECT_EQ(at(105, 195), BLUE);
    EXPECT_EQ(at(115, 195).g, 0) << "the corners keep their size";
    EXPECT_EQ(at(130, 195), RED);
    EXPECT_EQ(at(130, 120), GREEN);
    EXPECT_EQ(at(750, 450), BLACK);
    EXPECT_EQ(at(705, 405), GREEN);
    EXPECT_EQ(at(600, 100), BLUE);
    EXPECT_GT(litPixels(label->boundingBox()), 300);
    // The wider area holds nothing but the label, so equal counts mean that no glyph pixel falls
    // outside the label's own box.
    EXPECT_EQ(litPixels(label->boundingBox()), litPixels({350, 350, 300, 120}));

    Screen::loseContext();
    director.restoreContext();
    // Compared without a step in between, since the particles would otherwise have moved on. The
    // new capture is not stored, so picture still holds the image from before the loss.
    EXPECT_TRUE(Screen::capture().pixels == picture.pixels);

    step(31);
    look();
    EXPECT_EQ(at(600, 100), BLACK);
    // The puff has outlived its half second and removed itself, which leaves the label, the button
    // and the mask.
    EXPECT_EQ(scene->getChildren().size(), 3U);
}

TEST_F(Drawing, ClipsProgressGlyphsAndOrder) {
    Node* window = put(Node::create(), {10, 10});
    // The window spans 10 to 60 on both axes, so the red layer shows at 55 and is cut off at 65.
    window->setClipSize(Size(50, 50));
    window->addChild(ColorLayer::create(RED));

    ProgressTimer* bar = put(ProgressTimer::create("tile.png", ProgressTimer::Type::Bar), {100, 0});
    // The bar grows from its right edge and in width only. 30 percent of 30 pixels is 9, so x 121
    // to 129 is drawn: 125 is red and 115 is black.
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    // Three quarters of a clockwise turn from the top leave just the upper-left quarter empty,
    // which is why {205, 25} is black.
    put(ProgressTimer::create("tile.png", ProgressTimer::Type::Radial), {200, 0})->setPercentage(75);
    // Cells are counted from '0' along the rows of the tile, three to a row. '4' is the second
    // cell of the second row, the green one, and '0' is the blue corner.
    put(AtlasLabel::create("40", "tile.png", {10, 10}, '0'), {300, 0});

    ColorLayer* parent = put(ColorLayer::create(GREEN, {20, 20}), {400, 0});
    parent->addChild(ColorLayer::create(BLUE, {10, 20}), 0);
    // A negative order puts a child beneath its own parent. From left to right the row shows blue
    // over green up to 410, green up to 420, then the red that sticks out from under it.
    parent->addChild(ColorLayer::create(RED, {40, 20}), -1);
    put(Sprite::create("tile.png"), {500, 0})->setFlipX(true);

    look();
    const struct {
        int x = 0, y = 0;
        Color4 color;
    } expected[] = {{55, 55, RED},   {65, 55, BLACK},  {125, 5, RED},   {115, 5, BLACK}, {225, 25, RED},
                    {205, 5, RED},   {205, 25, BLACK}, {305, 5, GREEN}, {315, 5, BLUE},  {405, 5, BLUE},
                    {415, 5, GREEN}, {435, 5, RED},    {525, 25, BLUE}};
    for (const auto& [x, y, color] : expected) EXPECT_EQ(at(x, y), color) << x << "," << y;
}

TEST_F(Drawing, ShapesThatReachIntoTheViewAreDrawnWhereverTheirOwnRectangleLies) {
    Node* window = put(Node::create(), {100, 100});
    window->setClipSize(Size(50, 50));
    // Reaches ten points over the window's left edge.
    window->addChild(ColorLayer::create(RED, {50, 50}))->setPosition({-40, 0});
    // Placed to the right of the window, it is turned and grown back into it.
    Node* turned = window->addChild(Node::create());
    // The half turn about {170, 145} and the doubling make the 20 by 10 layer cover x 130 to 170
    // and y 125 to 145, of which the window keeps x below 150. Culling by the untransformed
    // rectangle would lose it.
    turned->setPosition({70, 45});
    turned->setRotation(180);
    turned->setScale(2);
    turned->addChild(ColorLayer::create(GREEN, {20, 10}));
    // Mostly off the canvas, a corner still shows.
    ColorLayer* corner = put(ColorLayer::create(BLUE, {40, 40}), {-35, 300});
    // Turned about its lower-left corner, the square has its diagonal of about 56.6 along the x
    // axis, so the tip reaches x 21 or so at y 300.
    corner->setRotation(45);

    look();
    const struct {
        int x = 0, y = 0;
        Color4 color;
    } expected[] = {{105, 125, RED},   {95, 125, BLACK},  {115, 125, BLACK},
                    {140, 135, GREEN}, {155, 135, BLACK}, {140, 120, BLACK}};
    for (const auto& [x, y, color] : expected) EXPECT_EQ(at(x, y), color) << x << "," << y;
    EXPECT_GT(litPixels({0, 280, 20, 80}), 0) << "the turned corner on the canvas";
}

TEST_F(Drawing, AShapeOutsideTheViewCostsNoDrawCall) {
    // Two plain colours with a slot between them, in the open and in a clipped window.
    const auto rig = [&](Point corner, std::optional<Size> clip) {
        Node* holder = put(Node::create(), corner);
        if (clip) holder->setClipSize(*clip);
        holder->addChild(ColorLayer::create(RED, {10, 10}));
        Node* slot = holder->addChild(Node::create());
        holder->addChild(ColorLayer::create(RED, {10, 10}))->setPosition({20, 0});
        holder->setVisible(false);
        return slot;
    };
    Node* open = rig({}, {});
    Node* window = rig({300, 300}, Size(50, 50));
    // Drawn with another blending, it splits the plain colours around it into two calls.
    const Ref<Sprite> between = Sprite::create("tile.png");
    between->setBlend(Blend::Straight);
    between->setAnchorPoint(anchors::BOTTOM_LEFT);

    // One call means the sprite was skipped and the two squares were merged; three means it was
    // drawn between them. At y -31 the 30 pixel tile ends one below the canvas, and at x 60 it
    // starts ten past the window's edge, whereas {-10, 40} still reaches into the window.
    const struct {
        Node* slot;
        Point place;
        int calls;
    } cases[] = {
        {open, {1000, 10}, 1}, {open, {10, -31}, 1}, {window, {60, 0}, 1}, {window, {-10, 40}, 3}, {open, {70, 10}, 3}};
    for (const auto& [slot, place, calls] : cases) {
        open->getParent()->setVisible(slot == open);
        window->getParent()->setVisible(slot == window);
        between->removeFromParent();
        slot->addChild(between);
        between->setPosition(place);
        look();
        EXPECT_EQ(director.getRenderer().getDrawCalls(), calls) << place.x << "," << place.y;
    }
}

TEST_F(Drawing, SharedPagesKeepEveryPixelAndTheDrawingOrder) {
    // Half-transparent yellow, so that what lies under it shows whether the order held.
    Bitmap dot(20, 20, premultiplied({255, 255, 0, 128}));
    dot.savePng(folderPath() + "/dot.png");
    // The same pixels under a second name give a texture of its own, so switching off its
    // smoothing leaves dot.png as it was.
    dot.savePng(folderPath() + "/blocky.png");

    // Images, light, a plain colour and a label interleaved and overlapping; each draws over the one before.
    put(Sprite::create("tile.png"), {100, 100})->setScale(3.3f);
    put(Sprite::create("dot.png"), {100, 100})->setBlend(Blend::Additive);
    put(Sprite::create("dot.png"), {150, 150})->setScale(2);
    put(ColorLayer::create(Color4{0, 0, 255, 200}, {40, 40}), {170, 120});
    put(Label::create("Tile", "Verdana", 18), {160, 160});
    Sprite* top = put(Sprite::create("tile.png"), {180, 180});
    top->setFlipX(true);
    top->setRotation(15);
    put(ProgressTimer::create("dot.png", ProgressTimer::Type::Radial), {100, 300})->setPercentage(60);
    put(Sprite::create("blocky.png"), {300, 300})->getTexture()->setSmooth(false);

    // The first capture draws the images separately, the next one from shared pages. The number of
    // calls belongs to the latest capture, so it must be read before another is taken.
    const Bitmap alone = Screen::capture();
    const int callsAlone = director.getRenderer().getDrawCalls();
    const Bitmap shared = Screen::capture();
    EXPECT_LT(director.getRenderer().getDrawCalls(), callsAlone);
    EXPECT_EQ(director.getRenderer().getDrawCalls(), 2) << "the nearest-pixel sprite is drawn on its own";
    EXPECT_TRUE(alone.pixels == shared.pixels);
    picture = shared;
    // Red is already full and stays at 255, while green rises from 0 to 64.
    EXPECT_EQ(at(110, 110), (Color4{255, 64, 0, 255})) << "light adds to the red under it";

    Screen::loseContext();
    director.restoreContext();
    // Captured twice, because the first frame after the loss and the one following it may draw
    // from different textures, as above.
    EXPECT_TRUE(Screen::capture().pixels == alone.pixels);
    EXPECT_TRUE(Screen::capture().pixels == alone.pixels);
}

TEST_F(Drawing, LabelsOfOneTextShareItsPicturesButKeepTheirOwnColours) {
    Label* red = put(Label::create("Same", "Verdana", 30), {100, 100});
    Label* green = put(Label::create("Same", "Verdana", 30), {100, 200});
    const Label* white = put(Label::create("Else", "Verdana", 30), {100, 300});
    red->setColor({255, 0, 0});
    green->setColor({0, 255, 0});
    // Counts the pixels in a label's box, taken from the last look, that satisfy the given test.
    const auto count = [&](const Label* label, auto isWanted) {
        const Rect box = label->boundingBox();
        int wanted = 0;
        for (int y = static_cast<int>(box.minY()); y < box.maxY(); ++y) {
            for (int x = static_cast<int>(box.minX()); x < box.maxX(); ++x) wanted += isWanted(at(x, y));
        }
        return wanted;
    };
    // Asks for any red without green rather than full red, so that softened glyph edges count as
    // well and the totals of two colours can be compared.
    const auto reddish = [](Color4 pixel) { return pixel.r > 0 && pixel.g == 0; };
    const auto greenish = [](Color4 pixel) { return pixel.g > 0 && pixel.r == 0; };

    look();
    const int redLit = count(red, reddish);
    EXPECT_GT(redLit, 100);
    EXPECT_EQ(count(red, greenish), 0);
    EXPECT_EQ(count(green, greenish), redLit) << "the same picture, in the other colour";

    green->setString("Else");
    look();
    EXPECT_EQ(count(red, reddish), redLit) << "changing one label leaves the other as it was";
    // The white label has shown this text from the start and serves as the measure for the one
    // that was changed to it.
    EXPECT_EQ(litPixels(green->boundingBox()), litPixels(white->boundingBox()));
}

TEST(ShelfPacker, PlacesNeverOverlapAndComeBack) {
    // The page is 64 by 64 with its first 4 rows reserved, which leaves 60 rows to hand out.
    ShelfPacker packer(64, 4);
    std::vector<ShelfPacker::Box> boxes;
    for (const auto& [width, height] : {std::pair{30, 20}, {30, 18}, {10, 30}, {50, 5}, {20, 28}, {5, 5}}) {
        const auto box = packer.take(width, height);
        ASSERT_TRUE(box) << width << "x" << height;
        EXPECT_GE(box->width, width);
        EXPECT_GE(box->height, height);
        EXPECT_GE(box->y, 4) << "reserved rows";
        EXPECT_LE(box->x + box->width, 64);
        EXPECT_LE(box->y + box->height, 64);
        for (const auto& other : boxes) {
            // Two boxes are apart if one lies wholly beside or wholly above the other; touching
            // edges are allowed.
            const bool apart = box->x >= other.x + other.width || other.x >= box->x + box->width ||
                               box->y >= other.y + other.height || other.y >= box->y + box->height;
            EXPECT_TRUE(apart) << box->x << "," << box->y << " and " << other.x << "," << other.y;
        }
        boxes.push_back(*box);
    }
    EXPECT_FALSE(packer.take(64, 64));
    EXPECT_FALSE(packer.take(0, 5));

    packer.give(boxes[0]);
    // The request for 28 by 19 gets the whole former 30 by 20 box back, not a trimmed one.
    // boxes[0] is thus taken again, and the loop below may give it back like the others.
    EXPECT_EQ(packer.take(28, 19), boxes[0]) << "a freed place of about the size is reused";
    for (const auto& box : boxes) packer.give(box);
    EXPECT_TRUE(packer.isEmpty());
    // This takes all the usable rows at once, which works only if the earlier division into
    // shelves is forgotten when the last box returns.
    EXPECT_EQ(packer.take(64, 60), (ShelfPacker::Box{0, 4, 64, 60})) << "an empty page starts afresh";
}

TEST_F(Drawing, LabelsKnowTheirSizeAndMissingImagesShow) {
    const Size line = Label::create("one two three four", "Verdana", 20)->getContentSize();
    // A height of 0 leaves the height open: the text wraps at 100 and the label grows downwards by
    // lines.
    const Size wrapped = Label::create("one two three four", "Verdana", 20, {100, 0})->getContentSize();
    EXPECT_GT(line.width, 150);
    EXPECT_EQ(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 2 * line.height - 1);
    // The bytes ff and fe never occur in valid UTF-8; the readable rest must still be laid out.
    EXPECT_GT(put(Label::create("bad \xff\xfe bytes", "Helvetica", 20), {0, 300})->width(), 50);

    const Sprite* missing = put(Sprite::create("../tile.png"), {});
    // Nothing holds on to this sprite, so after a step its texture is unused and can be dropped,
    // while the one of the missing image is still on show.
    Sprite::create("tile.png");
    step();
    TextureCache::removeUnused();
    EXPECT_TRUE(TextureCache::contains("../tile.png"));
    EXPECT_FALSE(TextureCache::contains("tile.png"));
    look();
    // The picture shown for a missing image is 64 by 64 without a black pixel, so it stands out on
    // the canvas.
    EXPECT_EQ(litPixels(missing->boundingBox()), 64 * 64);
}

TEST_F(Drawing, EffectsAlwaysEndEvenHiddenMissingOrMalformed) {
    write("broken.plist", "<plist><dict><key>count");
    write("show.json", R"({"armatures": [{"name": "slide", "bones": [{"name": "a", "picture": "middle"}], "movements":
        [{"seconds": 0.5, "tracks": {"a": [{"time": 0, "x": 100, "y": 50}, {"time": 0.5, "x": 400, "y": 50}]}}]}]})");
    // Cuts out the green middle of the tile, the picture that the bone of the armature shows.
    const std::string part = entry("x", "10") + entry("y", "10") + entry("width", "10") + entry("height", "10");
    writeList("atlas.plist", entry("frames", "<dict>" + entry("middle", "<dict>" + part + "</dict>") + "</dict>"));
    Armature::addFileInfo("tile.png", "atlas.plist", "show.json");

    for (const char* file : {"puff.plist", "broken.plist", "none.plist"}) {
        ParticleSystem* system = scene->addChild(ParticleSystem::create(file));
        system->setAutoRemoveOnFinish(true);
        system->setVisible(false);
    }
    for (const char* name : {"slide", "none"}) {
        Armature* armature = scene->addChild(Armature::create(name));
        // Set before play, so that it is in place even for an armature that ends at once. The
        // callback removes the armature that is calling it.
        armature->setOnComplete({scene, [](Armature* done) { done->removeFromParent(); }});
        armature->play(0, false);
    }
    step();
    // The broken and absent effects are gone after one step. The hidden puff and the sliding
    // armature remain.
    EXPECT_EQ(scene->getChildren().size(), 2U);
    step(14);
    look();
    // After 15 steps the bone is halfway through its half second: 100 + 300 / 2 = 250.
    EXPECT_EQ(at(250, 50), GREEN);
    step(17);
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
}  // namespace engine
