// MultiImageTargetGraphics - holds the images that a MultiImageButton on the same object tints.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Image;

class MultiImageTargetGraphics : public Component {
public:
    void Fields(FieldVisitor& v) override;

    const std::vector<Ref<Image>>& GetTargetImages() const { return targetImages_; }
    // Logs "Added images: " and the list's text form, then replaces the images; no list (nullopt)
    // leaves none. A button that has had its first frame keeps the list it took then.
    void SetTargetImages(std::optional<std::vector<Ref<Image>>> images);

private:
    std::vector<Ref<Image>> targetImages_;
};
