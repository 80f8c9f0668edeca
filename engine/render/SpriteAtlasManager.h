#pragma once
// Late binding of sprite atlases. Sprites whose atlas is not packed with them ask for it by
// tag at run time: RequestAtlas raises the atlas-requested event, whose handlers load the
// atlas (from wherever the game keeps it) and hand it to the bind action; a bound atlas is
// registered under its tag and raises the atlas-registered event. Main thread only.
#include <functional>
#include <string>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteAtlasManager {
public:
    using BindAction = std::function<void(SpriteAtlasPtr)>;
    using RequestHandler = std::function<void(const std::string& tag, BindAction bind)>;
    using RegisteredHandler = std::function<void(const SpriteAtlasPtr& atlas)>;

    // Returns an id for the matching Remove.
    static int AddAtlasRequested(RequestHandler handler);
    static void RemoveAtlasRequested(int id);
    static int AddAtlasRegistered(RegisteredHandler handler);
    static void RemoveAtlasRegistered(int id);
    static size_t AtlasRequestedCount();

    // Asks for the atlas of `tag`: an atlas registered already is handed over at once;
    // otherwise every request handler is asked, and `onBound` runs when one binds it.
    static void RequestAtlas(const std::string& tag, std::function<void(const SpriteAtlasPtr&)> onBound = {});
    // The atlas bound under `tag`, or null.
    static SpriteAtlasPtr Registered(const std::string& tag);
    // Forgets handlers and atlases (engine reset).
    static void Reset();
};

}  // namespace engine
