/*
 * Builds node trees and timelines from layout files. readFile loads one file and hands its root to
 * readEntry, which checks the entry, calls the builder found in kTypes, applies the common fields
 * and then calls itself for the children. An embedded file leads from makeFile back into readFile,
 * with one Context carrying the open files and the node count through the whole recursion.
 * Builders and apply functions do not stop at a bad member: they record it in the entry's Fields,
 * and readEntry tests ok() after each stage and gives up the tree.
 */
#include "layout/LayoutReader.h"

#include <climits>
#include <initializer_list>
#include <vector>

#include "app/Director.h"
#include "base/Log.h"
#include "layout/LayoutJson.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"

namespace engine {

using layout_json::Fields;

namespace {

// Every member a node entry may have; anything else is a mistake in the file.
const char* const kEntryFields[] = {
    "type", "name", "tag", "pos", "anchor", "size", "scale", "rotation", "visible", "opacity", "color", "z",
    "touch", "swallow", "custom", "children",
    // type-specific
    "file", "image", "pressedImage", "disabledImage", "crossImage", "progressImage", "ballImage", "scale9",
    "capInsets", "text", "font", "fontSize", "textColor", "hAlign", "vAlign", "percent", "direction",
    "gravity", "itemMargin", "innerSize", "clip", "bgColor", "bgOpacity", "maxLength", "placeholder",
    "selected", nullptr};
// readFile does not look into "timeline"; it is listed so that a file holding both parts is
// accepted.
const char* const kFileFields[] = {"root", "timeline", nullptr};

// One Context serves one createNode call. files is a stack that readFile pushes and pops, while
// nodes only grows, so embedded files draw on the same node limit.
struct Context {
    std::vector<std::string> files;  // files being read, outermost first
    int nodes = 0;
};

Node* readFile(const std::string& file, Context& ctx);
Node* readEntry(const cJSON* json, const std::string& where, int depth, Context& ctx);

// Needs at least one open file; readFile pushes the name before it calls readEntry.
const std::string& currentFile(const Context& ctx) { return ctx.files.back(); }

// A picture name the sprite-frame cache knows is a frame; anything else is a file.
ui::TextureResType pictureType(const std::string& name) {
    // The cache is asked first, so a frame wins over a file of the same name.
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ? ui::TextureResType::PLIST
                                                                         : ui::TextureResType::LOCAL;
}

// Reads a string member that must be one of `names`; gives its index.
std::optional<int> choice(Fields& f, const char* key, std::initializer_list<const char*> names) {
    std::optional<std::string> s = f.string(key);
    if (!s) return std::nullopt;
    int i = 0;
    for (const char* n : names) {
        if (*s == n) return i;
        ++i;
    }
    f.reject(key, "one of the documented values");
    return std::nullopt;
}

std::optional<TextHAlignment> hAlign(Fields& f) {
    std::optional<int> i = choice(f, "hAlign", {"left", "center", "right"});
    if (!i) return std::nullopt;
    // The index becomes the enum value directly, so the order of the names must follow the enum's
    // values. "center" is index 1.
    return static_cast<TextHAlignment>(*i);
}

std::optional<TextVAlignment> vAlign(Fields& f) {
    std::optional<int> i = choice(f, "vAlign", {"top", "center", "bottom"});
    if (!i) return std::nullopt;
    // The same dependence on order as in hAlign: "bottom" is index 2 and is cast as 2.
    return static_cast<TextVAlignment>(*i);
}

// Shared by layouts, scroll views and lists. Each member is optional, and an absent one leaves the
// widget's own default in place.
void applyBackground(ui::Layout* layout, Fields& f) {
    if (auto c = f.color3("bgColor")) {
        // Giving a colour also switches the background to a solid fill; bgOpacity alone does not
        // change the type.
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(*c);
    }
    if (auto o = f.integer("bgOpacity", 0, 255)) layout->setBackGroundColorOpacity(static_cast<uint8_t>(*o));
    if (auto s = f.boolean("scale9")) layout->setBackGroundImageScale9Enabled(*s);
    if (auto r = f.rect("capInsets")) layout->setBackGroundImageCapInsets(*r);
    if (auto i = f.string("image")) layout->setBackGroundImage(*i, pictureType(*i));
    if (auto c = f.boolean("clip")) layout->setClippingEnabled(*c);
}

// --- one builder per type: makes the node and applies what it shows ---------------------------

Node* makeNode(Fields&, Context&) { return Node::create(); }
Node* makeLayer(Fields&, Context&) { return Layer::create(); }

// No image or an empty name gives an empty sprite, not an error. A member of the wrong type also
// reaches that line, but it has failed the reader, so readEntry drops the sprite.
Node* makeSprite(Fields& f, Context&) {
    std::optional<std::string> image = f.string("image");
    if (!image || image->empty()) return Sprite::create();
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(*image))
        return Sprite::createWithSpriteFrame(frame);
    // A missing picture is logged by the texture cache; the sprite stays, empty.
    Sprite* s = Sprite::create(*image);
    return s ? s : Sprite::create();
}

// The embedded file's root becomes the node of this entry. readEntry then applies the entry's own
// fields on top of it, so a "name" or "pos" given here replaces the one from the embedded file,
// and children listed here are added after those the embedded root already has.
Node* makeFile(Fields& f, Context& ctx) {
    std::optional<std::string> file = f.string("file");
    if (!f.ok()) return nullptr;
    if (!file || file->empty()) {
        f.reject("file", "file names a layout file");
        return nullptr;
    }
    // When this gives null the inner problem is already logged, and readEntry adds a line that
    // names the embedding entry.
    return readFile(*file, ctx);
}

Node* makeLayout(Fields& f, Context&) {
    ui::Layout* l = ui::Layout::create();
    if (l) applyBackground(l, f);
    return l;
}

Node* makeImageView(Fields& f, Context&) {
    ui::ImageView* v = ui::ImageView::create();
    if (!v) return nullptr;
    if (auto s = f.boolean("scale9")) v->setScale9Enabled(*s);
    if (auto r = f.rect("capInsets")) v->setCapInsets(*r);
    if (auto i = f.string("image")) v->loadTexture(*i, pictureType(*i));
    return v;
}

// Font, size, colour and alignment: the fields Text and TextField share.
template <typename T>
void applyTextStyle(T* t, Fields& f) {
    if (auto s = f.string("font")) t->setFontName(*s);
    if (auto s = f.number("fontSize")) {
        // Zero or a negative size fails the whole entry instead of being passed over.
        if (*s > 0) t->setFontSize(*s);
        else f.reject("fontSize", "fontSize > 0");
    }
    if (auto c = f.color4("textColor")) t->setTextColor(*c);
    if (auto a = hAlign(f)) t->setTextHorizontalAlignment(*a);
    if (auto a = vAlign(f)) t->setTextVerticalAlignment(*a);
}

Node* makeText(Fields& f, Context&) {
    ui::Text* t = ui::Text::create();
    if (!t) return nullptr;
    applyTextStyle(t, f);
    if (auto s = f.string("text")) t->setString(*s);
    return t;
}

Node* makeTextBMFont(Fields& f, Context&) {
    ui::TextBMFont* t = ui::TextBMFont::create();
    if (!t) return nullptr;
    if (auto s = f.string("font")) t->setFntFile(*s);
    if (auto s = f.number("fontSize")) {
        if (*s > 0) t->setFontSize(*s);
        else f.reject("fontSize", "fontSize > 0");
    }
    if (auto s = f.string("text")) t->setString(*s);
    return t;
}

// Texts and pictures are all optional, so a button without any "image" is still built.
Node* makeButton(Fields& f, Context&) {
    ui::Button* b = ui::Button::create();
    if (!b) return nullptr;
    if (auto s = f.boolean("scale9")) b->setScale9Enabled(*s);
    if (auto r = f.rect("capInsets")) b->setCapInsets(*r);
    if (auto i = f.string("image")) b->loadTextureNormal(*i, pictureType(*i));
    if (auto i = f.string("pressedImage")) b->loadTexturePressed(*i, pictureType(*i));
    if (auto i = f.string("disabledImage")) b->loadTextureDisabled(*i, pictureType(*i));
    if (auto s = f.string("text")) b->setTitleText(*s);
    if (auto s = f.string("font")) b->setTitleFontName(*s);
    if (auto s = f.number("fontSize")) {
        if (*s > 0) b->setTitleFontSize(*s);
        else f.reject("fontSize", "fontSize > 0");
    }
    // The title takes three colour components, so a fourth is checked for its range but not passed
    // on.
    if (auto c = f.color4("textColor")) b->setTitleColor(Color3B(c->r, c->g, c->b));
    return b;
}

Node* makeLoadingBar(Fields& f, Context&) {
    ui::LoadingBar* bar = ui::LoadingBar::create();
    if (!bar) return nullptr;
    if (auto s = f.boolean("scale9")) bar->setScale9Enabled(*s);
    if (auto r = f.rect("capInsets")) bar->setCapInsets(*r);
    if (auto i = f.string("image")) bar->loadTexture(*i, pictureType(*i));
    if (auto d = choice(f, "direction", {"left", "right"}))
        bar->setDirection(*d == 0 ? ui::LoadingBar::Direction::LEFT : ui::LoadingBar::Direction::RIGHT);
    if (auto p = f.number("percent")) {
        // Fractions such as 12.5 are accepted here, unlike in makeSlider, which reads a whole
        // number.
        if (*p >= 0 && *p <= 100) bar->setPercent(*p);
        else f.reject("percent", "0 <= percent <= 100");
    }
    return bar;
}

Node* makeScrollView(Fields& f, Context&) {
    ui::ScrollView* v = ui::ScrollView::create();
    if (!v) return nullptr;
    applyBackground(v, f);
    if (auto d = choice(f, "direction", {"vertical", "horizontal", "both", "none"})) {
        // Indexed by the result of choice, so this table and the list of names above must keep the
        // same order and length. "both" is index 2 and picks BOTH.
        static const ui::ScrollView::Direction kDirections[] = {
            ui::ScrollView::Direction::VERTICAL, ui::ScrollView::Direction::HORIZONTAL,
            ui::ScrollView::Direction::BOTH, ui::ScrollView::Direction::NONE};
        v->setDirection(kDirections[*d]);
    }
    return v;
}

// Takes the list by its base class, which lets page views share the code. Only two directions are
// accepted here, so "both" or "none" fails the entry although a scroll view allows them.
void configureList(ui::ListView* list, Fields& f) {
    applyBackground(list, f);
    if (auto d = choice(f, "direction", {"vertical", "horizontal"}))
        list->setDirection(*d == 0 ? ui::ScrollView::Direction::VERTICAL : ui::ScrollView::Direction::HORIZONTAL);
    if (auto m = f.number("itemMargin")) {
        if (*m >= 0) list->setItemsMargin(*m);
        else f.reject("itemMargin", "itemMargin >= 0");
    }
    if (auto g = choice(f, "gravity",
                        {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"})) {
        // Parallel to the names above: "top" is index 3 and picks TOP. A new name needs its value
        // at the same position.
        static const ui::ListView::Gravity kGravities[] = {
            ui::ListView::Gravity::LEFT, ui::ListView::Gravity::RIGHT, ui::ListView::Gravity::CENTER_HORIZONTAL,
            ui::ListView::Gravity::TOP,  ui::ListView::Gravity::BOTTOM, ui::ListView::Gravity::CENTER_VERTICAL};
        list->setGravity(kGravities[*g]);
    }
}

Node* makeListView(Fields& f, Context&) {
    ui::ListView* list = ui::ListView::create();
    if (list) configureList(list, f);
    return list;
}

Node* makePageView(Fields& f, Context&) {
    ui::PageView* pages = ui::PageView::create();
    if (pages) configureList(pages, f);
    return pages;
}

Node* makeTextField(Fields& f, Context&) {
    ui::TextField* t = ui::TextField::create();
    if (!t) return nullptr;
    applyTextStyle(t, f);
    if (auto s = f.string("placeholder")) t->setPlaceHolder(*s);
    // A negative length is refused, while 0 passes.
    if (auto n = f.integer("maxLength", 0, INT_MAX)) t->setMaxLength(*n);
    if (auto s = f.string("text")) t->setString(*s);
    return t;
}

Node* makeCheckBox(Fields& f, Context&) {
    ui::CheckBox* c = ui::CheckBox::create();
    if (!c) return nullptr;
    if (auto i = f.string("image")) c->loadTextureBackGround(*i, pictureType(*i));
    if (auto i = f.string("crossImage")) c->loadTextureFrontCross(*i, pictureType(*i));
    if (auto s = f.boolean("selected")) c->setSelected(*s);
    return c;
}

Node* makeSlider(Fields& f, Context&) {
    ui::Slider* s = ui::Slider::create();
    if (!s) return nullptr;
    if (auto b = f.boolean("scale9")) s->setScale9Enabled(*b);
    if (auto r = f.rect("capInsets")) s->setCapInsets(*r);
    if (auto i = f.string("image")) s->loadBarTexture(*i, pictureType(*i));
    if (auto i = f.string("progressImage")) s->loadProgressBarTexture(*i, pictureType(*i));
    if (auto i = f.string("ballImage")) s->loadSlidBallTextureNormal(*i, pictureType(*i));
    // Whole numbers from 0 to 100 only: 50 passes, 50.5 and 101 fail the entry.
    if (auto p = f.integer("percent", 0, 100)) s->setPercent(*p);
    return s;
}

// Ties a "type" word to its builder. A builder answers null for failure and may also return a node
// after failing the reader, so both have to be checked. A new type needs a row in kTypes, and any
// new member it reads must be added to kEntryFields, or onlyKnown refuses it.
struct TypeInfo {
    const char* name;
    Node* (*make)(Fields&, Context&);
};

const TypeInfo kTypes[] = {
    {"Node", makeNode},           {"Layer", makeLayer},           {"Sprite", makeSprite},
    {"File", makeFile},           {"Layout", makeLayout},         {"ImageView", makeImageView},
    {"Text", makeText},           {"TextBMFont", makeTextBMFont}, {"Button", makeButton},
    {"LoadingBar", makeLoadingBar}, {"ScrollView", makeScrollView}, {"ListView", makeListView},
    {"PageView", makePageView},   {"TextField", makeTextField},   {"CheckBox", makeCheckBox},
    {"Slider", makeSlider},
};

// Compares exactly, so "sprite" does not find "Sprite".
const TypeInfo* findType(const std::string& name) {
    for (const TypeInfo& t : kTypes)
        if (name == t.name) return &t;
    return nullptr;
}

// Fields every node has, applied after the type's own content so that a size given here wins.
void applyCommon(Node* node, Fields& f) {
    // Null for nodes that are not widgets; the widget-only settings below test it.
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (auto v = f.string("name")) node->setName(*v);
    if (auto v = f.integer("tag", INT_MIN, INT_MAX)) node->setTag(*v);
    if (auto v = f.vec2("anchor")) node->setAnchorPoint(*v);
    if (auto v = f.size("size")) {
        // A widget has to stop taking its size from its content before the size from the file is
        // set.
        if (widget) widget->ignoreContentAdaptWithSize(false);
        if (auto* field = dynamic_cast<ui::TextField*>(node)) field->setTextAreaSize(*v);
        node->setContentSize(*v);
    }
    if (auto v = f.vec2("pos")) node->setPosition(*v);
    if (auto v = f.scale("scale")) node->setScale(v->x, v->y);
    if (auto v = f.number("rotation")) node->setRotation(*v);
    if (auto v = f.boolean("visible")) node->setVisible(*v);
    if (auto v = f.integer("opacity", 0, 255)) node->setOpacity(static_cast<uint8_t>(*v));
    if (auto v = f.color3("color")) node->setColor(*v);
    // Set before the node has a parent. readEntry reads it back and passes it to addChild, so a
    // "z" of 5 ends up as the order the child is added with.
    if (auto v = f.integer("z", INT_MIN, INT_MAX)) node->setLocalZOrder(*v);
    if (auto v = f.string("custom")) ComExtensionData::attach(node, *v);
    // Touch settings belong to widgets; other nodes ignore them.
    if (auto v = f.boolean("swallow"); v && widget) widget->setSwallowTouches(*v);
    // The value is read before the widget test, so a "touch" of the wrong type fails the entry on
    // any node.
    if (auto v = f.boolean("touch"); v && widget) widget->setTouchEnabled(*v);
}

// Settings that need the size first.
void applyAfterSize(Node* node, Fields& f) {
    // A list sizes its inner container from its items.
    if (dynamic_cast<ui::ListView*>(node)) return;
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(node))
        if (auto v = f.size("innerSize")) scroll->setInnerContainerSize(*v);
}

// f belongs to the parent, so a refused child is logged under the parent's place. False makes
// readEntry give up the whole tree.
bool addChild(Node* parent, Node* child, int z, Fields& f) {
    // Tested before the list case because a page view is also a list and would otherwise take its
    // pages through plain addChild. Pages keep the order of the file; z is not used for them.
    if (auto* pages = dynamic_cast<ui::PageView*>(parent)) {
        auto* page = dynamic_cast<ui::Widget*>(child);
        if (!page) {
            f.reject("children", "pages are widgets");
            return false;
        }
        pages->addPage(page);
        return true;
    }
    if (dynamic_cast<ui::ListView*>(parent) && !dynamic_cast<ui::Widget*>(child)) {
        f.reject("children", "list items are widgets");
        return false;
    }
    parent->addChild(child, z);
    return true;
}

// Turns one entry and everything below it into a node, or null as soon as a check fails. The
// limits are tested before any node is made, so an oversized file stops early. A failure in a deep
// child returns null through each level above it.
Node* readEntry(const cJSON* json, const std::string& where, int depth, Context& ctx) {
    // Fields copies the file name, which matters because reading an embedded file can grow
    // ctx.files and move its strings.
    Fields f(json, currentFile(ctx), where);
    if (!cJSON_IsObject(json)) {
        f.reject("entry", "node entry is an object");
        return nullptr;
    }
    // The root is depth 0, so an entry at depth 64 is still read and one at 65 is refused. An
    // embedded file starts again at 0.
    if (depth > LayoutReader::kMaxTreeDepth) {
        f.reject("children", "depth <= kMaxTreeDepth");
        return nullptr;
    }
    // A "File" entry counts once itself and its embedded root once more, so each embedding uses at
    // least two of the 20000.
    if (++ctx.nodes > LayoutReader::kMaxNodes) {
        f.reject("children", "nodes <= kMaxNodes");
        return nullptr;
    }
    f.onlyKnown(kEntryFields);
    std::optional<std::string> typeName = f.string("type");
    // One test covers both unknown members and a "type" that is not a string.
    if (!f.ok()) return nullptr;
    const TypeInfo* type = typeName ? findType(*typeName) : nullptr;
    if (!type) {
        f.reject("type", "known type");
        return nullptr;
    }
    Node* node = type->make(f, ctx);
    if (!f.ok() || !node) {
        // If the builder recorded no problem of its own, this one makes sure the entry is still
        // named in the log.
        if (f.ok()) f.reject("type", "node created");
        return nullptr;
    }
    applyCommon(node, f);
    applyAfterSize(node, f);
    // Absent children give null, and the loop then runs zero times. The ok() test below also
    // catches what applyCommon and applyAfterSize refused.
    const cJSON* children = f.array("children");
    if (!f.ok()) return nullptr;

    int index = 0;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, children) {
        // Children are named in check lines by their name when they have one, else by index.
        const cJSON* childName = cJSON_IsObject(item) ? cJSON_GetObjectItemCaseSensitive(item, "name") : nullptr;
        // For a root whose first child is named "title" and whose second has no name, the places
        // are "root/title" and "root/1": the index counts named children too.
        std::string childWhere = where + "/" +
                                 (cJSON_IsString(childName) && childName->valuestring && *childName->valuestring
                                      ? std::string(childName->valuestring)
                                      : std::to_string(index));
        ++index;
        Node* child = readEntry(item, childWhere, depth + 1, ctx);
        if (!child || !addChild(node, child, child->getLocalZOrder(), f)) return nullptr;
    }
    return node;
}

// Both checks come before the file is loaded, so a refused embedding costs no reading. The name is
// on the stack exactly while its entries are read, and there is no return between push and pop, so
// the stack stays balanced on failure as well.
Node* readFile(const std::string& file, Context& ctx) {
    // May refer to a string inside ctx.files, so it is used only before the push_back below, which
    // can move them.
    const std::string& outer = ctx.files.empty() ? file : currentFile(ctx);
    for (const std::string& open : ctx.files) {
        // With a.csb embedding b.csb and b.csb embedding a.csb, the second a.csb is found in the
        // stack and refused. The same file used twice side by side is fine, since the first use
        // has been popped by then.
        if (open == file) {
            layout_json::fail(__FILE__, __LINE__, "file not embedded in itself", outer, file);
            return nullptr;
        }
    }
    // The outermost file counts, so with kMaxFileDepth at 8 eight files can be open and a ninth is
    // refused.
    if (static_cast<int>(ctx.files.size()) >= LayoutReader::kMaxFileDepth) {
        layout_json::fail(__FILE__, __LINE__, "embedding depth <= kMaxFileDepth", outer, file);
        return nullptr;
    }
    layout_json::JsonPtr json = layout_json::loadFile(file);
    if (!json) return nullptr;

    ctx.files.push_back(file);
    Fields f(json.get(), file, "file");
    f.onlyKnown(kFileFields);
    const cJSON* root = f.object("root");
    Node* node = nullptr;
    // object() accepts an absent member, so a missing root has to be refused here.
    if (f.ok() && !root) f.reject("root", "root present");
    if (f.ok()) node = readEntry(root, "root", 0, ctx);
    ctx.files.pop_back();
    return node;
}

// Name of the root entry of a parsed file ("" when it has none).
std::string rootName(const cJSON* json) {
    const cJSON* root = cJSON_GetObjectItemCaseSensitive(json, "root");
    const cJSON* name = cJSON_IsObject(root) ? cJSON_GetObjectItemCaseSensitive(root, "name") : nullptr;
    return cJSON_IsString(name) && name->valuestring ? name->valuestring : "";
}

}  // namespace

Node* LayoutReader::createNode(const std::string& file) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECKF", !file.empty());
        return nullptr;
    }
    // A fresh Context per call, so neither the node count nor the open files carry over from an
    // earlier tree.
    Context ctx;
    return readFile(file, ctx);
}

Node* LayoutReader::createNodeWithVisibleSize(const std::string& file) {
    Node* node = createNode(file);
    // Done after the whole tree is built, so it replaces any "size" the file gives its root.
    if (node) node->setContentSize(Director::getInstance()->getVisibleSize());
    return node;
}

// Loads the file on its own, without building nodes. The top-level members are not checked against
// kFileFields here, and a file without a root is accepted with an empty root name.
ActionTimeline* LayoutReader::createTimeline(const std::string& file) {
    if (file.empty()) {
        ENGINE_CHECK_LOG("CHECKF", !file.empty());
        return nullptr;
    }
    layout_json::JsonPtr json = layout_json::loadFile(file);
    if (!json) return nullptr;
    const cJSON* timeline = cJSON_GetObjectItemCaseSensitive(json.get(), "timeline");
    // A missing "timeline" is passed on as null. json owns the tree that timeline points into, so
    // it has to stay alive until parse returns.
    std::shared_ptr<const TimelineData> data = TimelineData::parse(timeline, file, rootName(json.get()));
    return data ? ActionTimeline::create(std::move(data)) : nullptr;
}

}  // namespace engine
