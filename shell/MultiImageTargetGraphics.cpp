// MultiImageTargetGraphics - the image list and its log line.
#include "shell/MultiImageTargetGraphics.h"

#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace {
// The text form of an image list as a value: its element type and length, not its contents.
std::string ListText(const std::vector<Ref<Image>>& images) { return "Image[" + std::to_string(images.size()) + "]"; }
}  // namespace

void MultiImageTargetGraphics::Fields(FieldVisitor& v) { v.Field("targetImages", targetImages_); }

void MultiImageTargetGraphics::SetTargetImages(std::optional<std::vector<Ref<Image>>> images) {
    GetWorld().Log().Write("Added images: " + (images ? ListText(*images) : std::string()));
    targetImages_ = images ? std::move(*images) : std::vector<Ref<Image>>();
}
