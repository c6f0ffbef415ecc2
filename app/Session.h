// Session - one running game: the content library, the world with its store and trace, the build loaded.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/World.h"

class Session {
public:
    // Sets everything up; on a problem Ready() is false and Error() says what went wrong in one line.
    explicit Session(const Options& options);

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    World& GetWorld() { return *world_; }
    // Advances one frame of 1/fps seconds.
    void Step();

private:
    Options options_;
    ComponentRegistry registry_;
    std::unique_ptr<AssetLoader> assets_;
    std::unique_ptr<World> world_;
    std::string error_;
};
