// What the more-games views do alike to a tile: a page, an icon or a row that stands for one app.
//
// Where a layout lacks a node, that part of the view is left out, and the lookup says so: every function here takes
// null.
#pragma once

#include "engine/scene/Node.h"

namespace quorvel {

struct TxAppData;

namespace tiles {

/// Takes a template out of its layout, to be cloned. Its clones name that layout when they lack a part.
engine::RefPtr<engine::Node> takeTemplate(const engine::Node& root, std::string_view path);
void setShown(const engine::Node& parent, std::string_view path, bool shown);
void setText(const engine::Node& parent, std::string_view path, std::string text);

/// Each is false, and changes nothing, when the picture is not cached.
bool showIcon(engine::Node* image, const TxAppData& app);
bool showLargePicture(engine::Node* panel, const TxAppData& app);

/// A clone of the template with the app's icon in its "image"; null when that is not cached.
engine::RefPtr<engine::Node> iconTile(const engine::RefPtr<engine::Node>& pattern, const TxAppData& app);

void openOnRelease(engine::Node* widget, const TxAppData& app);
/// These two darken the widget while it is held.
void tintAndOpen(engine::Node* widget, const TxAppData& app);
void onTintedTap(engine::Node* widget, std::function<void()> handler);

}  // namespace tiles
}  // namespace quorvel
