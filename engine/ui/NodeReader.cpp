/*
 * Builds node trees from layout descriptions. readNode looks the "type" up in a table and calls
 * its maker, which reads the keys of that kind. readNodeKeys then sets what all nodes share, and
 * readChildren calls readNode again for each entry, handing down the size that the child is
 * measured against. A node's size must therefore be set before its children are read.
 * ReadingLayout sets a shared source that readNode passes to each node it makes.
 */
#include "engine/ui/NodeReader.h"

#include <algorithm>

#include "engine/scene/Particles.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TileMapNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace {

// What a layout may hold. Beyond these a number is a fault of the file, and so is any other beyond kAnyNumber.
constexpr Bounds kLength{0, 100000};       // sizes of boxes, inner sizes, spacing
constexpr Bounds kPlace{-100000, 100000};  // positions, and what a box gives to or takes from its parent's size
// Also bounds "pin", "edge" and "anchor", which are shares of a size and no lengths.
constexpr Bounds kScale{-1000, 1000};
constexpr Bounds kFontSize{0, 1000};  // 0 is the font's own size
constexpr Bounds kLineSpacing{0.1, 100};
constexpr Bounds kOutline{0, 50};
constexpr Bounds kTextLength{0, 100000};
// Kept above zero because Skeleton::play() refuses a speed of 0 and playTimeline() divides by it.
constexpr Bounds kSpeed{0.001, 1000};

Size toSize(Vec2 corner) {
    return {corner.x, corner.y};
}

// Each of these reads the keys of one kind of widget, and of the kinds that it derives from.

void readKeys(Description& from, Widget& widget) {
    // The default is what the widget has now, because constructors differ: ScrollView and
    // TextField turn touch on, and a layout without the key must not undo that.
    widget.setTouchEnabled(from.flag("touch", widget.isTouchEnabled()));
    widget.setEnabled(from.flag("enabled", true));
}

void readKeys(Description& from, ImageView& image) {
    // The cast picks the overload of the base. Without it the call would find this same function
    // again and never end.
    readKeys(from, static_cast<Widget&>(image));
    if (from.has("picture")) image.setPicture(from.text("picture"));
    image.setKeepShape(from.flag("keepShape"));
    image.setAdditive(from.flag("additive"));
}

void readKeys(Description& from, Button& button) {
    readKeys(from, static_cast<ImageView&>(button));
    if (from.has("disabledPicture")) button.setDisabledPicture(from.text("disabledPicture"));
}

void readKeys(Description& from, CheckBox& box) {
    readKeys(from, static_cast<Button&>(box));
    if (from.has("tickPicture")) box.setTickPicture(from.text("tickPicture"));
    box.setChecked(from.flag("checked"));
}

void readKeys(Description& from, LoadingBar& bar) {
    readKeys(from, static_cast<ImageView&>(bar));
    bar.setPercent(from.number("percent", 100));
}

void readKeys(Description& from, Panel& panel) {
    readKeys(from, static_cast<ImageView&>(panel));
    panel.setBackground(from.color("background", kTransparent));
    // Set only when given: ScrollView's constructor turns clipping on, and a default of false
    // would turn it off again.
    if (from.has("clip")) panel.setClipping(from.flag("clip"));
}

void readKeys(Description& from, ScrollView& view) {
    readKeys(from, static_cast<Panel&>(view));
    if (from.has("direction")) {
        // The names must stand in the order of ScrollView::Direction, since the place of the
        // chosen one is cast to it. PageView starts out horizontal, so an absent key leaves the
        // direction alone.
        view.setDirection(static_cast<ScrollView::Direction>(from.choice("direction", {"vertical", "horizontal"})));
    }
    if (from.has("scrollBar")) view.setScrollBarEnabled(from.flag("scrollBar"));
    // The view has no size from the layout yet, as readNodeKeys() comes later.
    // ScrollView::setSize() then applies this inner size again.
    view.setInnerSize(toSize(from.point("innerSize", {}, kLength)));
    view.setBounce(from.flag("bounce", true));
}

void readKeys(Description& from, ListView& list) {
    readKeys(from, static_cast<ScrollView&>(list));
    // This lays the list out, which replaces the inner size just read with the length of the
    // items.
    list.setSpacing(from.number("spacing", 0, kLength));
}

void readKeys(Description& from, TextField& field) {
    readKeys(from, static_cast<Widget&>(field));
    field.setPlaceholder(from.text("placeholder"));
    if (from.has("maxLength")) field.setMaxLength(static_cast<int>(from.number("maxLength", 0, kTextLength)));
}

TextStyle readTextStyle(Description& from) {
    TextStyle style{.font = from.text("font"),
                    .fontSize = from.number("fontSize", 0, kFontSize),
                    .color = from.color("textColor"),
                    .wrap = from.flag("wrap"),
                    .lineSpacing = from.number("lineSpacing", 1, kLineSpacing)};
    if (from.has("align")) style.align = static_cast<Align>(from.choice("align", {"left", "center", "right"}));
    // A list of width and colour, such as a width of 2 followed by the colour.
    if (const Value& outline = from.take("outline"); !outline.isNull()) {
        style.outlineWidth = from.asNumber(outline[0], "outline", kOutline);
        style.outlineColor = from.asColor(outline[1], "outline");
    }
    // A list of three: the offset to the right, the offset upwards or downwards, and the colour.
    if (const Value& shadow = from.take("shadow"); !shadow.isNull()) {
        style.shadowOffset = {from.asNumber(shadow[0], "shadow", kPlace), from.asNumber(shadow[1], "shadow", kPlace)};
        style.shadowColor = from.asColor(shadow[2], "shadow");
    }
    return style;
}

template <class Kind>
RefPtr<Node> makeWidget(Description& from) {
    RefPtr<Kind> widget;
    // A Label takes its text and style when it is made, so both are read first. This holds for
    // TextField too, which derives from it.
    if constexpr (std::derived_from<Kind, Label>) {
        widget = make<Kind>(from.text("text"), readTextStyle(from));
    } else {
        widget = make<Kind>();
    }
    // The overload is chosen by Kind when this is compiled. Label and PageView have none of their
    // own and get that of their nearest base, Widget and ListView.
    readKeys(from, *widget);
    return widget;
}

RefPtr<Node> makePlainNode(Description& /*from*/) {
    return make<Node>();
}

RefPtr<Node> makeSprite(Description& from) {
    auto sprite = make<Sprite>();
    if (from.has("picture")) sprite->setPicture(from.text("picture"));
    sprite->setAdditive(from.flag("additive"));
    return sprite;
}

RefPtr<Node> makeParticles(Description& from) {
    // A "file" wins over an "emitter" that is written out in the layout.
    if (from.has("file")) return Particles::load(from.text("file"));
    Description emitter = from.inner(from.take("emitter"));
    return make<Particles>(Emitter::read(emitter));
}

RefPtr<Node> makeSkeleton(Description& from) {
    // The file must be registered before create() can find the skeleton by name. Naming one file
    // in many nodes is fine, as add() returns at once for a file it already holds.
    if (from.has("file") && !Skeletons::getInstance().add(from.text("file"))) return nullptr;
    RefPtr<Skeleton> skeleton = Skeleton::create(from.text("skeleton"));
    const float speed = from.number("speed", 1, kSpeed);
    if (skeleton && from.has("movement")) skeleton->play(from.text("movement"), speed);
    return skeleton;
}

RefPtr<Node> makeTileMap(Description& from) {
    return TileMapNode::load(from.text("file"));
}

struct NodeType {
    std::string_view name;
    RefPtr<Node> (*make)(Description&);
};

// The names are what "type" may say. The search takes the first match, so each name must be there
// once.
constexpr NodeType kNodeTypes[] = {
    {"node", makePlainNode},
    {"sprite", makeSprite},
    {"image", makeWidget<ImageView>},
    {"text", makeWidget<Label>},
    {"textField", makeWidget<TextField>},
    {"button", makeWidget<Button>},
    {"checkBox", makeWidget<CheckBox>},
    {"loadingBar", makeWidget<LoadingBar>},
    {"panel", makeWidget<Panel>},
    {"scrollView", makeWidget<ScrollView>},
    {"listView", makeWidget<ListView>},
    {"pageView", makeWidget<PageView>},
    {"particles", makeParticles},
    {"skeleton", makeSkeleton},
    {"tileMap", makeTileMap},
};

/// The loading of a layout file that is being read, if any.
std::shared_ptr<LayoutSource>& sourceBeingRead() {
    static std::shared_ptr<LayoutSource> source;
    return source;
}

// The description is taken by value, as the maker and readNodeKeys() both take keys out of this
// one object. finish() has to come after the last of them.
RefPtr<Node> readNode(Description from, Size parentSize) {
    const std::string typeName = from.text("type", "node");
    const auto* type = std::ranges::find(kNodeTypes, typeName, &NodeType::name);
    RefPtr<Node> node = type == std::end(kNodeTypes) ? nullptr : type->make(from);
    if (!node) {
        from.fail(typeName, "cannot be made");
        return nullptr;
    }
    // The node is given the address of its description inside the source, so the two are passed
    // together.
    if (sourceBeingRead()) node->setLayoutSource(sourceBeingRead(), &from.value());
    readNodeKeys(from, *node, parentSize);
    from.finish();
    return node;
}

// Plays one track on the node for ever. The track names no node, so it moves the node itself. With
// 60 frames and a start of 15, it begins at frame 15, reaches the end after 45 frames and goes on
// from 0.
void readLoop(Description from, Node& node) {
    const auto timeline = std::make_shared<Timeline>();
    timeline->tracks.push_back(Timeline::Track::read(from));
    const float start = from.number("start", 0, kTimelineFrames);
    // Puts the node in its first pose now, without waiting for the action's first step.
    timeline->show(node, start);
    node.runInherited(playTimeline(timeline, {0, from.number("frames", 60, kTimelineFrames)}, true, 1, start));
    from.finish();
}

}  // namespace

// The source that was set before is kept and given back at the end, so readings can nest. They
// must end in the reverse order of their start.
ReadingLayout::ReadingLayout(std::shared_ptr<LayoutSource> source)
    : outer_(std::exchange(sourceBeingRead(), std::move(source))) {}

ReadingLayout::~ReadingLayout() {
    sourceBeingRead() = std::move(outer_);
}

void readNodeKeys(Description& from, Node& node, Size parentSize) {
    node.setName(from.text("name"));
    if (from.has("tag")) node.setTag(from.take("tag").asInt());
    node.setZOrder(from.take("z").asInt());
    node.setVisible(from.flag("visible", true));
    if (from.has("size")) node.setSize(toSize(from.point("size", {}, kLength)));
    // Replaces "size" when both are given. The numbers are added to the parent's size: in a parent
    // of 800 by 600, -40 and 0 give 760 by 600. A sum below zero becomes 0. It is worked out once,
    // here, and does not follow later changes of the parent.
    if (from.has("fill")) {
        const Vec2 filled = parentSize.corner() + from.point("fill", {}, kPlace);
        node.setSize({std::max(filled.x, 0.F), std::max(filled.y, 0.F)});
    }
    // Three parts add up: points, shares of the parent's size, and shares of the visible part of
    // the stage. In a parent of 800 by 600, "at" 10, 0 with "pin" 0.5, 1 gives 410, 600.
    node.setPosition(from.point("at", {}, kPlace) + from.point("pin", {}, kScale).scaledBy(parentSize.corner()) +
                     from.point("edge", {}, kScale).scaledBy(Stage::getInstance().visibleRect().size.corner()));
    // Kinds differ in their own anchor, as Panel sits at its bottom left, so that is the default.
    node.setAnchor(from.point("anchor", node.anchor(), kScale));
    node.setScale(from.point("scale", {1, 1}, kScale));
    node.setRotation(from.number("rotation"));
    node.setSkew(from.point("skew"));
    node.setColor(from.color("color"));
    node.setOpacity(static_cast<int>(std::clamp(from.number("opacity", 255), 0.F, 255.F)));
    // Comes after the colour and visibility above, because the loop's tracks may set both and
    // their first values have to stay.
    if (from.has("loop")) readLoop(from.inner(from.take("loop")), node);
    readChildren(from, "children", node);
}

void readChildren(Description& from, std::string_view key, Node& parent) {
    auto* list = dynamic_cast<ListView*>(&parent);
    auto* view = dynamic_cast<ScrollView*>(&parent);
    // A scroll view's children belong in its content, where they scroll; as direct children of the
    // view they would stand still.
    Node& holder = view ? view->content() : parent;
    const Value& children = from.take(key);
    if (!children.isNull() && !children.isVector()) from.fail(key, "is no list");
    for (const Value& entry : children.asVector()) {
        // An empty entry is passed over without a fault.
        if (entry.isNull()) continue;
        if (list) {
            // Items are measured against the view, since a list's content changes its length with
            // each item. The item is read in full before it is added, because addItem() lays it
            // out by its bounding box.
            list->addItem(readNode(from.inner(entry), list->size()));
        } else {
            holder.addChild(readNode(from.inner(entry), holder.size()));
        }
    }
}

}  // namespace engine
